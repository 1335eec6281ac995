#pragma once
// An empty component that hosts the timed sequences of services that are not components themselves.
#include "engine/scene/Component.h"

namespace KestoSubmodules::KestoCommon::General::Scripts {

class GlobalSequenceRunner : public engine::Component {};

}  // namespace KestoSubmodules::KestoCommon::General::Scripts
