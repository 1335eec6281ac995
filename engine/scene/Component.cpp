/*
 * Links a component to its object, its world and the current sequence scheduler.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

Transform& Component::GetTransform() const { return owner->transform; }
const std::string& Component::Name() const { return owner->name; }

void Component::SetEnabled(bool on) {
    // Only a real change reaches the world; before attachment just the flag is stored.
    if (enabled == on) return;
    enabled = on;
    if (owner) owner->GetWorld().OnEnabledChanged(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    SequenceScheduler* s = SequenceScheduler::Current();
    // Without a scheduler, or once destroyed, nothing starts and the handle is empty.
    if (!s || destroyed) return {};
    return s->Start(std::move(sequence), this);
}

void Component::StopAllSequences() {
    if (SequenceScheduler* s = SequenceScheduler::Current()) s->StopOwner(this);
}

}  // namespace engine
