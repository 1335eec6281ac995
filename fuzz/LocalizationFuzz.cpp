// Localisation tables: any text either becomes the current table or is refused, keeping the table before it.
#include "fuzz/support/FuzzSupport.h"

#include "engine/core/Assets.h"
#include "engine/l10n/Localization.h"

#include <cstdlib>
#include <fstream>

// The base table is loaded first, so a refused input has a known table to fall back to, and the
// lookup of "Closed" shows that it survived.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    // A static's initializer runs once per process, so later inputs reuse the base table and asset
    // root.
    static const bool rooted = [] {
        std::filesystem::create_directories(fuzz::Scratch() / "l10n");
        std::ofstream(fuzz::Scratch() / "l10n/base.yaml") << "Closed: Closed\n";
        engine::Assets::SetRoot(fuzz::Scratch().string());
        return true;
    }();
    (void)rooted;
    {
        // The enclosing block closes the stream, flushing the bytes before SetLanguage reads them.
        std::ofstream out(fuzz::Scratch() / "l10n/fuzz.yaml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Localization l10n;
    if (!l10n.SetLanguage("base")) std::abort();
    if (l10n.SetLanguage("fuzz")) {
        if (l10n.CurrentCode() != "fuzz") std::abort();
        l10n.Get("Closed");
        l10n.Get("");
    } else if (l10n.CurrentCode() != "base" || l10n.Get("Closed") != "Closed") {
        std::abort();
    }
    return 0;
}
