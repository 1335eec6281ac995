#pragma once
// The dependency-injection container: single instances bound by type or by interface, made as plain objects,
// taken from existing ones, copied from scene templates or added as components to new scene objects. A binding's
// injection method receives its dependencies from the container, and `Initialize()` runs once it is built.
//
//   container.Bind<IAdsService, AdsService>().Also<AdsService>().AsSingleInstance().Eager()
//       .FromTemplateCopy("Services/AdsService").InjectWith(&AdsService::Construct);
//   container.Build();   // eager bindings now, in binding order; then their Initialize() calls
//
// Broken set-up (a missing binding, a cycle, a missing template) throws ContainerError with a message that names
// the types involved; the message is logged as well.
#include "engine/container/Injectable.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class ContainerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A readable name of a type for messages and default object names ("engine::Camera").
std::string TypeName(const std::type_info& type);

class Container;

namespace container_detail {

struct Binding {
    std::string name;        // the implementation's type name
    bool eager = false;
    bool owned = false;      // a plain object the container deletes
    std::function<void*(Container&, Binding&)> make;       // the raw instance, before injection
    std::function<void(Container&, void*)> construct;      // the injection method
    std::function<void(Container&, void*)> injectParts;    // a template copy's other injectable components
    std::function<void(void*)> finish;                     // after injection: scene objects go live
    std::function<void(void*)> initialize;
    std::function<void(void*)> destroy;
    void* instance = nullptr;
    bool resolving = false;
    bool initialized = false;
    SceneObject* staging = nullptr;  // holds a template copy inactive until its injection is done
};

struct Contract {
    size_t binding = 0;
    std::function<void*(void*)> cast;  // from the implementation pointer to the contract's
};

}  // namespace container_detail

template <typename Impl>
class BindingBuilder;

class Container {
public:
    Container() = default;
    // Deletes the plain objects it made, newest first; scene objects stay with their world.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Binds Contract to Impl (the same type when one is given). One binding per contract.
    template <typename Contract, typename Impl = Contract>
    BindingBuilder<Impl> Bind();

    // Creates every eager binding not created yet, in binding order (with what they need), then calls Initialize()
    // on everything built meanwhile, in the order it was built. May run again after later bindings.
    void Build();

    // The single instance for T, made on first request. Throws ContainerError for broken set-up.
    template <typename T>
    T* Resolve() {
        const auto* c = Find(typeid(T));
        if (!c) Fail("no binding for \"" + TypeName(typeid(T)) + "\"" + Chain());
        return static_cast<T*>(c->cast(Instance(c->binding)));
    }
    // nullptr when T has no binding; other failures still throw.
    template <typename T>
    T* TryResolve() {
        return HasBinding<T>() ? Resolve<T>() : nullptr;
    }
    template <typename T>
    bool HasBinding() const {
        return Find(typeid(T)) != nullptr;
    }
    // Has the instance for T been made yet?
    template <typename T>
    bool IsCreated() const {
        const auto* c = Find(typeid(T));
        return c && bindings[c->binding]->instance;
    }

private:
    template <typename Impl>
    friend class BindingBuilder;

    const container_detail::Contract* Find(const std::type_info& type) const;
    void AddContract(const std::type_info& type, size_t binding, std::function<void*(void*)> cast);
    void* Instance(size_t binding);
    std::string Chain() const;
    [[noreturn]] void Fail(const std::string& message) const;
    SceneObject& TemplateAt(const std::string& path) const;
    SceneObject& Staging(container_detail::Binding& b) const;

    std::vector<std::unique_ptr<container_detail::Binding>> bindings;
    std::unordered_map<std::type_index, container_detail::Contract> contracts;
    std::vector<container_detail::Binding*> resolving;  // the chain being built, for messages
    std::vector<container_detail::Binding*> created;    // creation order
    std::vector<container_detail::Binding*> toInitialize;
    int building = 0;
};

// Shapes one binding; every call returns the builder, so a binding reads as one statement.
template <typename Impl>
class BindingBuilder {
public:
    BindingBuilder(Container& c, container_detail::Binding& b) : container(c), binding(b) {}

    // One instance for every request: the only scope there is, spelled out so bindings read as installers do.
    BindingBuilder& AsSingleInstance() { return *this; }
    // Made by Build() rather than on first request.
    BindingBuilder& Eager() {
        binding.eager = true;
        return *this;
    }
    // The same instance answers for another contract too (another interface, or the implementation itself).
    template <typename Contract>
    BindingBuilder& Also() {
        static_assert(std::is_base_of_v<Contract, Impl> || std::is_same_v<Contract, Impl>,
                      "the implementation must derive from the contract");
        container.AddContract(typeid(Contract), Index(), CastTo<Contract>());
        return *this;
    }

    // An object made by the caller; not deleted by the container. It is built (injected, initialised) with the
    // eager bindings.
    BindingBuilder& FromExisting(Impl* instance) {
        binding.owned = false;
        binding.eager = true;
        binding.make = [instance](Container& c, container_detail::Binding& b) -> void* {
            if (!instance) c.Fail("\"" + b.name + "\" is bound to a null instance");
            return instance;
        };
        binding.destroy = nullptr;
        return *this;
    }
    // A copy of a scene template (an object built from a scene file), kept alive across scene loads; the instance
    // is the copy's first Impl, itself or below. After the instance's injection every other injectable component
    // of the copy receives the container (it may ask for the instance itself); then the copy wakes. The template
    // must still exist when the instance is made (at Build for eager bindings).
    BindingBuilder& FromTemplateCopy(const SceneObject& original) {
        return FromCopy([&original](Container&) -> const SceneObject& { return original; });
    }
    // The same with the template found by its path in the running world when the instance is made.
    BindingBuilder& FromTemplateCopy(std::string path) {
        return FromCopy([path = std::move(path)](Container& c) -> const SceneObject& { return c.TemplateAt(path); });
    }
    // A new component on a new, kept-alive scene object (named after the type unless a name is given); it wakes
    // only after its injection.
    BindingBuilder& FromNewObject(std::string objectName = {});

