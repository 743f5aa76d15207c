#include "host/services/SqlitePrefStore.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace host {

namespace fs = std::filesystem;

namespace {

// Keys and values reach SQL only as bound parameters.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value"  // no declared type: a value keeps the storage class it was bound with
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kKeys = "SELECT key FROM prefs ORDER BY key";

// Durability. Each write is one autocommit statement, and sqlite3_step returns
// only after the commit has been written to the operating system (the WAL
// file), so a crashed or killed process never loses an acknowledged write: the
// kernel still has it. WAL with synchronous=NORMAL leaves out the fsync on each
// commit (it syncs at checkpoints): a power cut or a kernel crash may roll back
// the last few writes but cannot corrupt the file. We take that over FULL
// because writes happen on the main thread during play, and an fsync per write
// costs milliseconds (tens on slow phone flash), which shows as a stall.
constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
constexpr const char* kSynchronous = "PRAGMA synchronous = NORMAL";
// A second game on the same data folder waits for the lock instead of failing.
constexpr int kBusyTimeoutMs = 2000;

// Stays valid until the statement is reset.
bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would store as NULL.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

float columnFloat(sqlite3_stmt* statement, int column) {
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    double value = sqlite3_column_double(statement, column);
    // Only an edited file holds a value beyond float range; converting it would be undefined.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (value > FLT_MAX) return infinity;
    if (value < -FLT_MAX) return -infinity;
    return static_cast<float>(value);
}

// Resets the statement and drops its bindings when a call is done with it.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Built by appending: GCC 12 at -O3 warns (-Wrestrict, a false positive) on
// "literal" + std::string temporaries.
std::string quoted(std::string_view key) {
    std::string out(1, '"');
    out += key;
    out += '"';
    return out;
}

// The first finding of a quick_check, without its "*** in database main ***" heading.
std::string firstFinding(std::string_view verdict) {
    while (!verdict.empty()) {
        auto end = verdict.find('\n');
        std::string_view line = verdict.substr(0, end);
        if (!line.starts_with("***")) return std::string(line);
        verdict.remove_prefix(end == std::string_view::npos ? verdict.size() : end + 1);
    }
    return "no details";
}

uint32_t wordAt(const std::vector<unsigned char>& b, size_t at, bool bigEndian) {
    const unsigned char* p = &b[at];
    if (bigEndian) return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// The write-ahead log's running checksum over `size` bytes (a multiple of 8).
void walChecksum(const std::vector<unsigned char>& b, size_t at, size_t size, bool bigEndian, uint32_t& s0,
                 uint32_t& s1) {
    for (size_t i = at; i < at + size; i += 8) {
        s0 += wordAt(b, i, bigEndian) + s1;
        s1 += wordAt(b, i + 4, bigEndian) + s0;
    }
}

// What SQLite's recovery would drop from the log: "" when it replays the whole
// log, else why not. SQLite stops at the first frame that fails its checksum;
// frames of an earlier log (other salts) after the end are left-overs, and a
// bad frame with nothing of this log after it is a write cut short by a kill,
// which was never acknowledged.
std::string walDamage(const std::string& walFile) {
    std::error_code ec;
    auto size = fs::file_size(walFile, ec);
    if (ec || size < 32 || size > (256u << 20)) return "";
    std::vector<unsigned char> b(size);
    {
        std::FILE* f = std::fopen(walFile.c_str(), "rb");
        if (!f) return "";
        size_t got = std::fread(b.data(), 1, b.size(), f);
        std::fclose(f);
        if (got != b.size()) return "";
    }
    uint32_t magic = wordAt(b, 0, true);
    bool big = magic == 0x377f0683;
    uint32_t pageSize = wordAt(b, 8, true);
    bool pageOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    size_t frameSize = 24 + (pageOk ? pageSize : 4096);
    size_t frames = (size - 32) / frameSize;
    uint32_t s0 = 0, s1 = 0;
    if (magic == 0x377f0682 || big) walChecksum(b, 0, 24, big, s0, s1);
    if ((magic != 0x377f0682 && !big) || !pageOk || s0 != wordAt(b, 24, true) || s1 != wordAt(b, 28, true))
        return frames > 0 ? "its write-ahead log has a damaged header before " + std::to_string(frames) + " frame(s)"
                          : "";
    uint32_t salt1 = wordAt(b, 16, true), salt2 = wordAt(b, 20, true);
    auto ofThisLog = [&](size_t i) {
        size_t at = 32 + i * frameSize;
        return wordAt(b, at + 8, true) == salt1 && wordAt(b, at + 12, true) == salt2;
    };
    for (size_t i = 0; i < frames; ++i) {
        if (!ofThisLog(i)) return "";
        size_t at = 32 + i * frameSize;
        walChecksum(b, at, 8, big, s0, s1);
        walChecksum(b, at + 24, pageSize, big, s0, s1);
        if (s0 == wordAt(b, at + 16, true) && s1 == wordAt(b, at + 20, true)) continue;
        for (size_t later = i + 1; later < frames; ++later)
            if (ofThisLog(later))
                return "frame " + std::to_string(i + 1) +
                       " of its write-ahead log is damaged, and frames after it "
                       "would be lost";
        return "";
    }
    return "";
}

}  // namespace

void SqlitePrefStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqlitePrefStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePrefStore::SqlitePrefStore(std::string dataDir, Log& log)
    : path_((fs::path(dataDir) / "prefs.sqlite3").string()), log_(log) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        log_.error("Preference store " + path_ + " could not be opened (cannot create folder " + dataDir + ": " +
                   ec.message() + "); keeping preferences in memory for this run only");
        fallBackToMemory();
        return;
    }

    // SQLite replays a damaged log silently up to the damage; keep a copy of
    // what was there first.
    if (std::string damage = walDamage(path_ + "-wal"); !damage.empty()) {
        std::string copiedTo, error;
        if (keepCopy(copiedTo, error))
            log_.warning("Preference store " + path_ + " was damaged (" + damage + "); kept a copy as " + copiedTo +
                         " and went on with the writes before the damage");
        else
            log_.warning("Preference store " + path_ + " was damaged (" + damage + ") and no copy could be kept (" +
                         error + "); went on with the writes before the damage");
    }

    std::string reason;
    Opened opened = open(path_, reason);
    if (opened == Opened::Damaged) {
        close();
        std::string movedTo, error;
        if (!moveAside(movedTo, error)) {
            log_.error("Preference store " + path_ + " was damaged (" + reason + ") and could not be moved aside (" +
                       error + "); keeping preferences in memory for this run only");
            fallBackToMemory();
            return;
        }
        log_.warning("Preference store " + path_ + " was damaged (" + reason + "); moved it to " + movedTo +
                     " and started fresh");
        opened = open(path_, reason);
    }
    if (opened == Opened::Ok && sqlite3_db_readonly(db_.get(), "main") == 1) {
        opened = Opened::Failed;
        reason = "it or its folder is read-only";
    }
    if (opened != Opened::Ok) {
        close();
        ec.clear();
        if (fs::exists(path_, ec)) {
            std::string readError;
            if (readIntoMemory(readError)) {
                log_.warning("Preference store " + path_ + " cannot be written (" + reason +
                             "); read what it holds and keeping new preferences in memory for this run only");
                return;
            }
            reason += "; reading it: " + readError;
        }
        log_.error("Preference store " + path_ + " could not be opened (" + reason +
                   "); keeping preferences in memory for this run only");
        fallBackToMemory();
        return;
    }
    persistent_ = true;
    tidy();
}

