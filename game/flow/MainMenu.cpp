/*
 * Runs the menu from two members, language and sound, that mirror the preferences store. Start
 * brings store, members, music volume and shown language into line; the buttons then change the
 * members and write them back. Leaving through Play, Continue or Exit saves them first, and the
 * two that load a scene also raise the overlay and hide the banner.
 */
#include "game/flow/MainMenu.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/flow/GameLanguage.h"
#include "game/flow/Progress.h"
#include "monetization/ads/AdvController.h"

using engine::Prefs;

HH_COMPONENT(MainMenu, engine::Field("language", &MainMenu::language), engine::Field("sound", &MainMenu::sound),
             engine::Field("loadingScreen", &MainMenu::loadingScreen), engine::Field("option", &MainMenu::option),
             engine::Field("menuAudioSource", &MainMenu::menuAudioSource),
             engine::Field("background", &MainMenu::background), engine::Field("mainCamera", &MainMenu::mainCamera),
             engine::Field("bannerStart", &MainMenu::bannerStart), engine::Method("Play", &MainMenu::Play),
             engine::Method("Continue", &MainMenu::Continue), engine::Method("Option", &MainMenu::Option),
             engine::Method("Exit", &MainMenu::Exit), engine::Method("Sound", &MainMenu::Sound),
             engine::Method("Language", &MainMenu::Language));

// "Continue" is offered only once NotFirstLaunch is 1; a store never written reads 0 and hides it.
void MainMenu::Start() {
    if (Prefs::GetInt(Progress::NOT_FIRST_LAUNCH) != 1)
        if (engine::SceneObject* cont = engine::FindObject("Continue")) cont->SetActive(false);
    LoadSettings();
    ChangeLang();
    FitBackground();
}

void MainMenu::Update() {
    // The facade may start later than the menu: keep asking until it exists, then request the banner once.
    if (bannerStart || !AdvController::instance) return;
    AdvController::instance->ShowHideBanner(true);
    bannerStart = true;
}

// Saving must come before the wipe: WipeForNewGame carries Language and Sound over by reading them
// from the store, so unsaved members would be lost.
void MainMenu::Play() {
    SaveSettings();
    Progress::WipeForNewGame();
    if (loadingScreen) loadingScreen->SetActive(true);
    HideBannerIfPossible();
    engine::Engine::Current()->LoadScene("Level0");
}

// Unlike Play, this leaves the progress entries alone and goes straight to the house, past the
// intro.
void MainMenu::Continue() {
    SaveSettings();
    if (loadingScreen) loadingScreen->SetActive(true);
    HideBannerIfPossible();
    engine::Engine::Current()->LoadScene("Level1");
}

void MainMenu::Option() {
    if (option) option->SetActive(!option->ActiveSelf());
}

void MainMenu::Exit() {
    SaveSettings();
    engine::Engine::Current()->RequestQuit();
}

// The value 1 mutes and any other value turns the music on. The setting is stored even when there
// is no music source.
void MainMenu::Sound(int value) {
    auto* music = menuAudioSource ? menuAudioSource->GetComponent<engine::AudioSource>() : nullptr;
    if (value == 1) {
        if (music) music->volume = 0;
        sound = 1;
    } else {
        if (music) music->volume = 1;
        sound = 0;
    }
    SaveSettings();
}

void MainMenu::Language(int value) {
    language = value;
    Prefs::SetInt(Progress::LANGUAGE_HAS_BEEN_CHANGED, 1);
    if (value == 1) {
        GameLanguage::Switch(GameLanguage::RUSSIAN);
        Prefs::SetInt(Progress::LANGUAGE, 1);
    } else {
        GameLanguage::Switch(GameLanguage::ENGLISH);
        Prefs::SetInt(Progress::LANGUAGE, 0);
    }
}

// The language must be read before Sound is called, because Sound ends in SaveSettings, which
// writes both members. In the other order a stale language would overwrite the stored one.
void MainMenu::LoadSettings() {
    language = Prefs::GetInt(Progress::LANGUAGE);
    sound = Prefs::GetInt(Progress::SOUND);
    Sound(sound);
}

void MainMenu::SaveSettings() {
    Prefs::SetInt(Progress::LANGUAGE, language);
    Prefs::SetInt(Progress::SOUND, sound);
}

// The store is written before LoadSettings, which reads language back from it. On a French device
// with 1 stored, language stays 1 while the menu is shown in English.
void MainMenu::ChangeLang() {
    // Only English and Russian devices decide the stored language; any other keeps the stored choice but reads
    // the menu in English.
    const std::string device = GameLanguage::Device();
    std::string_view code = GameLanguage::ENGLISH;
    if (device == GameLanguage::ENGLISH) {
        language = 0;
        Prefs::SetInt(Progress::LANGUAGE, 0);
    } else if (device == GameLanguage::RUSSIAN) {
        language = 1;
        Prefs::SetInt(Progress::LANGUAGE, 1);
        code = GameLanguage::RUSSIAN;
    }
    LoadSettings();
    GameLanguage::Switch(code);
}

float MainMenu::BackgroundScale(float ratio) {
    if (ratio <= 1.18f) return 0.85f;
    if (ratio <= 1.35f) return 0.9f;
    if (ratio <= 1.6f) return 0.9f;
    if (ratio <= 1.8f) return 1.0f;
    return 1.2f;
}

// Does nothing while the facade does not exist, so a scene change never depends on it.
void MainMenu::HideBannerIfPossible() {
    if (AdvController::instance) AdvController::instance->ShowHideBanner(false);
}

// Falls back to the main camera when none is set. A zero height is refused before the division,
// and the background then keeps its scale.
void MainMenu::FitBackground() {
    const engine::Camera* cam = mainCamera ? mainCamera : engine::Camera::Main();
    if (!cam) return;
    const engine::Rect px = cam->PixelRect();
    if (px.height <= 0) return;
    const float r = px.width / px.height;
    engine::Log::Info("ratio = {}", r);
    if (background) background->transform.localScale = {1, BackgroundScale(r), 1};
}
