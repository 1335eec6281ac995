/*
 * Turns canvas hierarchies into screen rectangles and finds the object or button a tap belongs to.
 * Visit walks a canvas depth first, handing each child its parent's rectangle, scale mapping and
 * group state. Collect lists the elements it meets, while Find stops the same walk at one object,
 * so both report the same geometry. HitTest reads those lists from the back, and Activate clicks
 * the button at or above an object if the button and its groups allow it.
 */
#include "engine/ui/UiLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Canvas units of a parent -> canvas units of the canvas, per axis (element scales nest).
struct Mapping {
    // The defaults are the identity mapping.
    float sx = 1, sy = 1, ox = 0, oy = 0;
    Vector2 Apply(Vector2 v) const { return {ox + sx * v.x, oy + sy * v.y}; }
    Mapping Then(const Mapping& inner) const {  // this(inner(v))
        // On one axis, outer scale 2 offset 10 and inner scale 3 offset 5 combine to scale 6
        // offset 20; 1 maps to 26 either way.
        return {sx * inner.sx, sy * inner.sy, ox + sx * inner.ox, oy + sy * inner.oy};
    }
};

struct Walk {
    float k = 1;           // screen pixels per canvas unit
    float screenHeight = 0;
    std::vector<UiElement>* out = nullptr;
    // When set, the walk stops here and fills found; otherwise elements go to out.
    const SceneObject* target = nullptr;
    std::optional<UiElement> found;
};

// Same arithmetic as RectTransform::CanvasRect, but from a parent rect already in hand, so the
// walk need not climb to the root for each element.
Rect Place(const RectTransform& rt, const Rect& parent) {
    const float ax0 = parent.x + parent.width * rt.anchorMin.x, ay0 = parent.y + parent.height * rt.anchorMin.y;
    const float ax1 = parent.x + parent.width * rt.anchorMax.x, ay1 = parent.y + parent.height * rt.anchorMax.y;
    const Vector2 omin = rt.OffsetMin(), omax = rt.OffsetMax();
    return {ax0 + omin.x, ay0 + omin.y, (ax1 + omax.x) - (ax0 + omin.x), (ay1 + omax.y) - (ay0 + omin.y)};
}

// The state comes by value, so a group on one child does not leak into its siblings. Rects stay in
// unscaled units, with scale kept in the mapping alone.
void Visit(const SceneObject& o, const Rect& parentRect, const Mapping& parentMap, UiElement state, Walk& walk,
           bool isCanvas) {
    if (!o.ActiveInHierarchy() || walk.found) return;
    Rect r = parentRect;
    Mapping map = parentMap;
    const auto* rt = o.GetComponent<RectTransform>();
    // The canvas root keeps the full rect and its own scale is ignored. An object without a
    // RectTransform passes its parent's rect on unchanged.
    if (!isCanvas && rt) {
        r = Place(*rt, parentRect);
        const Vector3 s = o.transform.localScale;
        if (s.x != 1 || s.y != 1) {
            // Scale about the element's pivot; its children scale with it.
            const float px = r.x + r.width * rt->pivot.x, py = r.y + r.height * rt->pivot.y;
            // The offset keeps the pivot fixed: with the pivot at 50 and scale 2 it is -50, so 50
            // stays at 50 and 60 moves to 70.
            map = parentMap.Then({s.x, s.y, px - s.x * px, py - s.y * py});
        }
    }
    for (const auto* g : o.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        // Nested groups can only restrict: two alphas of 0.5 give 0.25, and a flag once false
        // stays false.
        state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        state.interactable = state.interactable && g->interactable;
    }
    const Vector2 a = map.Apply({r.x, r.y}), b = map.Apply({r.x + r.width, r.y + r.height});
    // A negative scale swaps the corners, so they are sorted to keep width and height positive.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    state.object = const_cast<SceneObject*>(&o);
    // Flips y, as canvas units count up from the bottom: at scale 1 on a 720 high screen, a top
    // edge at 700 lands at 20.
    state.screen = {x0 * walk.k, walk.screenHeight - y1 * walk.k, (x1 - x0) * walk.k, (y1 - y0) * walk.k};
    state.scale = walk.k * std::abs(map.sy);
    state.canvasScale = walk.k;
    // Tested after the groups are applied, so the result includes those on the target itself.
    if (walk.target == &o) {
        walk.found = state;
        return;
    }
    // Parents go in before their children, an order HitTest relies on.
    if (walk.out) walk.out->push_back(state);
    for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), r, map, state, walk, false);
}

