/*
 * A tap or Open flips opened and shows obj to match; AddStage counts steps and calls Open when
 * they reach needs. On the "Vazas" object Open also stores an entry, from which Start shows obj
 * and unl again at load.
 */
#include "game/house/Stage.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(Stage, engine::Field("obj", &Stage::obj), engine::Field("opened", &Stage::opened),
             engine::Field("disableActivation", &Stage::disableActivation), engine::Field("stages", &Stage::stages),
             engine::Field("needs", &Stage::needs), engine::Field("unl", &Stage::unl),
             engine::Method("Open", &Stage::Open), engine::Method("AddStage", &Stage::AddStage));

namespace {
constexpr const char* VASE_STAND = "Vazas";
constexpr const char* VASE_STAND_ENTRY = "VazasRoom";
}  // namespace

void Stage::Start() {
    if (Name() != VASE_STAND || engine::Prefs::GetInt(VASE_STAND_ENTRY) != 1) return;
    if (obj) obj->SetActive(true);
    if (unl) unl->SetActive(true);
}

void Stage::OnTap() {
    opened = !opened;
    if (obj) obj->SetActive(opened);
    if (disableActivation) SetEnabled(false);
}

void Stage::Open() {
    if (Name() == VASE_STAND) engine::Prefs::SetInt(VASE_STAND_ENTRY, 1);
    opened = !opened;
    if (obj) obj->SetActive(opened);
    if (unl) unl->SetActive(true);
}

void Stage::AddStage() {
    ++stages;
    // The test is for equality, so counting opens it once: with needs at 2 the second step calls
    // Open, and a third would not flip it shut again.
    if (stages == needs) Open();
}
