/*
 * While the map is open, each frame searches the world's root objects for the view the camera
 * stands on, looks its name up in views and moves the marker to the entry of places with the same
 * index. A view that is not listed hides the marker.
 */
#include "game/house/MapYouAreHere.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/house/ScreenMoverController.h"

void MapYouAreHere::Update() {
    // Nothing to place while the map is closed.
    if (!marker || !marker->Parent() || !marker->Parent()->ActiveInHierarchy()) return;
    const engine::SceneObject* current = nullptr;
    if (engine::World* world = engine::World::Current())
        for (size_t i = 0; i < world->RootCount() && !current; ++i) {
            const engine::SceneObject* root = world->Root(i);
            if (root->GetComponent<ScreenMoverController>() && ScreenMoverController::IsCurrent(*root)) current = root;
        }
    // The size of views stands for "not found": it fails the range test below, which hides the
    // marker.
    size_t at = views.size();
    // The search does not stop at a match, so of two equal names the later one wins.
    if (current)
        for (size_t k = 0; k < views.size() && k < places.size(); ++k)
            if (views[k] == current->name) at = k;
    const bool shown = at < views.size() && at < places.size();
    if (marker->ActiveSelf() != shown) marker->SetActive(shown);
    if (!shown) return;
    if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->anchoredPosition = places[at];
}

HH_COMPONENT(MapYouAreHere, engine::Field("marker", &MapYouAreHere::marker), engine::Field("views", &MapYouAreHere::views),
             engine::Field("places", &MapYouAreHere::places));
