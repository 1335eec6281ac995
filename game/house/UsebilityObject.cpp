/*
 * Lets a tapped object consume the item selected in the bar and change the room accordingly, with
 * the object's own name choosing the rule. OnTap checks the selection, ApplyRule carries out the
 * rule and saves progress, and OnTap then takes the item out of the bar. At load, Start calls
 * CheckState, which rebuilds the used state from the same saved entries. The two name chains have
 * to stay in step: a rule that saves an entry needs a matching restore, here or in another
 * component.
 */
#include "game/house/UsebilityObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/l10n/L10n.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/flow/HintController.h"
#include "game/house/DarkEffect.h"
#include "game/house/Inventory.h"
#include "game/house/Item.h"
#include "game/house/ScreenMoverController.h"
#include "game/house/Shield.h"
#include "game/house/Stage.h"
#include "game/flow/UIText.h"
#include "game/threats/MonsterController.h"

#include <array>

namespace {

using engine::Prefs;
using engine::SceneObject;

// Accepts null, so scene references that are not set are skipped without a check at each call.
void Show(SceneObject* o, bool on = true) {
    if (o) o->SetActive(on);
}

// The four wall places of the stones, by the stone's part number 1..4 (world units).
constexpr std::array<engine::Vector3, 4> STONE_PLACES = {
    engine::Vector3{4.83f, 14.83f, 0}, engine::Vector3{6.03f, 14.84f, 0}, engine::Vector3{4.86f, 13.86f, 0},
    engine::Vector3{6.04f, 13.85f, 0}};

void Say(const std::string& textName) {
    if (HintController::instance) HintController::instance->ShowHint(engine::L10n::Get(textName));
}

// A tap that does nothing: the player hears and reads that it was heard.
void Refuse(const std::string& textName) {
    if (HintController::instance) HintController::instance->Refuse(engine::L10n::Get(textName));
}

// Mutes the source instead of stopping it, so a sound started on it later is silent too while the
// volume stays 0.
void Silence(SceneObject* o) {
    if (!o) return;
    if (auto* sound = o->GetComponent<engine::AudioSource>()) sound->volume = 0;
}

}  // namespace

// The first follow-up object, or null when the list is empty, which Show accepts.
SceneObject* UsebilityObject::Dal0() const { return dal.empty() ? nullptr : dal[0]; }

// Looks at the direct parent only, so the object has to sit right under the view that carries the
// ScreenMoverController.
void UsebilityObject::HideHintButton() {
    SceneObject* view = Object().Parent();
    if (!view) return;
    if (auto* mover = view->GetComponent<ScreenMoverController>()) Show(mover->hintButton, false);
}

void UsebilityObject::ClearCaptionBlocker() {
    if (SceneObject* view = Object().Parent())
        if (auto* caption = view->GetComponent<UIText>()) caption->specialEventBlocker = false;
}

// For a screw, unlockedObject is the cover it holds; for objects whose unlockedObject has no
// Shield this is null.
Shield* UsebilityObject::ScrewHolder() const { return unlockedObject ? unlockedObject->GetComponent<Shield>() : nullptr; }

void UsebilityObject::Start() {
    if (SceneObject* fade = engine::FindObjectWithTag("Effector")) effector = fade->GetComponent<DarkEffect>();
    if (SceneObject* bar = engine::FindObjectWithTag("Inventory")) inv = bar->GetComponent<Inventory>();
    CheckState();
}

// Used both by the tap and by the restore at load. Each call adds a step to the stand, so a vase
// must go through here once per load, or the stand would count it twice.
void UsebilityObject::PlaceVase(const char* spriteName) {
    if (SceneObject* sprite = engine::FindObject(spriteName))
        if (auto* renderer = sprite->GetComponent<engine::SpriteRenderer>()) renderer->sortingOrder = 1;
    if (unlockedObject)
        if (auto* stand = unlockedObject->GetComponent<Stage>()) stand->AddStage();
    Show(Dal0());
    Show(&Object(), false);
}

void UsebilityObject::UndoScrew() {
    if (Shield* shield = ScrewHolder()) shield->RemoveScrew(&Object());
}