void WalkCanvas(const Canvas& canvas, Walk& walk) {
    walk.k = canvas.ScaleFactor();
    if (walk.k <= 0) walk.k = 1;
    walk.screenHeight = static_cast<float>(Screen::Height());
    const Vector2 size = canvas.Size();
    Visit(canvas.Object(), {0, 0, size.x, size.y}, {}, {}, walk, true);
}

bool TakesRaycasts(const SceneObject& o) {
    for (const auto* img : o.GetComponents<Image>())
        if (img->Enabled() && img->raycastTarget) return true;
    for (const auto* t : o.GetComponents<Text>())
        if (t->Enabled() && t->raycastTarget) return true;
    return false;
}

}  // namespace

namespace {

// Where an object stands in its world's hierarchy: its root's index, then each child index down to it.
bool HierarchyPlace(const World& world, const SceneObject& o, std::vector<size_t>& place) {
    place.clear();
    const SceneObject* at = &o;
    for (; at->Parent(); at = at->Parent()) {
        const SceneObject* p = at->Parent();
        size_t i = 0;
        while (i < p->ChildCount() && p->Child(i) != at) ++i;
        // Indices are gathered from the bottom up: child 2 of child 0 of root 1 yields 2, 0, 1,
        // which the reverse turns into 1, 0, 2.
        place.push_back(i);
    }
    size_t r = 0;
    while (r < world.RootCount() && world.Root(r) != at) ++r;
    if (r == world.RootCount()) return false;  // not in this world's scene (detached for a moment)
    place.push_back(r);
    std::reverse(place.begin(), place.end());
    return true;
}

}  // namespace

std::vector<Canvas*> UiLayout::Canvases(const World& world) {
    // The canvases of active objects in scene order (depth first, components in order), as a search of the
    // hierarchy would meet them; only the few canvases that exist are looked at.
    struct Found {
        std::vector<size_t> place;
        Canvas* canvas;
    };
    std::vector<Found> found;
    std::vector<size_t> place;
    for (Canvas* c : Canvas::All()) {
        if (c->destroyed || !c->Enabled() || !c->HasObject()) continue;
        const SceneObject& o = c->Object();
        if (&o.GetWorld() != &world || !o.ActiveInHierarchy()) continue;
        // A canvas below another is left out, since the outer canvas's walk already reaches its
        // objects.
        if (o.Parent() && o.Parent()->GetComponentInParent<Canvas>()) continue;
        if (!HierarchyPlace(world, o, place)) continue;
        const auto& comps = o.Components();
        size_t k = 0;
        while (k < comps.size() && comps[k].get() != c) ++k;
        // The component index comes last, so canvases on one object keep their component order.
        place.push_back(k);
        found.push_back({place, c});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.place < b.place; });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.canvas);
    // The stable sort keeps scene order among equal sorting orders; the topmost canvas ends up
    // last.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UiLayout::Collect(const Canvas& canvas, std::vector<UiElement>& out) {
    Walk walk;
    walk.out = &out;
    WalkCanvas(canvas, walk);
}

std::optional<UiElement> UiLayout::Find(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    const Canvas* canvas = nullptr;
    // Goes on to the root without stopping, so the outermost canvas wins, matching where Canvases
    // starts its walks.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (const auto* c = o->GetComponent<Canvas>()) canvas = c;
    if (!canvas || !canvas->Enabled()) return std::nullopt;
    Walk walk;
    walk.target = &object;
    WalkCanvas(*canvas, walk);
    return walk.found;
}

SceneObject* UiLayout::HitTest(const World& world, Vector2 p) {
    const auto canvases = Canvases(world);
    std::vector<UiElement> elements;
    // Backwards means topmost canvas first, and within each one children before their parents and
    // later siblings before earlier ones.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        elements.clear();
        Collect(**it, elements);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e)
            if (e->blocksRaycasts && e->screen.Contains(p.x, p.y) && TakesRaycasts(*e->object)) return e->object;
    }
    return nullptr;
}

Button* UiLayout::ButtonOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        // A disabled button is passed over and the search continues upward. The canvas check
        // follows, so a button on the canvas object itself still counts.
        if (auto* b = o->GetComponent<Button>(); b && b->Enabled()) return b;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool UiLayout::Activate(const SceneObject& object) {
    Button* b = ButtonOf(object);
    if (!b || !b->interactable) return false;
    // Looks up the button's object rather than the tapped one, so groups between the two have no
    // say.
    const auto e = Find(b->Object());
    if (!e || !e->interactable) return false;
    b->Click();
    return true;
}

}  // namespace engine
