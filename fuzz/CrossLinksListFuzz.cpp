// The cross-links list: any downloaded text becomes records of ten fields, as many in every column and at most the
// limit of them, and no icon name that passes the check can leave the icon folder.
#include "fuzz/support/FuzzSupport.h"

#include "engine/Engine.h"
#include "monetization/crosspromo/links/CrossHeadController.h"

#include <cstdlib>

namespace {
constexpr std::size_t PAGE_CHECKED_RECORDS = 3;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    using KestoCrossLinks::CrossHeadController;
    static engine::Engine engine;  // one for the process: making an engine per input would be most of the work
    auto* list = engine.GetWorld().CreateObject("CrossLinks")->AddComponent<CrossHeadController>();
    list->ReadList(fuzz::Text(data, size));
    const std::size_t n = list->appid.size();
    if (n > CrossHeadController::MAX_RECORDS) std::abort();
    for (const auto* column : {&list->appName_en, &list->appName_ru, &list->appName_de, &list->appName_es,
                               &list->appName_pt, &list->appName_fr, &list->appName_cn, &list->iconName,
                               &list->appBundle})
        if (column->size() != n) std::abort();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& icon = list->iconName[i];
        if (CrossHeadController::IsSafeIconName(icon) &&
            (icon == "." || icon == ".." || icon.find_first_of("/\\:?#%") != std::string::npos))
            std::abort();
        // The store addresses read their prefixes from the settings file on every call: the first records are
        // enough to try the escaping on whatever fields the input makes, and keep the target quick.
        if (i >= PAGE_CHECKED_RECORDS) continue;
        for (auto platform : {CrossHeadController::StorePlatform::Ios, CrossHeadController::StorePlatform::Android,
                              CrossHeadController::StorePlatform::Other}) {
            const std::string page = list->StorePageAddress(i, platform);
            if (page.find_first_of(" \n\r\t") != std::string::npos) std::abort();
        }
    }
    engine.GetWorld().ClearAll();
    return 0;
}