SqlitePrefStore::~SqlitePrefStore() {
    tidy();
    close();
}

void SqlitePrefStore::tidy() {
    // TRUNCATE leaves an empty log: nothing waits in it to be damaged.
    if (persistent_ && db_) sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

SqlitePrefStore::Opened SqlitePrefStore::open(const std::string& file, std::string& reason) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return Opened::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file has passed its checks, closing it must leave its WAL as
    // found (SQLite would fold the WAL into the file and delete it), so a
    // damaged file is set aside together with its companions.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto failed = [&](int code) {
        reason = sqlite3_errmsg(raw);
        return isDamage(code) ? Opened::Damaged : Opened::Failed;
    };

    // Checked before anything is written to the file.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
    Statement quickCheck(check);
    if (rc != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) return failed(rc);
    std::string verdict = columnText(check, 0);
    if (verdict != "ok") {
        reason = "integrity check failed: " + firstFinding(verdict);
        return Opened::Damaged;
    }
    quickCheck.reset();

    // From here on an SQL error means the file holds a table we cannot use.
    auto unusable = [&](int code) {
        if ((code & 0xff) != SQLITE_ERROR) return failed(code);
        reason = std::string("unusable table: ") + sqlite3_errmsg(raw);
        return Opened::Damaged;
    };
    rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return unusable(rc);
    struct {
        Statement& statement;
        const char* sql;
    } statements[] = {
        {select_, kSelect}, {upsert_, kUpsert}, {delete_, kDelete}, {deleteAll_, kDeleteAll}, {keys_, kKeys}};
    for (auto& s : statements) {
        sqlite3_stmt* prepared = nullptr;
        rc = sqlite3_prepare_v3(raw, s.sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        s.statement.reset(prepared);
        if (rc != SQLITE_OK) return unusable(rc);
    }

    // Last, so a file that is set aside is left as it was found.
    for (const char* pragma : {kJournalMode, kSynchronous}) {
        rc = sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Opened::Ok;
}

void SqlitePrefStore::close() {
    for (auto* s : {&select_, &upsert_, &delete_, &deleteAll_, &keys_}) s->reset();
    db_.reset();
}

namespace {
const char* const kCompanions[] = {"-wal", "-shm"};
}

// <file>.damaged-<N>, the first N free for the file and its companions.
bool SqlitePrefStore::freeDamagedName(std::string& target, std::string& error) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        bool taken = fs::exists(target, ec);
        for (auto* suffix : kCompanions) taken = taken || (!ec && fs::exists(target + suffix, ec));
        if (ec) {
            error = "cannot look for a free name beside it: " + ec.message();
            return false;
        }
        if (!taken) return true;
    }
}

