#pragma once
// What the player sees of a stand-in banner: a strip of its pixel size at its place on the screen, naming its
// network and size. The SDK changes the banner's state from any thread; the strip follows it every frame.
// Objects: "<Network>BannerCanvas" (the root) and "<Network>Banner" (the strip, active while the banner shows).
#include "engine/scene/Component.h"

#include <atomic>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace sdk::overlay {

struct BannerState {
    std::atomic<bool> loaded{false};
    std::atomic<bool> hidden{false};     // hidden on request; a loaded banner shows unless hidden
    std::atomic<bool> destroyed{false};

    bool Visible() const { return loaded && !hidden && !destroyed; }
};

class BannerStrip : public engine::Component {
public:
    // Where the strip sits: fractions of the screen, (0, 0) bottom left; the strip's own point at that place.
    struct Place {
        float x = 0.5f, y = 1;
    };

    // Puts a strip of width x height screen pixels on screen (main thread), hidden until the state says otherwise.
    static BannerStrip* Create(const std::string& network, int width, int height, Place place,
                               std::shared_ptr<BannerState> state);
    // Takes it off screen for good (main thread).
    void Remove();

    // A handle that reads nullptr once the strip has gone (main thread).
    std::shared_ptr<BannerStrip*> Link() const { return link; }

    void LateUpdate() override;
    void Start() override { LateUpdate(); }
    void OnDestroyed() override { *link = nullptr; }

private:
    std::shared_ptr<BannerState> state;
    engine::SceneObject* strip = nullptr;
    std::shared_ptr<BannerStrip*> link = std::make_shared<BannerStrip*>(this);
};

}  // namespace sdk::overlay
