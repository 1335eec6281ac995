/*
 * Turns the ad SDK's error and state values into the names used for them in log lines. Each
 * overload is a switch that lists all values of its enum and has no default, so a compiler can
 * warn when a value is added without a name. The views point at string literals, so they stay
 * valid for the whole run and need no owner.
 */
#include "sdk/engineads/EngineAdsListeners.h"

namespace sdk::engineads {

std::string_view NameOf(InitializationError e) {
    switch (e) {
        case InitializationError::UNKNOWN: return "UNKNOWN";
        case InitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case InitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case InitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

std::string_view NameOf(LoadError e) {
    switch (e) {
        case LoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case LoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case LoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case LoadError::NO_FILL: return "NO_FILL";
        case LoadError::TIMEOUT: return "TIMEOUT";
        case LoadError::UNKNOWN: return "UNKNOWN";
    }
    // Reached only by a number outside the enum, such as 9 cast to LoadError; it reads the same as
    // the real UNKNOWN, so a log line cannot tell them apart.
    return "UNKNOWN";
}

std::string_view NameOf(ShowError e) {
    switch (e) {
        case ShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case ShowError::NOT_READY: return "NOT_READY";
        case ShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case ShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case ShowError::NO_CONNECTION: return "NO_CONNECTION";
        case ShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        case ShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case ShowError::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

std::string_view NameOf(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::SKIPPED: return "SKIPPED";
        case ShowCompletionState::COMPLETED: return "COMPLETED";
        case ShowCompletionState::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace sdk::engineads
