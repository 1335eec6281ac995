#include "engine/platform/PreferencesStore.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <ctime>
#include <system_error>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats: a write of -0.0 over 0.0 is a change, a NaN over the same NaN is not.
    if (const float* fa = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*fa) ==
                                                          std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string TimeSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// A name next to `file` that is not taken yet: "<file>.<kind>-<time>", then "-2", "-3"...
fs::path AsideName(const fs::path& file, const char* kind) {
    const std::string base = file.string() + "." + kind + "-" + TimeSuffix();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the store file (a link: the link itself) and its journal files out of the way so that a fresh store can
// start under the same name; `kind` names why ("corrupt", "foreign").
bool MoveAside(const fs::path& file, const char* kind, fs::path& aside, std::string& error) {
    aside = AsideName(file, kind);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A stale write-ahead log must never be replayed into the fresh store, so it goes along with its database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, aside.string() + suffix, ec);
        if (ec) fs::remove_all(companion, ec);
    }
    return true;
}

// The file as a URI that promises SQLite nothing changes it: read without locks, journals or shared memory.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

PreferencesStore::PreferencesStore(fs::path file_) : file(std::move(file_)) {
    if (file == IN_MEMORY) {
        OpenInMemory();
        return;
    }
    std::string error;
    const OpenResult result = OpenFileWaiting(&error);
    if (result == OpenResult::Opened) return;

    if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
        // Either way the file can never hold this game's progress: it is kept under a new name, once, and a
        // fresh store takes its place for this run and every later one.
        const bool foreign = result == OpenResult::Foreign;
        fs::path aside;
        std::string moveError;
        if (MoveAside(file, foreign ? "foreign" : "corrupt", aside, moveError)) {
            std::string retryError;
            if (OpenFile(&retryError, OPEN_WAIT_MILLISECONDS) == OpenResult::Opened) {
                if (foreign)
                    Log::Error("Preferences store '{}' is not this game's store ({}); kept as '{}', starting a fresh "
                               "store",
                               file.string(), error, aside.string());
                else
                    Log::Error("Preferences store '{}' could not be read ({}); moved aside to '{}', starting a fresh "
                               "store",
                               file.string(), error, aside.string());
                return;
            }
            error += "; fresh store: " + retryError;
        } else {
            error += "; could not move it aside: " + moveError;
        }
        OpenInMemory();
        Log::Error("Preferences store '{}' could not be opened ({}); preferences are kept in memory for this run",
                   file.string(), error);
        return;
    }

    // A passing condition: the file is left exactly as it is, so the next start without it continues the game.
    std::string readError;
    const bool read = result != OpenResult::Busy && ReadWithoutWriting(&readError);
    OpenInMemory();
    if (read) {
        Log::Error("Preferences store '{}' cannot be written ({}); playing on with the saved progress, but progress "
                   "will not be saved this run",
                   file.string(), error);
    } else {
        Log::Error("Preferences store '{}' could not be opened ({}); progress will not be saved this run",
                   file.string(), error);
    }
}

PreferencesStore::~PreferencesStore() { Flush(); }

// Only SQLite saying that the file is not a database, or is damaged, condemns it; every other failure (a lock, a
// full disk, an I/O error, no right to write) passes and must leave the file as it is.
PreferencesStore::OpenResult PreferencesStore::Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return OpenResult::Busy;
        default: return OpenResult::Unusable;
    }
}

PreferencesStore::OpenResult PreferencesStore::OpenFileWaiting(std::string* error) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(OPEN_WAIT_MILLISECONDS);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const OpenResult result = OpenFile(error, static_cast<int>(std::max<long long>(left, 0)));
        if (result != OpenResult::Busy || left <= 0) return result;
        // Some lock states are reported at once rather than waited for; look again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, 50)));
    }
}

void PreferencesStore::CloseFile() {
    upsert = SqliteStatement();
    erase = SqliteStatement();
    eraseAll = SqliteStatement();
    db = SqliteConnection();
}

