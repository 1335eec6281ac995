#pragma once
// What the automation commands share: how a script writes numbers, waits and time-outs, and the few questions
// about the running game that both the commands and the waiting between frames ask.
#include "app/automation/AdsOnScreen.h"
#include "engine/Engine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace automation {

constexpr double FRAMES_PER_SECOND = 60;
constexpr double DEFAULT_UNTIL_SECONDS = 30;
constexpr double MAX_WAIT_SECONDS = 24 * 60 * 60;  // the longest wait or time-out a script may ask for: a day
// until-log waits for outside input (a download's answer), which headless frames can outrun by far.
constexpr double UNTIL_LOG_SECONDS = 600;
// Longest a full-screen ad may hold an auto-closing script before it offers its close (the house's rewarded
// window takes 10 s, a sandbox network's ad its duration).
constexpr double AUTO_CLOSE_HOLD_SECONDS = 120;
constexpr const char* AD_FORMATS = "interstitial, reward, rewardedInterstitial, appOpen, banner";

inline bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

inline bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "N" frames or "Ns" seconds as a count of frames; false for a negative, non-finite or longer than a day.
inline bool ParseWait(std::string n, int64_t& frames) {
    const bool seconds = !n.empty() && n.back() == 's';
    if (seconds) n.pop_back();
    double count = 0;
    if (!ParseDouble(n, count) || !std::isfinite(count) || count < 0) return false;
    const double f = seconds ? count * FRAMES_PER_SECOND : count;
    if (f > MAX_WAIT_SECONDS * FRAMES_PER_SECOND) return false;
    frames = seconds ? static_cast<int64_t>(std::llround(f)) : static_cast<int64_t>(f);
    return true;
}

// A time-out in seconds as a count of frames; false unless it is more than 0 and at most a day.
inline bool ParseTimeOut(const std::string& s, int64_t& frames) {
    double seconds = 0;
    if (!ParseDouble(s, seconds) || !std::isfinite(seconds) || seconds <= 0 || seconds > MAX_WAIT_SECONDS) return false;
    frames = static_cast<int64_t>(seconds * FRAMES_PER_SECOND);
    return true;
}

// The scene is current and its first frame has run (its objects' start-up is done).
inline bool SceneReached(const engine::Engine& e, const std::string& name) {
    return e.SceneName() == name && e.PendingScene().empty() && e.GetClock().frameCount > e.SceneLoadedAtFrame();
}

// A banner (format "banner"), a full-screen ad of the format, or any full-screen ad (format "") is on screen.
inline bool AdShown(engine::World& w, const std::string& format) {
    if (format == "banner") return !BannersOnScreen(w).empty();
    const auto ad = FullScreenAdOnScreen(w);
    return ad && (format.empty() || ad->format == format);
}

inline bool AnyLineContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace automation
