#include "engine/storage/SettingsStore.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
// Long enough to ride out another instance's write, short enough not to freeze the game for long.
constexpr int kBusyTimeoutMs = 500;
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";
// Journal files SQLite keeps next to the database; they travel with it when it is moved aside.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// Why a file could not be used. Only damaged content is moved aside: a healthy save that is merely
// locked, unreadable or on a full disk stays where it is.
enum class Fault { Locked, Damaged, Other };

Fault classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Fault::Locked;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR: return Fault::Damaged;  // e.g. a "settings" object of another shape
        default: return Fault::Other;
    }
}

// Readies a statement for its next use and ends its read, so the next get sees other writers.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        if (!statement) return;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

struct BindValue {
    sqlite3_stmt* statement;
    int operator()(int value) const { return sqlite3_bind_int64(statement, 3, value); }
    int operator()(float value) const { return sqlite3_bind_double(statement, 3, value); }
    int operator()(std::string_view value) const { return bindText(statement, 3, value); }
};

std::string quoted(std::string_view key) { return '"' + std::string(key) + '"'; }

// SQLITE_OK with the first line of the report in `verdict`, or the code that stopped the check.
int quickCheck(sqlite3_stmt* check, std::string& verdict) {
    Reset reset{check};
    const int rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) return rc;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    verdict = text ? text : "";
    return SQLITE_OK;
}

// The check's report runs over many lines; a log line needs the gist.
std::string oneLine(std::string text) {
    constexpr size_t kMost = 160;
    for (char& c : text)
        if (c == '\n') c = ' ';
    if (text.size() > kMost) text.replace(kMost, std::string::npos, "...");
    return text;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Moves a damaged file and its companions to one free .corrupt-<time> name, keeping them paired so
// SQLite can still open the copy. Returns the new name of the main file.
std::optional<fs::path> quarantine(const fs::path& file, std::string& error) {
    std::error_code ec;
    auto taken = [&](const fs::path& name) {
        if (fs::exists(name, ec)) return true;
        for (const char* companion : kCompanions)
            if (fs::exists(withSuffix(name, companion), ec)) return true;
        return false;
    };
    const std::string stem = file.string() + ".corrupt-" + utcStamp();
    fs::path target = stem;
    for (int n = 1; taken(target); ++n) target = stem + "-" + std::to_string(n);

    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* companion : kCompanions) {
        const fs::path from = withSuffix(file, companion);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(target, companion), ec);
        if (ec) {
            error = from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

std::unique_ptr<SettingsStore> inMemoryAfter(const std::string& problem) {
    Log::error("settings: " + problem + "; progress is kept in memory for this run");
    return SettingsStore::openMemory();
}

}  // namespace

struct SettingsStore::Attempt {
    std::unique_ptr<SettingsStore> store;  // null when the database could not be used
    Fault fault = Fault::Other;
    std::string reason;
};

void SettingsStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SettingsStore::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SettingsStore::~SettingsStore() = default;

SettingsStore::Attempt SettingsStore::open(const std::string& where) {
    // The CHECK's IN list makes SQLite build a temporary index on every write, and each one
    // started with an ~85 KB page-cache block that was freed at once: that heap churn tripled the
    // cost of a set. Without the initial block caches grow page by page. Only effective before
    // SQLite initialises; if something else initialised it first, writes are merely slower.
    [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    std::unique_ptr<SettingsStore> store(new SettingsStore(where));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(where.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->db_.reset(db);
    auto fail = [&] { return Attempt{nullptr, classify(rc), sqlite3_errmsg(db)}; };
    auto prepare = [&](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    };
    if (rc != SQLITE_OK) return fail();
    // Until the file has proved sound, closing must not checkpoint: that would fold the -wal into
    // a damaged file and delete it before the pair is moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Check before anything writes to the file.
    if (!prepare(store->check_, "PRAGMA quick_check")) return fail();
    std::string verdict;
    rc = quickCheck(store->check_.get(), verdict);
    if (rc != SQLITE_OK) return fail();
    if (verdict != "ok") return {nullptr, Fault::Damaged, "quick check: " + oneLine(verdict)};

    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail();
    }
    const bool prepared =
        prepare(store->select_, "SELECT type, value FROM settings WHERE key = ?1") &&
        prepare(store->upsert_,
                "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
        prepare(store->delete_, "DELETE FROM settings WHERE key = ?1") &&
        prepare(store->deleteAll_, "DELETE FROM settings");
    if (!prepared) return fail();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(store), Fault::Other, {}};
}

std::unique_ptr<SettingsStore> SettingsStore::openMemory() {
    Attempt attempt = open(std::string(kMemory));
    if (attempt.store) return std::move(attempt.store);
    Log::error("settings: cannot create an in-memory store (" + attempt.reason +
               "); nothing will be remembered");
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::string(kMemory)));
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An absolute name keeps SQLite from reading a save directory like "file:x?mode=memory" as a URI.
    fs::path file;
    if (!ec) file = fs::absolute(dir / kFileName, ec);
    if (ec) return inMemoryAfter("cannot use save directory " + dir.string() + " (" + ec.message() + ")");
    const std::string name = file.string();

    Attempt first = open(name);
    if (first.store) return std::move(first.store);
    if (first.fault != Fault::Damaged)
        return inMemoryAfter("cannot open " + name + " (" + first.reason + "); the file is left as it is");

    std::string error;
    const std::optional<fs::path> moved = quarantine(file, error);
    if (!moved)
        return inMemoryAfter(name + " is damaged (" + first.reason + ") and could not be moved aside (" +
                             error + ")");
    Log::error("settings: " + name + " is damaged (" + first.reason + "); moved it to " + moved->string() +
               " and started a fresh store");
    Attempt fresh = open(name);
    if (fresh.store) return std::move(fresh.store);
    return inMemoryAfter("cannot create " + name + " (" + fresh.reason + ")");
}

