#pragma once
// A black cover over one comic panel; it fades out to reveal the panel.
#include "game/flow/AlphaFadeController.h"

class BlackFieldsAlphaController : public AlphaFadeController {};
