#pragma once
// The common part of the rotation, scale and position tweens: a factor that runs from 0 to 1 (forward) or back
// (reverse) over `duration` seconds after `delay`, in real or game time, every frame, eased, and applied by the
// concrete tween to its object.
#include "engine/scene/Component.h"

namespace YAML {
class Node;
}

namespace engine {

class LoadContext;

enum class Easing { Linear, EaseOut };
// Scene files name it "Linear" or "EaseOut".
void ReadValue(const YAML::Node& n, Easing& out, LoadContext& ctx);

class Tweener : public Component {
public:
    float duration = 1;         // seconds from one end to the other; default 1
    float delay = 0;            // seconds between a reset and the first move; default 0
    bool useRealTime = true;    // real seconds (a paused game does not stop it) rather than game time; default true
    Easing easing = Easing::Linear;  // Linear or EaseOut; default Linear
    bool playOnEnable = false;  // reset and play forward whenever it is enabled; default false

    // Back to the start of the current direction (`from` forward, `to` in reverse), applied at once; the delay
    // counts again.
    void ResetToBeginning();
    // Runs toward `to` (forward) or toward `from` (reverse) from where it stands now.
    void PlayForward();
    void PlayReverse();
    bool IsPlaying() const { return playing; }
    // 0 at `from`, 1 at `to`, before easing.
    float Factor() const { return factor; }

    void OnCreated() override;
    void OnEnable() override;
    void Update() override;

protected:
    // Puts the object where the eased factor says.
    virtual void Apply(float eased) = 0;

private:
    float Eased() const;

    float factor = 0;
    float delayLeft = 0;
    bool forward = true;
    bool playing = false;
};

}  // namespace engine

// The shared hand-set fields, for the registrations of the concrete tweens.
#define HH_TWEENER_MEMBERS                                                                                       \
    ::engine::Field("duration", &::engine::Tweener::duration), ::engine::Field("delay", &::engine::Tweener::delay), \
        ::engine::Field("useRealTime", &::engine::Tweener::useRealTime),                                         \
        ::engine::Field("easing", &::engine::Tweener::easing),                                                   \
        ::engine::Field("playOnEnable", &::engine::Tweener::playOnEnable),                                       \
        ::engine::Method("ResetToBeginning", &::engine::Tweener::ResetToBeginning),                              \
        ::engine::Method("PlayForward", &::engine::Tweener::PlayForward),                                        \
        ::engine::Method("PlayReverse", &::engine::Tweener::PlayReverse)
