// Bodies under gravity and forces, colliders as fixtures, trigger enter/leave on both objects.
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes "self.Enter(other)" / "self.Exit(other)" for every trigger hook its object receives.
class TriggerLog : public Component {
public:
    // Not owned. While it is null the hooks write nothing; Make points it at the fixture's
    // journal.
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { Add("Enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("Exit", other); }

private:
    // Puts the receiver before the dot and the other collider in the brackets, so
    // "zone.Enter(ball)" is what zone heard about ball.
    void Add(const char* what, Collider2D& other) {
        if (lines) lines->push_back(Name() + "." + what + "(" + other.Name() + ")");
    }
};

// Gives each test its own engine and one journal shared by every object it makes, so the order of
// lines across objects can be checked too.
class Physics : public ::testing::Test {
protected:
    std::vector<std::string> events;  // outlives the engine, whose teardown still reports leaves
    Engine engine;

    // Every object gets a TriggerLog, so both sides of an overlap write to the journal. The
    // position is local: with a parent it counts from the parent's origin.
    SceneObject* Make(const std::string& name, Vector2 at, SceneObject* parent = nullptr) {
        SceneObject* o = engine.GetWorld().CreateObject(name, parent);
        o->transform.localPosition = {at.x, at.y, 0};
        o->AddComponent<TriggerLog>()->lines = &events;
        return o;
    }
    // The size is the full width and height, not half extents: a box 0.2 high centred at -1.5 has
    // its top at -1.4.
    BoxCollider2D* Box(SceneObject* o, Vector2 size, bool trigger = false) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    Rigidbody2D* Body(SceneObject* o) { return o->AddComponent<Rigidbody2D>(); }
    // One frame of exactly one fixed step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Clock::FIXED_STEP);
    }
    // World position, so objects under a parent compare in world units and not in the local ones
    // given to Make.
    Vector2 At(SceneObject* o) const { return o->transform.Position().XY(); }
    // Empties the journal as it reads it, so each check sees only the lines written since the
    // previous take.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
};

TEST_F(Physics, DynamicBodyFallsUnderTheWorldsGravity) {
    SceneObject* ball = Make("ball", {1, 10});
    Box(ball, {1, 1});
    Rigidbody2D* rb = Body(ball);
    EXPECT_EQ(engine.Physics().Gravity(), Physics2D::DEFAULT_GRAVITY);
    // Fifty steps of 0.02 s. The speed is updated before the position, so the drop is 9.81 *
    // 0.0004 * (1 + 2 + ... + 50) = 9.81 * 0.51, about 5.003.
    Steps(50);  // one second
    EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3);
    // Semi-implicit Euler: the body has fallen 0.5 g t² plus half a step's worth.
    EXPECT_NEAR(At(ball).y, 10 - 0.5f * 9.81f * (1 + 0.02f), 1e-3);
    EXPECT_FLOAT_EQ(At(ball).x, 1);
}

TEST_F(Physics, OnlyDynamicBodiesWithGravityMove) {
    struct Case {
        const char* what;
        Rigidbody2D::BodyType type;
        bool kinematic;
        float gravityScale;
        bool falls;
    };
    const Case cases[] = {
        {"dynamic", Rigidbody2D::BodyType::Dynamic, false, 1, true},
        {"dynamic, no gravity", Rigidbody2D::BodyType::Dynamic, false, 0, false},
        {"kinematic flag", Rigidbody2D::BodyType::Dynamic, true, 1, false},
        {"kinematic type", Rigidbody2D::BodyType::Kinematic, false, 1, false},
        {"static type", Rigidbody2D::BodyType::Static, false, 1, false},
        {"double gravity", Rigidbody2D::BodyType::Dynamic, false, 2, true},
    };
    // The pairs point into the cases array, which lives until the end of the test.
    std::vector<std::pair<SceneObject*, const Case*>> bodies;
    float x = 0;
    for (const Case& c : cases) {
        // Each body starts 3 units to the right of the last, so the one-unit boxes never touch and
        // each case runs undisturbed.
        SceneObject* o = Make(c.what, {x += 3, 0});
        Box(o, {1, 1});
        Rigidbody2D* rb = Body(o);
        rb->bodyType = c.type;
        rb->isKinematic = c.kinematic;
        rb->gravityScale = c.gravityScale;
        bodies.emplace_back(o, &c);
    }
    Steps(25);
    for (auto [o, c] : bodies) {
        SCOPED_TRACE(c->what);
        if (c->falls) {
            // Half a second gives t² = 0.25, and the extra half step is the factor 1.04 (1 + 0.02
            // / 0.5). At scale 1 the drop is about 1.275, at scale 2 about 2.55.
            EXPECT_NEAR(At(o).y, -0.5f * 9.81f * c->gravityScale * 0.25f * 1.04f, 0.02f);
        } else {
            EXPECT_FLOAT_EQ(At(o).y, 0);
        }
    }
}

