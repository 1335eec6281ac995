/*
 * Turns a list of argument strings into an Options value in one left-to-right pass, followed by
 * the checks that need the whole line. The small parsers accept a number, a size or a rectangle
 * only when the full text fits the form. ParseCommandLine stops at the first fault, with its
 * message in the error string and the fields set so far left in the output. It writes only the
 * fields whose flags appear, so a second call on the same Options overrides just what it names;
 * ScriptFlags yields words in the form it takes.
 */
#include "app/Options.h"

#include "app/automation/AutomationScript.h"
#include "appframe/config/StoreId.h"
#include "engine/Engine.h"

#include <charconv>
#include <sstream>

namespace {

// Succeeds only when the number uses up the whole string: "60" passes, "60s" stops before the end
// and fails. An empty string, a leading space or plus sign, and a value too large for T fail as
// well. After trailing text `out` has already been written, so callers must go by the result.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height and fails there. A refused size may already have changed w or h.
bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

bool ParseRect(const std::string& s, engine::Rect& r) {
    // X,Y,W,H
    std::istringstream in(s);
    // The separators are read as plain characters and compared afterwards. Stream reading skips
    // blanks before each item, so "0, 0, 640, 360" is accepted too.
    char c1 = 0, c2 = 0, c3 = 0;
    in >> r.x >> c1 >> r.y >> c2 >> r.width >> c3 >> r.height;
    // Reading the last number may reach the end of the text without failing the stream; the peek
    // then tells a finished rectangle from one with anything left behind it. A negative x or y
    // passes here and is refused by ParseCommandLine, which knows the screen.
    return in && c1 == ',' && c2 == ',' && c3 == ',' && r.width > 0 && r.height > 0 && in.peek() == EOF;
}

std::string FormatRect(const engine::Rect& r) {
    std::ostringstream out;
    out << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
    return out.str();
}

}  // namespace