    // The injection method: every argument is resolved from the container, left to right, before it is called.
    template <typename C, typename... Args>
    BindingBuilder& InjectWith(void (C::*method)(Args*...)) {
        static_assert(std::is_base_of_v<C, Impl>, "the injection method must belong to the implementation");
        binding.construct = [method](Container& c, void* p) {
            std::tuple<Args*...> deps{c.Resolve<Args>()...};  // braces fix the order of resolution
            std::apply([&](Args*... a) { (static_cast<Impl*>(p)->*method)(a...); }, deps);
        };
        return *this;
    }

private:
    size_t Index() const {
        for (size_t i = 0; i < container.bindings.size(); ++i)
            if (container.bindings[i].get() == &binding) return i;
        return 0;
    }
    template <typename Contract>
    static std::function<void*(void*)> CastTo() {
        return [](void* p) -> void* { return static_cast<Contract*>(static_cast<Impl*>(p)); };
    }
    template <typename GetTemplate>
    BindingBuilder& FromCopy(GetTemplate getTemplate);

    Container& container;
    container_detail::Binding& binding;
};

}  // namespace engine

// Template copies need the loader; kept below so the container's interface reads first.
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

namespace engine {

template <typename Contract, typename Impl>
BindingBuilder<Impl> Container::Bind() {
    static_assert(std::is_base_of_v<Contract, Impl> || std::is_same_v<Contract, Impl>,
                  "the implementation must derive from the contract");
    auto b = std::make_unique<container_detail::Binding>();
    b->name = TypeName(typeid(Impl));
    if constexpr (std::is_base_of_v<Component, Impl>) {
        b->make = [](Container& c, container_detail::Binding& self) -> void* {
            c.Fail("the component \"" + self.name +
                   "\" needs a source: FromTemplateCopy, FromNewObject or FromExisting");
        };
    } else if constexpr (std::is_default_constructible_v<Impl> && !std::is_abstract_v<Impl>) {
        b->owned = true;
        b->make = [](Container&, container_detail::Binding&) -> void* { return new Impl(); };
        b->destroy = [](void* p) { delete static_cast<Impl*>(p); };
    } else {
        b->make = [](Container& c, container_detail::Binding& self) -> void* {
            c.Fail("\"" + self.name + "\" cannot be made with new: bind it FromExisting");
        };
    }
    if constexpr (requires(Impl& t) { t.Initialize(); }) {
        b->initialize = [](void* p) { static_cast<Impl*>(p)->Initialize(); };
    }
    bindings.push_back(std::move(b));
    BindingBuilder<Impl> builder(*this, *bindings.back());
    builder.template Also<Contract>();
    return builder;
}

template <typename Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromNewObject(std::string objectName) {
    static_assert(std::is_base_of_v<Component, Impl>, "only components live on scene objects");
    if (objectName.empty()) {
        objectName = binding.name;
        if (const size_t colon = objectName.rfind("::"); colon != std::string::npos) objectName.erase(0, colon + 2);
    }
    binding.owned = false;
    binding.destroy = nullptr;
    binding.make = [objectName](Container& c, container_detail::Binding& b) -> void* {
        World* world = World::Current();
        if (!world) c.Fail("no scene world to put \"" + b.name + "\" in");
        SceneObject* o = world->CreateObject(objectName);
        o->SetActive(false);
        return o->AddComponent<Impl>();
    };
    binding.finish = [](void* p) {
        SceneObject& o = static_cast<Impl*>(p)->Object();
        o.SetActive(true);
        o.GetWorld().KeepAlive(o);
    };
    return *this;
}

template <typename Impl>
template <typename GetTemplate>
BindingBuilder<Impl>& BindingBuilder<Impl>::FromCopy(GetTemplate getTemplate) {
    static_assert(std::is_base_of_v<Component, Impl>, "only components are taken from template copies");
    binding.owned = false;
    binding.destroy = nullptr;
    binding.make = [getTemplate](Container& c, container_detail::Binding& b) -> void* {
        const SceneObject& original = getTemplate(c);
        SceneObject& staging = c.Staging(b);
        SceneObject* copy = SceneLoader::Copy(original.GetWorld(), original, &staging);
        copy->SetActive(true);  // a template is usually stored inactive; the service it holds must run
        Impl* found = copy->template GetComponentInChildren<Impl>(true);
        if (!found) c.Fail("the copy of \"" + original.Path() + "\" has no \"" + b.name + "\"");
        return found;
    };
    binding.injectParts = [&b = binding](Container& c, void* p) {
        const Injectable* self = dynamic_cast<const Injectable*>(static_cast<Impl*>(p));
        for (Injectable* part : b.staging->template GetComponentsInChildren<Injectable>(true))
            if (part != self) part->Inject(c);
    };
    binding.finish = [&b = binding](void* p) {
        SceneObject* root = &static_cast<Impl*>(p)->Object();
        while (root->Parent() && root->Parent() != b.staging) root = root->Parent();
        root->SetParent(nullptr);  // out of the inactive holder: its hooks run now
        root->GetWorld().KeepAlive(*root);
        b.staging->Destroy();
        b.staging = nullptr;
    };
    return *this;
}

}  // namespace engine
