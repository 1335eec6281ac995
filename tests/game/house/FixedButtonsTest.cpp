// Nothing a player must tap lies under a fixed button (back, hint, home, menu, map) or the inventory bar, in any
// view of the real house, on any of the phone shapes the game is played on.
#include "HouseFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UiLayout.h"
#include "game/house/ScreenMoverController.h"

#include <fmt/format.h>

using namespace housetest;

namespace {

// Colliders this wide catch taps beside a close-up to close it; they are meant to lie under everything.
constexpr float WHOLE_VIEW = 12.0f;

struct Screen {
    int width, height;
};

struct Case {
    const char* scene;
    Screen screen;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.scene << " " << c.screen.width << "x" << c.screen.height;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const engine::Rect& r) { return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.width, r.height); }

// Does a tap on the object do something? Pure physics (the key rack's walls), pictures and sounds do not.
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

// The collider's rectangle on the screen (pixels, origin top left); views and their children are not turned.
engine::Rect OnScreen(const engine::Collider2D& c, float* worldWidth = nullptr) {
    engine::Vector2 half;
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c)) {
        engine::Vector2 size = box->size;
        if (size.x == 0 && size.y == 0)
            if (const auto* sr = c.GetComponent<engine::SpriteRenderer>()) size = sr->Size();
        half = size * 0.5f;
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c)) {
        half = {circle->radius, circle->radius};
    }
    const engine::Vector3 s = c.Object().transform.LossyScale();
    half = {half.x * std::abs(s.x), half.y * std::abs(s.y)};
    if (worldWidth) *worldWidth = 2 * half.x;
    const engine::Vector3 centre = c.Object().transform.TransformPoint({c.offset.x, c.offset.y, 0});
    const engine::Camera* cam = engine::Camera::Main();
    const engine::Vector2 lo = cam->WorldToScreenPoint({centre.x - half.x, centre.y + half.y, 0});
    const engine::Vector2 hi = cam->WorldToScreenPoint({centre.x + half.x, centre.y - half.y, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class FixedButtons : public HouseTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        engine::Screen::Set(GetParam().screen.width, GetParam().screen.height);
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow(GetParam().scene, &error)) << error;
        Frames(2);
    }
    std::vector<engine::SceneObject*> Views() {
        std::vector<engine::SceneObject*> views;
        auto& w = engine.GetWorld();
        for (size_t i = 0; i < w.RootCount(); ++i)
            if (w.Root(i)->GetComponent<ScreenMoverController>()) views.push_back(w.Root(i));
        return views;
    }
    // The screen rectangles of the overlay's buttons and bar (the map button as it shows once a piece is taken).
    std::vector<std::pair<std::string, engine::Rect>> Overlay(bool withBar) {
        std::vector<std::pair<std::string, engine::Rect>> out;
        Find("Canvas")->SetActive(true);
        if (engine::SceneObject* map = Find("Canvas/Corners/MapButton")) map->SetActive(true);
        for (const char* path :
             {"Canvas/Corners/HomeButton", "Canvas/Corners/MenuButton", "Canvas/Corners/MapButton", "Canvas/Inventory"}) {
            if (!withBar && std::string(path) == "Canvas/Inventory") continue;
            engine::SceneObject* o = Find(path);
            EXPECT_NE(o, nullptr) << path;
            if (!o) continue;
            const auto e = engine::UiLayout::Find(*o);
            if (e) out.emplace_back(path, e->screen);
        }
        return out;
    }
};

TEST_P(FixedButtons, NoTappableObjectLiesUnderAButtonOrTheBar) {
    const auto views = Views();
    ASSERT_GE(views.size(), 3u);
    for (engine::SceneObject* view : views) {
        SCOPED_TRACE(view->name);
        const engine::Vector3 at = view->transform.Position();
        engine::Camera::Main()->GetTransform().SetPosition({at.x + 0.5f, at.y, -10});
        Frames(1);
        auto* frame = view->GetComponent<ScreenMoverController>();
        // The key rack is shown without the bar.
        auto fixed = Overlay(view->name != "Lock");
        for (engine::SceneObject* b : {frame->backButton, frame->hintButton})
            if (b)
                if (auto* c = b->GetComponent<engine::Collider2D>()) fixed.emplace_back(b->Path(), OnScreen(*c));
        for (auto* c : view->GetComponentsInChildren<engine::Collider2D>(true)) {
            engine::SceneObject* o = &c->Object();
            if (o == frame->backButton || o == frame->hintButton || c->isTrigger || !Reacts(*o)) continue;
            float width = 0;
            const engine::Rect r = OnScreen(*c, &width);
            if (width >= WHOLE_VIEW) continue;
            for (const auto& [name, button] : fixed)
                EXPECT_FALSE(Overlap(r, button)) << o->Path() << " " << Describe(r) << " lies under " << name << " "
                                                 << Describe(button);
        }
    }
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const char* scene : {"Level1", "Level2"})
        for (Screen s : {Screen{1280, 720}, Screen{1404, 1080}, Screen{1920, 1080}, Screen{2340, 1080}})
            out.push_back({scene, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Phones, FixedButtons, ::testing::ValuesIn(Cases()));

}  // namespace
