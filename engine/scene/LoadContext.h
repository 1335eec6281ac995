#pragma once
// State of one scene-file (or copy) instantiation: where errors point, and references resolved once all objects exist.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// A broken scene file: the message names file, line and object path.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The scene-file text an object was built from; copies of templates are built from it again.
struct ObjectSource {
    std::string file;   // path under assets/, e.g. "scenes/Level1.yaml"
    YAML::Node node;    // the object's mapping
    std::string includeBase;  // where its file was spliced in (see LoadContext::includeBase)
};

class LoadContext {
public:
    LoadContext(World& world, std::string file) : world(world), file(std::move(file)) {}

    World& world;
    std::string file;
    std::string objectPath;  // of the object being read, for messages
    std::string includeBase;  // path of the object an included file is spliced under; empty at the top

    [[noreturn]] void Fail(const YAML::Node& at, const std::string& message) const;
    std::string Where(const YAML::Node& at) const;

    // Runs after every object of the instantiation exists.
    void Defer(std::function<void()> fixup) { fixups.push_back(std::move(fixup)); }
    void RunFixups();

    // Resolves a reference path; inside a copy, objects of the template map to their copies.
    SceneObject* Resolve(const std::string& path) const;
    // The same for a reference read inside an included file: a path from the scene's top, else one from the
    // included file's own top (so a file reads the same wherever it is spliced in).
    SceneObject* Resolve(const std::string& path, const std::string& base) const;
    std::map<const SceneObject*, SceneObject*> copyMap;

private:
    std::vector<std::function<void()>> fixups;
};

}  // namespace engine
