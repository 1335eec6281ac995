/*
 * Compares typed digits with a code read from the settings and loads the next area on a match.
 * OnCreated copies the code, so it has to run before the first enter. PushButton edits the typed
 * text and its count together, Wrong starts the flash, Update times it out and LateUpdate copies
 * the text to the display.
 */
#include "game/house/Manager.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/L10n.h"
#include "engine/log/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/HintController.h"

#include <algorithm>
#include <cctype>

namespace {
std::string LoadKeypadCode() {
    const std::string value = engine::Settings::Text("keypad", "keypadCode");
    if (value.empty()) return {};
    // isdigit is undefined for negative values, so each character is passed as unsigned.
    const bool digits = std::all_of(value.begin(), value.end(), [](unsigned char ch) { return std::isdigit(ch); });
    if (value.size() != static_cast<size_t>(Manager::MAX_DIGITS) || !digits) {
        // Only seven digits can ever be entered, so any other code would lock the player out for good.
        engine::Log::Error("Keypad: keypadCode in settings/keypad must be exactly seven digits");
        return {};
    }
    return value;
}
}  // namespace

const std::string& Manager::KeypadCode() {
    // Read on first use and kept for the run, so a later change of the setting goes unseen.
    static const std::string value = LoadKeypadCode();
    return value;
}

void Manager::OnCreated() { code = KeypadCode(); }

void Manager::PushButton(int i) {
    if (i > 9) {
        // Without a valid code, enter counts as wrong, even on an empty entry.
        if (!code.empty() && _text == code) {
            if (auto* engine = engine::Engine::Current()) engine->LoadScene("Level2");
            return;
        }
        lenght = 0;
        _text.clear();
        Wrong();
        return;
    }
    if (i < 0 || lenght >= MAX_DIGITS) return;
    _text += static_cast<char>('0' + i);
    ++lenght;
}

void Manager::Wrong() {
    if (auto* buzz = GetComponent<engine::AudioSource>()) buzz->Play();
    if (HintController::instance) HintController::instance->ShowHint(engine::L10n::Get("WrongCode"));
    if (!wrongFlash) return;
    wrongFlash->SetActive(true);
    // Another wrong code during the flash restarts the full time.
    flashLeft = WRONG_FLASH_SECONDS;
}

void Manager::Update() {
    if (flashLeft <= 0) return;
    flashLeft -= engine::Time::DeltaTime();
    if (flashLeft <= 0 && wrongFlash) wrongFlash->SetActive(false);
}

void Manager::LateUpdate() {
    if (text) text->text = _text;
    // With "42" typed, slots 0 and 1 show 4 and 2 and the others are blanked.
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k]) slots[k]->text = k < _text.size() ? std::string(1, _text[k]) : std::string();
}

HH_COMPONENT(Manager, engine::Field("lenght", &Manager::lenght), engine::Field("_text", &Manager::_text),
             engine::Field("text", &Manager::text), engine::Field("slots", &Manager::slots),
             engine::Field("wrongFlash", &Manager::wrongFlash), engine::Method("PushButton", &Manager::PushButton));
