#pragma once
// The text of one comic panel; it fades in with its panel.
#include "game/flow/AlphaFadeController.h"

class TextAlphaController : public AlphaFadeController {};
