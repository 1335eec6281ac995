// The remote priority document: any text either gives the list of networks or is refused with an empty result.
#include "fuzz/support/FuzzSupport.h"

#include "monetization/ads/RemotePriorityAndDisabling.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    using KestoSubmodules::KestoCommon::General::Scripts::InfoFile;
    using KestoSubmodules::KestoCommon::General::Scripts::RemotePriorityAndDisabling;
    InfoFile info;
    info.ads_priority = {"stale"};
    if (!RemotePriorityAndDisabling::TryParse(fuzz::Text(data, size), info) && !info.ads_priority.empty())
        std::abort();
    return 0;
}
