/*
 * Drives an Engine with hand-picked frame lengths and checks in which frame, how often and in what
 * order components, sequences and taps are called. Recorders write their hooks into the fixture's
 * Journal, and the tests compare or count its lines after calls to Engine::Frame. Where only a
 * later frame matters, the journal is cleared first, so that Start and earlier updates don't mix
 * in. The tap tests reuse the fixture with a camera and put their targets at the middle of the
 * screen.
 */
#include "Recorder.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

class FrameLoop : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose teardown still reports hooks
    Engine engine;

    // Links the journal only after AddComponent has returned. On an active object OnCreated and
    // OnEnable have run by then and leave no line; under an inactive parent they come later and
    // are recorded.
    Recorder* MakeRecorder(const std::string& id, SceneObject* parent = nullptr) {
        SceneObject* o = engine.GetWorld().CreateObject(id, parent);
        auto* r = o->AddComponent<Recorder>();
        r->journal = &journal;
        r->id = id;
        return r;
    }
    std::vector<std::string> Hooks() const { return journal.lines; }
};

// Awaits what it is given, then writes one line, so the journal shows in which frame the wait
// ended. Label and awaiter are taken by value and live in the coroutine's frame; the journal is a
// reference and must outlive the sequence.
Sequence Mark(Journal& j, std::string what, SequenceAwaiter wait) {
    co_await wait;
    j.Add(what);
}

TEST_F(FrameLoop, OneLongFrameRunsHooksInOrderWithThreeFixedSteps) {
    // Journal set after AddComponent, so creation hooks are not recorded here; Start onwards is.
    MakeRecorder("a");
    // The fixed step is 0.02 s, so 0.06 s holds three. Start comes before even the first fixed
    // step, and the steps come before the frame's one Update.
    engine.Frame(0.06);
    const std::vector<std::string> expected = {"a.Start",       "a.FixedUpdate", "a.FixedUpdate",
                                               "a.FixedUpdate", "a.Update",      "a.LateUpdate"};
    EXPECT_EQ(Hooks(), expected);
}

TEST_F(FrameLoop, CreationHooksRunWhenAddedToAnActiveObject) {
    SceneObject* o = engine.GetWorld().CreateObject("o");
    // OnCreated runs inside AddComponent, so the journal must be reachable before: use a static.
    static Journal* sj;
    sj = &journal;
    struct Early2 : Component {
        void OnCreated() override { sj->Add("OnCreated"); }
        void OnEnable() override { sj->Add("OnEnable"); }
        void OnDisable() override { sj->Add("OnDisable"); }
    };
    o->AddComponent<Early2>();
    // Switching off and on again repeats OnDisable and OnEnable but not OnCreated.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"OnCreated", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(FrameLoop, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    MakeRecorder("a");
    engine.Frame(1.0 / 60);  // 0.0167 s: no step yet
    EXPECT_EQ(journal.Count("a.FixedUpdate"), 0u);
    engine.Frame(1.0 / 60);  // 0.0333 s: one step
    EXPECT_EQ(journal.Count("a.FixedUpdate"), 1u);
    Time::SetTimeScale(0);
    // Scaled time stands still, so the 0.0133 s left over from the last step never grows to 0.02
    // s, yet Update still runs in each of the ten frames: 2 + 10 = 12.
    for (int i = 0; i < 10; ++i) engine.Frame(0.1);
    EXPECT_EQ(journal.Count("a.FixedUpdate"), 1u);
    EXPECT_EQ(journal.Count("a.Update"), 12u);
}

TEST_F(FrameLoop, ScaledWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    Recorder* r = MakeRecorder("a");
    engine.Frame(1.0 / 60);
    r->StartSequence(Mark(journal, "scaled", WaitSeconds(0.5)));
    r->StartSequence(Mark(journal, "real", WaitSecondsRealtime(0.5)));
    Time::SetTimeScale(0);
    // 40 frames of 1/60 s make 0.67 s, more than both waits of 0.5 s, but only the real-time one
    // advances while the scale is 0.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("real"), 1u);
    EXPECT_EQ(journal.Count("scaled"), 0u);
    Time::SetTimeScale(1);
    for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("scaled"), 1u);
}

TEST_F(FrameLoop, SequenceWaitsAreFrameAccurate) {
    Recorder* r = MakeRecorder("a");
    r->StartSequence(Mark(journal, "next", NextFrame()));
    EXPECT_EQ(journal.Count("next"), 0u) << "a next-frame wait never resumes in the frame that started it";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("next"), 1u);

    bool flag = false;
    // The condition is asked again as frames pass and reads flag by reference, so flag must
    // outlive the wait.
    r->StartSequence(Mark(journal, "until", WaitUntil([&] { return flag; })));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("until"), 0u);
    flag = true;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("until"), 1u);
}

