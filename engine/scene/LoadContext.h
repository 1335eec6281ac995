#pragma once
// State of one scene-file (or copy) instantiation: where errors point, and references resolved once all objects exist.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// One scene file as it was read, shared by every object built from it: its text, and its parsed tree while that is
// kept. A tree holds every node of its file (megabytes for the house) for as long as it lives, so once a scene has
// loaded only the trees of files something was copied from stay (templates are copied again); another file is
// parsed again from its text if one of its objects is ever copied, and then kept.
struct SourceText {
    SourceText(std::string text, YAML::Node tree) : text(std::move(text)), tree(std::move(tree)) {}
    const std::string text;
    mutable std::optional<YAML::Node> tree;
    mutable bool copied = false;  // an object of the file was copied
};

// The scene-file text an object was built from; copies of templates are built from it again.
struct ObjectSource {
    std::string file;   // path under assets/, e.g. "scenes/Level1.yaml"
    std::shared_ptr<const SourceText> text;
    int at = 0;         // where the object's mapping starts in the text (its YAML mark's position)
    std::string includeBase;  // where its file was spliced in (see LoadContext::includeBase)

    // The object's mapping, for a copy: from the kept tree, else from the text parsed again (and kept from then on).
    YAML::Node Node() const;
};

class LoadContext {
public:
    LoadContext(World& world, std::string file) : world(world), file(std::move(file)) {}

    World& world;
    std::string file;
    std::string objectPath;  // of the object being read, for messages
    std::string includeBase;  // path of the object an included file is spliced under; empty at the top
    std::shared_ptr<const SourceText> text;  // of `file`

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
