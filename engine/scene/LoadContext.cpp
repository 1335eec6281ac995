#include "engine/scene/LoadContext.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The mapping that starts at `at`, searched from `n` down; the outermost one when several start there. Entries and
// items stand in the text in order, so only the last one that starts at or before `at` can hold it: a copy of a
// template's every child costs a walk down its file, not a search of the whole file.
YAML::Node MappingAt(const YAML::Node& n, int at) {
    if (n.IsMap() && n.Mark().pos == at) return n;
    if (!n.IsMap() && !n.IsSequence()) return {};
    YAML::Node branch;
    bool any = false;
    for (auto it = n.begin(); it != n.end(); ++it) {
        const YAML::Node start = n.IsMap() ? it->first : *it;
        if (start.Mark().pos > at) break;
        branch.reset(n.IsMap() ? it->second : *it);
        any = true;
    }
    return any ? MappingAt(branch, at) : YAML::Node();
}

}  // namespace

YAML::Node ObjectSource::Node() const {
    if (!text) return {};
    text->copied = true;
    if (!text->tree) text->tree = YAML::Load(text->text);
    return MappingAt(*text->tree, at);
}

std::string LoadContext::Where(const YAML::Node& at) const {
    std::string w = file;
    const YAML::Mark m = at.Mark();
    if (m.line >= 0) w += ":" + std::to_string(m.line + 1);
    if (!objectPath.empty()) w += ": object \"" + objectPath + "\"";
    return w;
}

void LoadContext::Fail(const YAML::Node& at, const std::string& message) const {
    throw SceneError(Where(at) + ": " + message);
}

void LoadContext::RunFixups() {
    for (size_t i = 0; i < fixups.size(); ++i) fixups[i]();
    fixups.clear();
}

SceneObject* LoadContext::Resolve(const std::string& path) const {
    SceneObject* o = world.FindByPath(path);
    if (!o) return nullptr;
    auto it = copyMap.find(o);
    return it == copyMap.end() ? o : it->second;
}

SceneObject* LoadContext::Resolve(const std::string& path, const std::string& base) const {
    if (SceneObject* o = Resolve(path)) return o;
    return base.empty() ? nullptr : Resolve(base + "/" + path);
}

}  // namespace engine
