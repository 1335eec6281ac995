// Single instances by type and interface, eager and lazy creation, template copies, new components, injection,
// Initialize after construction, and the errors of broken set-up.
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared record of constructions, injections, hooks and deletions, in the order they happen. Tests
// compare it whole, or clear it midway to look only at what follows.
std::vector<std::string> journal;

struct IConfig {
    virtual ~IConfig() = default;
    virtual int Value() const = 0;
};
struct IConfigDebug {
    virtual ~IConfigDebug() = default;
    virtual std::string Describe() const = 0;
};
// Two interfaces, so that the second one's pointer differs from the object's.
struct Config : IConfig, IConfigDebug {
    Config() { journal.push_back("Config.new"); }
    ~Config() override { journal.push_back("Config.delete"); }
    int Value() const override { return 7; }
    std::string Describe() const override { return "config"; }
    // Not virtual and in neither interface, so the container has to find it on the concrete type
    // even when the binding is asked for as IConfig.
    void Initialize() { journal.push_back("Config.Initialize"); }
};

// Has no Initialize, so a build leaves only its Construct in the journal.
struct Queue {
    ~Queue() { journal.push_back("Queue.delete"); }
    void Construct(IConfig* config) {
        journal.push_back("Queue.Construct");
        seen = config;
    }
    IConfig* seen = nullptr;
};

// Needs Config both directly and through Queue, which shows whether the two paths lead to one
// instance.
struct Ads {
    void Construct(IConfig* config, Queue* queue) {
        journal.push_back("Ads.Construct");
        this->config = config;
        this->queue = queue;
    }
    void Initialize() { journal.push_back("Ads.Initialize"); }
    IConfig* config = nullptr;
    Queue* queue = nullptr;
};

// A service that lives on a scene object; it records whether its injection came before its creation hooks.
class ContainerTestService : public Component {
public:
    std::string label;  // from the scene
    Queue* queue = nullptr;
    bool injectedBeforeCreated = false;
    void Construct(Queue* q) {
        queue = q;
        journal.push_back("Service.Construct");
    }
    void OnCreated() override {
        // Construct is what sets queue, so a non-null pointer here proves that injection ran
        // first.
        injectedBeforeCreated = queue != nullptr;
        journal.push_back("Service.OnCreated");
    }
    void Initialize() { journal.push_back("Service.Initialize"); }
};
// Registration lets scene text name the component and fill in its label.
HH_COMPONENT(ContainerTestService, Field("label", &ContainerTestService::label));

class ContainerTest : public ::testing::Test {
protected:
    // The journal is global and would otherwise carry entries over from the test before.
    void SetUp() override { journal.clear(); }
    // Fixture members are destroyed after the test body, so the world outlives each test's local
    // container and the scene objects it made.
    Engine engine;
};

TEST_F(ContainerTest, LazyBindingIsMadeOnceOnFirstRequestAndAnswersForEveryContract) {
    Container c;
    // Also adds further contracts to the same binding, so all three types lead to one object.
    c.Bind<IConfig, Config>().Also<IConfigDebug>().Also<Config>().AsSingleInstance();
    EXPECT_FALSE(c.IsCreated<IConfig>());
    // The first request comes through a secondary contract, which must create the object just as
    // the main one would.
    IConfigDebug* debug = c.Resolve<IConfigDebug>();
    IConfig* config = c.Resolve<IConfig>();
    Config* self = c.Resolve<Config>();
    // The second base sits at another address inside Config, so this holds only if the container
    // converts the pointer for each contract.
    EXPECT_EQ(static_cast<IConfigDebug*>(self), debug);
    EXPECT_EQ(static_cast<IConfig*>(self), config);
    EXPECT_EQ(debug->Describe(), "config");
    EXPECT_EQ(config->Value(), 7);
    // Made once, and initialised right after since no build was running.
    EXPECT_EQ(journal, (std::vector<std::string>{"Config.new", "Config.Initialize"}));
}

