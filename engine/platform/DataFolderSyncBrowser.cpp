#include "engine/platform/DataFolderSyncBrowser.h"

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"

#include <emscripten.h>

#include <string>

// clang-format off
EM_JS(void, hh_data_copy, (), {
    const s = Module.hhDataCopy || (Module.hhDataCopy = { running: false, again: false, outcome: null });
    if (s.running) { s.again = true; return; }
    s.running = true;
    const run = () => FS.syncfs(false, error => {
        // Kinds: 0 copied, 1 no room (the quota), 2 another failure.
        if (!error) s.outcome = { kind: 0, text: "" };
        else if (error.name === "QuotaExceededError") s.outcome = { kind: 1, text: String(error.message || error) };
        else s.outcome = { kind: 2, text: String((error && (error.message || error.name)) || error) };
        if (s.again) { s.again = false; run(); } else s.running = false;
    });
    run();
});

// -1 when no copy ended since the last look; else the kind, with its text in `text`.
EM_JS(int, hh_data_copy_outcome, (char* text, int capacity), {
    const s = Module.hhDataCopy;
    if (!s || !s.outcome) return -1;
    const o = s.outcome;
    s.outcome = null;
    stringToUTF8(o.text, text, capacity);
    return o.kind;
});
// clang-format on

namespace engine {
namespace {
DataFolderSync* current = nullptr;
}  // namespace

DataFolderSync::DataFolderSync(PreferencesStore& s)
    : store(s), copiedCommits(s.CommitCount()), copiedChanges(DataFolder::Changes()), previous(current) {
    current = this;
}

DataFolderSync::~DataFolderSync() {
    if (current == this) current = previous;
}

DataFolderSync* DataFolderSync::Current() { return current; }

void DataFolderSync::Copy() {
    copiedCommits = store.CommitCount();
    copiedChanges = DataFolder::Changes();
    hh_data_copy();
}

void DataFolderSync::OnFrameEnd(double) {
    LookAtOutcome();
    if (store.CommitCount() != copiedCommits || DataFolder::Changes() != copiedChanges) Copy();
}

void DataFolderSync::OnFocusLost() { Copy(); }

void DataFolderSync::OnShutdown() { Copy(); }

void DataFolderSync::PageHidden() {
    store.Flush();
    Copy();
}

void DataFolderSync::LookAtOutcome() {
    char text[256] = {};
    const int kind = hh_data_copy_outcome(text, sizeof text);
    if (kind < 0) return;
    if (kind == 0) {
        failing = false;
        return;
    }
    if (failing) return;
    failing = true;
    // The store's own words for a write the disk refused, so a full IndexedDB reads as a full disk does.
    Log::Error("Preferences store '{}' could not be written: {}", store.File().string(), kind == 1 ? FULL_DISK : text);
}

}  // namespace engine

// The page calls this when it is hidden or closed (visibilitychange, pagehide).
extern "C" EMSCRIPTEN_KEEPALIVE void hh_page_hidden() {
    if (engine::DataFolderSync* sync = engine::DataFolderSync::Current()) sync->PageHidden();
}