// A copy of the file and its log (the shared-memory index is rebuilt from them).
bool SqlitePrefStore::keepCopy(std::string& copiedTo, std::string& error) {
    std::string target;
    if (!freeDamagedName(target, error)) return false;
    std::error_code ec;
    fs::copy_file(path_, target, ec);
    if (!ec) fs::copy_file(path_ + "-wal", target + "-wal", ec);
    if (ec) {
        error = "cannot copy it to " + target + ": " + ec.message();
        return false;
    }
    copiedTo = target;
    return true;
}

// The file's values (with its log replayed) in a new database in memory. The
// log can only be replayed where its index can be written, so SQLite reads a
// private copy in a temporary folder.
bool SqlitePrefStore::readIntoMemory(std::string& reason) {
    std::string tmpPattern = (fs::temp_directory_path() / "pp-prefs-XXXXXX").string();
    if (!mkdtemp(tmpPattern.data())) {
        reason = "cannot make a temporary folder";
        return false;
    }
    struct RemoveDir {
        std::string path;
        ~RemoveDir() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } copyDir{tmpPattern};
    std::string copy = tmpPattern + "/prefs.sqlite3";
    std::error_code ec;
    fs::copy_file(path_, copy, ec);
    if (!ec && fs::exists(path_ + "-wal")) fs::copy_file(path_ + "-wal", copy + "-wal", ec);
    if (ec) {
        reason = "cannot copy it: " + ec.message();
        return false;
    }
    if (open(copy, reason) != Opened::Ok) return false;
    std::unique_ptr<sqlite3, CloseDatabase> stored(db_.release());
    close();
    if (open(":memory:", reason) != Opened::Ok) return false;
    sqlite3_backup* backup = sqlite3_backup_init(db_.get(), "main", stored.get(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        reason = std::string("cannot read it: ") + sqlite3_errmsg(db_.get());
        return false;
    }
    persistent_ = false;
    return true;
}

// To <file>.damaged-<N>. The companions go first: a stale WAL left beside a
// fresh file could be replayed into it.
bool SqlitePrefStore::moveAside(std::string& movedTo, std::string& error) {
    std::error_code ec;
    std::string target;
    if (!freeDamagedName(target, error)) return false;
    for (auto* suffix : kCompanions) {
        std::string companion = path_ + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            error = "cannot move " + companion + ": " + ec.message();
            return false;
        }
    }
    fs::rename(path_, target, ec);
    if (ec) {
        error = "cannot move it to " + target + ": " + ec.message();
        return false;
    }
    movedTo = target;
    return true;
}