TEST_F(ContainerTest, BuildMakesEagerBindingsInOrderWithTheirDependenciesThenInitializes) {
    Container c;
    // Ads is bound before the types it needs. That works because dependencies are looked up when
    // the object is made, not when it is bound.
    c.Bind<Ads>().AsSingleInstance().Eager().InjectWith(&Ads::Construct);
    c.Bind<IConfig, Config>().AsSingleInstance().Eager();
    c.Bind<Queue>().AsSingleInstance().InjectWith(&Queue::Construct);  // lazy, but Ads needs it
    c.Bind<ContainerTestService>().AsSingleInstance().FromNewObject();  // lazy and unasked
    EXPECT_TRUE(journal.empty());
    c.Build();
    // Ads first by binding order; its arguments resolve left to right; Initialize waits for the whole build,
    // dependencies first.
    EXPECT_EQ(journal, (std::vector<std::string>{"Config.new", "Queue.Construct", "Ads.Construct",
                                                 "Config.Initialize", "Ads.Initialize"}));
    Ads* ads = c.Resolve<Ads>();
    EXPECT_EQ(ads->config, c.Resolve<IConfig>());
    EXPECT_EQ(ads->queue, c.Resolve<Queue>());
    // Queue and Ads were handed the same Config.
    EXPECT_EQ(ads->queue->seen, ads->config);
    EXPECT_FALSE(c.IsCreated<ContainerTestService>());
    // An unasked lazy binding leaves no object in the scene either.
    EXPECT_EQ(engine.GetWorld().Find("ContainerTestService"), nullptr);
    journal.clear();
    c.Build();  // nothing new
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContainerTest, OwnedObjectsAreDeletedNewestFirstAndInstancesAreNot) {
    // Declared outside the block so that its own Config.delete comes after the comparison; the
    // single Config.delete expected there belongs to the container's object.
    Config outside;
    {
        Container c;
        c.Bind<Queue>().InjectWith(&Queue::Construct);
        c.Bind<IConfig, Config>();
        c.Bind<IConfigDebug, Config>().FromExisting(&outside);
        // Queue needs IConfig, so Config is finished first and Queue second. Deleting newest first
        // then removes Queue while the Config it points to still exists.
        c.Resolve<Queue>();
        c.Build();  // the instance is built with the eager bindings: its Initialize runs
        // Drops the creation entries, leaving only what the container's destructor adds.
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Queue.delete", "Config.delete"}));
}

// The inactive root keeps the template's component asleep. The View child is there to show that a
// copy brings its children along.
const char* TEMPLATES = R"(
objects:
  - name: Templates
    active: false
    children:
      - name: AdsService
        components:
          - ContainerTestService: {label: from the template}
        children:
          - {name: View}
)";

TEST_F(ContainerTest, TemplateCopyIsInjectedBeforeItWakesAndOutlivesSceneLoads) {
    SceneLoader::LoadText(engine.GetWorld(), TEMPLATES, "test.yaml");
    Container c;
    c.Bind<Queue>().InjectWith(&Queue::Construct);
    c.Bind<IConfig, Config>();
    c.Bind<ContainerTestService>().AsSingleInstance().Eager().FromTemplateCopy("Templates/AdsService")
        .InjectWith(&ContainerTestService::Construct);
    c.Build();
    auto* service = c.Resolve<ContainerTestService>();
    // The path leads to the template itself, since the copy stands at the top level and not under
    // Templates.
    SceneObject* original = engine.GetWorld().FindByPath("Templates/AdsService");
    ASSERT_NE(service, nullptr);
    EXPECT_NE(&service->Object(), original);
    EXPECT_EQ(service->label, "from the template");
    EXPECT_TRUE(service->injectedBeforeCreated);
    EXPECT_TRUE(service->IsActiveAndEnabled());
    EXPECT_EQ(service->Object().Parent(), nullptr);
    EXPECT_NE(service->Object().FindChild("View"), nullptr);
    EXPECT_FALSE(original->ActiveInHierarchy());
    // Initialize is the last entry, after both Construct and OnCreated.
    EXPECT_EQ(journal.back(), "Service.Initialize");

    engine.GetWorld().Clear();  // a scene load
    EXPECT_EQ(engine.GetWorld().FindByPath("Templates"), nullptr);
    EXPECT_FALSE(service->Object().IsDestroyed());
    // The template went with the scene, so the only AdsService left to find is the copy.
    EXPECT_EQ(engine.GetWorld().Find("AdsService"), &service->Object());
    // The search includes inactive objects, so no helper object of that name is left behind, not
    // even a sleeping one.
    EXPECT_EQ(engine.GetWorld().Find("ContainerStaging", true), nullptr);
}

