#pragma once
// The testers' bench for the ad networks until the ads service drives them: with --ad-networks the program starts
// the consent service and the three networks as the start-up will (every format requested), and the automation
// command `ad` loads, shows and hides each format of each network, drives the consent provider and opens Admob's
// ad inspector. What each show ends in is logged as "ad bench: ...".
#include "appframe/config/provider/IAppConfigProvider.h"
#include "engine/container/Container.h"

#include <memory>
#include <string>
#include <vector>

class IAdsImplementation;
namespace KestoSubmodules::KestoCommon::Consent {
class ConsentService;
}

class NetworkBench {
public:
    // Answer of a command that waits: run it again next frame.
    static constexpr const char* WAIT = "wait";

    explicit NetworkBench(KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider& configProvider);
    ~NetworkBench();
    NetworkBench(const NetworkBench&) = delete;
    NetworkBench& operator=(const NetworkBench&) = delete;

    // `ad NETWORK show|hide|wait FORMAT`, `ad admob inspector`, `ad consent revoke|reset|update|load|show|status`:
    // empty when done, WAIT while a wait is not over, else what is wrong.
    std::string Command(const std::vector<std::string>& args);

private:
    IAdsImplementation* Network(const std::string& name) const;

    engine::Container container;
    KestoSubmodules::KestoCommon::Consent::ConsentService* consent = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<IAdsImplementation>>> networks;
};
