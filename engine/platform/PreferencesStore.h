#pragma once
// The persistent name/value preferences store: integers, floats and strings by name, kept in a SQLite file.
// The in-memory table is the truth; changes reach the file in one transaction at most once a second (Tick) and on
// Flush, so a value written every frame costs no disk work and a killed process loses at most the last second.
#include "engine/platform/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

class PreferencesStore {
public:
    static constexpr double COMMIT_INTERVAL_SECONDS = 1.0;  // real time between two commits of pending writes
    static constexpr const char* IN_MEMORY = ":memory:";     // a file name that keeps the store in memory only
    static constexpr int OPEN_WAIT_MILLISECONDS = 5000;      // how long opening waits for another holder's lock
    static constexpr int COMMIT_WAIT_MILLISECONDS = 2000;    // how long a commit waits for another holder's lock

    // Opens the store file, creating it and its folder if needed. Opening never fails. A file that SQLite reports
    // as not a database or as damaged, and one that is not this store (a database of other things, a view or
    // other columns in the table's place, a link that leads nowhere), is moved aside under a new name (one error
    // line) and a fresh store starts. Any passing
    // condition (a lock held past the wait, a full disk, an I/O error, a read-only folder) leaves the file exactly
    // as it is: the values it holds are read when that is still possible and the run plays on from memory, with
    // one error line saying that progress will not be saved.
    explicit PreferencesStore(std::filesystem::path file);
    // Commits whatever is pending.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Absent names, and names holding another type, read as 0 / 0.0f / "".
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    std::string GetString(std::string_view name) const;
    std::optional<PreferenceValue> Find(std::string_view name) const;
    bool HasKey(std::string_view name) const;

    // Writes replace the value and its type; they are visible to every later read at once.
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetString(std::string_view name, std::string_view value);
    void DeleteKey(std::string_view name);
    void DeleteAll();

    // Called every frame with the frame's real duration; commits pending writes once a second has passed.
    void Tick(double realSeconds);
    // Commits pending writes now (scene loads, focus loss, exit). False when the file could not be written; the
    // writes then stay pending and are tried again.
    bool Flush();

    bool HasPendingChanges() const { return wipePending || !dirtyNames.empty() || !deletedNames.empty(); }
    // Transactions written to the file since opening.
    std::uint64_t CommitCount() const { return commitCount; }
    // False when the file could not be used and the values live in memory only for this run.
    bool IsPersistent() const { return persistent; }
    const std::filesystem::path& File() const { return file; }
    // Every entry, sorted by name (digests, dumps).
    std::vector<std::pair<std::string, PreferenceValue>> Entries() const;

private:
    struct Entry {
        PreferenceValue value;
        bool dirty = false;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;

    enum class OpenResult { Opened, Damaged, Foreign, Busy, Unusable };

    static OpenResult Classify(int sqliteCode);
    void Set(std::string_view name, PreferenceValue&& value);
    // Waits up to OPEN_WAIT_MILLISECONDS for a lock, trying again while the file stays busy.
    OpenResult OpenFileWaiting(std::string* error);
    OpenResult OpenFile(std::string* error, int waitMilliseconds);
    void CloseFile();
    // The values of a file that cannot be written, read without changing anything on disk.
    bool ReadWithoutWriting(std::string* error);
    // Keeps the values already read; later commits go to a database in memory.
    void OpenInMemory();
    bool PrepareStatements(std::string* error);
    bool Load(std::string* error);
    bool Commit();
    bool WriteUpsert(const std::string& name, const PreferenceValue& value);

    std::filesystem::path file;
    SqliteConnection db;
    SqliteStatement upsert, erase, eraseAll;
    Table values;
    std::vector<std::string> dirtyNames;    // names set since the last commit (each once)
    std::vector<std::string> deletedNames;  // names deleted since the last commit
    bool wipePending = false;               // DeleteAll since the last commit
    double sinceCommit = 0;                 // seconds of real time since the last commit attempt
    std::uint64_t commitCount = 0;
    bool persistent = true;
    bool commitFailing = false;  // the last commit failed; report the next failure only after a success
};

}  // namespace engine
