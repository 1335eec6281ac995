#pragma once
// The buttons of the rating window it sits on: rate now (opens the game's store page), later (this run only), never.
#include "engine/scene/Component.h"

#include <string>

class RateUsController : public engine::Component {
public:
    // The store-page settings: entries androidStoreUrl and otherStoreUrl.
    static constexpr const char* STORE_SETTINGS = "store";  // settings/store.yaml

    void YesRateWindow();
    void NoRateWindow();
    void DontRemainWindow();

    // The store page for an Android build or for any other platform, from the settings; empty (with an error line)
    // when the setting is missing or unreadable.
    static std::string StorePageAddress(bool android);

private:
    void Hide();
};
