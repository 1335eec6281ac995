/*
 * Defines the values and the three callback interfaces through which initialisation, loading and
 * showing are answered. A caller implements them and passes pointers; load and show answers carry
 * the placement id, so one listener can serve several placements.
 */
#pragma once
// The engine vendor's ad SDK reports to listener objects; their operations run on the SDK's worker thread. Error
// and state values are written into log lines by their names.
#include <string>
#include <string_view>

namespace sdk::engineads {

enum class InitializationError { UNKNOWN = 0, INTERNAL_ERROR = 1, INVALID_ARGUMENT = 2, AD_BLOCKER_DETECTED = 3 };
// UNKNOWN is the last value here but the first in InitializationError, so a zero does not mean the
// same across these enums: as a LoadError it is INITIALIZE_FAILED.
enum class LoadError { INITIALIZE_FAILED = 0, INTERNAL_ERROR = 1, INVALID_ARGUMENT = 2, NO_FILL = 3, TIMEOUT = 4, UNKNOWN = 5 };
enum class ShowError {
    NOT_INITIALIZED = 0, NOT_READY = 1, VIDEO_PLAYER_ERROR = 2, INVALID_ARGUMENT = 3,
    NO_CONNECTION = 4, ALREADY_SHOWING = 5, INTERNAL_ERROR = 6, UNKNOWN = 7
};
enum class ShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

std::string_view NameOf(InitializationError e);
std::string_view NameOf(LoadError e);
std::string_view NameOf(ShowError e);
std::string_view NameOf(ShowCompletionState s);

class IInitializationListener {
public:
    virtual ~IInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class ILoadListener {
public:
    virtual ~ILoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

// A show that cannot open reports OnShowFailure; one that opens reports OnShowStart and, unless
// the sandbox loses the close event, OnShowComplete. Code waiting for the end of a show must cope
// with hearing nothing.
class IShowListener {
public:
    virtual ~IShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

}  // namespace sdk::engineads
