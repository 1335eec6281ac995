#pragma once
// Maps component type names to factories, hand-set field readers and bindable methods; written next to each
// component with HH_COMPONENT(Type, engine::Field("name", &Type::name), engine::Method("Play", &Type::Play), ...).
#include "engine/scene/FieldReader.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

struct ComponentMember {
    enum class Kind { Field, Method };
    Kind kind = Kind::Field;
    std::string name;
    std::function<void(Component&, const YAML::Node&, LoadContext&)> read;   // fields
    std::function<void(Component&, const YAML::Node& argument)> call;         // methods
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentMember> members;
    const ComponentMember* Member(const std::string& n, ComponentMember::Kind k) const;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <typename T>
    static bool Register(const char* name, std::vector<ComponentMember> members) {
        ComponentType t;
        t.name = name;
        t.type = typeid(T);
        t.create = [] { return std::make_unique<T>(); };
        t.members = std::move(members);
        Instance().Add(std::move(t));
        return true;
    }

    void Add(ComponentType type);
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, ComponentType> byName;
    std::unordered_map<std::type_index, std::string> byType;
};

template <typename C, typename M>
ComponentMember Field(const char* name, M C::*member) {
    ComponentMember m;
    m.kind = ComponentMember::Kind::Field;
    m.name = name;
    m.read = [member](Component& c, const YAML::Node& node, LoadContext& ctx) {
        ReadValue(node, static_cast<C&>(c).*member, ctx);
    };
    return m;
}

// A field the component finds by itself on its first frame: a scene may name it, and the value is not used.
ComponentMember LookedUpField(const char* name);

namespace detail {
template <typename A>
A MethodArgument(const YAML::Node& n) {
    if (!n || n.IsNull()) return A{};
    return n.as<A>();
}
}  // namespace detail

// A public operation that scene buttons may call, with no argument or one int, float, bool or string.
template <typename C>
ComponentMember Method(const char* name, void (C::*fn)()) {
    ComponentMember m;
    m.kind = ComponentMember::Kind::Method;
    m.name = name;
    m.call = [fn](Component& c, const YAML::Node&) { (static_cast<C&>(c).*fn)(); };
    return m;
}
template <typename C, typename A>
ComponentMember Method(const char* name, void (C::*fn)(A)) {
    using Arg = std::decay_t<A>;
    ComponentMember m;
    m.kind = ComponentMember::Kind::Method;
    m.name = name;
    m.call = [fn](Component& c, const YAML::Node& arg) { (static_cast<C&>(c).*fn)(detail::MethodArgument<Arg>(arg)); };
    return m;
}

}  // namespace engine

#define HH_COMPONENT(Type, ...) \
    static const bool hhComponentRegistered_##Type = ::engine::ComponentRegistry::Register<Type>(#Type, {__VA_ARGS__})
