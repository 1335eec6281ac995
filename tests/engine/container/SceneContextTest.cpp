// The scene's injection context: installers in component order, the container built before any scene component's
// first frame, every injectable of the scene served (inactive ones too), and one context for the whole run.
#include "engine/container/SceneContext.h"

#include "engine/Engine.h"
#include "engine/container/Injectable.h"
#include "engine/container/MonoInstaller.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Greeter {
    std::string name = "greeter";
};

// Order of installs, injections and starts across all the components below.
std::vector<std::string> events;

class FirstInstaller : public MonoInstaller {
public:
    void InstallBindings(Container& c) override {
        events.push_back("install first");
        c.Bind<Greeter>().AsSingleInstance().Eager();
    }
};
class SecondInstaller : public MonoInstaller {
public:
    void InstallBindings(Container&) override { events.push_back("install second"); }
};
// Asks the container for its Greeter in Inject, and the pointer stays null until then. Object
// names in the events tell the two instances in the scene apart.
class NeedsGreeter : public Component, public Injectable {
public:
    Greeter* greeter = nullptr;
    void Inject(Container& c) override {
        greeter = c.Resolve<Greeter>();
        events.push_back("inject " + Object().name);
    }
    // Records whether injection had already happened by the time the component starts.
    void Start() override { events.push_back(std::string("start ") + (greeter ? "served" : "unserved")); }
};
HH_COMPONENT(FirstInstaller);
HH_COMPONENT(SecondInstaller);
HH_COMPONENT(NeedsGreeter);

TEST(SceneContextTest, InstallsBuildsAndServesTheSceneBeforeItsFirstFrame) {
    events.clear();
    Engine engine;
    // Early stands before Context in the scene, so it can be served only if injection waits until
    // the installers have run.
    SceneLoader::LoadText(engine.GetWorld(), R"(
objects:
  - name: Early
    components: [NeedsGreeter: {}]
  - name: Context
    components: [SceneContext: {}, FirstInstaller: {}, SecondInstaller: {}]
  - name: Hidden
    active: false
    components: [NeedsGreeter: {}]
)",
                          "context.yaml");
    // All of this happens inside LoadText, before any frame. Hidden is injected although it is
    // inactive.
    EXPECT_EQ(events, (std::vector<std::string>{"install first", "install second", "inject Early", "inject Hidden"}));
    engine.Frame(1.0 / 60);
    // Start comes with the first frame; the last event shows that the pointer was already set by
    // then.
    EXPECT_EQ(events.back(), "start served");

    auto* context = engine.GetWorld().Find("Context")->GetComponent<SceneContext>();
    Greeter* greeter = context->GetContainer().Resolve<Greeter>();
    EXPECT_EQ(context->GetContainer().Resolve<Greeter>(), greeter);
    // The container answers for its own type as well, though neither installer binds it.
    EXPECT_EQ(context->GetContainer().Resolve<Container>(), &context->GetContainer());
    // Clear removes ordinary objects such as Early, while the context's object has to survive it.
    engine.GetWorld().Clear();  // the next scene
    ASSERT_NE(engine.GetWorld().Find("Context"), nullptr) << "the context serves the whole run";
    EXPECT_EQ(engine.GetWorld().Find("Early"), nullptr);
}

}  // namespace
}  // namespace engine
