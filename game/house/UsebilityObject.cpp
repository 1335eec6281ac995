#include "game/house/UsebilityObject.h"

#include "engine/scene/ComponentRegistry.h"

void UsebilityObject::Start() { CheckState(); }

void UsebilityObject::CheckState() {}

void UsebilityObject::OnTap() {}

namespace {
// The bar and the fade are always looked up by tag on the first frame; a scene may still name them.
engine::ComponentMember LookedUpField(const char* name) {
    engine::ComponentMember m;
    m.kind = engine::ComponentMember::Kind::Field;
    m.name = name;
    m.read = [](engine::Component&, const YAML::Node&, engine::LoadContext&) {};
    return m;
}
}  // namespace

HH_COMPONENT(UsebilityObject, engine::Field("nameObject", &UsebilityObject::nameObject), LookedUpField("inv"),
             LookedUpField("effector"), engine::Field("unlockObject", &UsebilityObject::unlockObject),
             engine::Field("unlockedObject", &UsebilityObject::unlockedObject),
             engine::Field("needParts", &UsebilityObject::needParts),
             engine::Field("haveParts", &UsebilityObject::haveParts), engine::Field("SoundOn", &UsebilityObject::SoundOn),
             engine::Field("poher", &UsebilityObject::poher), engine::Field("dal", &UsebilityObject::dal),
             engine::Field("startSceneStones", &UsebilityObject::startSceneStones),
             engine::Field("showInter", &UsebilityObject::showInter));
