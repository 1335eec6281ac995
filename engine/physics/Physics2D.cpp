#include "engine/physics/Physics2D.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneObject.h"

#include <box2d/box2d.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

namespace engine {
namespace {

Physics2D* current = nullptr;

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float NOT_YET = std::numeric_limits<float>::quiet_NaN();

Vector2 LoadGravity() {
    const Resources resources(Assets::Root());
    const auto asset = resources.LoadDataAsset("settings/physics");
    if (!asset) return Physics2D::DEFAULT_GRAVITY;
    try {
        const YAML::Node g = YAML::Load(asset->text)["gravity"];
        if (!g) return Physics2D::DEFAULT_GRAVITY;
        if (!g.IsSequence() || g.size() != 2) {
            Log::Error("Physics: gravity in {} must be [x, y]; using the default", asset->file.string());
            return Physics2D::DEFAULT_GRAVITY;
        }
        return {g[0].as<float>(), g[1].as<float>()};
    } catch (const YAML::Exception& e) {
        Log::Error("Physics: {} cannot be read: {}; using the default gravity", asset->file.string(), e.what());
        return Physics2D::DEFAULT_GRAVITY;
    }
}

// What a fixture was built from, in the body's frame; any change rebuilds the fixture.
struct ShapeKey {
    bool circle = false;
    Vector2 extent;   // half size of a box; x is the radius of a circle
    Vector2 centre;
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

// A collider's kind never changes, so it is looked up once, when the collider joins.
struct ColliderKind {
    const BoxCollider2D* box = nullptr;
    const CircleCollider2D* circle = nullptr;
    explicit ColliderKind(const Collider2D& c)
        : box(dynamic_cast<const BoxCollider2D*>(&c)), circle(dynamic_cast<const CircleCollider2D*>(&c)) {}
};

// Nothing for a shape without area: it can neither collide nor overlap.
std::optional<ShapeKey> ShapeOf(const Collider2D& c, const ColliderKind& kind) {
    const Vector3 s = c.GetTransform().LossyScale();
    ShapeKey k;
    k.trigger = c.isTrigger;
    k.centre = {c.offset.x * s.x, c.offset.y * s.y};
    if (const auto* box = kind.box) {
        k.extent = {std::abs(box->size.x * s.x) / 2, std::abs(box->size.y * s.y) / 2};
        if (!(k.extent.x > 0 && k.extent.y > 0)) return std::nullopt;
    } else if (const auto* circle = kind.circle) {
        k.circle = true;
        k.extent.x = std::abs(circle->radius) * std::max(std::abs(s.x), std::abs(s.y));
        if (!(k.extent.x > 0)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return k;
}

b2BodyType ToBox2D(Rigidbody2D::BodyType t) {
    switch (t) {
        case Rigidbody2D::BodyType::Dynamic: return b2_dynamicBody;
        case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

struct ColliderEntry {
    ColliderEntry(Collider2D& c, uint64_t serial) : collider(&c), serial(serial), object(&c.Object()), kind(c) {}
    Collider2D* collider = nullptr;
    uint64_t serial = 0;          // join order: pairs are keyed and reported by it, never by address
    SceneObject* object = nullptr;
    ColliderKind kind;
    b2Fixture* fixture = nullptr;
    ShapeKey shape;
};

struct BodyEntry {
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    int colliderCount = 0;
    // The pose and velocity as last exchanged with the transform and the component: a difference is a move made by
    // game code, which teleports the body.
    Vector2 lastPosition{NOT_YET, NOT_YET};
    float lastRotation = NOT_YET;
    Vector2 lastVelocity;
    bool massDirty = true;
    float appliedMass = -1;
};

struct Pair {
    Collider2D* a = nullptr;  // hears first: the trigger, or the one that joined first when both are
    Collider2D* b = nullptr;
};
using PairKey = std::pair<uint64_t, uint64_t>;

void Notify(bool enter, Collider2D& self, Collider2D& other) {
    // A hook may add components; only those present now hear of this overlap.
    std::vector<Component*> targets;
    for (const auto& c : self.Object().Components()) targets.push_back(c.get());
    for (Component* t : targets) {
        // Not to components already told of their own disabling (an object being torn down).
        if (!t->IsActiveAndEnabled() || !t->enableNotified) continue;
        if (enter) t->OnTriggerEnter2D(other);
        else t->OnTriggerExit2D(other);
    }
}

void Deliver(bool enter, const Pair& p) {
    Notify(enter, *p.a, *p.b);
    Notify(enter, *p.b, *p.a);
}

class CandidateQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

struct Physics2D::Impl {
    b2World world{b2Vec2(DEFAULT_GRAVITY.x, DEFAULT_GRAVITY.y)};
    std::vector<std::unique_ptr<ColliderEntry>> entries;  // join order
    std::vector<std::unique_ptr<BodyEntry>> bodies;       // creation order
    std::map<PairKey, Pair> overlaps;
    uint64_t nextSerial = 1;
    // What the last search for overlaps found, and whether anything has moved or changed shape since: while
    // nothing has, the search would find the same again.
    std::map<PairKey, Pair> lastFound;
    bool moved = true;

    ColliderEntry* Entry(const Collider2D& c) const {
        for (const auto& e : entries)
            if (e->collider == &c) return e.get();
        return nullptr;
    }

    BodyEntry* Body(const SceneObject& o) const {
        for (const auto& b : bodies)
            if (b->object == &o) return b.get();
        return nullptr;
    }

    BodyEntry& MakeBody(SceneObject& o) {
        if (BodyEntry* b = Body(o)) return *b;
        auto b = std::make_unique<BodyEntry>();
        b->object = &o;
        b2BodyDef def;
        def.type = b2_staticBody;
        b->body = world.CreateBody(&def);
        bodies.push_back(std::move(b));
        return *bodies.back();
    }

    void DropBodyIfUnused(BodyEntry& b) {
        if (b.colliderCount > 0 || b.rigidbody) return;
        world.DestroyBody(b.body);
        bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &b; }));
    }

    void SyncFixture(ColliderEntry& e) {
        const auto shape = ShapeOf(*e.collider, e.kind);
        if (e.fixture && shape && *shape == e.shape) return;
        if (!e.fixture && !shape) return;
        moved = true;
        BodyEntry* b = Body(*e.object);
        if (e.fixture) {
            e.fixture->GetBody()->DestroyFixture(e.fixture);
            e.fixture = nullptr;
            b->massDirty = true;
        }
        if (!shape) return;
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        if (shape->circle) {
            circle.m_p.Set(shape->centre.x, shape->centre.y);
            circle.m_radius = shape->extent.x;
            def.shape = &circle;
        } else {
            box.SetAsBox(shape->extent.x, shape->extent.y, b2Vec2(shape->centre.x, shape->centre.y), 0);
            def.shape = &box;
        }
        def.isSensor = shape->trigger;
        def.density = 1;  // scaled to the rigid body's mass afterwards
        def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
        e.fixture = b->body->CreateFixture(&def);
        e.shape = *shape;
        b->massDirty = true;
    }

    static void ApplyMass(BodyEntry& b) {
        const float target = b.rigidbody->mass > 0 ? b.rigidbody->mass : 1;
        b.body->ResetMassData();
        b2MassData md;
        b.body->GetMassData(&md);
        const float r2 = b2Dot(md.center, md.center);
        if (md.mass > 0) {
            const float aboutCentre = md.I - md.mass * r2;
            md.I = aboutCentre * (target / md.mass) + target * r2;
        } else {
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = target;
        b.body->SetMassData(&md);
        b.appliedMass = b.rigidbody->mass;
        b.massDirty = false;
    }

    void SyncBody(BodyEntry& b) {
        Rigidbody2D* rb = b.rigidbody;
        const b2BodyType type = rb ? ToBox2D(rb->Type()) : b2_staticBody;
        if (b.body->GetType() != type) {
            b.body->SetType(type);
            b.massDirty = true;
            moved = true;
        }
        if (rb) {
            b.body->SetGravityScale(rb->gravityScale);
            b.body->SetLinearDamping(rb->linearDrag);
            if (b.body->IsFixedRotation() != rb->fixedRotation) {
                b.body->SetFixedRotation(rb->fixedRotation);
                b.massDirty = true;
            }
            if (type == b2_dynamicBody && (b.massDirty || b.appliedMass != rb->mass)) ApplyMass(b);
        }
        const Transform& t = b.object->transform;
        const Vector2 position = t.Position().XY();
        const float rotation = t.Rotation();
        if (!(position == b.lastPosition) || rotation != b.lastRotation) {
            b.body->SetTransform(b2Vec2(position.x, position.y), rotation * RADIANS_PER_DEGREE);
            b.body->SetAwake(true);
            moved = true;
            b.lastPosition = position;
            b.lastRotation = rotation;
        }
        if (!rb) return;
        const Vector2 force = rb->TakePendingForce();
        if (type == b2_staticBody) return;
        if (!(rb->velocity == b.lastVelocity)) {
            b.body->SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
            b.lastVelocity = rb->velocity;
        }
        if (type == b2_dynamicBody && !(force == Vector2{})) b.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }

    static void WriteBack(BodyEntry& b) {
        Rigidbody2D* rb = b.rigidbody;
        if (!rb || b.body->GetType() == b2_staticBody) return;
        Transform& t = b.object->transform;
        const b2Vec2 p = b.body->GetPosition();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (!rb->fixedRotation) t.SetRotation(WrapDegrees(b.body->GetAngle() / RADIANS_PER_DEGREE));
        b.lastPosition = t.Position().XY();
        b.lastRotation = t.Rotation();
        const b2Vec2 v = b.body->GetLinearVelocity();
        rb->velocity = {v.x, v.y};
        b.lastVelocity = rb->velocity;
    }

    // Every pair of shapes on different objects that overlap now, where at least one is a trigger. The shapes are
    // tested directly rather than through Box2D's contacts, which never form between two bodies that are not
    // dynamic (a clock hand and its mark) and are dropped when a body turns kinematic (a key held in its slot).
    std::map<PairKey, Pair> FindOverlaps() {
        std::map<PairKey, Pair> found;
        CandidateQuery query;
        for (const auto& e : entries) {
            if (!e->fixture || !e->shape.trigger) continue;
            const b2Shape* shape = e->fixture->GetShape();
            const b2Transform& xf = e->fixture->GetBody()->GetTransform();
            b2AABB box;
            shape->ComputeAABB(&box, xf, 0);
            query.found.clear();
            world.QueryAABB(&query, box);
            for (b2Fixture* f : query.found) {
                auto* other = reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer);
                if (!other || other == e.get() || other->object == e->object) continue;
                if (!b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) continue;
                const bool first = e->serial < other->serial;
                const PairKey key = first ? PairKey{e->serial, other->serial} : PairKey{other->serial, e->serial};
                const bool selfFirst = first || !other->shape.trigger;
                found.emplace(key, selfFirst ? Pair{e->collider, other->collider} : Pair{other->collider, e->collider});
            }
        }
        return found;
    }

    // Bodies a step may move: any that is not static and awake.
    bool AnyAwake() const {
        return std::any_of(bodies.begin(), bodies.end(), [](const auto& b) {
            return b->body->GetType() != b2_staticBody && b->body->IsAwake();
        });
    }

    bool Joined(uint64_t serial) const {
        return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e->serial == serial; });
    }
};

Physics2D::Physics2D() : impl(std::make_unique<Impl>()), previous(current) {
    current = this;
    SetGravity(LoadGravity());
}

Physics2D::~Physics2D() {
    if (current == this) current = previous;
}

Physics2D* Physics2D::Current() { return current; }

Vector2 Physics2D::Gravity() const {
    const b2Vec2 g = impl->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) { impl->world.SetGravity(b2Vec2(gravity.x, gravity.y)); }

void Physics2D::AddCollider(Collider2D& c) {
    if (impl->Entry(c)) return;
    auto e = std::make_unique<ColliderEntry>(c, impl->nextSerial++);
    impl->moved = true;
    impl->MakeBody(*e->object).colliderCount++;
    impl->entries.push_back(std::move(e));
    colliders.push_back(&c);
}

void Physics2D::RemoveCollider(Collider2D& c) {
    ColliderEntry* e = impl->Entry(c);
    if (!e) return;
    const uint64_t serial = e->serial;
    impl->moved = true;
    if (BodyEntry* b = impl->Body(*e->object)) {
        if (e->fixture) b->body->DestroyFixture(e->fixture);
        b->massDirty = true;
        b->colliderCount--;
        impl->DropBodyIfUnused(*b);
    }
    impl->entries.erase(std::find_if(impl->entries.begin(), impl->entries.end(),
                                     [&](const auto& p) { return p.get() == e; }));
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
    // Its overlaps end now; the world is consistent before any hook runs.
    std::vector<Pair> ended;
    for (auto it = impl->overlaps.begin(); it != impl->overlaps.end();) {
        if (it->first.first == serial || it->first.second == serial) {
            ended.push_back(it->second);
            it = impl->overlaps.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pair& p : ended) Deliver(false, p);
}

void Physics2D::AddRigidbody(Rigidbody2D& r) {
    BodyEntry& b = impl->MakeBody(r.Object());
    impl->moved = true;
    if (!b.rigidbody) b.rigidbody = &r;
    b.massDirty = true;
    b.lastVelocity = Vector2{NOT_YET, NOT_YET};  // the component's velocity reaches the body at the next step
}

void Physics2D::RemoveRigidbody(Rigidbody2D& r) {
    BodyEntry* b = impl->Body(r.Object());
    if (!b || b->rigidbody != &r) return;
    impl->moved = true;
    b->rigidbody = nullptr;
    impl->DropBodyIfUnused(*b);
}

void Physics2D::Step(float seconds) {
    for (const auto& e : impl->entries) impl->SyncFixture(*e);
    for (const auto& b : impl->bodies) impl->SyncBody(*b);
    // A body awake before the step may move in it, even when it falls asleep at its end.
    if (impl->AnyAwake()) impl->moved = true;
    impl->world.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (const auto& b : impl->bodies) Impl::WriteBack(*b);
    if (impl->AnyAwake()) impl->moved = true;

    // Leaves before enters, both in join order. Hooks may switch colliders off: such a collider's remaining
    // overlaps end inside RemoveCollider, and pairs it would have begun are dropped.
    if (impl->moved) {
        impl->lastFound = impl->FindOverlaps();
        impl->moved = false;
    }
    const std::map<PairKey, Pair>& now = impl->lastFound;
    std::vector<Pair> left;
    for (auto it = impl->overlaps.begin(); it != impl->overlaps.end();) {
        if (!now.count(it->first)) {
            left.push_back(it->second);
            it = impl->overlaps.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::pair<PairKey, Pair>> began;
    for (const auto& [key, pair] : now)
        if (!impl->overlaps.count(key)) began.emplace_back(key, pair);
    for (const Pair& p : left) Deliver(false, p);
    for (const auto& [key, pair] : began) {
        if (!impl->Joined(key.first) || !impl->Joined(key.second)) continue;
        impl->overlaps.emplace(key, pair);
        Deliver(true, pair);
    }
}

bool Physics2D::AreOverlapping(const Collider2D& a, const Collider2D& b) const {
    const ColliderEntry* ea = impl->Entry(a);
    const ColliderEntry* eb = impl->Entry(b);
    if (!ea || !eb) return false;
    const PairKey key = ea->serial < eb->serial ? PairKey{ea->serial, eb->serial} : PairKey{eb->serial, ea->serial};
    return impl->overlaps.count(key) > 0;
}

}  // namespace engine
