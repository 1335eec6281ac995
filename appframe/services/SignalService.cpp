/*
 * IsSignalExists asks the device again on each call and keeps no state itself.
 */
#include "appframe/services/SignalService.h"

#include "engine/platform/Platform.h"

namespace KestoSubmodules::KestoCommon::Signal {

bool SignalService::IsSignalExists() const { return engine::Platform::GetDevice().Network().IsReachable(); }

}  // namespace KestoSubmodules::KestoCommon::Signal