TEST_F(Physics, KinematicBodyHoldsThroughForcesAndMovesByItsVelocity) {
    SceneObject* key = Make("key", {0, 0});
    Box(key, {0.5f, 1});
    Rigidbody2D* rb = Body(key);
    // Lets the body pick up speed first, so that the hold is tested on a body already falling.
    Steps(5);
    // A kinematic body still moves by its velocity, so the falling speed has to be cleared or the
    // key would keep sinking while held.
    rb->velocity = {0, 0};
    rb->SetKinematic(true);
    const Vector2 held = At(key);
    rb->AddForce({0, 1000});
    Steps(20);
    // Compared exactly: a held body may not drift at all, not even by rounding.
    EXPECT_EQ(At(key), held);
    EXPECT_TRUE(rb->IsKinematic());

    rb->velocity = {1, 0};
    Steps(50);
    EXPECT_NEAR(At(key).x, 1, 1e-4);
    EXPECT_FLOAT_EQ(At(key).y, held.y);

    rb->SetKinematic(false);  // released: gravity takes it again
    Steps(10);
    // Ten steps of free fall drop it about 0.22. Had the earlier force of 1000 been kept for the
    // release, it would push the key upwards and this would fail.
    EXPECT_LT(At(key).y, held.y - 0.1f);
}

TEST_F(Physics, ForceActsThroughOneStepAndScalesWithMass) {
    // Both bodies live in the same world, at x 10 and x 20, so the first one drifting upwards
    // cannot meet the second.
    for (float mass : {1.0f, 2.0f}) {
        SCOPED_TRACE(mass);
        SceneObject* o = Make("o", {mass * 10, 0});
        Box(o, {1, 1});
        Rigidbody2D* rb = Body(o);
        rb->mass = mass;
        // Without gravity the speed comes from the force alone: 500 * 0.02 = 10 for mass 1 and 5
        // for mass 2.
        rb->gravityScale = 0;
        rb->AddForce({0, 300});
        rb->AddForce({0, 200});  // forces add up until the step
        Steps(1);
        EXPECT_NEAR(rb->velocity.y, 500 / mass * 0.02f, 1e-3);
        Steps(1);  // spent: no second push
        EXPECT_NEAR(rb->velocity.y, 500 / mass * 0.02f, 1e-3);
        EXPECT_GT(At(o).y, 0);
    }
}

TEST_F(Physics, DynamicBodyComesToRestOnAStaticCollider) {
    // Has a collider but no Rigidbody2D, and must still hold the key up.
    SceneObject* floor = Make("floor", {0, -1.5f});
    Box(floor, {4, 0.2f});
    SceneObject* key = Make("key", {0, 1});
    Box(key, {0.5f, 0.8f});
    Body(key)->fixedRotation = true;
    // Three seconds: the fall of 2 units takes about 0.64 s, and the rest is time to settle.
    Steps(150);
    // Floor top -1.4, key half height 0.4, plus Box2D's contact skin of a centimetre or so.
    EXPECT_NEAR(At(key).y, -1.0f, 0.03f);
    EXPECT_FLOAT_EQ(key->transform.Rotation(), 0);
    EXPECT_TRUE(TakeEvents().empty());  // neither is a trigger
}

