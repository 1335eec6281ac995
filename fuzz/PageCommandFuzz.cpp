// Page commands of the command bridge: any sequence of calls from the embedding page (one a line, the method's
// name, then a tab and its text argument, or no tab for a call without one) either reaches its method or is refused
// with its line; none of them crashes the bridge.
#include "fuzz/support/FuzzSupport.h"

#include "appframe/externalcmds/ExternalCmdsService.h"
#include "engine/Engine.h"

#include <optional>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    using KestoSubmodules::KestoCommon::ExternalCmds::ExternalCmdsService;
    engine::Engine engine;
    engine::SceneObject* object = engine.GetWorld().CreateObject("ExternalCmds");
    auto* bridge = object->AddComponent<ExternalCmdsService>();
    int answers = 0;
    bridge->pageFunctions = [&](std::string_view) { ++answers; };
    bridge->GetAutentificationState([&](bool) { ++answers; });
    bridge->TryToLogin([&](bool) { ++answers; });
    bridge->GetRateAvailiableState([&](bool) { ++answers; });
    bridge->GetCurrentLang([&](const std::string&) { ++answers; });
    bridge->GetCurrentDomain([&](const std::string&) { ++answers; });
    std::istringstream lines(fuzz::Text(data, size));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        const std::string method = line.substr(0, tab);
        std::optional<std::string> argument;
        if (tab != std::string::npos) argument = line.substr(tab + 1);
        bridge->ReceivePageCall({method, argument});
    }
    engine.GetWorld().ClearAll();
    return 0;
}
