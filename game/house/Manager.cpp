#include "game/house/Manager.h"

#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>

namespace {
std::string LoadKeypadCode() {
    const engine::Resources resources(engine::Assets::Root());
    const auto asset = resources.LoadDataAsset("settings/keypad");
    if (!asset) {
        engine::Log::Error("Keypad: the setting settings/keypad is missing; the keypad cannot open");
        return {};
    }
    std::string value;
    try {
        value = YAML::Load(asset->text)["keypadCode"].as<std::string>("");
    } catch (const YAML::Exception& e) {
        engine::Log::Error("Keypad: {} cannot be read: {}", asset->file.string(), e.what());
        return {};
    }
    const bool digits = std::all_of(value.begin(), value.end(), [](unsigned char ch) { return std::isdigit(ch); });
    if (value.size() != static_cast<size_t>(Manager::MAX_DIGITS) || !digits) {
        // Only seven digits can ever be entered, so any other code would lock the player out for good.
        engine::Log::Error("Keypad: keypadCode in {} must be exactly seven digits", asset->file.string());
        return {};
    }
    return value;
}
}  // namespace

const std::string& Manager::KeypadCode() {
    static const std::string value = LoadKeypadCode();
    return value;
}

void Manager::Awake() { code = KeypadCode(); }

void Manager::PushButton(int i) {
    if (i > 9) {
        if (!code.empty() && _text == code) {
            if (auto* engine = engine::Engine::Current()) engine->LoadScene("Level2");
            return;
        }
        lenght = 0;
        _text.clear();
        return;
    }
    if (i < 0 || lenght >= MAX_DIGITS) return;
    _text += static_cast<char>('0' + i);
    ++lenght;
}

void Manager::LateUpdate() {
    if (text) text->text = _text;
}

HH_COMPONENT(Manager, engine::Field("lenght", &Manager::lenght), engine::Field("_text", &Manager::_text),
             engine::Field("text", &Manager::text), engine::Method("PushButton", &Manager::PushButton));
