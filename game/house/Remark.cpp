/*
 * Looks up its key's localised line on a tap and shows it; an empty key does nothing.
 */
#include "game/house/Remark.h"

#include "engine/l10n/L10n.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/HintController.h"

HH_COMPONENT(Remark, engine::Field("key", &Remark::key));

void Remark::OnTap() {
    if (key.empty() || !HintController::instance) return;
    HintController::instance->ShowHint(engine::L10n::Get(key));
}
