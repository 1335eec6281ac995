/*
 * Shows or hides a panel through its scene object's active state; nothing is destroyed here.
 */
#include "devtools/panels/BaseCheatPanel.h"

#include "engine/scene/ComponentRegistry.h"

namespace Kesto_common::Cheats::Panels {

void BaseCheatPanel::Open() { Object().SetActive(true); }
void BaseCheatPanel::Close() { Object().SetActive(false); }

}  // namespace Kesto_common::Cheats::Panels
