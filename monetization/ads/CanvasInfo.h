#pragma once
// Converts between screen pixels and the units of the UI canvas a component sits on, from that canvas's scaler.
#include "engine/ui/Canvas.h"

class CanvasInfo {
public:
    // The scaler found above the owner (inactive objects included); null until Init.
    engine::CanvasScaler* canScl = nullptr;

    bool IsInited() const { return canScl != nullptr; }
    // Takes the first canvas scaler of the component's object or its parents; none is a broken scene.
    void Init(const engine::Component& component);

    // Canvas units per screen pixel.
    float pixels2canvas() const;
    // Screen pixels per canvas unit.
    float canvas2pixels() const;
};