// An entry value of 2 means the item was used here; with other values the object stays as the
// scene set it. The entry often carries the item's name and not the object's: "Palas" reads
// "Knife" and "Pol" reads "Lom". A renamed object matches no branch and loses its restore.
void UsebilityObject::CheckState() {
    const std::string& n = Name();
    if (n == "Pistol") {
        if (Prefs::GetInt("Pistol") != 2) return;
        auto* monster = GetComponent<MonsterController>();
        // The sources are muted before KillMonster runs, so that replaying the death at load makes
        // no noise through them.
        if (monster) Silence(monster->deadZombie);
        Silence(&Object());
        Silence(engine::FindObject("MainCamera"));
        if (monster) monster->KillMonster();
        HideHintButton();
    } else if (n == "Kusa4ky") {
        if (Prefs::GetInt("Kusa4ky") != 2) return;
        Show(unlockedObject);
        Show(&Object(), false);
        HideHintButton();
        Show(Dal0());
    } else if (n == "Vaza" || n == "Vaza1") {
        if (Prefs::GetInt(n) != 2) return;
        PlaceVase(n == "Vaza" ? "VazaSprite" : "Vaza1Sprite");
    } else if (n == "ExitDoor") {
        if (Prefs::GetInt("ExitDoor") != 2) return;
        Show(unlockedObject);
        Show(&Object(), false);
        HideHintButton();
    } else if (n == "vent_1") {
        if (Prefs::GetInt("Otw") != 2) return;
        // The cover's list holds plain pointers, so the screw has to leave it before it is
        // destroyed.
        UndoScrew();
        if (Shield* shield = ScrewHolder()) Show(shield->openGrid);
        Object().Destroy();
    } else if (n == "Palas") {
        if (Prefs::GetInt("Knife") != 2) return;
        Show(unlockedObject);
        Show(Dal0());
        Show(&Object(), false);
    } else if (n == "Room3" || n == "Room4") {
        // A door keeps its look; only the flag that OnTap tests is restored.
        if (Prefs::GetInt(n == "Room3" ? "Key1" : "Key2") == 2) unlockObject = true;
    } else if (n == "Pol") {
        if (Prefs::GetInt("Lom") != 2) return;
        Show(Dal0());
        Show(&Object(), false);
        ClearCaptionBlocker();
    } else if (n == "TahoObject") {
        // Needs all three parts; with one or two installed the mechanism stays, and InstallPart
        // goes on from the saved count.
        if (Prefs::GetInt("TahoPartsNumber") != 3) return;
        Show(&Object(), false);
        Show(unlockedObject);
        Prefs::SetInt("Taho", 2);
    }
}

// These objects answer a tap with empty hands by leading on or saying they are closed, where
// others ask for an item.
bool UsebilityObject::IsDoor() const {
    const std::string& n = Name();
    return n == "Room3" || n == "Room4" || n == "ExitDoor";
}

