/*
 * Compares its own value with the menu's member every frame, so the mark follows a change without
 * being told.
 */
#include "game/flow/MenuSettingMark.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/flow/MainMenu.h"

HH_COMPONENT(MenuSettingMark, engine::Field("menu", &MenuSettingMark::menu),
             engine::Field("setting", &MenuSettingMark::setting), engine::Field("value", &MenuSettingMark::value),
             engine::Field("activeColor", &MenuSettingMark::activeColor),
             engine::Field("idleColor", &MenuSettingMark::idleColor));

void MenuSettingMark::Update() {
    auto* image = GetComponent<engine::Image>();
    if (!menu || !image) return;
    // Any setting other than "language" reads the sound. A "language" button with value 1 is lit
    // while the menu is in Russian.
    const int current = setting == "language" ? menu->language : menu->sound;
    image->color = current == value ? activeColor : idleColor;
}
