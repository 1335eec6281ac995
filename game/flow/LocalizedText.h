#pragma once
// Keeps the UI text on its own object in the current language: the text named `key` in the localisation tables,
// looked up again whenever the language changes.
#include "engine/scene/Component.h"

#include <string>

class LocalizedText : public engine::Component {
public:
    std::string key;  // the text's name in assets/l10n/<code>.yaml

    void Start() override { Refresh(); }
    void Update() override;
    // Looks the text up again now.
    void Refresh();

private:
    std::string shownCode;
};
