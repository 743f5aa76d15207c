#pragma once
// The preference store kept in SQLite: <dataDir>/prefs.sqlite3, one table of
// (key, type, value). Every write is its own committed transaction, finished
// when the call returns.
//
// The store never stops the game. A file that is not a usable database is
// moved aside to prefs.sqlite3.damaged-<N> with a warning and the store starts
// empty; when no file can be opened at all, it logs an error and keeps the
// values in memory for this run. Failed writes are logged as errors.
//
// In WAL mode every write since the last checkpoint lives only in the
// prefs.sqlite3-wal log, and SQLite replays a log only up to its first damaged
// frame, dropping the rest without a word. So the store checkpoints at natural
// pauses (checkpoint(), the start, the end), and before opening it reads the
// log itself: a log whose damaged frame has frames of the same log after it
// was damaged, not cut short by a killed write; a copy of the file and its
// log is kept as prefs.sqlite3.damaged-<N> with a warning, and the store goes
// on with what SQLite can replay.
//
// A folder or file that cannot be written (a read-only data folder) does not
// hide what is stored: the store reads the file (through a private copy, so a
// log is replayed too) into memory, keeps new writes there for this run and
// says so in one warning.
#include <memory>
#include <string>

#include "host/core/Log.h"
#include "host/services/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class SqlitePrefStore final : public PrefStore {
public:
    SqlitePrefStore(std::string dataDir, Log& log);
    ~SqlitePrefStore() override;

    const std::string& path() const { return path_; }
    // False when the store fell back to memory.
    bool persistent() const { return persistent_; }

protected:
    std::optional<Value> read(std::string_view key) override;
    bool write(std::string_view key, const Value& value) override;
    bool erase(std::string_view key) override;
    bool eraseAll() override;
    std::vector<std::string> keys() override;
    void tidy() override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    enum class Opened { Ok, Damaged, Failed };
    Opened open(const std::string& file, std::string& reason);
    void close();
    bool moveAside(std::string& movedTo, std::string& error);
    bool freeDamagedName(std::string& target, std::string& error);
    bool keepCopy(std::string& copiedTo, std::string& error);
    bool readIntoMemory(std::string& reason);
    void fallBackToMemory();
    // Log "could not <what>" with SQLite's message; always false.
    bool fail(const std::string& what);
    bool run(sqlite3_stmt* statement, const std::string& what);

    std::string path_;
    Log& log_;
    bool persistent_ = false;
    // The statements are declared after the database so they are finalized first.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement select_, upsert_, delete_, deleteAll_, keys_;
};

}  // namespace host
