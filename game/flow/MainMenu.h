#pragma once
// The main menu: settings (language, sound), new game, continue, options, quit, the background's screen fit and the
// menu's one banner request per visit.
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class MainMenu : public engine::Component {
public:
    int language = 0;                              // 0 English, 1 Russian; mirrors "Language"
    int sound = 0;                                 // 0 on, 1 off; mirrors "Sound"
    engine::SceneObject* loadingScreen = nullptr;  // overlay shown just before a scene change
    engine::SceneObject* option = nullptr;         // the options panel
    engine::SceneObject* menuAudioSource = nullptr;  // object with the menu music's audio source
    engine::SceneObject* background = nullptr;     // the menu background picture
    engine::Camera* mainCamera = nullptr;          // measures the screen
    bool bannerStart = false;                      // the banner request of this visit has been made; default false

    // Button operations.
    void Play();
    void Continue();
    void Option();
    void Exit();
    void Sound(int value);
    void Language(int value);

    void LoadSettings();
    void SaveSettings();
    void ChangeLang();

    // The background's vertical scale for a screen of width / height = ratio.
    static float BackgroundScale(float ratio);

    void Start() override;
    void Update() override;

private:
    void HideBannerIfPossible();
    void FitBackground();
};
