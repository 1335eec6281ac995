#pragma once
// A house object that reacts to a tap with the right item selected (doors, vase places, vent screws, floor board,
// stone wall, mechanism, monster); the object's name picks its rule, and the store keeps it solved across loads.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class Inventory;
class DarkEffect;
class Item;
class Shield;

class UsebilityObject : public engine::Component {
public:
    std::string nameObject;                       // name of the item that must be selected; default ""
    Inventory* inv = nullptr;                     // the bar (tag "Inventory"), found on the first frame
    DarkEffect* effector = nullptr;               // the passage fade (tag "Effector"), found on the first frame
    bool unlockObject = false;                    // doors: unlocked; default false
    engine::SceneObject* unlockedObject = nullptr; // revealed object, door's view, vase stand or screw holder; none
    int needParts = 0;                            // stones or mechanism parts needed; default 0
    int haveParts = 0;                            // stones placed this visit, or mechanism parts installed; default 0
    bool SoundOn = false;                         // play the own audio source when the rule fires; default false
    engine::SceneObject* poher = nullptr;         // extra object shown when the stone wall is completed; none
    std::vector<engine::SceneObject*> dal;        // revealed objects: stone places 0..3, other rules entry 0; empty
    engine::SceneObject* startSceneStones = nullptr; // shown when the stone wall is completed; none
    bool showInter = false;                       // an interstitial precedes the door passage; default false
    // The line a tap without an item gets: what the object wants, in the house's words (a localisation name).
    // Empty: the general "NeedsItem" (screws: "ScrewsTight").
    std::string needsText;

    void Start() override;
    void OnTap() override;

    // Re-applies the solved state recorded in the store.
    void CheckState();

private:
    void ApplyRule(Item& selected);
    void PlaceStone(Item& stone);
    void InstallPart(Item& part);
    void PlaceVase(const char* spriteName);
    void UndoScrew();
    void HideHintButton();
    void ClearCaptionBlocker();
    bool IsDoor() const;
    engine::SceneObject* Dal0() const;
    Shield* ScrewHolder() const;
};
