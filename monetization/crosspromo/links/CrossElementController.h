#pragma once
// One game of a cross-links list: its icon opens or closes the info panel with the game's name and a play button,
// which opens the game's store page. Name and button follow the list's language.
#include "engine/scene/Component.h"
#include "monetization/crosspromo/links/AvailableLangs.h"

#include <string>

namespace KestoCrossLinks {

class CrossElementController : public engine::Component {
public:
    bool isActive = false;  // the info panel is open
    std::string url;        // the game's store page

    // The game's name per language (set when the element is made).
    std::string en_name, ru_name, de_name, es_name, pt_name, fr_name, cn_name;

    // The play button's word per language.
    std::string play_ru = "ИГРАТЬ";
    std::string play_en = "PLAY";
    std::string play_de = "SPIELEN";
    std::string play_es = "JUGAR";
    std::string play_pt = "TOQUE";
    std::string play_fr = "JOUER";
    std::string play_cn = "玩";

    void Update() override;

    // Bound to the icon: opens the info panel (closing another open one) or closes it.
    void IconPress();
    // Bound to the play button: asks the system to open the store page.
    void LinkPress();

    const std::string& NameIn(AvailableLangs lang) const;
    const std::string& PlayWordIn(AvailableLangs lang) const;
};

}  // namespace KestoCrossLinks
