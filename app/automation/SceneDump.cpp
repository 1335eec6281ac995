/*
 * Builds the text of the scene dump, one fact a line: the scene name, the view and camera, what
 * can be tapped, then the bar. Tappable objects are found by walking the active hierarchy from
 * each root and asking the engine's own hit tests what lies at an object's centre, so covered
 * objects are left out.
 */
#include "app/automation/SceneDump.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/house/ScreenMoverController.h"

#include <fmt/format.h>

#include <functional>

// Returns the first match in root order, or null when no active root fits; the dump then prints
// "-" for the view.
engine::SceneObject* CurrentView(engine::World& world) {
    for (size_t i = 0; i < world.RootCount(); ++i) {
        engine::SceneObject* r = world.Root(i);
        // Canvases stand at the origin too, but they are the screen, not a view.
        if (r->ActiveInHierarchy() && !r->GetComponent<engine::Canvas>() && ScreenMoverController::IsCurrent(*r))
            return r;
    }
    return nullptr;
}

std::string DumpScene(engine::Engine& engine, ScriptHost& host) {
    engine::World& w = engine.GetWorld();
    std::string out = fmt::format("scene: {}\n", engine.SceneName());
    if (const engine::Camera* cam = engine::Camera::Main()) {
        const engine::Vector3 c = cam->GetTransform().Position();
        const engine::SceneObject* view = CurrentView(w);
        out += fmt::format("view: {} (camera {:g}, {:g})\n", view ? view->Path() : "-", c.x, c.y);
    }
    const float sw = static_cast<float>(engine::Screen::Width()), sh = static_cast<float>(engine::Screen::Height());
    // Tappable: UI buttons that take a tap at their centre, and colliders that are topmost at their centre.
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        // An inactive object ends the walk for its whole subtree.
        if (!o.ActiveInHierarchy()) return;
        if (auto* b = o.GetComponent<engine::Button>(); b && b->IsActiveAndEnabled()) {
            if (auto r = host.UiScreenRect(o)) {
                // The centre of the rectangle: x 100, y 40, width 60, height 20 gives the point
                // 130, 50.
                const engine::Vector2 p{r->x + r->width / 2, r->y + r->height / 2};
                engine::SceneObject* hit = engine.uiHitTest ? engine.uiHitTest(p) : nullptr;
                bool mine = false;
                // The hit may be a child such as a label on the button, so the walk goes up the
                // parents until it meets this object. A hit on something else means the button is
                // covered there.
                for (const engine::SceneObject* h = hit; h && !mine; h = h->Parent()) mine = h == &o;
                if (mine) out += fmt::format("tap: {}  (ui {:.0f},{:.0f})\n", o.Path(), p.x, p.y);
            }
        }
        if (auto* c = o.GetComponent<engine::Collider2D>(); c && c->IsActiveAndEnabled()) {
            if (const engine::Camera* cam = engine::Camera::Main()) {
                // The offset is in the object's local space, so it goes through the transform
                // before being projected to the screen.
                const engine::Vector2 p = cam->WorldToScreenPoint(o.transform.TransformPoint({c->offset.x, c->offset.y, 0}));
                // The far edges are excluded: on a screen 1920 wide, x = 1919 is inside and 1920
                // is not.
                const bool onScreen = p.x >= 0 && p.y >= 0 && p.x < sw && p.y < sh;
                const bool underUi = engine.uiHitTest && engine.uiHitTest(p);
                // UI over the point rules the collider out, and PickCollider must return this very
                // collider, not another one overlapping it.
                if (onScreen && !underUi && engine.PickCollider(p) == c)
                    out += fmt::format("tap: {}  (world {:.0f},{:.0f})\n", o.Path(), p.x, p.y);
            }
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    for (size_t i = 0; i < w.RootCount(); ++i) walk(*w.Root(i));
    // Items may share a name (the stones, the mechanism parts): the selected one is marked by its slot.
    const int selected = InventorySelectedSlot(w);
    const auto names = InventoryBarNames(w);
    // With nothing selected, selected is -1 and matches no index, so no line is marked.
    for (size_t k = 0; k < names.size(); ++k)
        out += fmt::format("bar: {}{}\n", names[k], static_cast<int>(k) == selected ? " (selected)" : "");
    return out;
}
