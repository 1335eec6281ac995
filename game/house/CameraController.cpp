/*
 * Passes a tap on to the scene's DarkEffect with the target view and the interstitial choice.
 * Without an effector a tap still counts and still hides disableObject.
 */
#include "game/house/CameraController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/house/DarkEffect.h"

HH_COMPONENT(CameraController, engine::Field("nextScene", &CameraController::nextScene),
             engine::Field("disableActivation", &CameraController::disableActivation),
             engine::Field("disableObject", &CameraController::disableObject),
             engine::Field("showInter", &CameraController::showInter));

void CameraController::Start() {
    if (engine::SceneObject* o = engine::FindObjectWithTag("Effector")) effector = o->GetComponent<DarkEffect>();
}

void CameraController::OnTap() {
    // With disableActivation set, the first tap sees activation 0 and leads on; the second sees 1
    // and does not.
    if ((!disableActivation || activation == 0) && effector) effector->Black(nextScene, showInter);
    ++activation;
    if (disableObject) disableObject->SetActive(false);
}
