#pragma once
// The window a cross-links list is shown in: opened by a button (the main menu's "More games"), closed by its own
// button or a tap beside it; while the list downloads, or when it could not, one of its notes says so. A list longer
// than the screen scrolls by dragging: the drag moves the place the list slides to and rests at.
#include "engine/scene/Component.h"
#include "monetization/crosspromo/links/CrossHeadController.h"

namespace KestoCrossLinks {

class CrossLinksWindow : public engine::Component {
public:
    engine::SceneObject* window = nullptr;        // what opens and closes; scene
    CrossHeadController* head = nullptr;          // the list in it; scene
    engine::SceneObject* loadingNote = nullptr;   // shown while the list downloads; may be absent; scene
    engine::SceneObject* failedNote = nullptr;    // shown when the list could not be had or holds no game; scene
    float bottomMargin = 30;                      // canvas units kept free below the last game when scrolled; 30

    // Pixels a finger may move and still tap (beyond it, it scrolls).
    static constexpr float DRAG_SLOP = 12;

    void Open();
    void Close();
    // Bound to the dim around the list: a tap beside it closes it, the end of a drag does not.
    void CloseUnlessDragged();
    void Update() override;

    // Moves the list's resting place up (positive) or down by `units` canvas units, within what the list needs:
    // from its first place to where its last game shows above the bottom margin.
    void ScrollBy(float units);
    // Canvas units the list is scrolled up from its first place.
    float Scrolled() const { return _scrolled; }

private:
    void FollowDrag();

    float _scrolled = 0;
    bool _dragging = false;
    float _dragLength = 0;  // pixels the pointer moved since it went down
    engine::Vector2 _lastPointer;
};

}  // namespace KestoCrossLinks
