#include "game/house/KeyManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

void KeyManager::CheckPositions() {
    if (!std::all_of(stays.begin(), stays.end(), [](bool s) { return s; })) return;
    if (script) script->SetActive(true);
    if (mycamera) mycamera->SetActive(false);
}

void KeyManager::OnTap() {
    // A tap beside the pins closes the close-up and gives the room spot its collider back.
    if (engine::SceneObject* trigger = Object().Parent())
        if (auto* box = trigger->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    CloseGameKey();
}

void KeyManager::CloseGameKey() { Object().SetActive(false); }

namespace {
// A list of flags: std::vector<bool> packs its elements, so it is read here rather than element by element.
engine::ComponentMember StaysField() {
    engine::ComponentMember m;
    m.kind = engine::ComponentMember::Kind::Field;
    m.name = "stays";
    m.read = [](engine::Component& c, const YAML::Node& n, engine::LoadContext& ctx) {
        if (!n.IsSequence()) ctx.Fail(n, "expected a list of true/false");
        auto& stays = static_cast<KeyManager&>(c).stays;
        stays.assign(n.size(), false);
        for (size_t i = 0; i < n.size(); ++i) {
            bool v = false;
            engine::ReadValue(n[i], v, ctx);
            stays[i] = v;
        }
    };
    return m;
}
}  // namespace

HH_COMPONENT(KeyManager, StaysField(), engine::Field("mycamera", &KeyManager::mycamera),
             engine::Field("script", &KeyManager::script), engine::Method("CheckPositions", &KeyManager::CheckPositions),
             engine::Method("CloseGameKey", &KeyManager::CloseGameKey));
