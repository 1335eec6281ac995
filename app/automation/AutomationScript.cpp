#include "app/automation/AutomationScript.h"

#include "app/automation/AdsTimeline.h"
#include "app/automation/ScriptFile.h"
#include "engine/log/Log.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <type_traits>
#include <variant>

namespace {

constexpr double FRAMES_PER_SECOND = 60;
constexpr double DEFAULT_UNTIL_SECONDS = 30;
constexpr double MAX_WAIT_SECONDS = 24 * 60 * 60;  // the longest wait or time-out a script may ask for: a day
// until-log waits for outside input (a download's answer), which headless frames can outrun by far.
constexpr double UNTIL_LOG_SECONDS = 600;

// The scene is current and its first frame has run (its objects' start-up is done).
bool SceneReached(const engine::Engine& e, const std::string& name) {
    return e.SceneName() == name && e.PendingScene().empty() && e.GetClock().frameCount > e.SceneLoadedAtFrame();
}

// A banner (format "banner"), a full-screen ad of the format, or any full-screen ad (format "") is on screen.
bool AdShown(engine::World& w, const std::string& format) {
    if (format == "banner") return !BannersOnScreen(w).empty();
    const auto ad = FullScreenAdOnScreen(w);
    return ad && (format.empty() || ad->format == format);
}

bool AnyLineContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// verb -> (min args, max args)
const std::map<std::string, std::pair<size_t, size_t>> VERBS = {
    {"tap", {1, 1}},          {"tap-at", {2, 2}},        {"press", {1, 1}},         {"swipe", {4, 4}},
    {"select", {1, 1}},       {"wait", {1, 1}},          {"until-scene", {1, 2}},   {"expect-scene", {1, 1}},
    {"expect-pref", {2, 2}},  {"expect-visible", {1, 1}}, {"expect-hidden", {1, 1}}, {"expect-log", {1, 1}},
    {"set-pref", {2, 2}},     {"dump", {0, 0}},          {"screenshot", {1, 1}},    {"quit", {0, 0}},
    {"expect-bar", {0, 5}},   {"digest", {0, 0}},         {"clear-prefs", {0, 0}},
    {"network", {1, 1}},      {"until-log", {1, 1}},
    {"draw-list", {1, 1}},
    {"crosspromo", {1, 1}},   {"editor-ad", {1, 1}},     {"loading-overlay", {1, 2}},
    {"ad", {1, 3}},           {"app-state", {1, 1}},      {"expect-absent", {1, 1}},
    {"until-ad", {0, 2}},     {"close-ad", {0, 1}},       {"expect-no-ad", {0, 0}},  {"expect-banner", {1, 1}},
    {"ads", {2, 2}},          {"include", {1, 1}},       {"expect-no-log", {1, 1}},  {"seed", {1, 1}},
    {"ads-timeline", {0, 1}}, {"expect-ad", {1, 2}},
    {"expect-text", {2, 2}},  {"expect-file", {1, 2}},
};
constexpr const char* AD_FORMATS = "interstitial, reward, rewardedInterstitial, appOpen, banner";
// Longest a full-screen ad may hold an auto-closing script before it offers its close (the house's rewarded
// window takes 10 s, a sandbox network's ad its duration).
constexpr double AUTO_CLOSE_HOLD_SECONDS = 120;
// Commands whose single argument is the rest of the line (texts may hold spaces).
bool TakesRestOfLine(const std::string& verb) {
    return verb == "expect-log" || verb == "expect-no-log" || verb == "until-log" || verb == "set-pref" ||
           verb == "expect-pref" || verb == "expect-text" || verb == "expect-file";
}
// Commands whose whole argument is a text of the log.
bool TakesLogText(const std::string& verb) { return verb == "expect-log" || verb == "expect-no-log" || verb == "until-log"; }

bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "N" frames or "Ns" seconds as a count of frames; false for a negative, non-finite or longer than a day.
bool ParseWait(std::string n, int64_t& frames) {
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
bool ParseTimeOut(const std::string& s, int64_t& frames) {
    double seconds = 0;
    if (!ParseDouble(s, seconds) || !std::isfinite(seconds) || seconds <= 0 || seconds > MAX_WAIT_SECONDS) return false;
    frames = static_cast<int64_t>(seconds * FRAMES_PER_SECOND);
    return true;
}

bool IsDescendantOrSelf(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

std::optional<AutomationScript> AutomationScript::Parse(const std::string& text, const std::string& label,
                                                        std::string& error) {
    AutomationScript s;
    if (!ParseInto(text, label, "", 0, s.commands, error)) return std::nullopt;
    return s;
}

bool AutomationScript::ParseInto(const std::string& text, const std::string& label, const std::string& via, int depth,
                                 std::vector<Command>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line.substr(first));
        Command c;
        c.line = n;
        c.text = line.substr(first);
        c.file = label;
        c.via = via;
        const std::string where = via + label + ":" + std::to_string(n) + ": ";
        words >> c.verb;
        auto verb = VERBS.find(c.verb);
        // An included file may be anything readable, not a script at all: its errors name the file, the line and
        // the fault, and quote none of its text.
        const bool quoteText = depth == 0;
        const auto got = [&](const std::string& text) { return quoteText ? ", got \"" + text + "\"" : std::string(); };
        if (verb == VERBS.end()) {
            error = where + "unknown command" + (quoteText ? " \"" + c.verb + "\"" : std::string());
            return false;
        }
        if (TakesRestOfLine(c.verb)) {
            std::string rest;
            std::getline(words, rest);
            const size_t b = rest.find_first_not_of(" \t");
            rest = b == std::string::npos ? std::string() : rest.substr(b);
            if (TakesLogText(c.verb)) {
                if (!rest.empty()) c.args.push_back(rest);
            } else {
                // NAME VALUE, where the value may hold spaces; a name with spaces (a caption) is quoted.
                const size_t close = rest.size() > 1 && rest[0] == '"' ? rest.find('"', 1) : std::string::npos;
                const size_t sp = close != std::string::npos ? close + 1 : rest.find_first_of(" \t");
                if (close != std::string::npos) {
                    c.args.push_back(rest.substr(1, close - 1));
                    const size_t v = rest.find_first_not_of(" \t", close + 1);
                    if (v != std::string::npos) c.args.push_back(rest.substr(v));
                } else if (sp != std::string::npos) {
                    c.args.push_back(rest.substr(0, sp));
                    // A name followed by nothing but blanks has no value.
                    if (const size_t v = rest.find_first_not_of(" \t", sp); v != std::string::npos)
                        c.args.push_back(rest.substr(v));
                } else if (!rest.empty()) {
                    c.args.push_back(rest);
                }
            }
        } else {
            for (std::string w; words >> w;) c.args.push_back(w);
        }
        const auto [lo, hi] = verb->second;
        if (c.args.size() < lo || c.args.size() > hi) {
            error = where + c.verb + " takes " +
                    (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                    " argument(s)";
            return false;
        }
        int64_t frames = 0;
        if (c.verb == "wait" && !ParseWait(c.args[0], frames)) {
            error = where + "wait wants frames (N) or seconds (Ns), at most a day" + got(c.args[0]);
            return false;
        }
        // The time-out of the waiting commands: until-scene NAME S, until-ad [FORMAT] [S], close-ad [S].
        const std::string* timeOut = nullptr;
        if (c.verb == "until-scene" && c.args.size() == 2) timeOut = &c.args[1];
        if (c.verb == "close-ad" && c.args.size() == 1) timeOut = &c.args[0];
        if (c.verb == "until-ad" && !c.args.empty()) {
            double number = 0;
            const bool firstIsTime = c.args.size() == 1 && ParseDouble(c.args[0], number);
            if (!firstIsTime && !IsScriptAdFormat(c.args[0])) {
                error = where + "unknown ad format" + (quoteText ? " \"" + c.args[0] + "\"" : std::string()) + " (" +
                        AD_FORMATS + ")";
                return false;
            }
            if (firstIsTime || c.args.size() == 2) timeOut = &c.args.back();
        }
        if (timeOut && !ParseTimeOut(*timeOut, frames)) {
            error = where + "the time-out is in seconds, more than 0 and at most a day" + got(*timeOut);
            return false;
        }
        if (c.verb == "ads" && (c.args[0] != "auto-close" || (c.args[1] != "on" && c.args[1] != "off"))) {
            error = where + "ads wants \"auto-close on\" or \"auto-close off\"";
            return false;
        }
        if (c.verb == "include") {
            if (depth + 1 >= MAX_INCLUDE_DEPTH) {
                error = where + "includes nest deeper than " + std::to_string(MAX_INCLUDE_DEPTH) + " files";
                return false;
            }
            // A relative name is found next to the script that names it.
            std::filesystem::path file = c.args[0];
            if (file.is_relative() && label != "stdin") file = std::filesystem::path(label).parent_path() / file;
            std::string readError;
            const auto included = ScriptFile::Read(file.string(), readError);
            if (!included) {
                error = where + c.text + ": " + readError;
                return false;
            }
            if (!ParseInto(*included, file.string(), where + c.text + ": ", depth + 1, out, error)) return false;
            continue;
        }
        out.push_back(std::move(c));
    }
    return true;
}

AutomationScript::Status AutomationScript::Fail(const Command& c, const std::string& reason) {
    failure = c.via + c.file + ":" + std::to_string(c.line) + ": " + c.text + ": " + reason;
    return Status::Failed;
}

engine::SceneObject* AutomationScript::FindTarget(engine::World& w, const std::string& target, bool includeInactive) {
    if (target.find('/') != std::string::npos) {
        engine::SceneObject* o = w.FindByPath(target);
        return o && (includeInactive || o->ActiveInHierarchy()) ? o : nullptr;
    }
    std::string name = target;
    long long k = 0;
    if (const size_t hash = target.rfind('#'); hash != std::string::npos && ParseInt(target.substr(hash + 1), k)) {
        name = target.substr(0, hash);
    }
    // The k-th object of that name, depth first in root order.
    std::vector<engine::SceneObject*> found;
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        if (o.IsDestroyed() || (!includeInactive && !o.ActiveInHierarchy())) return;
        if (o.name == name) found.push_back(&o);
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    for (size_t i = 0; i < w.RootCount(); ++i) walk(*w.Root(i));
    return k >= 0 && static_cast<size_t>(k) < found.size() ? found[static_cast<size_t>(k)] : nullptr;
}

std::optional<engine::Vector2> AutomationScript::TapPoint(ScriptHost& host, engine::SceneObject& o,
                                                          std::string& reason) {
    engine::Engine& e = host.GetEngine();
    if (!o.ActiveInHierarchy()) {
        reason = "\"" + o.Path() + "\" is hidden";
        return std::nullopt;
    }
    const float sw = static_cast<float>(engine::Screen::Width()), sh = static_cast<float>(engine::Screen::Height());
    auto onScreen = [&](engine::Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < sw && p.y < sh; };
    if (auto rect = host.UiScreenRect(o)) {
        const engine::Vector2 p{rect->x + rect->width / 2, rect->y + rect->height / 2};
        if (!onScreen(p)) {
            reason = "\"" + o.Path() + "\" is off screen";
            return std::nullopt;
        }
        engine::SceneObject* hit = e.uiHitTest ? e.uiHitTest(p) : nullptr;
        if (!hit || !(IsDescendantOrSelf(hit, &o) || IsDescendantOrSelf(&o, hit))) {
            reason = "\"" + o.Path() + "\" is covered" + (hit ? " by \"" + hit->Path() + "\"" : " or takes no taps");
            return std::nullopt;
        }
        return p;
    }
    auto* collider = o.GetComponent<engine::Collider2D>();
    const engine::Camera* cam = engine::Camera::Main();
    if (!collider || !collider->IsActiveAndEnabled() || !cam) {
        reason = "\"" + o.Path() + "\" takes no taps (no enabled collider)";
        return std::nullopt;
    }
    const engine::Vector3 centre = o.transform.TransformPoint({collider->offset.x, collider->offset.y, 0});
    const engine::Vector2 p = cam->WorldToScreenPoint(centre);
    if (!onScreen(p)) {
        reason = "\"" + o.Path() + "\" is off screen";
        return std::nullopt;
    }
    if (e.uiHitTest)
        if (engine::SceneObject* ui = e.uiHitTest(p)) {
            reason = "\"" + o.Path() + "\" is covered by \"" + ui->Path() + "\"";
            return std::nullopt;
        }
    engine::Collider2D* top = e.PickCollider(p);
    if (!top || &top->Object() != &o) {
        reason = "\"" + o.Path() + "\" is covered" + (top ? " by \"" + top->Object().Path() + "\"" : "");
        return std::nullopt;
    }
    return p;
}

bool AutomationScript::TakeLeadingClearPrefs() {
    if (next != 0 || commands.empty() || commands[0].verb != "clear-prefs") return false;
    next = 1;
    return true;
}

AutomationScript::Status AutomationScript::Advance(ScriptHost& host) {
    engine::Engine& e = host.GetEngine();
    for (engine::Key k : keysToRelease) e.GetInput().KeyUp(k);
    keysToRelease.clear();
    if (!swipePath.empty()) {
        const engine::Vector2 p = swipePath.front();
        swipePath.erase(swipePath.begin());
        if (swipePath.empty()) e.GetInput().PointerRelease(p);
        else e.GetInput().PointerMove(p);
        return Status::RunFrame;
    }
    // While an ad is up the auto-closer holds the whole script, waits included, so that what follows the ad runs
    // as it would have without it; a script's own until-ad or close-ad goes first.
    if (autoCloseAds && !untilAd && !closeAdCommand) {
        const Status s = AutoClose(host);
        if (s != Status::Finished) return s;
    }
    if (waitFrames > 0) {
        --waitFrames;
        return Status::RunFrame;
    }
    if (untilScene) {
        if (SceneReached(e, *untilScene)) {
            untilScene.reset();
        } else if (untilFramesLeft-- <= 0) {
            const std::string wanted = *untilScene;
            untilScene.reset();
            return Fail(*untilCommand, "scene \"" + wanted + "\" not reached (current: \"" + e.SceneName() + "\")");
        } else {
            return Status::RunFrame;
        }
    }
    if (untilLog) {
        if (AnyLineContains(host.LogLines(), *untilLog)) {
            untilLog.reset();
        } else if (untilFramesLeft-- <= 0) {
            const std::string wanted = *untilLog;
            untilLog.reset();
            return Fail(*untilCommand, "no log line contains \"" + wanted + "\"");
        } else {
            return Status::RunFrame;
        }
    }
    if (untilAd) {
        if (AdShown(e.GetWorld(), *untilAd)) {
            untilAd.reset();
        } else if (untilFramesLeft-- <= 0) {
            const std::string wanted = untilAd->empty() ? "full-screen" : *untilAd;
            untilAd.reset();
            return Fail(*untilCommand, "no " + wanted + " ad came on screen");
        } else {
            return Status::RunFrame;
        }
    }
    if (closeAdCommand) {
        const Command& c = *closeAdCommand;
        const auto ad = FullScreenAdOnScreen(e.GetWorld());
        std::string reason = "no full-screen ad on screen";
        if (ad && TapClose(host, *ad, reason)) {
            closeAdCommand = nullptr;
            return Status::RunFrame;
        }
        if (closeAdFramesLeft-- <= 0) {
            closeAdCommand = nullptr;
            return Fail(c, reason);
        }
        return Status::RunFrame;
    }
    while (next < commands.size()) {
        const Command& c = commands[next++];
        bool needsFrame = false;
        const Status s = Execute(c, host, needsFrame);
        if (s != Status::RunFrame) return s;
        if (needsFrame) return Status::RunFrame;
    }
    return Status::Finished;
}

AutomationScript::Status AutomationScript::Execute(const Command& c, ScriptHost& host, bool& needsFrame) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    auto number = [&](const std::string& s, double& out) { return ParseDouble(s, out); };
    // A pointer's pixel lies on the screen: 0 <= x < width, 0 <= y < height.
    auto onScreen = [](double x, double y) {
        return x >= 0 && y >= 0 && x < engine::Screen::Width() && y < engine::Screen::Height();
    };
    const std::string screenSize = std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height());

