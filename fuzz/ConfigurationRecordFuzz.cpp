// Configuration records (this app's and the promoted games' documents): any text either becomes a record or is
// refused with a reason, leaving the record as it was.
#include "fuzz/support/FuzzSupport.h"

#include "appframe/config/AppConfig.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    using KestoSubmodules::KestoCommon::App::AppConfig;
    AppConfig record;
    record.AppId = "kept";
    std::string error;
    if (!AppConfig::TryRead(fuzz::Text(data, size), record, &error)) {
        if (error.empty() || record.AppId != "kept" || !record.MobileStoreConfigs.empty()) std::abort();
    }
    return 0;
}
