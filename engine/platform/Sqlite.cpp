/*
 * Carries out SQLite calls through two owning handles and turns result codes into bools, texts and
 * codes the caller can report. A connection comes from Open and hands out statements through
 * Prepare; a statement is bound, stepped, then Reset before it is bound again. Error texts belong
 * to the connection, so they are copied into the caller's string before another call can replace
 * them.
 */
#include "engine/platform/Sqlite.h"

namespace engine {

bool SqliteStatement::Bind(int index, std::int64_t value) {
    return sqlite3_bind_int64(handle.get(), index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, double value) {
    return sqlite3_bind_double(handle.get(), index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, so the view's text may go away before
    // Step.
    return sqlite3_bind_text(handle.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

int SqliteStatement::Step() { return sqlite3_step(handle.get()); }

void SqliteStatement::Reset() {
    // A reset alone keeps the old bindings; without the clearing, a parameter left unbound would
    // reuse its last value.
    sqlite3_reset(handle.get());
    sqlite3_clear_bindings(handle.get());
}

SqliteConnection SqliteConnection::Open(const std::string& file, std::string* error, int flags, int* code) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    SqliteConnection connection;
    connection.handle.reset(raw);  // a failed open still hands back a handle that must be closed
    if (code) *code = raw ? sqlite3_extended_errcode(raw) : rc;
    if (rc != SQLITE_OK) {
        // Copied before the handle is closed below, since the message belongs to the connection.
        if (error) *error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        connection.handle.reset();
        return connection;
    }
    sqlite3_extended_result_codes(raw, 1);
    return connection;
}

bool SqliteConnection::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(handle.get(), sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool SqliteConnection::QueryText(const char* sql, std::string& out, std::string* error) {
    SqliteStatement statement = Prepare(sql, error);
    if (!statement) return false;
    out.clear();
    const int rc = statement.Step();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.Get(), 0);
        // A NULL column gives a null pointer and leaves `out` empty, the same answer as no row.
        if (text) out = reinterpret_cast<const char*>(text);
        return true;
    }
    if (rc == SQLITE_DONE) return true;
    if (error) *error = LastError();
    return false;
}

SqliteStatement SqliteConnection::Prepare(const char* sql, std::string* error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        if (error) *error = LastError();
        sqlite3_finalize(raw);
        return SqliteStatement();
    }
    return SqliteStatement(raw);
}

std::string SqliteConnection::LastError() const { return handle ? sqlite3_errmsg(handle.get()) : "no connection"; }

int SqliteConnection::LastErrorCode() const { return handle ? sqlite3_extended_errcode(handle.get()) : SQLITE_MISUSE; }

}  // namespace engine