TEST_F(Physics, TriggerEnterAndLeaveReachEveryEnabledComponentOfBothObjects) {
    engine.Physics().SetGravity({0, 0});
    SceneObject* zone = Make("zone", {0, 0});
    Box(zone, {1, 1}, true);
    // A second log on the same object and journal. If hooks reached disabled components,
    // "zone.Enter(ball)" would appear twice.
    auto* muted = zone->AddComponent<TriggerLog>();
    muted->lines = &events;
    muted->SetEnabled(false);
    SceneObject* ball = Make("ball", {-3, 0});
    Box(ball, {0.5f, 0.5f});
    Body(ball)->velocity = {5, 0};  // crosses the zone in about 0.45 s

    Steps(10);  // ball centre at -2
    EXPECT_TRUE(TakeEvents().empty());
    // After 24 steps the ball has moved 2.4 units to x -0.6; its right edge passed the zone's left
    // edge at -0.5 when the centre was at -0.75.
    Steps(14);  // ball at -0.85..-0.35: touching
    // The order counts: the trigger's object hears first, then the other one.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"zone.Enter(ball)", "ball.Enter(zone)"}));
    EXPECT_TRUE(engine.Physics().AreOverlapping(*zone->GetComponent<Collider2D>(), *ball->GetComponent<Collider2D>()));
    // The ball is now at x 0.4 and spans 0.15 to 0.65, so it still overlaps the zone, which ends
    // at 0.5.
    Steps(10);  // still inside: nothing new
    EXPECT_TRUE(TakeEvents().empty());
    // The ball ends at x 2.4, well past 0.75, where its left edge clears the zone.
    Steps(20);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"zone.Exit(ball)", "ball.Exit(zone)"}));
}

TEST_F(Physics, ObjectsWithoutBodiesFollowTheirTransformsIntoOverlaps) {
    // A clock hand and its mark: neither has a rigid body; a turn of the hand brings them together.
    SceneObject* dial = Make("dial", {5, 5});
    SceneObject* hand = Make("hand", {0, 0}, dial);
    // The offset turns with the object: the box covers y 0 to 2 above the pivot, so a turn of the
    // hand sweeps it around the dial centre.
    Box(hand, {0.2f, 2}, true)->offset = {0, 1};  // points up from the dial centre
    SceneObject* mark = Make("mark", {-1.5f, 0}, dial);
    Box(mark, {0.2f, 0.2f});
    Steps(2);
    EXPECT_TRUE(TakeEvents().empty());
    // The hand now covers x -2 to 0 along the dial's horizontal line, and the mark at -1.6 to -1.4
    // lies inside it.
    hand->transform.SetLocalRotation(90);  // now points left
    Steps(1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"hand.Enter(mark)", "mark.Enter(hand)"}));
    dial->transform.localPosition = {6, 5, 0};  // moving the parent carries both along: no change
    Steps(1);
    EXPECT_TRUE(TakeEvents().empty());
    // Now points down and covers only x -0.1 to 0.1, clear of the mark.
    hand->transform.SetLocalRotation(180);
    Steps(1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"hand.Exit(mark)", "mark.Exit(hand)"}));
}

TEST_F(Physics, ShapesScaleWithTheObjectsLossyScale) {
    SceneObject* zone = Make("zone", {0, 0});
    Box(zone, {1, 1}, true);
    SceneObject* parent = Make("parent", {1.4f, 0});
    SceneObject* coin = Make("coin", {0, 0}, parent);
    coin->AddComponent<CircleCollider2D>()->radius = 0.5f;  // reaches x 0.9, the zone ends at 0.5: apart
    Steps(1);
    EXPECT_TRUE(TakeEvents().empty());
    // Scaling the parent leaves the coin's centre at 1.4, because its local position is zero. Only
    // the radius grows, from 0.5 to 1; by the smaller factor it would stay 0.5 and the shapes
    // would stay apart.
    parent->transform.localScale = {2, 1, 1};  // radius by the larger factor: reaches x 0.4
    Steps(1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"zone.Enter(coin)", "coin.Enter(zone)"}));
}