void UsebilityObject::OnTap() {
    // The bar may have been hidden on the first frame (a scene restored onto the key rack): look again.
    if (!inv)
        if (SceneObject* bar = engine::FindObjectWithTag("Inventory")) inv = bar->GetComponent<Inventory>();
    Item* selected = inv ? inv->select : nullptr;
    if (!selected) {
        if (!IsDoor()) {
            // The scene's own text wins, then the special line for screws, then the general one.
            Refuse(!needsText.empty() ? needsText : Name() == "vent_1" ? "ScrewsTight" : "NeedsItem");
            return;
        }
        if (unlockObject) {
            if (effector) effector->Black(unlockedObject, showInter);
        } else {
            Refuse("Closed");
        }
        return;
    }
    // The match is on the item's object name, so renaming an item in the scene breaks its use
    // here.
    if (selected->Name() != nameObject) {
        Refuse("WrongItem");
        return;
    }
    // Runs before the screw list is read, because it takes this screw off. With two screws left,
    // the first tap leaves one and the screwdriver stays; the second empties the list and the
    // screwdriver goes.
    ApplyRule(*selected);
    // The screwdriver stays in the bar until the last screw of the cover is undone.
    const Shield* shield = ScrewHolder();
    const bool screwsLeft = selected->Name() == "Otw" && shield && !shield->list.empty();
    if (!screwsLeft && inv) inv->Remove();
    if (SoundOn)
        if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

// Does the live change and writes the entry that CheckState reads at the next load. A name without
// a branch changes nothing here, yet OnTap still removes the item from the bar.
void UsebilityObject::ApplyRule(Item& selected) {
    const std::string& n = Name();
    if (n == "Pistol") {
        Prefs::SetInt("Pistol", 2);
        // The monster's own handler, listed before this component on the same object, has already seen the
        // pistol selected; the tail below may take it out of the bar.
        HideHintButton();
    } else if (n == "Kusa4ky") {
        Show(unlockedObject);
        Show(&Object(), false);
        Show(Dal0());
        Prefs::SetInt("Kusa4ky", 2);
        HideHintButton();
    } else if (n == "Vaza" || n == "Vaza1") {
        PlaceVase(n == "Vaza" ? "VazaSprite" : "Vaza1Sprite");
        Prefs::SetInt(n, 2);
    } else if (n == "Stone") {
        PlaceStone(selected);
    } else if (n == "ExitDoor") {
        Show(unlockedObject);
        HideHintButton();
        Prefs::SetInt("ExitDoor", 2);
        Show(&Object(), false);
    } else if (n == "vent_1") {
        UndoScrew();
        Object().Destroy();
        Prefs::SetInt("Otw", 2);
    } else if (n == "Palas") {
        Show(unlockedObject);
        Show(Dal0());
        Show(&Object(), false);
        Prefs::SetInt("Knife", 2);
    } else if (n == "Room3" || n == "Room4") {
        unlockObject = true;
        // The same call that an empty-handed tap makes on an unlocked door, so the tap with the
        // key also leads through.
        if (effector) effector->Black(unlockedObject, showInter);
        Prefs::SetInt(n == "Room3" ? "Key1" : "Key2", 2);
    } else if (n == "Pol") {
        Show(Dal0());
        Show(&Object(), false);
        ClearCaptionBlocker();
        Prefs::SetInt("Lom", 2);
    } else if (n == "TahoObject") {
        InstallPart(selected);
    }
}

// Sets a stone by its part number: part 3 goes to STONE_PLACES[2], at 4.86, 13.86, and shows
// dal[2]. A part outside 1..4 keeps its position but still counts.
void UsebilityObject::PlaceStone(Item& stone) {
    const int p = stone.part;
    if (p >= 1 && p <= 4) {
        stone.GetTransform().SetPosition(STONE_PLACES[p - 1]);
        // The list may be shorter than four, so the index is checked first.
        if (static_cast<size_t>(p - 1) < dal.size()) Show(dal[p - 1]);
        if (p >= 2) engine::Log::Info(stone.Name());
    }
    stone.GetTransform().SetRotation(0);
    stone.GetTransform().localScale = {1, 1, 0};
    if (auto* box = stone.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    ++haveParts;
    // Progress is saved only with the last stone; until then the count lives in this object alone.
    if (haveParts != needParts) return;
    Show(unlockedObject);
    Show(poher);
    Prefs::SetInt("Stones", 2);
    Show(startSceneStones);
    Show(&Object(), false);
}

// Records one part under its own entry and advances the shared count, then opens the mechanism
// when the count reaches needParts.
void UsebilityObject::InstallPart(Item& part) {
    const std::string entry = part.EntryName();
    engine::Log::Info("tahoNumb = " + entry);
    Prefs::SetInt(entry, 2);
    // The count comes from the saved entry and not from haveParts, so parts installed before a
    // reload are included: a saved 1 becomes 2 and shows "SecondPart".
    const int before = Prefs::GetInt("TahoPartsNumber");
    Prefs::SetInt("TahoPartsNumber", before + 1);
    haveParts = before + 1;
    if (before == 0) Say("FirstPart");
    if (haveParts == 2) Say("SecondPart");
    if (haveParts == 3) Say("ThirdPart");
    if (haveParts != needParts) return;
    if (auto* box = part.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    Show(&Object(), false);
    Show(unlockedObject);
    Prefs::SetInt("Taho", 2);
}

// The bar and the fade are always looked up by tag on the first frame; a scene may still name them.
HH_COMPONENT(UsebilityObject, engine::Field("nameObject", &UsebilityObject::nameObject), engine::LookedUpField("inv"),
             engine::LookedUpField("effector"), engine::Field("unlockObject", &UsebilityObject::unlockObject),
             engine::Field("unlockedObject", &UsebilityObject::unlockedObject),
             engine::Field("needParts", &UsebilityObject::needParts),
             engine::Field("haveParts", &UsebilityObject::haveParts), engine::Field("SoundOn", &UsebilityObject::SoundOn),
             engine::Field("poher", &UsebilityObject::poher), engine::Field("dal", &UsebilityObject::dal),
             engine::Field("startSceneStones", &UsebilityObject::startSceneStones),
             engine::Field("showInter", &UsebilityObject::showInter), engine::Field("needsText", &UsebilityObject::needsText),
             engine::Method("CheckState", &UsebilityObject::CheckState));