void SqlitePrefStore::fallBackToMemory() {
    persistent_ = false;
    std::string reason;
    if (open(":memory:", reason) != Opened::Ok) {
        close();
        log_.error("Preference store could not keep preferences even in memory (" + reason + ")");
    }
}

bool SqlitePrefStore::fail(const std::string& what) {
    log_.error("Preference store " + path_ + ": could not " + what + " (" + sqlite3_errmsg(db_.get()) + ")");
    return false;
}

bool SqlitePrefStore::run(sqlite3_stmt* statement, const std::string& what) {
    return sqlite3_step(statement) == SQLITE_DONE || fail(what);
}

std::optional<PrefStore::Value> SqlitePrefStore::read(std::string_view key) {
    if (!select_) return std::nullopt;
    sqlite3_stmt* s = select_.get();
    Reset reset{s};
    int rc = bindText(s, 1, key) ? sqlite3_step(s) : SQLITE_TOOBIG;
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        fail("read " + quoted(key));
        return std::nullopt;
    }
    std::string type = columnText(s, 0);
    if (type == "int") return Value(sqlite3_column_int(s, 1));
    if (type == "float") return Value(columnFloat(s, 1));
    if (type == "string") return Value(columnText(s, 1));
    return std::nullopt;  // a type this store never writes
}

bool SqlitePrefStore::write(std::string_view key, const Value& value) {
    if (!upsert_) return false;
    sqlite3_stmt* s = upsert_.get();
    Reset reset{s};
    bool bound = bindText(s, 1, key);
    if (auto* i = std::get_if<int>(&value))
        bound = bound && bindText(s, 2, "int") && sqlite3_bind_int(s, 3, *i) == SQLITE_OK;
    else if (auto* f = std::get_if<float>(&value))
        bound = bound && bindText(s, 2, "float") && sqlite3_bind_double(s, 3, *f) == SQLITE_OK;
    else
        bound = bound && bindText(s, 2, "string") && bindText(s, 3, std::get<std::string>(value));
    // A parameter left unbound would be stored as NULL.
    if (!bound) return fail("store " + quoted(key));
    return run(s, "store " + quoted(key));
}

bool SqlitePrefStore::erase(std::string_view key) {
    if (!delete_) return false;
    sqlite3_stmt* s = delete_.get();
    Reset reset{s};
    if (!bindText(s, 1, key)) return fail("delete " + quoted(key));
    return run(s, "delete " + quoted(key));
}

bool SqlitePrefStore::eraseAll() {
    if (!deleteAll_) return false;
    Reset reset{deleteAll_.get()};
    return run(deleteAll_.get(), "delete all keys");
}

std::vector<std::string> SqlitePrefStore::keys() {
    std::vector<std::string> out;
    if (!keys_) return out;
    sqlite3_stmt* s = keys_.get();
    Reset reset{s};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(columnText(s, 0));
    if (rc != SQLITE_DONE) fail("list the keys");
    return out;
}

}  // namespace host
