#pragma once
// Marks a UI text as one of the scene's texts; it has no behaviour of its own.
#include "engine/scene/Component.h"

class GetText : public engine::Component {};
