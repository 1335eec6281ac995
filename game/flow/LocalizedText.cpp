/*
 * Polls the language code each frame and fetches the text again only when it differs from the one
 * last shown.
 */
#include "game/flow/LocalizedText.h"

#include "engine/l10n/L10n.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

HH_COMPONENT(LocalizedText, engine::Field("key", &LocalizedText::key));

void LocalizedText::Update() {
    if (engine::L10n::CurrentCode() != shownCode) Refresh();
}

// A key changed at run time shows only after the next Refresh.
void LocalizedText::Refresh() {
    shownCode = engine::L10n::CurrentCode();
    if (auto* text = GetComponent<engine::Text>()) text->text = engine::L10n::Get(key);
}