PreferencesStore::OpenResult PreferencesStore::OpenFile(std::string* error, int waitMilliseconds) {
    values.clear();
    CloseFile();

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (fs::is_directory(file, ec)) {
        *error = "a folder is in the way";
        return OpenResult::Damaged;
    }
    // A link that leads nowhere (SQLite would try to create its target, and fail on every start). A link whose
    // target cannot be looked at just now is a passing condition and stays.
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        const bool leadsSomewhere = fs::exists(file, ec);
        if (!ec && !leadsSomewhere) {
            *error = "a link to nothing is in the way";
            return OpenResult::Foreign;
        }
    }
    int code = SQLITE_OK;
    SqliteConnection connection =
        SqliteConnection::Open(file.string(), error, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &code);
    if (!connection) return Classify(code);
    db = std::move(connection);
    // SQLite opens a file it may not write for reading only; such a file cannot keep the progress.
    if (sqlite3_db_readonly(db.Get(), "main") == 1) {
        *error = "the file is read-only";
        CloseFile();
        return OpenResult::Unusable;
    }
    sqlite3_busy_timeout(db.Get(), waitMilliseconds);
    auto fail = [this] {
        const int failed = db.LastErrorCode();
        CloseFile();
        values.clear();
        return Classify(failed);
    };

    // The full integrity check, not the quick one: a table whose rows are out of key order passes the quick check,
    // and there a write of a name lands beside the row already holding it, so the next start may read the old
    // value back (the store is small: the full check costs next to nothing). It and the look at what the file
    // holds come before anything is written to it, so that a file that is not this store is kept as it came.
    std::string check;
    if (!db.QueryText("PRAGMA integrity_check", check, error)) return fail();
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');  // one error line, however many problems
        *error = "integrity check: " + check;
        CloseFile();
        return OpenResult::Damaged;
    }
    // A database of something else (other tables, a view in the table's place, the table with other columns)
    // would fail every read or write of the progress.
    std::string others, columns;
    if (!db.QueryText("SELECT count(*) FROM sqlite_master WHERE NOT (type = 'table' AND name = 'prefs')", others,
                      error) ||
        !db.QueryText("SELECT ifnull(group_concat(name || ':' || upper(type) || ':' || pk, ','), '') FROM "
                      "pragma_table_info('prefs')",
                      columns, error))
        return fail();
    if (others != "0" || (!columns.empty() && columns != "name:TEXT:1,value::0")) {
        *error = others != "0" ? "the database holds other things" : "its table has the columns " + columns;
        CloseFile();
        return OpenResult::Foreign;
    }
    // WAL with synchronous=NORMAL: a commit is durable against a process kill and the file is never left
    // half-written; only a power cut may lose the last commits.
    std::string mode;
    if (!db.QueryText("PRAGMA journal_mode=WAL", mode, error) || !db.Exec("PRAGMA synchronous=NORMAL", error))
        return fail();
    if (!db.Exec("CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", error) ||
        !PrepareStatements(error) || !Load(error))
        return fail();
    sqlite3_busy_timeout(db.Get(), COMMIT_WAIT_MILLISECONDS);
    persistent = true;
    return OpenResult::Opened;
}

bool PreferencesStore::ReadWithoutWriting(std::string* error) {
    // A read-only connection still sees the last commits in the write-ahead log. Where even that needs to write
    // (no shared-memory file can be made beside the store), the file is read as it lies on disk.
    const std::string names[] = {file.string(), ImmutableUri(file)};
    const int flags[] = {SQLITE_OPEN_READONLY, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
    for (int i = 0; i < 2; ++i) {
        values.clear();
        db = SqliteConnection::Open(names[i], error, flags[i]);
        if (db && Load(error)) {
            db = SqliteConnection();
            return true;
        }
        db = SqliteConnection();
    }
    values.clear();
    return false;
}

void PreferencesStore::OpenInMemory() {
    CloseFile();
    std::string ignored;
    db = SqliteConnection::Open(":memory:", &ignored);
    if (db && db.Exec("CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") &&
        PrepareStatements(&ignored)) {
        persistent = false;
        return;
    }
    // Without SQLite at all the table still works; commits simply have nowhere to go.
    CloseFile();
    persistent = false;
}

bool PreferencesStore::PrepareStatements(std::string* error) {
    upsert = db.Prepare("INSERT OR REPLACE INTO prefs(name, value) VALUES(?1, ?2)", error);
    erase = db.Prepare("DELETE FROM prefs WHERE name = ?1", error);
    eraseAll = db.Prepare("DELETE FROM prefs", error);
    return upsert && erase && eraseAll;
}

bool PreferencesStore::Load(std::string* error) {
    SqliteStatement select = db.Prepare("SELECT name, value FROM prefs", error);
    if (!select) return false;
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW) {
        sqlite3_stmt* s = select.Get();
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!name) continue;
        // The column's storage class is the value's type.
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER:
                values[name].value = static_cast<int>(sqlite3_column_int64(s, 1));
                break;
            case SQLITE_FLOAT:
                values[name].value = static_cast<float>(sqlite3_column_double(s, 1));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                values[name].value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
                break;
            }
            default:
                break;  // nothing this store writes; such a row is left alone
        }
    }
    if (rc != SQLITE_DONE) {
        *error = db.LastError();
        return false;
    }
    return true;
}

int PreferencesStore::GetInt(std::string_view name) const {
    const auto it = values.find(name);
    if (it == values.end()) return 0;
    const int* v = std::get_if<int>(&it->second.value);
    return v ? *v : 0;
}

