#pragma once
// Whether the device has any network connection.
namespace KestoSubmodules::KestoCommon::Signal {

class ISignalService {
public:
    virtual ~ISignalService() = default;
    // True unless the device reports that the network is not reachable at all.
    virtual bool IsSignalExists() const = 0;
};

}  // namespace KestoSubmodules::KestoCommon::Signal
