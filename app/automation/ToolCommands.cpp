// Commands of the tester's bench: the store, dumps, digests, screenshots, the device's network and focus, the
// random seed, the end of the run.
#include "app/automation/AutomationScript.h"

#include "app/automation/ScriptValues.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"

#include <cstdio>
#include <type_traits>
#include <variant>

using namespace automation;

// Acts on the store, the device, the engine or the host at once and asks for no frame. Where the
// host does the work, as for pictures and draw lists, its error text becomes the command's
// failure. Dumps and digests go to standard output and are flushed at once, so a script reading
// through a pipe gets them without delay. What is written to the store here is what the digest
// later sums up, types included.
AutomationScript::Status AutomationScript::SetPrefCommand(const Command& c, ScriptHost&, bool&) {
    const auto& a = c.args;
    long long i = 0;
    double f = 0;
    // An entry that already holds a float stays a float ("set-pref SavedCameraPositionX 30").
    const auto existing = engine::Prefs::Store().Find(a[0]);
    const bool keepFloat = existing && std::holds_alternative<float>(*existing);
    // The order of the attempts decides the type: "30" becomes an int, "1.5" a float and "abc" a
    // string. Over an existing float the first branch is skipped, and "30" is stored as 30.0.
    if (ParseInt(a[1], i) && !keepFloat) engine::Prefs::SetInt(a[0], static_cast<int>(i));
    else if (ParseDouble(a[1], f)) engine::Prefs::SetFloat(a[0], static_cast<float>(f));
    else engine::Prefs::SetString(a[0], a[1]);
    return Status::RunFrame;
}

// The types go with the entries: after this, set-pref stores "30" as an int even where a float
// stood before.
AutomationScript::Status AutomationScript::ClearPrefsCommand(const Command&, ScriptHost&, bool&) {
    engine::Prefs::DeleteAll();
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::DumpCommand(const Command&, ScriptHost& host, bool&) {
    std::fputs(host.Dump().c_str(), stdout);
    std::fflush(stdout);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::DigestCommand(const Command&, ScriptHost&, bool&) {
    // FNV-1a over the sorted entries: two runs of one script and seed print the same line.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view bytes) {
        // The bytes are taken as unsigned because a negative char would be sign-extended and
        // disturb the upper bits of the hash.
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    };
    const auto entries = engine::Prefs::Store().Entries();
    for (const auto& [name, value] : entries) {
        mix(name);
        // The "s" keeps the text "5" apart from the int 5, which would otherwise give the same
        // bytes. A float 5 differs from both, as to_string writes "5.000000". Both branches must
        // return std::string, since std::visit needs one result type.
        mix(std::visit(
            [](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return "s" + v;
                else return std::to_string(v);
            },
            value));
    }
    std::printf("store digest: %016llx (%zu entries)\n", static_cast<unsigned long long>(h), entries.size());
    std::fflush(stdout);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ScreenshotCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    std::string error;
    if (!host.Screenshot(a[0], error)) return Fail(c, error);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::DrawListCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    std::string error;
    if (!host.DrawList(a[0], error)) return Fail(c, error);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::NetworkStateCommand(const Command& c, ScriptHost&, bool&) {
    const auto& a = c.args;
    // Overrides the reachability the device reports. "online" means a local network, and any other
    // word fails without touching the override.
    if (a[0] == "online")
        engine::Platform::GetDevice().Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    else if (a[0] == "offline")
        engine::Platform::GetDevice().Network().SetOverride(engine::NetworkReachability::NotReachable);
    else return Fail(c, "network wants online or offline, got \"" + a[0] + "\"");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::AppStateCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    const auto& a = c.args;
    // Only tells the engine that focus was lost or gained; the script itself goes on running in
    // the "background".
    if (a[0] == "background") e.NotifyFocusLost();
    else if (a[0] == "foreground") e.NotifyFocusGained();
    else return Fail(c, "app-state wants background or foreground");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::SeedCommand(const Command& c, ScriptHost&, bool&) {
    const auto& a = c.args;
    long long seed = 0;
    // A negative seed is refused because the cast below would wrap it: -1 would turn into
    // 18446744073709551615.
    if (!ParseInt(a[0], seed) || seed < 0) return Fail(c, "seed wants a whole number, 0 or more");
    engine::Random::Seed(static_cast<uint64_t>(seed));
    return Status::RunFrame;
}

// Finished, in place of RunFrame, is what ends the run.
AutomationScript::Status AutomationScript::QuitCommand(const Command&, ScriptHost&, bool&) { return Status::Finished; }