TEST_F(Physics, LeavingTheWorldEndsOverlapsAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*leave)(SceneObject& zone, SceneObject& ball);
        std::vector<std::string> heard;  // the ball's own components stop hearing once it is inactive
    };
    const Case cases[] = {
        {"zone collider disabled", [](SceneObject& z, SceneObject&) { z.GetComponent<Collider2D>()->SetEnabled(false); },
         {"zone.Exit(ball)", "ball.Exit(zone)"}},
        {"ball collider disabled", [](SceneObject&, SceneObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); },
         {"zone.Exit(ball)", "ball.Exit(zone)"}},
        {"ball deactivated", [](SceneObject&, SceneObject& b) { b.SetActive(false); }, {"zone.Exit(ball)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* zone = Make("zone", {0, 0});
        Box(zone, {1, 1}, true);
        // The ball spans -0.05 to 0.45 and starts wholly inside the zone, so the first step
        // reports the enter.
        SceneObject* ball = Make("ball", {0.2f, 0});
        Box(ball, {0.5f, 0.5f});
        Steps(1);
        // Both enters must have come first, or the leave checked next would prove nothing.
        ASSERT_EQ(TakeEvents().size(), 2u);
        c.leave(*zone, *ball);
        // No step runs between the leave and this check: the exit hooks have to fire inside the
        // call itself.
        EXPECT_EQ(TakeEvents(), c.heard);
        // The following steps must not report the same leave a second time.
        Steps(3);
        EXPECT_TRUE(TakeEvents().empty());
        zone->Destroy();
        ball->Destroy();
        // Lets the destroyed pair go before the next case builds its own under the same names. A
        // stray line from here would upset that case's count of two.
        Steps(1);
    }
}

TEST_F(Physics, ReenabledColliderEntersAgainAndDestroyedOneLeaves) {
    SceneObject* zone = Make("zone", {0, 0});
    Collider2D* trigger = Box(zone, {1, 1}, true);
    SceneObject* ball = Make("ball", {0.2f, 0});
    Box(ball, {0.5f, 0.5f});
    Steps(1);
    TakeEvents();
    // Off and on again with no step between: the leave is heard at once, while the new enter waits
    // for the next step.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    EXPECT_EQ(TakeEvents().size(), 2u);  // the leave
    Steps(1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"zone.Enter(ball)", "ball.Enter(zone)"}));
    ball->Destroy();
    Steps(1);  // destroyed at the end of that frame
    // Only the zone's line is pinned down; whether the ball hears its own leave while being
    // destroyed is left open.
    EXPECT_EQ(TakeEvents().front(), "zone.Exit(ball)");
    Steps(2);
    EXPECT_TRUE(TakeEvents().empty());
}

// The key rack: a key pushed up by one force rises into its slot's trigger band, then falls back out of it; a key
// held kinematic inside the band stays reported inside.
class KeyRack : public Physics {
protected:
    SceneObject* key = nullptr;
    Rigidbody2D* rb = nullptr;

    // In rack units the floor's top is at -1.4, the slot spans 0.15 to 0.55 and the ceiling's
    // underside is at 1.65. The resting key's top is near -0.55, so it has to rise about 0.7 to
    // reach the slot.
    void SetUp() override {
        SceneObject* rack = Make("Rack", {19.5f, 30});
        Box(Make("Floor", {2.2f, -1.5f}, rack), {3.6f, 0.2f});
        Box(Make("Ceiling", {2.2f, 1.75f}, rack), {3.6f, 0.2f});
        Box(Make("Slot", {1.1f, 0.35f}, rack), {0.7f, 0.4f}, true);
        key = Make("RackKey", {1.1f, -0.95f}, rack);
        Box(key, {0.45f, 0.85f});
        rb = Body(key);
        rb->fixedRotation = true;
        Steps(50);  // settles on the floor
        // The key at rest must not touch the slot, so that the first line in a test comes from the
        // push.
        ASSERT_TRUE(TakeEvents().empty());
    }
    // Steps until the journal has a line or the limit passes; the number of steps taken.
    int StepsUntilEvent(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (!events.empty()) return i;
        }
        return -1;
    }
};