TEST_F(FrameLoop, StoppedSequenceNeverFires) {
    Recorder* r = MakeRecorder("a");
    SequenceHandle h = r->StartSequence(Mark(journal, "fired", WaitSeconds(0.1)));
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    // 30 frames make 0.5 s, five times the wait, so a sequence still alive would have fired.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("fired"), 0u);
    h.Stop();  // stopping twice is harmless
}

TEST_F(FrameLoop, SequenceDiesWithItsComponentsObject) {
    Recorder* r = MakeRecorder("a");
    r->StartSequence(Mark(journal, "fired", WaitSeconds(0.1)));
    r->Object().Destroy();
    EXPECT_FALSE(r->Object().IsDestroyed()) << "destroy waits for the end of the frame";
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(r->Object().IsDestroyed());
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("fired"), 0u);
    // The engine has let go of the sequence too; it isn't merely kept from resuming.
    EXPECT_EQ(engine.Sequences().Count(), 0u);
}

TEST_F(FrameLoop, HostSequencesSurviveSceneLoads) {
    int fired = 0;
    // The counter comes in as a parameter, which the coroutine keeps in its own frame; a capture
    // would live in the lambda object, which would then have to outlive each resume.
    auto seq = [](int& n) -> Sequence {
        co_await WaitSeconds(0.1);
        ++n;
    };
    // A null owner ties the sequence to no object, so clearing the world leaves it running; 10
    // frames make 0.17 s, past its 0.1 s.
    engine.Sequences().Start(seq(fired), nullptr);
    engine.GetWorld().Clear();
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(fired, 1);
}

