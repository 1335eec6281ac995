#pragma once
// Reads one hand-set field from its scene-file value: numbers, flags, texts, vectors, colours, lists,
// object and component references (paths), asset references (paths under assets/), method bindings.
#include "engine/core/Vector.h"
#include "engine/scene/LoadContext.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class SceneObject;

void ReadValue(const YAML::Node& n, int& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, float& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, double& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, bool& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, std::string& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, Vector2& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, Vector3& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, Color& out, LoadContext& ctx);
void ReadValue(const YAML::Node& n, SceneObject*& out, LoadContext& ctx);

// The component of type T on the object at a path (resolved once every object exists).
void DeferComponentReference(const YAML::Node& n, LoadContext& ctx, std::function<void(Component*)> set,
                             bool (*matches)(Component*), const std::type_info& type);
template <typename T>
    requires std::is_base_of_v<Component, T>
void ReadValue(const YAML::Node& n, T*& out, LoadContext& ctx) {
    out = nullptr;
    DeferComponentReference(
        n, ctx, [&out](Component* c) { out = static_cast<T*>(c); },
        [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, typeid(T));
}

// Assets: a type opts in by specialising AssetLoader<T> with static std::shared_ptr<T> Load(path, ctx, node).
template <typename T>
struct AssetLoader;

template <typename T>
    requires requires(const std::string& p, LoadContext& c, const YAML::Node& n) { AssetLoader<T>::Load(p, c, n); }
void ReadValue(const YAML::Node& n, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return;
    }
    if (!n.IsScalar()) ctx.Fail(n, "expected an asset path");
    out = AssetLoader<T>::Load(n.as<std::string>(), ctx, n);
}

// A value given by name in the scene file (an enum): any other name fails, listing the names there are.
template <typename E>
void ReadNamed(const YAML::Node& n, E& out, LoadContext& ctx, const char* what,
               std::initializer_list<std::pair<const char*, E>> names) {
    std::string s;
    ReadValue(n, s, ctx);
    std::string known;
    for (const auto& [name, value] : names) {
        if (s == name) {
            out = value;
            return;
        }
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    ctx.Fail(n, "unknown " + std::string(what) + " \"" + s + "\" (" + known + ")");
}

// Flags are packed by std::vector<bool>, so they have a reader of their own.
void ReadValue(const YAML::Node& n, std::vector<bool>& out, LoadContext& ctx);

template <typename T>
void ReadValue(const YAML::Node& n, std::vector<T>& out, LoadContext& ctx) {
    if (!n.IsSequence()) ctx.Fail(n, "expected a list");
    out.clear();
    out.resize(n.size());
    for (size_t i = 0; i < n.size(); ++i) ReadValue(n[i], out[i], ctx);
}

// A call a button makes: the component on `target` that offers `method`, with an optional argument.
struct MethodBinding {
    Component* component = nullptr;
    std::string method;
    YAML::Node argument;
    void Invoke() const;
};
void ReadValue(const YAML::Node& n, MethodBinding& out, LoadContext& ctx);

}  // namespace engine
