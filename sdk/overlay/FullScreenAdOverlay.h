#pragma once
// What the player sees of a stand-in full-screen ad: a dark screen above the game naming the network and the
// format, a countdown of real seconds and a close button. Objects: "AdOverlay" (the root), "AdNetwork", "AdFormat",
// "AdCountdown" and "AdClose" (the button scripts tap).
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace sdk::overlay {

class FullScreenAdOverlay : public engine::Component {
public:
    struct Spec {
        std::string network;       // "Admob", shown large
        std::string format;        // "Rewarded", shown below
        double duration = 5;       // real seconds until the ad counts as watched
        bool rewarded = false;     // the countdown promises a reward
        std::function<void()> onWatched;  // main thread, once, when the countdown ends
        std::function<void(bool watched)> onClose;  // main thread, once, when the close button is tapped
    };

    // Puts a new overlay on screen (main thread); nullptr without a running world.
    static FullScreenAdOverlay* Create(Spec spec);
    // Takes the overlay off screen without reporting a close.
    void Remove();
    bool Watched() const { return watched; }
    const std::string& Network() const { return spec.network; }
    const std::string& Format() const { return spec.format; }
    // A handle that reads nullptr once the overlay has gone (main thread).
    std::shared_ptr<FullScreenAdOverlay*> Link() const { return link; }

    void Update() override;
    void OnDestroyed() override { *link = nullptr; }

private:
    void Close();
    void ShowRemaining(double seconds);

    Spec spec;
    double startedAt = -1;            // real seconds since start when first updated
    bool watched = false;
    bool closed = false;
    engine::Text* countdown = nullptr;
    std::shared_ptr<FullScreenAdOverlay*> link = std::make_shared<FullScreenAdOverlay*>(this);
};

}  // namespace sdk::overlay
