/*
 * Restores the view from the preferences at start, then writes it back every frame from its own
 * object's transform. Stored positions are those of the view, not of the transform: the horizontal
 * offset is added on restoring and subtracted on saving, so both places must agree or the view
 * would drift with each launch. The remaining methods switch scene objects on and off and set the
 * language.
 */
#include "game/flow/GameManager.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/GameLanguage.h"
#include "game/flow/Progress.h"

using engine::Prefs;

HH_COMPONENT(GameManager, engine::Field("canvas", &GameManager::canvas),
             engine::Field("firstScene", &GameManager::firstScene), engine::Field("menuScreen", &GameManager::menuScreen),
             engine::Field("closedObjects", &GameManager::closedObjects), engine::Field("posX", &GameManager::posX),
             engine::Field("posY", &GameManager::posY), engine::Method("OpenTheLock", &GameManager::OpenTheLock),
             engine::Method("OpenMenuDialog", &GameManager::OpenMenuDialog),
             engine::Method("CloseMenuDialog", &GameManager::CloseMenuDialog),
             engine::Method("ChangeLang", &GameManager::ChangeLang));

namespace {
// The camera stands half a unit right of the view it shows, looking from z = -10.
constexpr float VIEW_OFFSET_X = 0.5f;
constexpr float CAMERA_Z = -10;
}  // namespace

void GameManager::Start() {
    Prefs::SetInt(Progress::NOT_FIRST_LAUNCH, 1);
    Prefs::SetInt(Progress::ALLOW_RATE_NEXT_LAUNCH, 1);
    // A saved x of exactly 0 cannot be told from no saved position: it starts on the first view.
    const float savedX = Prefs::GetFloat(Progress::SAVED_CAMERA_POSITION_X);
    if (savedX != 0.0f) {
        posX = savedX;
        posY = Prefs::GetFloat(Progress::SAVED_CAMERA_POSITION_Y);
        // A saved x of 20 puts the transform at 20.5, and Update stores 20 again.
        GetTransform().SetPosition({posX + VIEW_OFFSET_X, posY, CAMERA_Z});
    } else if (firstScene) {
        const engine::Vector3 v = firstScene->transform.Position();
        GetTransform().SetPosition({v.x + VIEW_OFFSET_X, v.y, CAMERA_Z});
    }
    // Follows the device language, not the stored one that the comic uses.
    ChangeLang();
}

void GameManager::Update() {
    const engine::Vector3 p = GetTransform().Position();
    Prefs::SetFloat(Progress::SAVED_CAMERA_POSITION_X, p.x - VIEW_OFFSET_X);
    Prefs::SetFloat(Progress::SAVED_CAMERA_POSITION_Y, p.y);
}

void GameManager::OpenTheLock() {
    if (canvas) canvas->SetActive(true);
    for (engine::SceneObject* o : closedObjects)
        if (o) o->SetActive(true);
    // The next Update saves this place as x = -0.5, which is not 0, so a later start restores it
    // instead of going to the first view.
    GetTransform().SetPosition({0, 0, CAMERA_Z});
}

void GameManager::OpenMenuDialog() {
    if (menuScreen) menuScreen->SetActive(true);
}

void GameManager::CloseMenuDialog() {
    if (menuScreen) menuScreen->SetActive(false);
}

void GameManager::ChangeLang() { GameLanguage::Switch(GameLanguage::FromDevice()); }
