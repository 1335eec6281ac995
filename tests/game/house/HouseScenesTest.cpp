// The real house scenes: they load, every view is framed, everything tappable lies where every screen ratio
// shows it, items carry both icons, and the monster's tap reaches its controller first.
#include "HouseFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/l10n/L10n.h"
#include "game/house/Arrow.h"
#include "game/house/Item.h"
#include "game/house/Remark.h"
#include "game/house/ScreenMoverController.h"
#include "game/house/TahoArrow.h"
#include "game/house/UsebilityObject.h"
#include "game/threats/MonsterController.h"

#include <fmt/format.h>

#include <algorithm>

using namespace housetest;

namespace {

// View-local safe zone: inside it a tappable thing is on screen and above the bar at every ratio from 4:3 to 21:9
// (the top corners, where the back and hint buttons stand, are checked screen by screen in FixedButtonsTest).
constexpr float SAFE_LEFT = -3.3f, SAFE_RIGHT = 4.3f, SAFE_BOTTOM = -1.4f, SAFE_TOP = 1.6f;
// Colliders this wide catch taps beside a close-up to close it; they are meant to cover the whole view.
constexpr float WHOLE_VIEW = 12.0f;
constexpr float EPS = 0.011f;

struct Bounds {
    float left, right, bottom, top;
};

// The collider's extent in the coordinates of its view (views and their children are not turned).
Bounds InView(const engine::Collider2D& c, const engine::SceneObject& view) {
    const engine::Vector3 centre =
        view.transform.InverseTransformPoint(c.Object().transform.TransformPoint({c.offset.x, c.offset.y, 0}));
    engine::Vector2 half;
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c)) {
        engine::Vector2 size = box->size;
        if (size.x == 0 && size.y == 0)
            if (const auto* sr = c.GetComponent<engine::SpriteRenderer>()) size = sr->Size();
        half = size * 0.5f;
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c)) {
        half = {circle->radius, circle->radius};
    }
    const engine::Vector3 own = c.Object().transform.LossyScale(), frame = view.transform.LossyScale();
    half = {half.x * own.x / frame.x, half.y * own.y / frame.y};
    return {centre.x - half.x, centre.x + half.x, centre.y - half.y, centre.y + half.y};
}

// Does a tap on the object do something? Pure physics (the key rack's walls) and pictures do not.
bool Reacts(const engine::SceneObject& o) {
    for (const auto& c : o.Components()) {
        const engine::Component* p = c.get();
        if (dynamic_cast<const engine::Collider2D*>(p) || dynamic_cast<const engine::SpriteRenderer*>(p) ||
            dynamic_cast<const engine::AudioSource*>(p) || dynamic_cast<const engine::Rigidbody2D*>(p))
            continue;
        return true;
    }
    return false;
}

class HouseScenes : public HouseTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow(GetParam(), &error)) << error;
    }
    std::vector<engine::SceneObject*> Views() {
        std::vector<engine::SceneObject*> views;
        auto& w = engine.GetWorld();
        for (size_t i = 0; i < w.RootCount(); ++i)
            if (w.Root(i)->GetComponent<ScreenMoverController>()) views.push_back(w.Root(i));
        return views;
    }
};

TEST_P(HouseScenes, EveryTappableThingOfAViewLiesInItsSafeZone) {
    ASSERT_GE(Views().size(), 3u);
    for (engine::SceneObject* view : Views()) {
        auto* frame = view->GetComponent<ScreenMoverController>();
        for (auto* c : view->GetComponentsInChildren<engine::Collider2D>(true)) {
            engine::SceneObject* o = &c->Object();
            if (o == frame->backButton || o == frame->hintButton || c->isTrigger || !Reacts(*o)) continue;
            const Bounds b = InView(*c, *view);
            if (b.right - b.left >= WHOLE_VIEW) continue;
            SCOPED_TRACE(o->Path());
            EXPECT_GE(b.left, SAFE_LEFT - EPS);
            EXPECT_LE(b.right, SAFE_RIGHT + EPS);
            EXPECT_GE(b.bottom, SAFE_BOTTOM - EPS);
            EXPECT_LE(b.top, SAFE_TOP + EPS);
        }
    }
}

// Every line a room says when looked at or tapped with empty hands exists in both languages (a misspelt name
// would put the bare name on the screen).
TEST_P(HouseScenes, EveryLookAndNeedLineHasItsTextInBothLanguages) {
    std::vector<std::string> names;
    for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i) {
        engine::SceneObject* root = engine.GetWorld().Root(i);
        for (Remark* r : root->GetComponentsInChildren<Remark>(true)) names.push_back(r->key);
        for (UsebilityObject* u : root->GetComponentsInChildren<UsebilityObject>(true))
            if (!u->needsText.empty()) names.push_back(u->needsText);
    }
    ASSERT_FALSE(names.empty());
    for (const char* lang : {"en", "ru"}) {
        engine::L10n::SetLanguage(lang);
        for (const std::string& name : names) EXPECT_NE(engine::L10n::Get(name), name) << lang;
    }
    engine::L10n::SetLanguage("en");
}

