/*
 * Stores component types by name, with a second index from C++ type to name, so a lookup by type
 * goes through both maps. Types arrive through the registration macro while static objects are
 * being initialised.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

// Kind and name must both match, so a field and a method may share a name.
const ComponentMember* ComponentType::Member(const std::string& n, ComponentMember::Kind k) const {
    for (const auto& m : members)
        if (m.kind == k && m.name == n) return &m;
    return nullptr;
}

ComponentMember LookedUpField(const char* name) {
    ComponentMember m;
    m.kind = ComponentMember::Kind::Field;
    m.name = name;
    // Accepts the scene's value and ignores it.
    m.read = [](Component&, const YAML::Node&, LoadContext&) {};
    return m;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Created on first use, so registrations from any source file find it ready, whatever their
    // initialisation order.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType type) {
    if (byName.count(type.name)) {
        // Two types under one name is a programming error that would make scenes ambiguous.
        std::fprintf(stderr, "component type registered twice: %s\n", type.name.c_str());
        std::abort();
    }
    // Must come before the next line, which moves `type` away.
    byType.emplace(type.type, type.name);
    byName.emplace(type.name, std::move(type));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : Find(it->second);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [n, t] : byName) names.push_back(n);
    // The map has no fixed order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
