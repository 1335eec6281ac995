#pragma once
// The intro comic: each step fades out the black cover of the next panel and fades in its text; the step after the
// last panel goes to the house.
#include "engine/scene/Component.h"

#include <vector>

class ComicsController : public engine::Component {
public:
    std::vector<engine::SceneObject*> blackFields;  // covers, each with a BlackFieldsAlphaController, panel order
    std::vector<engine::SceneObject*> textParts;    // texts, each with a TextAlphaController; as many as covers
    engine::SceneObject* loadingScreen = nullptr;   // overlay shown before the house loads
    int step = 0;                                   // the next panel to reveal; default 0

    // Bound to the control that advances the comic.
    void MakeStep();

    void Start() override;
};
