#include "game/house/Item.h"

#include "engine/audio/AudioSource.h"
#include "engine/l10n/L10n.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/flow/HintController.h"
#include "game/house/Inventory.h"
#include "game/house/ScreenMoverController.h"
#include "game/house/TahoObjects.h"

HH_COMPONENT(Item, engine::Field("icon", &Item::icon), engine::Field("iconSelected", &Item::iconSelected),
             engine::Field("part", &Item::part));

namespace {
constexpr const char* STONE = "Stone";
constexpr const char* STONES = "Stones";
constexpr const char* TAHO = "Taho";
constexpr const char* KEY1 = "Key1";
constexpr const char* KEY2 = "Key2";
constexpr const char* HOUSE_MAP = "HouseMap";
}  // namespace

std::string Item::EntryName() const {
    if (Name() == TAHO)
        if (const auto* part = GetComponent<TahoObjects>()) return part->tahoObjects;
    return Name();
}

bool Item::EntersBar() const { return Name() != HOUSE_MAP; }

void Item::OnTap() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    Get();
    // An item the bar has no room for, counting those still on their way in, is refused on the tap itself and
    // stays where it is (its entry is already 1, so the next load brings it into the bar).
    if (inv && !pickup && !inv->Holds(this)) SayHandsFull();
}

void Item::Get() {
    if (Name() != STONE) engine::Prefs::SetInt(EntryName(), 1);
    inv = Inventory::Find();
    if (!inv || inv->slotsCount > 4) return;
    if (EntersBar() && !pickup && !inv->HasRoomForAnother()) return;
    // Already brought back from a closed hiding place: showing that place again changes nothing.
    if (inv->Holds(this)) return;
    // A second tap while it animates keeps the first start, so the item comes back to its own size.
    if (pickup) return;
    restScale = GetTransform().localScale;
    sizeX = restScale.x;
    tmpSizeX = sizeX * 1.5f;
    m = SCALE_STEP;
    pickdown = false;
    pickup = true;
}

void Item::FixedUpdate() {
    if (!pickup) return;
    engine::Vector3& s = GetTransform().localScale;
    if (!pickdown) {
        if (s.x < tmpSizeX) {
            s = {s.x + m, s.y + m, 0};
        } else {
            pickdown = true;
            m = -m;
        }
        return;
    }
    if (s.x > sizeX) {
        s = {s.x + m, s.y + m, 0};
        return;
    }
    pickup = false;
    pickdown = false;
    s = restScale;
    if (Name() == HOUSE_MAP || !inv) return;
    // A bar filled by items that finished first refuses this one: it stays in its room, to be taken later.
    if (!inv->AddItem(this)) SayHandsFull();
}

bool Item::ReturnFromClosedPlace(Inventory& bar) {
    if (started || destroyed || Object().ActiveInHierarchy() || Name() == STONE || Name() == HOUSE_MAP) return false;
    if (engine::Prefs::GetInt(EntryName()) != 1) return false;
    inv = &bar;
    return bar.AddItem(this);
}

void Item::SayHandsFull() {
    if (HintController::instance) HintController::instance->Refuse(engine::L10n::Get("HandsFull"));
}

void Item::HideMinigameOfView() {
    engine::SceneObject* view = Object().Parent();
    if (!view) return;
    if (engine::SceneObject* game = view->FindChild("Minigame")) game->SetActive(false);
    if (auto* frame = view->GetComponent<ScreenMoverController>(); frame && frame->hintButton)
        frame->hintButton->SetActive(false);
}

void Item::Start() {
    const std::string& n = Name();
    if (n == STONE) {
        if (engine::Prefs::GetInt(STONES) == 2) Hide();
        return;
    }
    const int entry = engine::Prefs::GetInt(n);
    if (entry == 1) {
        if (n == KEY2) HideMinigameOfView();
        if (n != TAHO) Get();
        return;
    }
    if (n == KEY1 && !(engine::Prefs::GetInt(STONES) == 2 && engine::Prefs::GetInt(KEY1) == 0)) Hide();
    if (n == KEY2) {
        Hide();
        if (entry == 2) HideMinigameOfView();
    }
    if (entry == 2) Hide();
}
