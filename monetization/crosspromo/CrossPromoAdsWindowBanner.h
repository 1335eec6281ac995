#pragma once
// A banner window of the house ad source: a strip with the promoted game's banner picture.
#include "monetization/crosspromo/CrossPromoAdsWindow.h"

class CrossPromoAdsWindowBanner : public CrossPromoAdsWindow {};
