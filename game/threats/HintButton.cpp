/*
 * Passes the picture and the parent view's name from a tapped button to the dialog on the main
 * camera.
 */
#include "game/threats/HintButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/threats/DialogWindowController.h"

HH_COMPONENT(HintButton, engine::Field("hintPicture", &HintButton::hintPicture));

void HintButton::OnTap() {
    engine::SceneObject* camera = engine::FindObject("MainCamera");
    auto* dialog = camera ? camera->GetComponent<DialogWindowController>() : nullptr;
    if (!dialog) return;
    // Both fields must be set before OpenWindow, which chooses the step from hintRoom.
    dialog->hintImage = hintPicture;
    engine::SceneObject* view = Object().Parent();
    dialog->hintRoom = view ? view->name : "";
    dialog->OpenWindow();
}