TEST_P(HouseScenes, ViewsStandOnTheGridAndTheirButtonsAreTheirOwn) {
    for (engine::SceneObject* view : Views()) {
        SCOPED_TRACE(view->name);
        const engine::Vector3 p = view->transform.Position();
        const bool stoneWall = view->name == "StoneWall";
        if (!stoneWall) {
            EXPECT_EQ(std::fmod(p.x + 0.5f, 20.0f), 0.0f);
            EXPECT_TRUE(p.y == 0 || p.y == 30 || p.y == 60);
        }
        auto* frame = view->GetComponent<ScreenMoverController>();
        for (engine::SceneObject* b : {frame->backButton, frame->hintButton})
            if (b) {
                EXPECT_EQ(b->Parent(), view);
            }
    }
}

// A clock hand or the gauge needle judges its mark by whatever its trigger touches, so nothing of the room behind
// a close-up (a hotspot, a door) may lie within the circle the hand's trigger sweeps.
TEST_P(HouseScenes, NothingOfTheRoomLiesInTheSweepOfAHandOrNeedle) {
    // The house as it stands when the gauge can be opened: the mechanism complete (its empty sockets gone).
    engine::Prefs::SetInt("TahoPartsNumber", 3);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(GetParam(), &error)) << error;
    Frames(2);
    int hands = 0;
    for (engine::SceneObject* view : Views()) {
        for (auto* trigger : view->GetComponentsInChildren<engine::Collider2D>(true)) {
            engine::SceneObject* hand = &trigger->Object();
            if (!trigger->isTrigger || (!hand->GetComponent<Arrow>() && !hand->GetComponent<TahoArrow>())) continue;
            ++hands;
            const Bounds t = InView(*trigger, *view);
            const engine::Vector3 pivot = view->transform.InverseTransformPoint(hand->transform.Position());
            float reach = 0;
            for (float x : {t.left, t.right})
                for (float y : {t.bottom, t.top}) reach = std::max(reach, std::hypot(x - pivot.x, y - pivot.y));
            engine::SceneObject* closeUp = hand;
            while (closeUp->Parent() && closeUp->Parent() != view) closeUp = closeUp->Parent();
            for (auto* c : view->GetComponentsInChildren<engine::Collider2D>(false)) {
                engine::SceneObject* o = &c->Object();
                bool inCloseUp = false;
                for (engine::SceneObject* p = o; p; p = p->Parent()) inCloseUp = inCloseUp || p == closeUp;
                // The back and hint buttons stand in the top corners once the view is on screen.
                auto* frame = view->GetComponent<ScreenMoverController>();
                if (inCloseUp || o == frame->backButton || o == frame->hintButton) continue;
                const Bounds b = InView(*c, *view);
                if (b.right - b.left >= WHOLE_VIEW) continue;
                const float dx = std::max({b.left - pivot.x, 0.0f, pivot.x - b.right});
                const float dy = std::max({b.bottom - pivot.y, 0.0f, pivot.y - b.top});
                EXPECT_GT(std::hypot(dx, dy), reach) << o->Path() << " lies in the sweep of " << hand->Path();
            }
        }
    }
    if (std::string(GetParam()) == "Level1") {
        EXPECT_EQ(hands, 3);  // the clock's two hands and the gauge's needle
    }
}

TEST_P(HouseScenes, ItemsCarryBothIconsAndAPickUpSound) {
    std::vector<Item*> items;
    for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
        for (Item* it : engine.GetWorld().Root(i)->GetComponentsInChildren<Item>(true)) items.push_back(it);
    ASSERT_FALSE(items.empty());
    for (Item* it : items) {
        SCOPED_TRACE(it->Object().Path());
        EXPECT_TRUE(it->icon);
        EXPECT_TRUE(it->iconSelected);
        EXPECT_NE(it->icon, it->iconSelected);
        EXPECT_NE(it->GetComponent<engine::AudioSource>(), nullptr);
        EXPECT_NE(it->GetComponent<engine::Collider2D>(), nullptr);
        if (it->Name() == "Stone") {
            EXPECT_TRUE(it->part >= 1 && it->part <= 4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, HouseScenes, ::testing::Values("Level1", "Level2"));

TEST_F(HouseTest, TheMonsterHearsATapBeforeItsUsableObject) {
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("Level2", &error)) << error;
    engine::SceneObject* monster = engine.GetWorld().FindByPath("Room5Start/Pistol");
    ASSERT_NE(monster, nullptr);
    const auto& comps = monster->Components();
    auto at = [&](auto* c) {
        return std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; }) - comps.begin();
    };
    auto* killer = monster->GetComponent<MonsterController>();
    auto* rule = monster->GetComponent<UsebilityObject>();
    ASSERT_NE(killer, nullptr);
    ASSERT_NE(rule, nullptr);
    EXPECT_LT(at(killer), at(rule));
    EXPECT_EQ(rule->nameObject, "Pistol");
    EXPECT_EQ(killer->monsterSprites.size(), 3u);
}

}  // namespace
