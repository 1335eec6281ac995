/*
 * Builds the single instance of each binding on demand, together with what it needs. A contract
 * leads to a binding index, and Instance() makes the object, injects it, finishes it and records
 * it. The stack of bindings under construction serves both to detect cycles and to explain errors.
 * Build() walks the eager bindings and holds back their initialisation until all of them exist.
 */
#include "engine/container/Container.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cstdlib>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine {

std::string TypeName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && readable) {
        std::string name = readable;
        // The demangler allocates with malloc, so the caller has to free the buffer.
        std::free(readable);
        // Types private to one file read better without their unnamed namespace.
        const std::string anonymous = "(anonymous namespace)::";
        for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
            name.erase(at, anonymous.size());
        return name;
    }
#endif
    return type.name();
}

// A binding is recorded only after its injection, so its constructor dependencies stand earlier in
// the list; going backwards deletes the dependent first.
Container::~Container() {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if ((*it)->owned && (*it)->destroy && (*it)->instance) (*it)->destroy((*it)->instance);
}

const container_detail::Contract* Container::Find(const std::type_info& type) const {
    const auto it = contracts.find(type);
    return it == contracts.end() ? nullptr : &it->second;
}

void Container::AddContract(const std::type_info& type, size_t binding, std::function<void*(void*)> cast) {
    if (const auto* existing = Find(type)) {
        // Naming the same contract again for one binding is harmless; only a second binding is an
        // error.
        if (existing->binding == binding) return;
        Fail("\"" + TypeName(type) + "\" is bound twice (to \"" + bindings[existing->binding]->name + "\" and to \"" +
             bindings[binding]->name + "\")");
    }
    contracts.emplace(type, container_detail::Contract{binding, std::move(cast)});
}

// With A needing B and B in progress, this gives: , needed by "B" <- "A".
std::string Container::Chain() const {
    if (resolving.empty()) return {};
    std::string s = ", needed by ";
    for (auto it = resolving.rbegin(); it != resolving.rend(); ++it) {
        if (it != resolving.rbegin()) s += " <- ";
        s += "\"" + (*it)->name + "\"";
    }
    return s;
}

void Container::Fail(const std::string& message) const {
    const std::string line = "Container: " + message;
    Log::Error(line);
    throw ContainerError(line);
}

SceneObject& Container::TemplateAt(const std::string& path) const {
    World* world = World::Current();
    SceneObject* found = world ? world->FindByPath(path) : nullptr;
    if (!found) Fail("no template \"" + path + "\" in the scene" + Chain());
    return *found;
}

SceneObject& Container::Staging(container_detail::Binding& b) const {
    World* world = World::Current();
    if (!world) Fail("no scene world to copy \"" + b.name + "\" into");
    b.staging = world->CreateObject("ContainerStaging");
    // Deactivated before anything is placed below it, so a copy stays asleep until its injection
    // is done.
    b.staging->SetActive(false);
    return *b.staging;
}

void* Container::Instance(size_t index) {
    container_detail::Binding& b = *bindings[index];
    // Comes before the cycle check because parts of a copy may ask for their owner while it is
    // still marked as resolving.
    if (b.instance) return b.instance;
    if (b.resolving) {
        std::string cycle;
        // Starts at the repeated binding, leaving out what led to it: with A, B, C in progress and
        // B asked for again, the message reads "B" -> "C" -> "B".
        const auto start = std::find(resolving.begin(), resolving.end(), &b);
        for (auto it = start; it != resolving.end(); ++it) cycle += "\"" + (*it)->name + "\" -> ";
        Fail("cycle: " + cycle + "\"" + b.name + "\"");
    }
    b.resolving = true;
    resolving.push_back(&b);
    void* made = nullptr;
    try {
        made = b.make(*this, b);
        if (b.construct) b.construct(*this, made);
        if (b.injectParts) {
            b.instance = made;  // the parts may ask for the instance they belong to
            b.injectParts(*this, made);
        }
        if (b.finish) b.finish(made);
    } catch (...) {
        // Puts the binding back to its unbuilt state, so a later request can try again.
        // Dependencies that were already completed stay.
        b.instance = nullptr;
        if (made && b.owned && b.destroy) b.destroy(made);
        if (b.staging) b.staging->Destroy();
        b.staging = nullptr;
        b.resolving = false;
        resolving.pop_back();
        throw;
    }
    b.resolving = false;
    resolving.pop_back();
    b.instance = made;
    created.push_back(&b);
    if (b.initialize) {
        if (building > 0) {
            // Inside Build() the call waits, so Initialize() can rely on the other eager instances
            // being there.
            toInitialize.push_back(&b);
        } else {
            b.initialized = true;
            b.initialize(made);
        }
    }
    return made;
}

void Container::Build() {
    ++building;
    try {
        // The index and the size read on each pass stay valid even if bindings are added while one
        // is being made.
        for (size_t i = 0; i < bindings.size(); ++i)
            if (bindings[i]->eager) Instance(i);
    } catch (...) {
        // Instances finished before the failure stay in the waiting list, and the next successful
        // Build() initialises them.
        --building;
        throw;
    }
    --building;
    // An Initialize() may resolve more; those are initialised at once, as outside a build.
    auto pending = std::exchange(toInitialize, {});
    for (container_detail::Binding* b : pending) {
        if (b->initialized) continue;
        // Set before the call, so the binding is not initialised twice if Initialize() leads back
        // here.
        b->initialized = true;
        b->initialize(b->instance);
    }
}

}  // namespace engine
