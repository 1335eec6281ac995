#pragma once
// Owning handles for a SQLite connection and its prepared statements; each closes itself when it goes away.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : handle(statement) {}

    explicit operator bool() const { return handle != nullptr; }
    sqlite3_stmt* Get() const { return handle.get(); }

    // Binds are 1-based, as in SQLite.
    bool Bind(int index, std::int64_t value);
    bool Bind(int index, double value);
    bool Bind(int index, std::string_view text);
    // One step; SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready for the next use, with every binding cleared.
    void Reset();

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> handle;
};

class SqliteConnection {
public:
    SqliteConnection() = default;

    // Opens (creating if needed) the database file; ":memory:" gives a private in-memory database. `flags` are
    // SQLite's open flags. On failure the connection stays closed, *error names the reason and *code (when given)
    // holds SQLite's extended result code.
    static SqliteConnection Open(const std::string& file, std::string* error,
                                 int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, int* code = nullptr);

    explicit operator bool() const { return handle != nullptr; }
    sqlite3* Get() const { return handle.get(); }

    // Runs statements that return no rows the caller needs.
    bool Exec(const char* sql, std::string* error = nullptr);
    // The first column of the first row of a query as text ("" when there is none); false on error.
    bool QueryText(const char* sql, std::string& out, std::string* error = nullptr);
    SqliteStatement Prepare(const char* sql, std::string* error = nullptr);

    std::string LastError() const;
    int LastErrorCode() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> handle;
};

}  // namespace engine