    if (c.verb == "tap" || c.verb == "select") {
        engine::SceneObject* o = nullptr;
        if (c.verb == "select") {
            long long slot = 0;
            if (!ParseInt(a[0], slot)) {
                // An item's name picks the slot holding it: a restored bar need not keep the order of pick-up.
                const auto bar = host.InventoryBar();
                const auto it = std::find(bar.begin(), bar.end(), a[0]);
                if (it == bar.end()) return Fail(c, "no \"" + a[0] + "\" in the bar");
                slot = it - bar.begin();
            }
            o = host.SlotButton(static_cast<int>(slot));
            if (!o) return Fail(c, "no inventory slot " + a[0] + " in this scene");
        } else {
            o = FindTarget(w, a[0], false);
            if (!o) {
                engine::SceneObject* hidden = FindTarget(w, a[0], true);
                return Fail(c, hidden ? "\"" + hidden->Path() + "\" is hidden" : "no object \"" + a[0] + "\"");
            }
        }
        std::string reason;
        const auto p = TapPoint(host, *o, reason);
        if (!p) return Fail(c, reason);
        e.GetInput().Tap(*p);
        needsFrame = true;
    } else if (c.verb == "tap-at") {
        double x = 0, y = 0;
        if (!number(a[0], x) || !number(a[1], y)) return Fail(c, "tap-at wants pixel coordinates");
        if (!onScreen(x, y)) return Fail(c, "the point lies outside the " + screenSize + " screen");
        e.GetInput().Tap({static_cast<float>(x), static_cast<float>(y)});
        needsFrame = true;
    } else if (c.verb == "swipe") {
        double v[4];
        for (int i = 0; i < 4; ++i)
            if (!number(a[static_cast<size_t>(i)], v[i])) return Fail(c, "swipe wants pixel coordinates");
        if (!onScreen(v[0], v[1]) || !onScreen(v[2], v[3]))
            return Fail(c, "the swipe lies outside the " + screenSize + " screen");
        constexpr int STEPS = 10;
        e.GetInput().PointerPress({static_cast<float>(v[0]), static_cast<float>(v[1])});
        for (int i = 1; i <= STEPS; ++i) {
            const float t = static_cast<float>(i) / STEPS;
            swipePath.push_back({static_cast<float>(v[0] + (v[2] - v[0]) * t), static_cast<float>(v[1] + (v[3] - v[1]) * t)});
        }
        needsFrame = true;
    } else if (c.verb == "press") {
        const engine::Key k = engine::Input::KeyFromName(a[0]);
        if (k == engine::Key::Other) return Fail(c, "unknown key \"" + a[0] + "\"");
        e.GetInput().KeyDown(k);
        keysToRelease.push_back(k);
        needsFrame = true;
    } else if (c.verb == "wait") {
        int64_t frames = 0;
        if (!ParseWait(a[0], frames)) return Fail(c, "wait wants frames (N) or seconds (Ns)");
        if (frames > 0) {
            waitFrames = frames - 1;
            needsFrame = true;
        }
    } else if (c.verb == "until-scene") {
        int64_t frames = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
        if (a.size() == 2 && !ParseTimeOut(a[1], frames)) return Fail(c, "the time-out is in seconds");
        if (!SceneReached(e, a[0])) {
            untilScene = a[0];
            untilFramesLeft = frames;
            untilCommand = &c;
            needsFrame = true;
        }
    } else if (c.verb == "until-log") {
        if (!AnyLineContains(host.LogLines(), a[0])) {
            untilLog = a[0];
            untilFramesLeft = static_cast<int64_t>(UNTIL_LOG_SECONDS * FRAMES_PER_SECOND);
            untilCommand = &c;
            needsFrame = true;
        }
    } else if (c.verb == "expect-scene") {
        if (e.SceneName() != a[0]) return Fail(c, "the scene is \"" + e.SceneName() + "\"");
    } else if (c.verb == "expect-pref") {
        const auto v = engine::Prefs::Store().Find(a[0]);
        std::string actual = "absent";
        bool ok = false;
        double want = 0;
        if (!v) {
            ok = (number(a[1], want) && want == 0) || a[1].empty();
        } else if (const int* i = std::get_if<int>(&*v)) {
            actual = std::to_string(*i);
            long long wi = 0;
            ok = ParseInt(a[1], wi) && wi == *i;
        } else if (const float* f = std::get_if<float>(&*v)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
            actual = buf;
            ok = number(a[1], want) && std::fabs(want - static_cast<double>(*f)) < 1e-4;
        } else {
            actual = "\"" + std::get<std::string>(*v) + "\"";
            ok = std::get<std::string>(*v) == a[1];
        }
        if (!ok) return Fail(c, "\"" + a[0] + "\" is " + actual);
    } else if (c.verb == "set-pref") {
        long long i = 0;
        double f = 0;
        // An entry that already holds a float stays a float ("set-pref SavedCameraPositionX 30").
        const auto existing = engine::Prefs::Store().Find(a[0]);
        const bool keepFloat = existing && std::holds_alternative<float>(*existing);
        if (ParseInt(a[1], i) && !keepFloat) engine::Prefs::SetInt(a[0], static_cast<int>(i));
        else if (number(a[1], f)) engine::Prefs::SetFloat(a[0], static_cast<float>(f));
        else engine::Prefs::SetString(a[0], a[1]);
    } else if (c.verb == "clear-prefs") {
        engine::Prefs::DeleteAll();
    } else if (c.verb == "expect-visible") {
        engine::SceneObject* o = FindTarget(w, a[0], false);
        if (!o) return Fail(c, FindTarget(w, a[0], true) ? "\"" + a[0] + "\" is hidden" : "no object \"" + a[0] + "\"");
    } else if (c.verb == "expect-hidden") {
        if (engine::SceneObject* o = FindTarget(w, a[0], false)) return Fail(c, "\"" + o->Path() + "\" is visible");
        // A misspelt name is hidden too, but the script would test nothing.
        if (!FindTarget(w, a[0], true)) return Fail(c, "no object \"" + a[0] + "\"");
    } else if (c.verb == "expect-absent") {
        // For what comes and goes whole (an ad's overlay, the consent form): no object of that name at all.
        if (engine::SceneObject* o = FindTarget(w, a[0], true)) return Fail(c, "\"" + o->Path() + "\" exists");
    } else if (c.verb == "expect-text") {
        engine::SceneObject* o = FindTarget(w, a[0], false);
        if (!o) return Fail(c, FindTarget(w, a[0], true) ? "\"" + a[0] + "\" is hidden" : "no object \"" + a[0] + "\"");
        // The object's own text, else the texts shown inside it (a button's label).
        bool found = false;
        std::string shown;
        for (const engine::Text* t : o->GetComponentsInChildren<engine::Text>(false)) {
            found = found || t->text.find(a[1]) != std::string::npos;
            shown += (shown.empty() ? "" : " | ") + t->text;
        }
        if (!found) return Fail(c, "\"" + o->Path() + "\" shows \"" + shown + "\"");
    } else if (c.verb == "expect-file") {
        // A file the run wrote to the data folder (an export): a plain file name, never a path.
        if (a[0].empty() || a[0] == "." || a[0] == ".." || a[0].find_first_of("/\\") != std::string::npos)
            return Fail(c, "\"" + a[0] + "\" is not a plain file name");
        const auto text = engine::Platform::GetDevice().Data().ReadText(a[0]);
        if (!text) return Fail(c, "no file \"" + a[0] + "\" in the data folder");
        if (text->empty()) return Fail(c, "the file \"" + a[0] + "\" is empty");
        if (a.size() == 2 && text->find(a[1]) == std::string::npos)
            return Fail(c, "the file \"" + a[0] + "\" does not contain \"" + a[1] + "\"");
    } else if (c.verb == "expect-log") {
        bool found = false;
        for (const auto& l : host.LogLines()) found = found || l.find(a[0]) != std::string::npos;
        if (!found) return Fail(c, "no log line contains \"" + a[0] + "\"");
    } else if (c.verb == "expect-no-log") {
        for (const auto& l : host.LogLines())
            if (l.find(a[0]) != std::string::npos) return Fail(c, "a line contains it: \"" + l + "\"");
    } else if (c.verb == "expect-bar") {
        const auto bar = host.InventoryBar();
        if (bar != a) {
            std::string got;
            for (const auto& n : bar) got += (got.empty() ? "" : " ") + n;
            return Fail(c, "the bar holds [" + got + "]");
        }
    } else if (c.verb == "dump") {
        std::fputs(host.Dump().c_str(), stdout);
        std::fflush(stdout);
    } else if (c.verb == "digest") {
        // FNV-1a over the sorted entries: two runs of one script and seed print the same line.
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::string_view bytes) {
            for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        };
        const auto entries = engine::Prefs::Store().Entries();
        for (const auto& [name, value] : entries) {
            mix(name);
            mix(std::visit([](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return "s" + v;
                else return std::to_string(v);
            }, value));
        }
        std::printf("store digest: %016llx (%zu entries)\n", static_cast<unsigned long long>(h), entries.size());
        std::fflush(stdout);
    } else if (c.verb == "screenshot") {
        std::string error;
        if (!host.Screenshot(a[0], error)) return Fail(c, error);
    } else if (c.verb == "draw-list") {
        std::string error;
        if (!host.DrawList(a[0], error)) return Fail(c, error);
    } else if (c.verb == "network") {
        if (a[0] == "online")
            engine::Platform::GetDevice().Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        else if (a[0] == "offline")
            engine::Platform::GetDevice().Network().SetOverride(engine::NetworkReachability::NotReachable);
        else
            return Fail(c, "network wants online or offline, got \"" + a[0] + "\"");
    } else if (c.verb == "crosspromo") {
        std::string error;
        if (!host.CrossPromo(a[0], error)) return Fail(c, error);
    } else if (c.verb == "editor-ad") {
        std::string error;
        if (!host.EditorAd(a[0], error)) return Fail(c, error);
    } else if (c.verb == "loading-overlay") {
        std::optional<float> seconds;
        if (a.size() > 1) {
            double s = 0;
            if (!ParseDouble(a[1], s) || !std::isfinite(s) || std::abs(s) > MAX_WAIT_SECONDS)
                return Fail(c, "loading-overlay wants seconds, got \"" + a[1] + "\"");
            seconds = static_cast<float>(s);
        }
        std::string error;
        if (!host.LoadingOverlay(a[0], seconds, error)) return Fail(c, error);
    } else if (c.verb == "ad") {
        const std::string answer = host.NetworkCommand(a);
        if (answer == "wait") {
            if (adWaitFramesLeft < 0) adWaitFramesLeft = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
            if (adWaitFramesLeft-- == 0) {
                adWaitFramesLeft = -1;
                return Fail(c, "not ready within " + std::to_string(static_cast<int>(DEFAULT_UNTIL_SECONDS)) + " s");
            }
            --next;  // asked again next frame
            needsFrame = true;
        } else {
            adWaitFramesLeft = -1;
            if (!answer.empty()) return Fail(c, answer);
        }
    } else if (c.verb == "app-state") {
        if (a[0] == "background") e.NotifyFocusLost();
        else if (a[0] == "foreground") e.NotifyFocusGained();
        else return Fail(c, "app-state wants background or foreground");
    } else if (c.verb == "until-ad") {
        int64_t frames = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
        std::string format;
        if (!a.empty() && IsScriptAdFormat(a[0])) format = a[0];
        if ((a.size() == 1 && format.empty()) || a.size() == 2) ParseTimeOut(a.back(), frames);
        if (!AdShown(w, format)) {
            untilAd = format;
            untilFramesLeft = frames;
            untilCommand = &c;
            needsFrame = true;
        }
    } else if (c.verb == "close-ad") {
        closeAdFramesLeft = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
        if (a.size() == 1) ParseTimeOut(a[0], closeAdFramesLeft);
        closeAdCommand = &c;
        needsFrame = true;
    } else if (c.verb == "expect-ad") {
        const auto ad = FullScreenAdOnScreen(w);
        if (!ad) return Fail(c, "no full-screen ad on screen");
        if (ad->source != a[0] || (a.size() == 2 && ad->format != a[1]))
            return Fail(c, "the " + ad->source + " " + ad->format + " is on screen");
    } else if (c.verb == "expect-no-ad") {
        if (const auto ad = FullScreenAdOnScreen(w)) return Fail(c, "the " + ad->source + " " + ad->format + " is on screen");
    } else if (c.verb == "expect-banner") {
        const auto banners = BannersOnScreen(w);
        std::string up;
        for (const auto& b : banners) up += (up.empty() ? "" : ", ") + b;
        if (a[0] == "none") {
            if (!banners.empty()) return Fail(c, "a banner is up: " + up);
        } else if (banners.size() != 1 || banners[0] != a[0]) {
            return Fail(c, banners.empty() ? "no banner is up" : "the banner up is " + up);
        }
    } else if (c.verb == "seed") {
        long long seed = 0;
        if (!ParseInt(a[0], seed) || seed < 0) return Fail(c, "seed wants a whole number, 0 or more");
        engine::Random::Seed(static_cast<uint64_t>(seed));
    } else if (c.verb == "ads") {
        autoCloseAds = a[1] == "on";
        autoCloseCommand = &c;
        autoCloseHeldFrames = 0;
    } else if (c.verb == "ads-timeline") {
        if (const std::string why = AdsTimeline(w, a); !why.empty()) return Fail(c, why);
    } else if (c.verb == "quit") {
        return Status::Finished;
    }
    return Status::RunFrame;
}