TEST_F(ContainerTest, NewComponentOnNewObjectIsInjectedBeforeItWakesAndOutlivesSceneLoads) {
    Container c;
    c.Bind<Queue>().InjectWith(&Queue::Construct);
    c.Bind<IConfig, Config>();
    c.Bind<ContainerTestService>().FromNewObject().InjectWith(&ContainerTestService::Construct);
    // The same class under another contract is a separate binding with its own object. It has no
    // InjectWith, so its queue stays null.
    c.Bind<Component, ContainerTestService>().FromNewObject("Runner");
    auto* service = c.Resolve<ContainerTestService>();
    // With no name given, the new object is called after the component's type.
    EXPECT_EQ(service->Object().name, "ContainerTestService");
    EXPECT_TRUE(service->injectedBeforeCreated);
    EXPECT_TRUE(service->IsActiveAndEnabled());
    EXPECT_EQ(c.Resolve<Component>()->Object().name, "Runner");
    engine.GetWorld().Clear();
    EXPECT_EQ(engine.GetWorld().Find("ContainerTestService"), &service->Object());
    EXPECT_NE(engine.GetWorld().Find("Runner"), nullptr);
}

// Declared ahead because the two types name each other in their Construct parameters.
struct CycleA;
struct CycleB {
    void Construct(CycleA*) {}
};
struct CycleA {
    void Construct(CycleB*) {}
};
// Top of a three-step chain: NeedsAds wants Ads, and Ads wants IConfig.
struct NeedsAds {
    void Construct(Ads*) {}
};

TEST_F(ContainerTest, BrokenSetUpIsReportedWithTheTypesInvolved) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*run)(Container&);
        std::vector<std::string> message;  // parts the message must hold
    };
    const Case cases[] = {
        {"missing binding", [](Container& c) { c.Resolve<IConfig>(); }, {"no binding for \"IConfig\""}},
        {"missing dependency",
         [](Container& c) {
             // Queue is unbound here as well, but Ads asks for IConfig first, so that is the type
             // reported. The trail then reads from the nearest type in need outwards: Ads, then
             // NeedsAds.
             c.Bind<NeedsAds>().Eager().InjectWith(&NeedsAds::Construct);
             c.Bind<Ads>().InjectWith(&Ads::Construct);
             c.Build();
         },
         {"no binding for \"IConfig\"", "needed by \"Ads\" <- \"NeedsAds\""}},
        {"cycle",
         [](Container& c) {
             c.Bind<CycleA>().InjectWith(&CycleA::Construct);
             c.Bind<CycleB>().InjectWith(&CycleB::Construct);
             c.Resolve<CycleA>();
         },
         {"cycle: \"CycleA\" -> \"CycleB\" -> \"CycleA\""}},
        {"bound twice",
         [](Container& c) {
             c.Bind<IConfig, Config>();
             // The repeated binding is itself the error; nothing has to be resolved to bring it
             // out.
             c.Bind<IConfig, Config>();
         },
         {"\"IConfig\" is bound twice"}},
        {"missing template",
         [](Container& c) {
             c.Bind<ContainerTestService>().FromTemplateCopy("Templates/Nowhere");
             c.Resolve<ContainerTestService>();
         },
         {"no template \"Templates/Nowhere\"", "needed by \"ContainerTestService\""}},
        {"component without a source",
         [](Container& c) {
             c.Bind<ContainerTestService>();
             c.Resolve<ContainerTestService>();
         },
         {"\"ContainerTestService\" needs a source"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh capture and a fresh container for each case, so no log line or binding carries
        // over to the next.
        LogCapture log;
        Container c;
        try {
            k.run(c);
            // Reached only if the case threw nothing, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ContainerError& e) {
            const std::string message = e.what();
            for (const auto& part : k.message) EXPECT_NE(message.find(part), std::string::npos) << message;
            // The error is both thrown and logged, with the same text.
            EXPECT_TRUE(log.Contains(message));
        }
    }
}

TEST_F(ContainerTest, FailedResolutionLeavesTheBindingUsableOnceItsDependencyIsBound) {
    Container c;
    c.Bind<Queue>().InjectWith(&Queue::Construct);
    EXPECT_THROW(c.Resolve<Queue>(), ContainerError);
    // The attempt that failed must not count as a created instance, or the later Resolve would
    // hand out a Queue without its config.
    EXPECT_FALSE(c.IsCreated<Queue>());
    // For a type with no binding TryResolve answers null where Resolve throws.
    EXPECT_EQ(c.TryResolve<Ads>(), nullptr);
    // Bindings may still be added after a failed request, and the next Resolve tries afresh.
    c.Bind<IConfig, Config>();
    EXPECT_NE(c.Resolve<Queue>()->seen, nullptr);
}

}  // namespace
