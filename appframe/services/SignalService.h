#pragma once
// The connectivity query on the device's reachability.
#include "appframe/services/ISignalService.h"

namespace KestoSubmodules::KestoCommon::Signal {

class SignalService : public ISignalService {
public:
    bool IsSignalExists() const override;
};

}  // namespace KestoSubmodules::KestoCommon::Signal