TEST_F(FrameLoop, DestroyRunsDisableAndDestroyHooksAtFrameEnd) {
    Recorder* r = MakeRecorder("a");
    engine.Frame(1.0 / 60);
    journal.lines.clear();
    r->Object().Destroy();
    engine.Frame(1.0 / 60);
    const auto h = Hooks();
    ASSERT_GE(h.size(), 4u);
    // Only the last four lines are compared, because a FixedUpdate comes before them: two frames
    // of 0.0167 s make 0.0333 s, past one 0.02 s step.
    EXPECT_EQ(std::vector<std::string>(h.end() - 4, h.end()),
              (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroyed"}));
    EXPECT_EQ(engine.GetWorld().Find("a"), nullptr);
}

TEST_F(FrameLoop, InactiveObjectsGetNoHooksUntilActivated) {
    SceneObject* parent = engine.GetWorld().CreateObject("p");
    parent->SetActive(false);
    Recorder* child = MakeRecorder("c", parent);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Hooks().empty());
    parent->SetActive(true);
    engine.Frame(1.0 / 60);
    // Under an inactive parent OnCreated waited for the activation, when MakeRecorder had already
    // set the journal, so here it does leave a line.
    EXPECT_EQ(journal.Count("c.OnCreated"), 1u);
    EXPECT_EQ(journal.Count("c.Start"), 1u);
    EXPECT_EQ(journal.Count("c.Update"), 1u);
    child->SetEnabled(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("c.Update"), 1u);
    EXPECT_EQ(journal.Count("c.OnDisable"), 1u);
}

// Starts a recorder on another object from its own Start.
class Spawner : public Component {
public:
    // Must be set before the first frame, since Start calls it unchecked and an empty
    // std::function throws.
    std::function<void()> onStart;
    void Start() override { onStart(); }
};

TEST_F(FrameLoop, StartsRunOnceInCreationOrderAndReachComponentsAddedByAStart) {
    Recorder* a = MakeRecorder("a");
    Recorder* waiting = MakeRecorder("waiting");
    waiting->SetEnabled(false);
    auto* spawner = engine.GetWorld().CreateObject("s")->AddComponent<Spawner>();
    spawner->onStart = [&] { MakeRecorder("spawned"); };
    Recorder* b = MakeRecorder("b");
    engine.Frame(1.0 / 60);
    std::vector<std::string> starts;
    for (const auto& l : Hooks())
        if (l.ends_with(".Start")) starts.push_back(l);
    // The spawner stands between a and b, yet its recorder is created during the pass and so
    // starts after b. The spawner itself writes nothing, and the disabled recorder is missing.
    EXPECT_EQ(starts, (std::vector<std::string>{"a.Start", "b.Start", "spawned.Start"}));
    EXPECT_EQ(journal.Count("spawned.Update"), 1u) << "a component added by a Start runs in the same frame";

    // One that waited, disabled, starts when enabled; nobody starts twice.
    waiting->SetEnabled(true);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    for (const char* id : {"a", "b", "spawned", "waiting"}) EXPECT_EQ(journal.Count(std::string(id) + ".Start"), 1u) << id;
    EXPECT_TRUE(a->started && b->started && waiting->started);
}

TEST_F(FrameLoop, ComponentsSwitchedOnByAStartKeepCreationOrder) {
    // Switched on behind the starting one: it waits for the next pass; ahead of it: it joins this pass.
    Recorder* early = MakeRecorder("early");
    early->SetEnabled(false);
    auto* spawner = engine.GetWorld().CreateObject("s")->AddComponent<Spawner>();
    Recorder* late = MakeRecorder("late");
    late->SetEnabled(false);
    MakeRecorder("b");
    spawner->onStart = [&] {
        early->SetEnabled(true);
        late->SetEnabled(true);
    };
    engine.Frame(1.0 / 60);
    std::vector<std::string> starts;
    for (const auto& l : Hooks())
        if (l.ends_with(".Start")) starts.push_back(l);
    // Creation order is early, spawner, late, b. When the spawner starts, the pass has gone by
    // early but not reached late, so late and b follow at once and early is left for the second
    // pass.
    EXPECT_EQ(starts, (std::vector<std::string>{"late.Start", "b.Start", "early.Start"}));
    EXPECT_EQ(journal.Count("early.Update"), 1u) << "the second pass of the frame starts it before the updates";
}

TEST_F(FrameLoop, ComponentsWithoutPerFrameHooksLeaveTheLoopAndOthersStillRun) {
    struct Quiet : Component {};
    for (int i = 0; i < 3; ++i) engine.GetWorld().CreateObject("q")->AddComponent<Quiet>();
    Recorder* r = MakeRecorder("r");
    for (int i = 0; i < 3; ++i) engine.Frame(0.02);
    EXPECT_EQ(journal.Count("r.Update"), 3u);
    EXPECT_EQ(journal.Count("r.FixedUpdate"), 3u);
    EXPECT_EQ(journal.Count("r.LateUpdate"), 3u);
    // One that leaves and comes back is called again.
    r->Object().SetActive(false);
    engine.Frame(0.02);
    r->Object().SetActive(true);
    engine.Frame(0.02);
    // Three updates before, none in the inactive frame, one after the return.
    EXPECT_EQ(journal.Count("r.Update"), 4u);
}

TEST_F(FrameLoop, FindsByNameTagAndComponentsAcrossTheHierarchy) {
    World& w = engine.GetWorld();
    SceneObject* a = w.CreateObject("A");
    SceneObject* b = w.CreateObject("B", a);
    SceneObject* c = w.CreateObject("C", b);
    c->tag = "Inventory";
    auto* rc = c->AddComponent<Recorder>();
    // Switching off B hides C as well, though C's own switch is untouched. FindByPath below still
    // goes through the inactive B.
    b->SetActive(false);
    EXPECT_EQ(w.Find("C"), nullptr) << "inactive objects are not found unless asked";
    EXPECT_EQ(w.Find("C", true), c);
    EXPECT_EQ(w.FindWithTag("Inventory"), nullptr);
    EXPECT_EQ(w.FindWithTag("Inventory", true), c);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), rc);
    EXPECT_EQ(c->GetComponentInParent<Recorder>(true), rc);
    EXPECT_EQ(w.FindByPath("A/B/C"), c);
    EXPECT_EQ(c->Path(), "A/B/C");
    SceneObject* b2 = w.CreateObject("B", a);
    // Siblings of one name are told apart by an index from 0, left out for the first: the second B
    // is B#1. Path writes the same form that FindByPath reads.
    EXPECT_EQ(w.FindByPath("A/B#1"), b2);
    EXPECT_EQ(b2->Path(), "A/B#1");
}

TEST_F(FrameLoop, KeptAliveObjectsSurviveASceneClear) {
    World& w = engine.GetWorld();
    SceneObject* keep = w.CreateObject("Keep");
    SceneObject* child = w.CreateObject("Child", keep);
    w.CreateObject("Gone");
    w.KeepAlive(*keep);
    w.Clear();
    EXPECT_EQ(w.Find("Keep"), keep);
    EXPECT_EQ(keep->FindChild("Child"), child);
    EXPECT_EQ(w.Find("Gone"), nullptr);
}

