#pragma once
// The game's side of the command protocol with an embedding web page: commands out, typed notifications in, and the
// page's answers paired with the callbacks of pending requests by kind.
#include "appframe/externalcmds/ExternalCmdId.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace KestoSubmodules::KestoCommon::ExternalCmds {

class IExternalCmdsService {
public:
    virtual ~IExternalCmdsService() = default;

    // A notification from the page: the command and its text (empty where the page sends none).
    virtual engine::Event<ExternalRecieveCmdId, const std::string&>& OnExternalCmdRecieved() = 0;
    // Calls the page function named after the command, with no arguments.
    virtual void Send(ExternalSendingCmdId cmdId) = 0;
    // The request callbacks below replace the earlier one of their kind, except the language ones, which add up.
    virtual void GetAutentificationState(std::function<void(bool)> result) = 0;
    virtual void TryToLogin(std::function<void(bool)> result) = 0;
    virtual void GetRateAvailiableState(std::function<void(bool)> result) = 0;
    virtual void ShowRateNativeDialog() = 0;
    virtual void GetCurrentLang(std::function<void(const std::string&)> result) = 0;
    virtual void GetCurrentDomain(std::function<void(const std::string&)> domain) = 0;
};

}  // namespace KestoSubmodules::KestoCommon::ExternalCmds
