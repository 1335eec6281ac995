#pragma once
// The running game's localisation (see Localization.h).
#include "engine/l10n/Localization.h"
