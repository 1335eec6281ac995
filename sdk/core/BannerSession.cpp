/*
 * Runs one banner through a state object shared with its on-screen strip: a load creates the strip
 * and posts the answer, a filled answer sets loaded, and Show and Hide only flip the hidden flag.
 * Destroy is final, since Load refuses once the state is marked destroyed.
 */
#include "sdk/core/BannerSession.h"

#include "sdk/core/SdkCore.h"

namespace sdk {

BannerSession::BannerSession(std::weak_ptr<SdkCore> core_, overlay::BannerStrip::Place place_, int widthPx,
                             int heightPx)
    : core(std::move(core_)), place(place_), width(widthPx), height(heightPx) {}

BannerSession::~BannerSession() { Destroy(); }

void BannerSession::Load(std::function<void()> onLoaded, std::function<void(std::string)> onFailed) {
    auto c = core.lock();
    if (!c || state->destroyed) return;
    // A repeated load keeps the strip it has; a new one is made only when there is none or the
    // link holds null.
    if (!strip || !*strip) {
        if (auto* s = overlay::BannerStrip::Create(c->Name(), width, height, place, state)) strip = s->Link();
    }
    const FormatKnobs& knobs = c->Knobs().Format("banner");
    const bool filled = c->Chance(knobs.fillRate);
    std::weak_ptr<overlay::BannerState> weakState = state;
    c->Post(c->LoadLatency(knobs),
            [weakState, filled, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
                auto s = weakState.lock();
                // The flag is checked again here because the banner may have been destroyed during
                // the latency.
                if (!s || s->destroyed) return;
                if (filled) {
                    s->loaded = true;
                    if (onLoaded) onLoaded();
                } else if (onFailed) {
                    onFailed("No fill (sandbox)");
                }
            });
}

void BannerSession::Show() { state->hidden = false; }

void BannerSession::Hide() { state->hidden = true; }

void BannerSession::Destroy() {
    state->destroyed = true;
    if (strip && *strip) (*strip)->Remove();
    strip.reset();
}

}  // namespace sdk
