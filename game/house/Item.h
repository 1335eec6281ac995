#pragma once
// A pick-up object of a view: a tap records it as taken, it grows and shrinks on the spot and then enters the bar.
// The object's name is its identity and its progress entry.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

class Inventory;

class Item : public engine::Component {
public:
    // Scale change per fixed step at the start of a pick-up (about 25 steps up and 25 down for scale 1).
    static constexpr float SCALE_STEP = 0.02f;
    // Where items wait while the bar holds them, outside every view.
    static constexpr engine::Vector3 PARKED{-50, -50, -50};

    std::shared_ptr<engine::Picture> icon;          // picture in a bar slot; none by default
    std::shared_ptr<engine::Picture> iconSelected;  // picture in its slot while selected; none by default
    Inventory* inv = nullptr;                       // the bar, found when the item is taken
    bool pickup = false;                            // the pick-up animation runs
    bool pickdown = false;                          // the animation is in its shrinking half
    float sizeX = 0;                                // local x scale when the animation started
    float tmpSizeX = 0;                             // 1.5 x sizeX, where the animation turns
    float m = SCALE_STEP;                           // scale change per fixed step; negative while shrinking
    int part = 0;                                   // stones only: the wall place 1..4; default 0, set in the scene

    // Takes the item: records it, then animates it into the bar if the bar had room at the last fixed step.
    void Get();
    // The progress entry this item records itself under ("Taho" parts under their part name).
    std::string EntryName() const;
    // Whether the item takes a slot once taken (the house map only opens the map button).
    bool EntersBar() const;
    // At load, for a taken item whose hiding place is closed again (a drawer whose lock is not kept): straight
    // into the bar, since a hidden object cannot play its pick-up. False when it does not qualify or the bar is full.
    bool ReturnFromClosedPlace(Inventory& bar);

    void Start() override;
    void FixedUpdate() override;
    void OnTap() override;

private:
    void Hide() { Object().SetActive(false); }
    void HideMinigameOfView();
    // "My hands are full.", with the dull sound of a refused tap.
    static void SayHandsFull();
    engine::Vector3 restScale = engine::Vector3::One();  // the scale the item lies with in its room
};
