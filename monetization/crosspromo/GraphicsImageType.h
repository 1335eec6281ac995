#pragma once
// One image of a cross-promotion window and the kind of picture it shows; set in the scene.
#include "engine/ui/Image.h"
#include "monetization/crosspromo/CrossPromoGraphicsType.h"

class GraphicsImageType {
public:
    engine::Image* _image = nullptr;                                    // the window's image; set in the scene
    CrossPromoGraphicsType _graphicsType = CrossPromoGraphicsType::Splash;  // what it shows; default Splash

    engine::Image* Image() const { return _image; }
    CrossPromoGraphicsType GraphicsType() const { return _graphicsType; }
};

// Scene files give it as {image: PATH, graphicsType: Banner}.
void ReadValue(const YAML::Node& n, GraphicsImageType& out, engine::LoadContext& ctx);
