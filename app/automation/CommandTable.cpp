// The automation commands, one row each: docs/OPTIONS.md describes every row at length, --help prints each row's
// line, and a test holds both to this table.
#include "app/automation/AutomationScript.h"

namespace {
using S = AutomationScript;
using Form = AutomationScript::ArgumentForm;
// Short names keep the rows readable. The form decides how many arguments ParseInto can produce:
// WORDS gives one per word, LOG_TEXT at most one and NAME_VALUE at most two, so a higher maximum
// in a row of the last two forms could never be reached.
constexpr Form WORDS = Form::Words, LOG_TEXT = Form::LogText, NAME_VALUE = Form::NameValue;
}  // namespace

// The one place that ties a command's name to its argument limits, help line and handler;
// ParseInto and Execute both reach it through FindCommand. A new command needs a row here and a
// handler with the common signature. Limits on the number of arguments come from the row, but
// checks of their content, such as time-outs and ad formats, are written by verb in ParseInto.
const std::vector<AutomationScript::CommandInfo>& AutomationScript::CommandTable() {
    // Built on the first call and kept until the program ends. The fields follow the order of
    // CommandInfo, and two neighbours of the same type, such as the minimum and maximum, can be
    // swapped without the compiler noticing. A minimum is also a promise to the code that reads
    // args by index, so lowering one means checking that code. For expect-file, limits of 1 and 2
    // with NAME_VALUE accept "a.txt" alone or "a.txt two words", where "two words" is a single
    // argument. Rows may share a handler, as tap and select do, since it receives the whole
    // command with its verb.
    static const std::vector<CommandInfo> table = {
        // input
        {"tap", "NAME|PATH[#k]", 1, 1, WORDS, "tap an object at its centre, as a player would", &S::TapOrSelectCommand},
        {"tap-at", "X Y", 2, 2, WORDS, "tap a screen point (pixels, origin top left)", &S::TapAtCommand},
        {"press", "KEY", 1, 1, WORDS, "the key goes down for one frame", &S::PressCommand},
        {"swipe", "X1 Y1 X2 Y2", 4, 4, WORDS, "press, move over 10 frames, release", &S::SwipeCommand},
        {"select", "SLOT|NAME", 1, 1, WORDS, "tap the bar's slot (0-based) or the slot holding an item",
         &S::TapOrSelectCommand},
        // waits
        {"wait", "N|Ss", 1, 1, WORDS, "let N frames or S seconds pass", &S::WaitCommand},
        {"until-scene", "NAME [S]", 1, 2, WORDS, "run frames until the scene has run its first frame (30 s)",
         &S::UntilSceneCommand},
        {"until-log", "TEXT", 1, 1, LOG_TEXT, "run frames until a logged line contains TEXT (600 s)",
         &S::UntilLogCommand},
        // expectations
        {"expect-scene", "NAME", 1, 1, WORDS, "the current scene is NAME", &S::ExpectSceneCommand},
        {"expect-pref", "NAME VALUE", 2, 2, NAME_VALUE, "the store's entry equals VALUE (an absent one reads 0)",
         &S::ExpectPrefCommand},
        {"expect-visible", "NAME", 1, 1, WORDS, "an active object of that name exists", &S::ExpectVisibleCommand},
        {"expect-hidden", "NAME", 1, 1, WORDS, "an object of that name exists and none of them is active",
         &S::ExpectHiddenCommand},
        {"expect-absent", "NAME", 1, 1, WORDS, "no object of that name exists, active or not", &S::ExpectAbsentCommand},
        {"expect-text", "NAME|PATH TEXT", 2, 2, NAME_VALUE, "the active object shows TEXT", &S::ExpectTextCommand},
        {"expect-file", "NAME [TEXT]", 1, 2, NAME_VALUE, "the data folder holds a file NAME, not empty (with TEXT)",
         &S::ExpectFileCommand},
        {"expect-log", "TEXT", 1, 1, LOG_TEXT, "some line logged since the start contains TEXT", &S::ExpectLogCommand},
        {"expect-no-log", "TEXT", 1, 1, LOG_TEXT, "no line logged since the start contains TEXT",
         &S::ExpectNoLogCommand},
        {"expect-bar", "[NAME...]", 0, 5, WORDS, "the inventory bar holds exactly these items, left to right",
         &S::ExpectBarCommand},
        // ads
        {"until-ad", "[FORMAT] [S]", 0, 2, WORDS, "run frames until an ad of FORMAT (any full-screen one) is up",
         &S::UntilAdCommand},
        {"close-ad", "[S]", 0, 1, WORDS, "wait until the full-screen ad offers its close, then tap it",
         &S::CloseAdCommand},
        {"expect-ad", "SOURCE [FORMAT]", 1, 2, WORDS, "the full-screen ad on screen is SOURCE's (of FORMAT)",
         &S::ExpectAdCommand},
        {"expect-no-ad", "", 0, 0, WORDS, "no full-screen ad is on screen", &S::ExpectNoAdCommand},
        {"expect-banner", "SOURCE|none", 1, 1, WORDS, "exactly SOURCE's banner is on screen / no banner is",
         &S::ExpectBannerCommand},
        {"ads", "auto-close on|off", 2, 2, WORDS, "close every full-screen ad once it offers its close",
         &S::AdsCommand},
        {"ads-timeline", "[export]", 0, 1, WORDS, "print the ads service's waterfall (and write it as JSON lines)",
         &S::AdsTimelineCommand},
        {"crosspromo", "FORMAT", 1, 1, WORDS, "put up a window of the house ad source over the scene",
         &S::CrosspromoCommand},
        {"editor-ad", "FORMAT", 1, 1, WORDS, "put up a stand-in ad window of developer builds over the scene",
         &S::EditorAdCommand},
        {"page-cmd", "NAME", 1, 1, WORDS, "send a command to the web page through the bridge; log its answers",
         &S::PageCmdCommand},
        {"loading-overlay", "plain|interstitial [S] | hide", 1, 2, WORDS, "put up or take down a loading overlay",
         &S::LoadingOverlayCommand},
        {"ad", "NETWORK wait|show|hide FORMAT | admob inspector | consent OP", 1, 3, WORDS,
         "with --ad-networks: drive a stand-in network or the consent provider", &S::AdCommand},
        // tools
        {"set-pref", "NAME VALUE", 2, 2, NAME_VALUE, "write a store entry (integer, float or text)",
         &S::SetPrefCommand},
        {"clear-prefs", "", 0, 0, WORDS, "delete every store entry", &S::ClearPrefsCommand},
        {"digest", "", 0, 0, WORDS, "print a digest of every store entry", &S::DigestCommand},
        {"dump", "", 0, 0, WORDS, "print the scene, the view, the tappable objects and the bar", &S::DumpCommand},
        {"screenshot", "FILE.png", 1, 1, WORDS, "write what the player sees", &S::ScreenshotCommand},
        {"draw-list", "FILE", 1, 1, WORDS, "write the frame as a draw list", &S::DrawListCommand},
        {"network", "online|offline", 1, 1, WORDS, "the device reports the network reachable / not reachable",
         &S::NetworkStateCommand},
        {"app-state", "background|foreground", 1, 1, WORDS, "the window loses / gains focus", &S::AppStateCommand},
        {"seed", "N", 1, 1, WORDS, "reseed the game's random source", &S::SeedCommand},
        {"include", "FILE", 1, 1, WORDS, "run FILE's commands in place of this line", nullptr},
        {"quit", "", 0, 0, WORDS, "end the run successfully", &S::QuitCommand},
    };
    // Returned by reference, so callers see the same rows each time and may keep pointers to them.
    return table;
}

// Looks at the rows in table order and returns the first match, so a second row with the same name
// would never be found. The pointer refers to the static table and stays valid for the rest of the
// run; callers do not own it.
const AutomationScript::CommandInfo* AutomationScript::FindCommand(const std::string& name) {
    // Compares the characters of the whole name, including case: "Tap" and "tap-" both miss the
    // row for "tap". A linear search is enough for a table this short.
    for (const CommandInfo& command : CommandTable())
        if (name == command.name) return &command;
    // ParseInto turns null into its "unknown command" error, and Execute into a failure of the
    // script.
    return nullptr;
}
