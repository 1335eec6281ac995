#pragma once
// The hint button of a view (a world sprite in the view's top corner): a tap hands the view (its room) and its hint
// picture to the scene's dialog and opens it.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

#include <memory>

class HintButton : public engine::Component {
public:
    std::shared_ptr<engine::Picture> hintPicture;  // the view's hint; none = the dialog shows an empty picture

    void OnTap() override;
};