fs::path SettingsStore::defaultSaveDir() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and would follow the working directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "duskrunner";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "duskrunner";
    return fs::path(".") / "duskrunner-data";
}

bool SettingsStore::find(std::string_view key, std::string_view type) {
    sqlite3_stmt* select = select_.get();
    if (!select) return false;
    int rc = bindText(select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int size = sqlite3_column_bytes(select, 0);
        return type.empty() || (stored && std::string_view(stored, size) == type);
    }
    if (rc != SQLITE_DONE) failed("read " + quoted(key));
    return false;
}

void SettingsStore::malformed(std::string_view key, std::string_view type) {
    Log::warning("settings: " + quoted(key) + " in " + where_ + " does not hold a valid " + std::string(type) +
                 "; using the default");
}

int SettingsStore::getInt(std::string_view key, int def) {
    Reset reset{select_.get()};
    if (!find(key, "int")) return def;
    if (sqlite3_column_type(select_.get(), 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(select_.get(), 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    }
    malformed(key, "int");
    return def;
}

float SettingsStore::getFloat(std::string_view key, float def) {
    Reset reset{select_.get()};
    if (!find(key, "float")) return def;
    const int storage = sqlite3_column_type(select_.get(), 1);
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
        return static_cast<float>(sqlite3_column_double(select_.get(), 1));
    malformed(key, "float");
    return def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) {
    Reset reset{select_.get()};
    if (!find(key, "string")) return std::string(def);
    if (sqlite3_column_type(select_.get(), 1) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 1));
        return std::string(text, sqlite3_column_bytes(select_.get(), 1));
    }
    malformed(key, "string");
    return std::string(def);
}

bool SettingsStore::has(std::string_view key) {
    Reset reset{select_.get()};
    return find(key);
}

void SettingsStore::setInt(std::string_view key, int value) { put(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { put(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, value); }

void SettingsStore::put(std::string_view key, const Value& value) {
    if (!write(key, value)) failed("save " + quoted(key));
}

bool SettingsStore::write(std::string_view key, const Value& value) {
    static constexpr std::string_view kTypes[] = {"int", "float", "string"};
    sqlite3_stmt* upsert = upsert_.get();
    Reset reset{upsert};
    int rc = upsert ? bindText(upsert, 1, key) : SQLITE_MISUSE;
    if (rc == SQLITE_OK) rc = bindText(upsert, 2, kTypes[value.index()]);
    if (rc == SQLITE_OK) rc = std::visit(BindValue{upsert}, value);
    return finish(upsert, rc);
}

bool SettingsStore::exec(const char* sql) {
    return db_ && sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SettingsStore::setMany(std::initializer_list<std::pair<std::string_view, Value>> values) {
    if (!exec("BEGIN IMMEDIATE")) {
        failed("start a transaction");
        return false;
    }
    for (const auto& [key, value] : values) {
        if (write(key, value)) continue;
        failed("save " + quoted(key) + " (with the other keys of its write)");
        exec("ROLLBACK");
        return false;
    }
    if (exec("COMMIT")) return true;
    failed("commit a write of several keys");
    exec("ROLLBACK");
    return false;
}

void SettingsStore::deleteKey(std::string_view key) {
    sqlite3_stmt* remove = delete_.get();
    Reset reset{remove};
    if (!finish(remove, remove ? bindText(remove, 1, key) : SQLITE_MISUSE)) failed("delete " + quoted(key));
}

void SettingsStore::deleteAll() {
    Reset reset{deleteAll_.get()};
    if (!finish(deleteAll_.get(), deleteAll_ ? SQLITE_OK : SQLITE_MISUSE)) failed("delete all keys");
}

bool SettingsStore::finish(sqlite3_stmt* statement, int rc) {
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    return rc == SQLITE_DONE;
}

void SettingsStore::failed(const std::string& action) {
    Log::error("settings: could not " + action + " in " + where_ + ": " + sqlite3_errmsg(db_.get()));
}

bool SettingsStore::integrityOk() {
    if (!check_) return false;
    std::string verdict;
    if (quickCheck(check_.get(), verdict) != SQLITE_OK) {
        failed("check the file");
        return false;
    }
    return verdict == "ok";
}

}  // namespace engine