float PreferencesStore::GetFloat(std::string_view name) const {
    const auto it = values.find(name);
    if (it == values.end()) return 0.0f;
    const float* v = std::get_if<float>(&it->second.value);
    return v ? *v : 0.0f;
}

std::string PreferencesStore::GetString(std::string_view name) const {
    const auto it = values.find(name);
    if (it == values.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string();
}

std::optional<PreferenceValue> PreferencesStore::Find(std::string_view name) const {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second.value;
}

bool PreferencesStore::HasKey(std::string_view name) const { return values.find(name) != values.end(); }

void PreferencesStore::SetInt(std::string_view name, int value) { Set(name, PreferenceValue(value)); }

void PreferencesStore::SetFloat(std::string_view name, float value) { Set(name, PreferenceValue(value)); }

void PreferencesStore::SetString(std::string_view name, std::string_view value) {
    Set(name, PreferenceValue(std::string(value)));
}

void PreferencesStore::Set(std::string_view name, PreferenceValue&& value) {
    auto it = values.find(name);
    if (it == values.end()) {
        it = values.emplace(std::string(name), Entry{std::move(value), false}).first;
    } else if (SameValue(it->second.value, value)) {
        return;  // rewriting the same value every frame leaves nothing to commit
    } else {
        it->second.value = std::move(value);
    }
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirtyNames.push_back(it->first);
    }
}

void PreferencesStore::DeleteKey(std::string_view name) {
    const auto it = values.find(name);
    if (it == values.end()) return;
    deletedNames.push_back(it->first);
    values.erase(it);
}

void PreferencesStore::DeleteAll() {
    values.clear();
    dirtyNames.clear();
    deletedNames.clear();
    wipePending = true;
}

void PreferencesStore::Tick(double realSeconds) {
    sinceCommit += realSeconds;
    if (sinceCommit >= COMMIT_INTERVAL_SECONDS && HasPendingChanges()) Commit();
}

bool PreferencesStore::Flush() { return !HasPendingChanges() || Commit(); }

std::vector<std::pair<std::string, PreferenceValue>> PreferencesStore::Entries() const {
    std::vector<std::pair<std::string, PreferenceValue>> out;
    out.reserve(values.size());
    for (const auto& [name, entry] : values) out.emplace_back(name, entry.value);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

bool PreferencesStore::WriteUpsert(const std::string& name, const PreferenceValue& value) {
    upsert.Reset();
    bool bound = upsert.Bind(1, std::string_view(name));
    if (const int* i = std::get_if<int>(&value)) bound = bound && upsert.Bind(2, static_cast<std::int64_t>(*i));
    if (const float* f = std::get_if<float>(&value)) bound = bound && upsert.Bind(2, static_cast<double>(*f));
    if (const auto* s = std::get_if<std::string>(&value)) bound = bound && upsert.Bind(2, std::string_view(*s));
    return bound && upsert.Step() == SQLITE_DONE;
}

bool PreferencesStore::Commit() {
    sinceCommit = 0;
    if (!db) {
        // Nowhere to write: the values live in memory only, so there is nothing left pending.
        for (auto& [name, entry] : values) entry.dirty = false;
        dirtyNames.clear();
        deletedNames.clear();
        wipePending = false;
        return true;
    }

    std::string error;
    bool ok = db.Exec("BEGIN IMMEDIATE", &error);
    if (ok && wipePending) {
        eraseAll.Reset();
        ok = eraseAll.Step() == SQLITE_DONE;
    }
    for (std::size_t i = 0; ok && i < deletedNames.size(); ++i) {
        erase.Reset();
        ok = erase.Bind(1, std::string_view(deletedNames[i])) && erase.Step() == SQLITE_DONE;
    }
    for (std::size_t i = 0; ok && i < dirtyNames.size(); ++i) {
        const auto it = values.find(dirtyNames[i]);
        if (it == values.end() || !it->second.dirty) continue;  // deleted again before this commit
        ok = WriteUpsert(it->first, it->second.value);
    }
    if (ok) ok = db.Exec("COMMIT", &error);
    if (!ok) {
        if (error.empty()) error = db.LastError();
        db.Exec("ROLLBACK");
        if (!commitFailing) Log::Error("Preferences store '{}' could not be written: {}", file.string(), error);
        commitFailing = true;
        return false;
    }

    for (const std::string& name : dirtyNames) {
        const auto it = values.find(name);
        if (it != values.end()) it->second.dirty = false;
    }
    dirtyNames.clear();
    deletedNames.clear();
    wipePending = false;
    commitFailing = false;
    if (persistent) ++commitCount;
    return true;
}

}  // namespace engine
