#pragma once
// In a browser the data folder lives in the page's memory and is kept in IndexedDB (IDBFS, mounted and read back
// by web/runtime.js before the program starts). This service copies the folder there in the frame after every
// commit of the preferences store (so a write is kept within a second of being made) and after every file written
// or removed in the folder (the consent choice, the saved priority document), at focus loss and at shutdown, and
// when the page is hidden or closed (runtime.js calls hh_page_hidden). One copy runs at a time; one asked for meanwhile
// runs right after it. A copy refused for want of room (IndexedDB's quota) gives, once, the line the store gives
// on a full disk, and the game plays on from memory; the next copy that succeeds ends the failure. Web build only.
#include "engine/Engine.h"
#include "engine/platform/PreferencesStore.h"

#include <cstdint>

namespace engine {

class DataFolderSync : public EngineService {
public:
    // The text SQLite gives for a full disk, which the store's failed-write line carries.
    static constexpr const char* FULL_DISK = "database or disk is full";

    // Added to the engine after the store's own service, so that a focus loss first commits, then copies.
    explicit DataFolderSync(PreferencesStore& store);
    ~DataFolderSync() override;
    DataFolderSync(const DataFolderSync&) = delete;
    DataFolderSync& operator=(const DataFolderSync&) = delete;

    void OnFrameEnd(double realNow) override;
    void OnFocusLost() override;
    void OnShutdown() override;

    // The page goes out of sight or away: what is pending is committed and copied now.
    void PageHidden();
    // The running one, for the page's calls; null outside a run.
    static DataFolderSync* Current();

private:
    void Copy();
    // Logs the outcome of the copies that ended since the last look.
    void LookAtOutcome();

    PreferencesStore& store;
    uint64_t copiedCommits = 0;  // the store's commit count at the last copy asked for
    uint64_t copiedChanges = 0;  // DataFolder::Changes() then
    bool failing = false;
    DataFolderSync* previous = nullptr;
};

}  // namespace engine
