// The preferences store's file: whatever bytes the file holds, opening never fails or crashes, the values read back
// as stored, and the store takes and keeps new writes (in the file, or in memory after moving a bad file aside).
#include "fuzz/support/FuzzSupport.h"

#include "engine/platform/PreferencesStore.h"

#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    const std::filesystem::path folder = fuzz::Scratch() / "store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool committed = false;
    {
        engine::PreferencesStore store(file);
        for (const auto& [name, value] : store.Entries()) {
            if (!store.HasKey(name)) std::abort();
            store.GetInt(name);
            store.GetFloat(name);
            store.GetString(name);
        }
        store.SetInt("Key1", 2);
        store.SetString("Language", "ru");
        committed = store.Flush() && store.IsPersistent();
        if (store.GetInt("Key1") != 2 || store.GetString("Language") != "ru") std::abort();
    }
    // A second opening sees what the first one committed to its file.
    engine::PreferencesStore again(file);
    if (committed && again.IsPersistent() && again.GetInt("Key1") != 2) std::abort();
    return 0;
}
