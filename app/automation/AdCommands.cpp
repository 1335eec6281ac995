// Commands about ads: waiting for one, closing it as a player would, checking who shows it, and putting up the
// module's own windows and the stand-in networks directly.
#include "app/automation/AutomationScript.h"

#include "app/automation/AdsTimeline.h"
#include "app/automation/ScriptValues.h"

#include <optional>

using namespace automation;

// Carries out the script commands about ads, each either settled at once or left as a wait over
// later frames. The acting ones pass their words to the ScriptHost and turn its error text into a
// failure; the expecting ones compare the World's ads with the arguments. The waiting ones store a
// frame budget in members and set needsFrame, and the fields they leave behind must be followed up
// as frames pass. Several handlers index their arguments without a size check, so the argument
// count must be settled before they are called.
AutomationScript::Status AutomationScript::CrosspromoCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    std::string error;
    if (!host.CrossPromo(a[0], error)) return Fail(c, error);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::PageCmdCommand(const Command& c, ScriptHost& host, bool&) {
    std::string error;
    if (!host.PageCommand(c.args[0], error)) return Fail(c, error);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::EditorAdCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    std::string error;
    if (!host.EditorAd(a[0], error)) return Fail(c, error);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::LoadingOverlayCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    // Stays empty when the script gives no time, so the host can tell "not given" from 0.
    std::optional<float> seconds;
    if (a.size() > 1) {
        double s = 0;
        // The finite test is needed besides the limit, because a NaN compares false with
        // everything and would slip past it. The limit is on the size alone, so negative seconds
        // within it pass.
        if (!ParseDouble(a[1], s) || !std::isfinite(s) || std::abs(s) > MAX_WAIT_SECONDS)
            return Fail(c, "loading-overlay wants seconds, got \"" + a[1] + "\"");
        seconds = static_cast<float>(s);
    }
    std::string error;
    if (!host.LoadingOverlay(a[0], seconds, error)) return Fail(c, error);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::AdCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    const auto& a = c.args;
    const std::string answer = host.NetworkCommand(a);
    // The same text as NetworkBench::WAIT; the two must stay equal, or a wait would be reported as
    // a failure.
    if (answer == "wait") {
        // -1 means no wait is running, so only the first "wait" answer sets the budget and the
        // repeats go on counting it down.
        if (adWaitFramesLeft < 0) adWaitFramesLeft = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
        // Tests the old value and then lowers it: a budget of 3 lets three answers of "wait" pass
        // and fails on the fourth.
        if (adWaitFramesLeft-- == 0) {
            adWaitFramesLeft = -1;
            return Fail(c, "not ready within " + std::to_string(static_cast<int>(DEFAULT_UNTIL_SECONDS)) + " s");
        }
        // Steps the script back onto this command.
        --next;  // asked again next frame
        needsFrame = true;
    } else {
        // Any other answer ends the wait, so the next one starts with a full budget.
        adWaitFramesLeft = -1;
        if (!answer.empty()) return Fail(c, answer);
    }
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::UntilAdCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    int64_t frames = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
    std::string format;
    if (!a.empty() && IsScriptAdFormat(a[0])) format = a[0];
    // The time is the last word, if there is one: "reward" alone is a format with the default
    // time, "5" alone a time for any format, and "reward 5" gives both.
    if ((a.size() == 1 && format.empty()) || a.size() == 2) ParseTimeOut(a.back(), frames);
    // An ad that is already up satisfies the command at once, with no wait set.
    if (!AdShown(w, format)) {
        untilAd = format;
        untilFramesLeft = frames;
        // Keeps the address of the command, so the Command objects must stay in place until the
        // wait is over.
        untilCommand = &c;
        needsFrame = true;
    }
    return Status::RunFrame;
}

// Only arms the closing: it doesn't look whether an ad is up, and sets the budget afresh each
// time, replacing one still running.
AutomationScript::Status AutomationScript::CloseAdCommand(const Command& c, ScriptHost&, bool& needsFrame) {
    const auto& a = c.args;
    closeAdFramesLeft = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
    if (a.size() == 1) ParseTimeOut(a[0], closeAdFramesLeft);
    closeAdCommand = &c;
    needsFrame = true;
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectAdCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    const auto ad = FullScreenAdOnScreen(w);
    if (!ad) return Fail(c, "no full-screen ad on screen");
    // The source must match; the format counts only when a second word is given. Just the topmost
    // ad is compared, so one covered by another isn't seen here.
    if (ad->source != a[0] || (a.size() == 2 && ad->format != a[1]))
        return Fail(c, "the " + ad->source + " " + ad->format + " is on screen");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectNoAdCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    if (const auto ad = FullScreenAdOnScreen(w))
        return Fail(c, "the " + ad->source + " " + ad->format + " is on screen");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectBannerCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    const auto banners = BannersOnScreen(w);
    std::string up;
    for (const auto& b : banners) up += (up.empty() ? "" : ", ") + b;
    if (a[0] == "none") {
        if (!banners.empty()) return Fail(c, "a banner is up: " + up);
    } else if (banners.size() != 1 || banners[0] != a[0]) {
        return Fail(c, banners.empty() ? "no banner is up" : "the banner up is " + up);
    }
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::AdsCommand(const Command& c, ScriptHost&, bool&) {
    const auto& a = c.args;
    // Any word but "on" switches it off.
    autoCloseAds = a[1] == "on";
    autoCloseCommand = &c;
    autoCloseHeldFrames = 0;
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::AdsTimelineCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    // An empty string means the timeline agreed; otherwise it is the reason, used as the failure
    // message.
    if (const std::string why = AdsTimeline(w, a); !why.empty()) return Fail(c, why);
    return Status::RunFrame;
}