TEST_F(KeyRack, PushedKeyEntersTheSlotAndFallingBackLeavesIt) {
    rb->AddForce({0, 280});  // about 5.4 units/s after one step: rises about 1.5 units
    ASSERT_GT(StepsUntilEvent(40), 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Slot.Enter(RackKey)", "RackKey.Enter(Slot)"}));
    // At the top of its flight the key's bottom is near 0.1, still below the slot's upper edge. It
    // therefore never leaves upwards, and the only exit comes on the way down.
    ASSERT_GT(StepsUntilEvent(100), 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Slot.Exit(RackKey)", "RackKey.Exit(Slot)"}));
    Steps(100);
    // The key was placed 0.025 above its resting height, which the tolerance has to cover.
    EXPECT_NEAR(At(key).y, 30 - 0.95f, 0.05f);  // back on the floor
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(KeyRack, KeyHeldKinematicInTheSlotStaysInside) {
    rb->AddForce({0, 280});
    ASSERT_GT(StepsUntilEvent(40), 0);
    TakeEvents();
    // Stops the rise, which would otherwise carry on at constant speed once the key is kinematic.
    rb->velocity = {0, 0};
    rb->SetKinematic(true);
    const Vector2 held = At(key);
    Steps(100);
    EXPECT_EQ(At(key), held);
    EXPECT_TRUE(TakeEvents().empty());
    rb->SetKinematic(false);
    ASSERT_GT(StepsUntilEvent(100), 0);
    EXPECT_EQ(TakeEvents().front(), "Slot.Exit(RackKey)");
}

TEST_F(KeyRack, SameInputsGiveTheSameRun) {
    // A second rack in a second loop, driven the same way, matches step for step.
    std::vector<Vector2> first, second;
    rb->AddForce({0, 280});
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        first.push_back(At(key));
    }
    const auto firstEvents = TakeEvents();
    {
        events.clear();
        // Runs while the fixture's engine is still alive, so state shared between two engines
        // would also show up as a difference.
        Engine other;
        SceneObject* rack = other.GetWorld().CreateObject("Rack");
        rack->transform.localPosition = {19.5f, 30, 0};
        // Repeats the fixture's Make and Box in the same creation order, so that both worlds are
        // built alike.
        auto make = [&](const char* n, Vector2 at, Vector2 size, bool trigger) {
            SceneObject* o = other.GetWorld().CreateObject(n, rack);
            o->transform.localPosition = {at.x, at.y, 0};
            o->AddComponent<TriggerLog>()->lines = &events;
            auto* b = o->AddComponent<BoxCollider2D>();
            b->size = size;
            b->isTrigger = trigger;
            return o;
        };
        make("Floor", {2.2f, -1.5f}, {3.6f, 0.2f}, false);
        make("Ceiling", {2.2f, 1.75f}, {3.6f, 0.2f}, false);
        make("Slot", {1.1f, 0.35f}, {0.7f, 0.4f}, true);
        SceneObject* k = make("RackKey", {1.1f, -0.95f}, {0.45f, 0.85f}, false);
        auto* r = k->AddComponent<Rigidbody2D>();
        r->fixedRotation = true;
        // The same 50 settling steps as in SetUp; the push must start from the same state.
        for (int i = 0; i < 50; ++i) other.Frame(Clock::FIXED_STEP);
        r->AddForce({0, 280});
        for (int i = 0; i < 80; ++i) {
            other.Frame(Clock::FIXED_STEP);
            second.push_back(k->transform.Position().XY());
        }
        // The key is back out of the slot after 80 steps, so clearing the world adds no leave
        // lines to the journal compared below.
        other.GetWorld().ClearAll();
    }
    // Exact equality of all 80 positions, with no tolerance: the runs must agree to the last bit
    // that counts in a comparison.
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstEvents, TakeEvents());
}

TEST(Rigidbody2DScene, FieldsComeFromTheSceneFile) {
    Engine engine;
    SceneLoader::LoadText(engine.GetWorld(), R"(
objects:
  - name: Needle
    components:
      - Rigidbody2D: {bodyType: Kinematic, gravityScale: 0.5, mass: 3, linearDrag: 0.1, fixedRotation: true}
)", "test.yaml");
    auto* rb = engine.GetWorld().Find("Needle")->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    // The scene sets only the body type, not the kinematic flag, and IsKinematic has to answer for
    // either.
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(rb->mass, 3);
    EXPECT_TRUE(rb->fixedRotation);
    // An unknown body type has to stop the load with an error instead of falling back to a
    // default.
    EXPECT_THROW(SceneLoader::LoadText(engine.GetWorld(), R"(
objects:
  - name: Bad
    components:
      - Rigidbody2D: {bodyType: Floating}
)", "bad.yaml"),
                 SceneError);
}

}  // namespace
