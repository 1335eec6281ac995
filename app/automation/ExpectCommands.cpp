// Commands that check what the player would see, what the store holds and what the log says.
#include "app/automation/AutomationScript.h"

#include "app/automation/ScriptValues.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <variant>

using namespace automation;

// Compares what the game shows, stores or has logged with what a script line asks for. Each
// handler reads the state as it stands at that moment, asks for no frame, and returns either Fail
// with what it found or RunFrame. Arguments are indexed directly, so their number must be settled
// before a handler is called. FindTarget's last argument decides whether hidden objects count, and
// the object checks use it to tell a hidden object from a missing one.
AutomationScript::Status AutomationScript::ExpectSceneCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    const auto& a = c.args;
    if (e.SceneName() != a[0]) return Fail(c, "the scene is \"" + e.SceneName() + "\"");
    return Status::RunFrame;
}

// Compares by the type the entry holds, not by how the script wrote the value, so the same
// argument can pass for a float and fail for an int.
AutomationScript::Status AutomationScript::ExpectPrefCommand(const Command& c, ScriptHost&, bool&) {
    const auto& a = c.args;
    const auto v = engine::Prefs::Store().Find(a[0]);
    std::string actual = "absent";
    bool ok = false;
    double want = 0;
    if (!v) {
        // An absent entry passes as zero or as empty text: "0", "0.0" and "" all match. The empty
        // case needs its own test because ParseDouble refuses an empty string.
        ok = (ParseDouble(a[1], want) && want == 0) || a[1].empty();
    } else if (const int* i = std::get_if<int>(&*v)) {
        actual = std::to_string(*i);
        long long wi = 0;
        // ParseInt must use up the whole argument, so "3" matches a stored 3 but "3.0" does not.
        ok = ParseInt(a[1], wi) && wi == *i;
    } else if (const float* f = std::get_if<float>(&*v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        actual = buf;
        // The tolerance absorbs float rounding: 0.1 is stored as about 0.1000000015 and still
        // matches "0.1". The message's %g keeps only six digits, so 1234.567 is reported as
        // 1234.57, and that number put into a script would miss by 0.003.
        ok = ParseDouble(a[1], want) && std::fabs(want - static_cast<double>(*f)) < 1e-4;
    } else {
        actual = "\"" + std::get<std::string>(*v) + "\"";
        // Text must match exactly. std::get throws for a type other than string, so a further
        // value type would need its own branch above.
        ok = std::get<std::string>(*v) == a[1];
    }
    if (!ok) return Fail(c, "\"" + a[0] + "\" is " + actual);
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectVisibleCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    engine::SceneObject* o = FindTarget(w, a[0], false);
    // The second search includes hidden objects and serves only to choose the right reason.
    if (!o) return Fail(c, FindTarget(w, a[0], true) ? "\"" + a[0] + "\" is hidden" : "no object \"" + a[0] + "\"");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectHiddenCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    if (engine::SceneObject* o = FindTarget(w, a[0], false)) return Fail(c, "\"" + o->Path() + "\" is visible");
    // A misspelt name is hidden too, but the script would test nothing.
    if (!FindTarget(w, a[0], true)) return Fail(c, "no object \"" + a[0] + "\"");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectAbsentCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    // For what comes and goes whole (an ad's overlay, the consent form): no object of that name at all.
    if (engine::SceneObject* o = FindTarget(w, a[0], true)) return Fail(c, "\"" + o->Path() + "\" exists");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectTextCommand(const Command& c, ScriptHost& host, bool&) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    engine::SceneObject* o = FindTarget(w, a[0], false);
    if (!o) return Fail(c, FindTarget(w, a[0], true) ? "\"" + a[0] + "\" is hidden" : "no object \"" + a[0] + "\"");
    // The object's own text, else the texts shown inside it (a button's label).
    bool found = false;
    std::string shown;
    for (const engine::Text* t : o->GetComponentsInChildren<engine::Text>(false)) {
        // Each text is searched on its own, so words split over two labels do not match. The loop
        // goes on after a hit, and the texts it gathers, such as "Play | x2", are used only in the
        // failure message.
        found = found || t->text.find(a[1]) != std::string::npos;
        shown += (shown.empty() ? "" : " | ") + t->text;
    }
    if (!found) return Fail(c, "\"" + o->Path() + "\" shows \"" + shown + "\"");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectFileCommand(const Command& c, ScriptHost&, bool&) {
    const auto& a = c.args;
    // A file the run wrote to the data folder (an export): a plain file name, never a path.
    if (a[0].empty() || a[0] == "." || a[0] == ".." || a[0].find_first_of("/\\") != std::string::npos)
        return Fail(c, "\"" + a[0] + "\" is not a plain file name");
    const auto text = engine::Platform::GetDevice().Data().ReadText(a[0]);
    if (!text) return Fail(c, "no file \"" + a[0] + "\" in the data folder");
    // An empty file fails even when the script names no text to look for.
    if (text->empty()) return Fail(c, "the file \"" + a[0] + "\" is empty");
    if (a.size() == 2 && text->find(a[1]) == std::string::npos)
        return Fail(c, "the file \"" + a[0] + "\" does not contain \"" + a[1] + "\"");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectLogCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    bool found = false;
    // Looks through the whole log since the program started, so a line from long before this
    // command satisfies it too.
    for (const auto& l : host.LogLines()) found = found || l.find(a[0]) != std::string::npos;
    if (!found) return Fail(c, "no log line contains \"" + a[0] + "\"");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectNoLogCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    // Earlier lines count here as well: once the text has been logged, this check fails for the
    // rest of the run.
    for (const auto& l : host.LogLines())
        if (l.find(a[0]) != std::string::npos) return Fail(c, "a line contains it: \"" + l + "\"");
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::ExpectBarCommand(const Command& c, ScriptHost& host, bool&) {
    const auto& a = c.args;
    const auto bar = host.InventoryBar();
    // Names, count and order must all agree: "key lamp" fails against a bar holding lamp, then
    // key. With no arguments the bar must be empty.
    if (bar != a) {
        std::string got;
        for (const auto& n : bar) got += (got.empty() ? "" : " ") + n;
        return Fail(c, "the bar holds [" + got + "]");
    }
    return Status::RunFrame;
}
