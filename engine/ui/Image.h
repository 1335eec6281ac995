#pragma once
// A UI picture: tinted, optionally filled part-way, optionally showing an override picture.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

namespace engine {

class Image : public Component {
public:
    std::shared_ptr<Picture> sprite;          // none: a plain rectangle of `color`
    std::shared_ptr<Picture> overrideSprite;  // shown instead of `sprite` while set
    Color color = Color::White();             // multiplies the picture; alpha 0..1, default opaque white
    float fillAmount = 1;                     // 0..1, horizontal fill from the left; default 1 (whole)
    bool preserveAspect = false;              // fit the picture inside the rect without stretching
    bool raycastTarget = true;                // takes taps
    float sliceBorder = 0;                    // picture pixels at each edge kept unstretched (9-slice); 0 = none

    const std::shared_ptr<Picture>& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }
};

}  // namespace engine
