/*
 * Turns script text into a flat list of commands, then plays that list against the running game,
 * one call of Advance per frame. Parsing checks each line against the command table and splices
 * included files in place, so nothing of an include is left at run time. Advance first finishes
 * what earlier commands began (held keys, a swipe, an ad to close, waits) and only then starts new
 * ones. What is still pending lives in members that the command handlers share with Advance,
 * including pointers into the command list, so that list must not change once a run has begun.
 */
#include "app/automation/AutomationScript.h"

#include "app/automation/ScriptFile.h"
#include "app/automation/ScriptValues.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

#include <filesystem>
#include <sstream>

namespace {

// Climbs from o to its root, so the cost is the depth of o. A null o gives false.
bool IsDescendantOrSelf(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

using namespace automation;

// The outermost script has depth 0 and an empty via. If any line fails, the commands gathered so
// far are dropped with the local script.
std::optional<AutomationScript> AutomationScript::Parse(const std::string& text, const std::string& label,
                                                        std::string& error) {
    AutomationScript s;
    if (!ParseInto(text, label, "", 0, s.commands, error)) return std::nullopt;
    return s;
}

// Calls itself for includes, all levels appending to the same out, which keeps the commands in the
// order they will run. After a false return, out may still hold the commands read before the bad
// line.
bool AutomationScript::ParseInto(const std::string& text, const std::string& label, const std::string& via, int depth,
                                 std::vector<Command>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines count too, so the number matches what an editor shows.
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first visible character; later in a line it belongs to
        // an argument, as in "tap Coin#2".
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line.substr(first));
        Command c;
        c.line = n;
        c.text = line.substr(first);
        c.file = label;
        c.via = via;
        const std::string where = via + label + ":" + std::to_string(n) + ": ";
        words >> c.verb;
        const CommandInfo* command = FindCommand(c.verb);
        // An included file may be anything readable, not a script at all: its errors name the file, the line and
        // the fault, and quote none of its text.
        const bool quoteText = depth == 0;
        const auto got = [&](const std::string& text) { return quoteText ? ", got \"" + text + "\"" : std::string(); };
        if (!command) {
            error = where + "unknown command" + (quoteText ? " \"" + c.verb + "\"" : std::string());
            return false;
        }
        if (command->form != ArgumentForm::Words) {
            std::string rest;
            std::getline(words, rest);
            // Only leading blanks are cut. Trailing ones stay part of a log text or value and so
            // count when it is compared.
            const size_t b = rest.find_first_not_of(" \t");
            rest = b == std::string::npos ? std::string() : rest.substr(b);
            if (command->form == ArgumentForm::LogText) {
                if (!rest.empty()) c.args.push_back(rest);
            } else {
                // NAME VALUE, where the value may hold spaces; a name with spaces (a caption) is quoted.
                const size_t close = rest.size() > 1 && rest[0] == '"' ? rest.find('"', 1) : std::string::npos;
                // For the line end "Play Now" 3, the quote closes at index 9, the name is the 8
                // characters between the quotes and the value is 3. Without a closing quote the
                // text is split at its first blank and the opening quote stays in the name.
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
        // Has to come before the checks below, which index c.args without looking at its size: by
        // now wait and include have one argument and ads has two.
        const size_t lo = command->minArgs, hi = command->maxArgs;
        if (c.args.size() < lo || c.args.size() > hi) {
            error = where + c.verb + " takes " +
                    (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                    " argument(s)";
            return false;
        }
        // Receives the parsed length but is not stored in the command; here it only matters that
        // the text parses.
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
            // A lone number is a time-out, so "until-ad 30" waits for any full-screen ad. With two
            // arguments the first must be a format and the last is the time-out.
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
            // The outermost script counts as one of the files: the eighth has depth 7, and an
            // include in it fails because 7 + 1 reaches the limit of 8. This also ends a file that
            // includes itself.
            if (depth + 1 >= MAX_INCLUDE_DEPTH) {
                error = where + "includes nest deeper than " + std::to_string(MAX_INCLUDE_DEPTH) + " files";
                return false;
            }
            // A relative name is found next to the script that names it.
            std::filesystem::path file = c.args[0];
            // In scripts/a.txt, "include b.txt" opens scripts/b.txt. A script from stdin has no
            // folder, so its relative names are left to the working directory.
            if (file.is_relative() && label != "stdin") file = std::filesystem::path(label).parent_path() / file;
            std::string readError;
            const auto included = ScriptFile::Read(file.string(), readError);
            if (!included) {
                error = where + c.text + ": " + readError;
                return false;
            }
            // The resolved path becomes the label of the included file, so its own relative
            // includes start from its folder. The include line itself is never added to out.
            if (!ParseInto(*included, file.string(), where + c.text + ": ", depth + 1, out, error)) return false;
            continue;
        }
        out.push_back(std::move(c));
    }
    return true;
}

// Stores the message and returns Failed, so that a caller can report and leave in one statement.
AutomationScript::Status AutomationScript::Fail(const Command& c, const std::string& reason) {
    failure = c.via + c.file + ":" + std::to_string(c.line) + ": " + c.text + ": " + reason;
    return Status::Failed;
}

// A target with a slash goes whole to the path lookup. Only for a bare name is a "#k" ending split
// off here.
engine::SceneObject* AutomationScript::FindTarget(engine::World& w, const std::string& target, bool includeInactive) {
    if (target.find('/') != std::string::npos) {
        engine::SceneObject* o = w.FindByPath(target);
        return o && (includeInactive || o->ActiveInHierarchy()) ? o : nullptr;
    }
    std::string name = target;
    long long k = 0;
    // The last # is the one that counts, so "A#B#2" means the object named "A#B" with index 2. An
    // ending that is no number stays part of the name.
    if (const size_t hash = target.rfind('#'); hash != std::string::npos && ParseInt(target.substr(hash + 1), k)) {
        name = target.substr(0, hash);
    }
    // The k-th object of that name, depth first in root order.
    std::vector<engine::SceneObject*> found;
    // A skipped object takes its whole subtree with it. Parents are added before their children,
    // and this order is what k counts.
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        if (o.IsDestroyed() || (!includeInactive && !o.ActiveInHierarchy())) return;
        if (o.name == name) found.push_back(&o);
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    for (size_t i = 0; i < w.RootCount(); ++i) walk(*w.Root(i));
    // Counting starts at 0, which is also the default. With three matches, #2 is the last one,
    // while #3 and negative numbers give null.
    return k >= 0 && static_cast<size_t>(k) < found.size() ? found[static_cast<size_t>(k)] : nullptr;
}

// Tries the object as UI first and falls back to its collider in the world. Either way the point
// must be on screen and the game's own hit test must agree, so a script cannot tap what a player
// could not.
std::optional<engine::Vector2> AutomationScript::TapPoint(ScriptHost& host, engine::SceneObject& o,
                                                          std::string& reason) {
    engine::Engine& e = host.GetEngine();
    if (!o.ActiveInHierarchy()) {
        reason = "\"" + o.Path() + "\" is hidden";
        return std::nullopt;
    }
    const float sw = static_cast<float>(engine::Screen::Width()), sh = static_cast<float>(engine::Screen::Height());
    // The right and bottom edges are outside: at a width of 800, x may be 0 but not 800.
    auto onScreen = [&](engine::Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < sw && p.y < sh; };
    if (auto rect = host.UiScreenRect(o)) {
        const engine::Vector2 p{rect->x + rect->width / 2, rect->y + rect->height / 2};
        if (!onScreen(p)) {
            reason = "\"" + o.Path() + "\" is off screen";
            return std::nullopt;
        }
        engine::SceneObject* hit = e.uiHitTest ? e.uiHitTest(p) : nullptr;
        // A hit on a child, such as a label on a button, counts as the object, and so does a hit
        // on one of its ancestors. Without a hit test hook, hit is null and the tap is refused.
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
    // The offset is in the object's local space, so it goes through the transform before the
    // camera projects it.
    const engine::Vector3 centre = o.transform.TransformPoint({collider->offset.x, collider->offset.y, 0});
    const engine::Vector2 p = cam->WorldToScreenPoint(centre);
    if (!onScreen(p)) {
        reason = "\"" + o.Path() + "\" is off screen";
        return std::nullopt;
    }
    // Any UI at the point wins over the world behind it.
    if (e.uiHitTest)
        if (engine::SceneObject* ui = e.uiHitTest(p)) {
            reason = "\"" + o.Path() + "\" is covered by \"" + ui->Path() + "\"";
            return std::nullopt;
        }
    engine::Collider2D* top = e.PickCollider(p);
    // Stricter than the UI case: the picked collider must sit on this very object, not on a child
    // or parent.
    if (!top || &top->Object() != &o) {
        reason = "\"" + o.Path() + "\" is covered" + (top ? " by \"" + top->Object().Path() + "\"" : "");
        return std::nullopt;
    }
    return p;
}

// Moves next past the command so that Advance starts with the second one. Includes are already
// flattened, so a clear-prefs that opens an included file counts if that include comes first.
bool AutomationScript::TakeLeadingClearPrefs() {
    if (next != 0 || commands.empty() || commands[0].verb != "clear-prefs") return false;
    next = 1;
    return true;
}

// The order of the steps matters: each one that is still busy returns before the later ones, so no
// new command starts while an older one is pending.
AutomationScript::Status AutomationScript::Advance(ScriptHost& host) {
    engine::Engine& e = host.GetEngine();
    // Keys queued by an earlier call go up here, which gives the game a frame with them down.
    for (engine::Key k : keysToRelease) e.GetInput().KeyUp(k);
    keysToRelease.clear();
    // Uses up one point per call, and the last point is the release, not another move.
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
    // A count of 3 holds the script for three calls, and the fourth goes on.
    if (waitFrames > 0) {
        --waitFrames;
        return Status::RunFrame;
    }
    if (untilScene) {
        // The condition is tested before the count, so a scene reached at the last moment still
        // passes. With 2 frames left, two more calls run frames and the third fails.
        if (SceneReached(e, *untilScene)) {
            untilScene.reset();
        } else if (untilFramesLeft-- <= 0) {
            // Copied because reset destroys the text that the message needs.
            const std::string wanted = *untilScene;
            untilScene.reset();
            return Fail(*untilCommand, "scene \"" + wanted + "\" not reached (current: \"" + e.SceneName() + "\")");
        } else {
            return Status::RunFrame;
        }
    }
    // This wait and the one for an ad use the same untilFramesLeft and untilCommand as the scene
    // wait.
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
        // The auto-closer was skipped in this call, so the commands started right after a
        // successful wait still find the ad up.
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
        // The reference stays valid after closeAdCommand is cleared, since the command itself
        // lives in the commands list.
        const Command& c = *closeAdCommand;
        const auto ad = FullScreenAdOnScreen(e.GetWorld());
        std::string reason = "no full-screen ad on screen";
        // After the tap a frame must run so that the game can react before the next command looks
        // at it.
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
    // Several commands can run before the same frame. RunFrame from Execute means only that the
    // command went well; needsFrame decides whether the loop stops, and Finished or Failed ends it
    // at once.
    while (next < commands.size()) {
        const Command& c = commands[next++];
        bool needsFrame = false;
        const Status s = Execute(c, host, needsFrame);
        if (s != Status::RunFrame) return s;
        if (needsFrame) return Status::RunFrame;
    }
    return Status::Finished;
}

// Looks up the row again by verb and calls its handler through the member pointer, which is null
// for include.
AutomationScript::Status AutomationScript::Execute(const Command& c, ScriptHost& host, bool& needsFrame) {
    const CommandInfo* command = FindCommand(c.verb);
    if (!command || !command->run) return Fail(c, "not a command that runs");
    return (this->*command->run)(c, host, needsFrame);
}

// Sets reason on failure only. Each refusal may be temporary, so callers try again on later frames
// until their own limit runs out.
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

// Needs autoCloseCommand to be set whenever autoCloseAds is on, because a time-out is reported
// against that line and not against the command being held.
AutomationScript::Status AutomationScript::AutoClose(ScriptHost& host) {
    const auto ad = FullScreenAdOnScreen(host.GetEngine().GetWorld());
    if (!ad) {
        autoCloseHeldFrames = 0;
        return Status::Finished;
    }
    std::string reason;
    if (TapClose(host, *ad, reason)) {
        // The next ad, or this one if it stays up after the tap, gets the full time again.
        autoCloseHeldFrames = 0;
        return Status::RunFrame;
    }
    // Counts first and then compares, so the script is held for the full number of frames and
    // fails on the one after.
    if (++autoCloseHeldFrames > static_cast<int64_t>(AUTO_CLOSE_HOLD_SECONDS * FRAMES_PER_SECOND))
        return Fail(*autoCloseCommand, reason + " within " + std::to_string(static_cast<int>(AUTO_CLOSE_HOLD_SECONDS)) + " s");
    return Status::RunFrame;
}