bool AutomationScript::TapClose(ScriptHost& host, const OnScreenAd& ad, std::string& reason) {
    const std::string what = "the " + ad.source + " " + ad.format;
    if (!ad.close) {
        reason = what + " has no close button";
        return false;
    }
    if (!ad.closeOffered) {
        reason = what + " offers no close";
        return false;
    }
    // A close that has just appeared may still be growing into place.
    const auto p = TapPoint(host, *ad.close, reason);
    if (!p) {
        reason = what + " offers no close that takes a tap: " + reason;
        return false;
    }
    host.GetEngine().GetInput().Tap(*p);
    engine::Log::Info("automation: closed the {} {}", ad.source, ad.format);
    return true;
}

AutomationScript::Status AutomationScript::AutoClose(ScriptHost& host) {
    const auto ad = FullScreenAdOnScreen(host.GetEngine().GetWorld());
    if (!ad) {
        autoCloseHeldFrames = 0;
        return Status::Finished;
    }
    std::string reason;
    if (TapClose(host, *ad, reason)) {
        autoCloseHeldFrames = 0;
        return Status::RunFrame;
    }
    if (++autoCloseHeldFrames > static_cast<int64_t>(AUTO_CLOSE_HOLD_SECONDS * FRAMES_PER_SECOND))
        return Fail(*autoCloseCommand, reason + " within " + std::to_string(static_cast<int>(AUTO_CLOSE_HOLD_SECONDS)) + " s");
    return Status::RunFrame;
}