TEST_F(FrameLoop, WorldTransformsComposeParentScaleRotationAndPosition) {
    World& w = engine.GetWorld();
    SceneObject* view = w.CreateObject("View");
    view->transform.localPosition = {10, 0, 0};
    view->transform.localScale = {2, 2, 1};
    SceneObject* item = w.CreateObject("Item", view);
    item->transform.localPosition = {1, 1, 0};
    // Parent position plus parent scale times local position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(item->transform.Position(), Vector3(12, 2, 0));
    item->transform.SetPosition({-50, -50, -50});
    EXPECT_NEAR(item->transform.Position().x, -50, 1e-4);
    // SetPosition works backwards through the parent: (-50 - 10) / 2 = -30.
    EXPECT_NEAR(item->transform.localPosition.x, -30, 1e-4);
    item->transform.SetLocalRotation(-5);
    // Angles wrap at 360: -5 becomes 355, and 355 + 5 comes back to 0.
    EXPECT_FLOAT_EQ(item->transform.LocalRotation(), 355);
    item->transform.Rotate(5);
    EXPECT_FLOAT_EQ(item->transform.LocalRotation(), 0);
}

// Taps: UI first, else the topmost enabled collider, then every enabled component of that object in order.
class Taps : public FrameLoop {
protected:
    // The camera stands on the z axis, so the middle of the 1280 x 720 screen, (640, 360), shows x
    // 0, y 0, where Target puts its objects.
    void SetUp() override {
        Screen::Set(1280, 720);
        SceneObject* cam = engine.GetWorld().CreateObject("MainCamera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};
        cam->AddComponent<Camera>();
    }
    SceneObject* Target(const std::string& name, float z, int order) {
        SceneObject* o = engine.GetWorld().CreateObject(name);
        o->transform.localPosition = {0, 0, z};
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        o->AddComponent<BoxCollider2D>()->size = {1, 1};
        // Two recorders per object, such as Front1 and Front2, show that a tap reaches more than
        // one component and in which order.
        for (const char* suffix : {"1", "2"}) {
            auto* r = o->AddComponent<Recorder>();
            r->journal = &journal;
            r->id = name + suffix;
        }
        return o;
    }
    void TapCentre() {
        engine.GetInput().Tap({640, 360});
        engine.Frame(1.0 / 60);
    }
};

TEST_F(Taps, ReachTheTopmostColliderAndEveryComponentInOrder) {
    Target("Back", 0, 0);
    Target("Front", 0, 5);
    Target("Behind", -1, 0);  // nearer in z but lower sorting order
    engine.Frame(1.0 / 60);
    journal.lines.clear();
    TapCentre();
    std::vector<std::string> taps;
    for (const auto& l : journal.lines)
        if (l.ends_with(".OnTap")) taps.push_back(l);
    EXPECT_EQ(taps, (std::vector<std::string>{"Front1.OnTap", "Front2.OnTap"}));
}

TEST_F(Taps, DisabledCollidersAndComponentsAreSkipped) {
    SceneObject* front = Target("Front", 0, 5);
    Target("Back", 0, 0);
    // With its collider off, Front no longer catches the tap despite its higher sorting order, so
    // the tap falls through to Back.
    front->GetComponent<BoxCollider2D>()->SetEnabled(false);
    engine.GetWorld().Find("Back")->GetComponents<Recorder>()[0]->SetEnabled(false);
    engine.Frame(1.0 / 60);
    journal.lines.clear();
    TapCentre();
    EXPECT_EQ(journal.Count("Back2.OnTap"), 1u);
    EXPECT_EQ(journal.Count("Back1.OnTap"), 0u);
    EXPECT_EQ(journal.Count("Front1.OnTap"), 0u);
}

TEST_F(Taps, UiAboveTheWorldTakesTheTapFirst) {
    Target("World", 0, 0);
    SceneObject* ui = engine.GetWorld().CreateObject("Button");
    SceneObject* activated = nullptr;
    // Any tap position counts as a hit on the button, so the target at the same spot must stay
    // silent.
    engine.uiHitTest = [&](Vector2) { return ui; };
    engine.uiActivate = [&](SceneObject& o) { activated = &o; };
    engine.Frame(1.0 / 60);
    journal.lines.clear();
    TapCentre();
    EXPECT_EQ(activated, ui);
    EXPECT_EQ(journal.Count("World1.OnTap"), 0u);
}

TEST_F(Taps, MissesHitNothing) {
    Target("Thing", 0, 0);
    engine.Frame(1.0 / 60);
    journal.lines.clear();
    engine.GetInput().Tap({10, 10});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(journal.Count("Thing1.OnTap"), 0u);
}

}  // namespace