std::string Usage() {
    std::string text = R"(usage: hollowhouse [flags]
  --help                 this list
  --headless             no window and no sound; fixed 1/60 s frames of game and real time; seeded randomness
  --size WxH             window or headless screen size in pixels (default 1280x720)
  --fullscreen           fullscreen window (F11 or Alt+Enter switches while playing; the choice is kept)
  --safe-area X,Y,W,H    safe area in pixels, origin bottom left, within the screen (default: the whole screen)
  --data-dir DIR         folder of the preferences store and saved files (default $XDG_DATA_HOME/hollowhouse)
  --cache-dir DIR        folder of what is kept only to start faster, the rasterised pictures (default
                           $XDG_CACHE_HOME/hollowhouse, shared by every data folder)
  --lang CODE            device language ("en", "ru", ...) instead of the locale's
  --scene NAME           start in this scene, without the ads module (default: the start scene "Start", which
                           installs the module and goes on to the menu)
  --script FILE|-        run an automation script (its commands below; docs/OPTIONS.md has them at length)
  --frames N             stop after N frames
  --seed N               seed of the random source (default 0)
  --assets DIR           assets folder (default: the shipped one)
  --sandbox FILE         ad sandbox settings (default assets/sandbox/default.yaml)
  --config-server URL    the maker's configuration server (https, or http to this machine), instead of the setting
  --cross-links URL|shipped  the "More games" list's address (icons beside it), or the copy under assets/crosslinks/
  --store NAME           the store this run serves: gp (Google Play, the default of settings/store.yaml), or a web
                           store whose page shows the ads: _yandex, _gd, _crazy (natively a stand-in page does)
  --offline              the device reports no network at all
  --with-ads             with --scene: set up the ads module in the start scene first, then go to that scene
  --ad-networks          instead of the module, start consent and the ad networks at once at the menu, for the
                           automation command ad
  --stats                at exit print frames, game and wall seconds, their ratio and peak memory
  --debug-build          act as a developer build (B toggles banners; F6, F7, F8 stand-in ads)
  --release-build        act as a release build, also when compiled as a developer one (tests of the tools' switch)

automation commands (one a line, # comments):
)";
    // Width of the left column in characters; the flag list above is aligned by hand, the commands
    // below by this value.
    constexpr size_t HELP_COLUMN = 36;
    for (const AutomationScript::CommandInfo& command : AutomationScript::CommandTable()) {
        std::string usage = std::string("  ") + command.name;
        if (*command.arguments) usage += std::string(" ") + command.arguments;
        // A usage of 20 characters gets 16 blanks. One of 36 or more would touch its help, so the
        // help moves to the next line, indented by the same 36.
        text += usage.size() < HELP_COLUMN ? usage + std::string(HELP_COLUMN - usage.size(), ' ')
                                           : usage + "\n" + std::string(HELP_COLUMN, ' ');
        text += std::string(command.help) + "\n";
    }
    return text;
}

// Empty unless the text begins with "#!" at its very first character. The words are split at
// blanks with no quoting, so a value containing a space can't be given this way.
std::vector<std::string> ScriptFlags(const std::string& text) {
    std::vector<std::string> flags;
    if (text.rfind("#!", 0) != 0) return flags;
    // The count given to substr excludes the two marker characters: in "#! --lang ru" the newline
    // is at 12, so 10 characters are taken. Without a newline the rest of the text is the line.
    std::istringstream line(text.substr(2, text.find('\n') == std::string::npos ? std::string::npos : text.find('\n') - 2));
    for (std::string word; line >> word;) flags.push_back(word);
    return flags;
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag and moves `i` onto it, so that the loop doesn't read
        // the value as a flag. The value is taken whatever it looks like, which lets "-" through
        // for --script. `a` stays bound to the flag's own element, not to the index.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            if (args[i + 1].empty()) {
                error = a + " needs a value, got \"\"";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // A flag given twice is no error: the later value replaces the earlier one.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--debug-build") o.debugBuild = true;
        else if (a == "--release-build") o.releaseBuild = true;
        else if (a == "--ad-networks") o.adNetworks = true;
        else if (a == "--with-ads") o.withAds = true;
        else if (a == "--size") {
            if (!value(v)) return false;
            // The comma expression stores the message first and then returns false; the other
            // one-line refusals below work the same way.
            if (!ParseSize(v, o.width, o.height)) return error = "--size wants WxH, got \"" + v + "\"", false;
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            engine::Rect r;
            if (!ParseRect(v, r)) return error = "--safe-area wants X,Y,W,H, got \"" + v + "\"", false;
            // Stored only after a full parse; whether it fits the screen has to wait until the
            // loop is over, since --size may still follow.
            o.safeArea = r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--cache-dir") {
            if (!value(o.cacheDir)) return false;
        } else if (a == "--lang") {
            if (!value(o.lang)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            if (!engine::Engine::IsSceneName(o.scene))
                return error = "--scene wants a scene name (letters, digits, '_' and '-'), got \"" + o.scene + "\"", false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--sandbox") {
            if (!value(o.sandbox)) return false;
        } else if (a == "--config-server") {
            if (!value(o.configServer)) return false;
            if (o.configServer.empty()) return error = "--config-server wants an address", false;
        } else if (a == "--cross-links") {
            if (!value(o.crossLinks)) return false;
            // rfind with position 0 is a prefix test, so only the start of the address is looked
            // at, and in lower case only.
            if (o.crossLinks != "shipped" && o.crossLinks.rfind("http://", 0) != 0 &&
                o.crossLinks.rfind("https://", 0) != 0 && o.crossLinks.rfind("file://", 0) != 0)
                return error = "--cross-links wants an http, https or file address, or \"shipped\", got \"" +
                               o.crossLinks + "\"", false;
        } else if (a == "--store") {
            if (!value(o.store)) return false;
            // The lookup serves as a check alone; the option keeps the name as it was typed.
            if (!KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreFromName(o.store))
                return error = "--store wants a store (gp, _yandex, _gd, _crazy, ios, huawei or a STORE_ name), got \"" +
                               o.store + "\"", false;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // Negative counts are refused, which keeps -1 for "no limit" out of reach of the
            // command line; 0 is accepted.
            if (!ParseNumber(v, o.frames) || o.frames < 0) return error = "--frames wants a count, got \"" + v + "\"", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The seed is unsigned, so "-1" is refused instead of wrapping round to a huge number.
            if (!ParseNumber(v, o.seed)) return error = "--seed wants a number, got \"" + v + "\"", false;
        } else {
            error = "unknown flag \"" + a + "\"";
            return false;
        }
    }
    // Checked after the loop so that the order of the two flags doesn't matter.
    if (o.debugBuild && o.releaseBuild) return error = "--debug-build and --release-build exclude each other", false;
    if (o.safeArea) {
        // Checked once the size is known, whichever flag came first; in doubles, so that no sum overflows.
        const engine::Rect& r = *o.safeArea;
        // Edges may touch the screen's: on 1280x720, "0,0,1280,720" passes, while "100,0,1200,720"
        // has its right edge at 1300 and is refused.
        const double right = static_cast<double>(r.x) + r.width, top = static_cast<double>(r.y) + r.height;
        if (r.x < 0 || r.y < 0 || right > o.width || top > o.height)
            return error = "--safe-area " + FormatRect(r) + " lies outside the " + std::to_string(o.width) + "x" +
                           std::to_string(o.height) + " screen", false;
    }
    return true;
}
