#include "app/automation/AutomationScript.h"

#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <cstdio>
#include <map>
#include <sstream>
#include <type_traits>
#include <variant>

namespace {

constexpr double FRAMES_PER_SECOND = 60;
constexpr double DEFAULT_UNTIL_SECONDS = 30;
// until-log waits for outside input (a download's answer), which headless frames can outrun by far.
constexpr double UNTIL_LOG_SECONDS = 600;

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
};
// Commands whose single argument is the rest of the line (texts may hold spaces).
bool TakesRestOfLine(const std::string& verb) { return verb == "expect-log" || verb == "until-log" || verb == "set-pref" || verb == "expect-pref"; }

bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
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
    s.label = label;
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
        words >> c.verb;
        auto verb = VERBS.find(c.verb);
        if (verb == VERBS.end()) {
            error = label + ":" + std::to_string(n) + ": unknown command \"" + c.verb + "\"";
            return std::nullopt;
        }
        if (TakesRestOfLine(c.verb)) {
            std::string rest;
            std::getline(words, rest);
            const size_t b = rest.find_first_not_of(" \t");
            rest = b == std::string::npos ? std::string() : rest.substr(b);
            if (c.verb == "expect-log" || c.verb == "until-log") {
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
                    c.args.push_back(rest.substr(rest.find_first_not_of(" \t", sp)));
                } else if (!rest.empty()) {
                    c.args.push_back(rest);
                }
            }
        } else {
            for (std::string w; words >> w;) c.args.push_back(w);
        }
        const auto [lo, hi] = verb->second;
        if (c.args.size() < lo || c.args.size() > hi) {
            error = label + ":" + std::to_string(n) + ": " + c.verb + " takes " +
                    (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                    " argument(s)";
            return std::nullopt;
        }
        s.commands.push_back(std::move(c));
    }
    return s;
}

AutomationScript::Status AutomationScript::Fail(const Command& c, const std::string& reason) {
    failure = label + ":" + std::to_string(c.line) + ": " + c.text + ": " + reason;
    return Status::Failed;
}

engine::SceneObject* AutomationScript::FindTarget(engine::World& w, const std::string& spec, bool includeInactive) {
    if (spec.find('/') != std::string::npos) {
        engine::SceneObject* o = w.FindByPath(spec);
        return o && (includeInactive || o->ActiveInHierarchy()) ? o : nullptr;
    }
    std::string name = spec;
    long long k = 0;
    if (const size_t hash = spec.rfind('#'); hash != std::string::npos && ParseInt(spec.substr(hash + 1), k)) {
        name = spec.substr(0, hash);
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
    if (waitFrames > 0) {
        --waitFrames;
        return Status::RunFrame;
    }
    if (untilScene) {
        if (e.SceneName() == *untilScene && e.PendingScene().empty()) {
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
        e.GetInput().Tap({static_cast<float>(x), static_cast<float>(y)});
        needsFrame = true;
    } else if (c.verb == "swipe") {
        double v[4];
        for (int i = 0; i < 4; ++i)
            if (!number(a[static_cast<size_t>(i)], v[i])) return Fail(c, "swipe wants pixel coordinates");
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
        std::string n = a[0];
        double count = 0;
        const bool seconds = !n.empty() && n.back() == 's';
        if (seconds) n.pop_back();
        if (!number(n, count) || count < 0) return Fail(c, "wait wants frames (N) or seconds (Ns)");
        const int64_t frames = seconds ? static_cast<int64_t>(std::llround(count * FRAMES_PER_SECOND)) : static_cast<int64_t>(count);
        if (frames > 0) {
            waitFrames = frames - 1;
            needsFrame = true;
        }
    } else if (c.verb == "until-scene") {
        double seconds = DEFAULT_UNTIL_SECONDS;
        if (a.size() == 2 && (!number(a[1], seconds) || seconds <= 0)) return Fail(c, "the time-out is in seconds");
        if (e.SceneName() != a[0] || !e.PendingScene().empty()) {
            untilScene = a[0];
            untilFramesLeft = static_cast<int64_t>(seconds * FRAMES_PER_SECOND);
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
    } else if (c.verb == "expect-log") {
        bool found = false;
        for (const auto& l : host.LogLines()) found = found || l.find(a[0]) != std::string::npos;
        if (!found) return Fail(c, "no log line contains \"" + a[0] + "\"");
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
    } else if (c.verb == "quit") {
        return Status::Finished;
    }
    return Status::RunFrame;
}
