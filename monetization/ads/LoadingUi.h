#pragma once
// A full-screen loading overlay: its bar fills over a wait of real time, then hands over to a continuation. Any
// number of requesters can hold the bar still; it moves on once the last one lets go.
#include "engine/scene/Component.h"

#include <functional>
#include <set>

namespace engine {
class Image;
}

class LoadingUi : public engine::Component {
public:
    static constexpr float MAX_STEP = 0.25f;  // seconds: a long frame counts at most this much of the wait

    engine::Image* progress = nullptr;       // the bar; its fill amount (0 to 1) shows the progress; set in the scene
    std::set<const void*> pauseRequesters;  // the bar stands still while any is here

    bool Paused() const { return !pauseRequesters.empty(); }
    void Pause(const void* requester) { pauseRequesters.insert(requester); }
    void Unpause(const void* requester) { pauseRequesters.erase(requester); }

    // Shows the overlay and fills the bar over `waitTime` seconds of real time, then runs `onLoadingEnd` (which may
    // be empty). False, with an error line, for a wait that is not positive: the overlay then stays up, idle.
    virtual bool StartLoadingAnim(std::function<void()> onLoadingEnd, float waitTime);
    virtual void ResetToDefaults();

protected:
    engine::SequenceHandle progressSequence;

private:
    engine::Sequence Progress(std::function<void()> onLoadingEnd, float waitTime);
};
