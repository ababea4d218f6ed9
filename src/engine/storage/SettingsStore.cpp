#include "engine/storage/SettingsStore.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
// Opening may wait out another instance's write; in play a write waits briefly and is then kept
// for later, so a locked file never stalls a frame by more than this; closing waits longer.
constexpr int kOpenBusyTimeoutMs = 500;
constexpr int kPlayBusyTimeoutMs = 10;
constexpr int kCloseBusyTimeoutMs = 1000;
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

// Failures worth trying again later: the file is held by someone else, or the disk is full or away.
// Anything else (a NaN the table refuses) would fail the same way every time.
bool retriable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL: return true;
        default: return false;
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

SettingsStore::~SettingsStore() { close(); }

void SettingsStore::close() {
    if (!sound_) return;
    sqlite3_busy_timeout(db_.get(), kCloseBusyTimeoutMs);
    if (keeping() && !writeKept()) {
        std::string keys;
        for (const auto& entry : kept_) keys += (keys.empty() ? "" : ", ") + quoted(std::string_view(entry.first));
        if (keptClearAll_) keys += keys.empty() ? "the deletion of all keys" : " and the deletion of all keys";
        failed("save " + keys + " before closing; they are lost");
    }
    // Closing checkpoints only as the last connection; a clean exit leaves nothing only in the -wal.
    if (where_ != kMemory &&
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        Log::warning("settings: could not checkpoint " + where_ + " on closing (" + sqlite3_errmsg(db_.get()) +
                     "); its -wal file still holds the newest values");
}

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
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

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
    sqlite3_busy_timeout(db, kPlayBusyTimeoutMs);
    store->sound_ = true;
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
    // A file locked against reading answers with the defaults for a while instead of a wait per get.
    if (!select || Clock::now() < readsBlockedUntil_) return false;
    int rc = bindText(select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int size = sqlite3_column_bytes(select, 0);
        return type.empty() || (stored && std::string_view(stored, size) == type);
    }
    if (rc == SQLITE_DONE) {
        readsBlockedLogged_ = false;
        return false;
    }
    if (retriable(rc)) {
        readsBlockedUntil_ = Clock::now() + kRetryInterval;
        if (readsBlockedLogged_) return false;
        readsBlockedLogged_ = true;
    }
    failed("read " + quoted(key));
    return false;
}

void SettingsStore::malformed(std::string_view key, std::string_view type) {
    if (!warned_.emplace(key).second) return;
    Log::warning("settings: " + quoted(key) + " in " + where_ + " does not hold a valid " + std::string(type) +
                 "; using the default");
}

namespace {

template <class T>
T keptAs(const std::optional<std::variant<int, float, std::string>>& kept, T def) {
    const T* value = kept ? std::get_if<T>(&*kept) : nullptr;
    return value ? *value : def;
}

}  // namespace

const SettingsStore::KeptWrite* SettingsStore::keptFor(std::string_view key) const {
    static const KeptWrite deleted;
    if (auto it = kept_.find(key); it != kept_.end()) return &it->second.write;
    return keptClearAll_ ? &deleted : nullptr;
}

int SettingsStore::getInt(std::string_view key, int def) {
    if (const KeptWrite* kept = keptFor(key)) return keptAs(*kept, def);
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
    if (const KeptWrite* kept = keptFor(key)) return keptAs(*kept, def);
    Reset reset{select_.get()};
    if (!find(key, "float")) return def;
    const int storage = sqlite3_column_type(select_.get(), 1);
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
        return static_cast<float>(sqlite3_column_double(select_.get(), 1));
    malformed(key, "float");
    return def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) {
    if (const KeptWrite* kept = keptFor(key)) return keptAs(*kept, std::string(def));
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
    if (const KeptWrite* kept = keptFor(key)) return kept->has_value();
    Reset reset{select_.get()};
    return find(key);
}

void SettingsStore::setInt(std::string_view key, int value) { put(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { put(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }
void SettingsStore::deleteKey(std::string_view key) { put(key, std::nullopt); }

namespace {

SettingsStore::Value view(const std::variant<int, float, std::string>& value) {
    return std::visit([](const auto& v) -> SettingsStore::Value { return v; }, value);
}

std::variant<int, float, std::string> owned(const SettingsStore::Value& value) {
    return std::visit([](auto v) -> std::variant<int, float, std::string> {
        if constexpr (std::is_same_v<decltype(v), std::string_view>) return std::string(v);
        else return v;
    }, value);
}

}  // namespace

void SettingsStore::put(std::string_view key, KeptWrite value) {
    retryKept();
    if (keeping()) {
        kept_.insert_or_assign(std::string(key), Kept{std::move(value)});
        return;
    }
    const int rc = value ? write(key, view(*value)) : remove(key);
    if (rc == SQLITE_DONE) return;
    if (retriable(rc)) return keep(key, std::move(value), rc);
    failed((value ? "save " : "delete ") + quoted(key));
}

void SettingsStore::keep(std::string_view key, KeptWrite value, int rc, uint32_t group) {
    if (!keeping())
        Log::warning("settings: could not save " + quoted(key) + " in " + where_ + " now (" + sqlite3_errstr(rc) +
                     "); it is kept and written once the file is free");
    kept_.insert_or_assign(std::string(key), Kept{std::move(value), group});
    retryAt_ = Clock::now() + kRetryInterval;
}

void SettingsStore::retryKept() {
    if (keeping() && Clock::now() >= retryAt_ && !writeKept()) retryAt_ = Clock::now() + kRetryInterval;
}

bool SettingsStore::writeKept() {
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && keptClearAll_) {
        Reset reset{deleteAll_.get()};
        const int step = finish(deleteAll_.get(), SQLITE_OK);
        if (step != SQLITE_DONE) rc = step;
    }
    // Writes of their own first, then each group under a savepoint: a value of a group refused for
    // good takes the group's other writes back, so a setMany stays all or nothing.
    std::set<uint32_t> groups;
    for (const auto& [key, kept] : kept_) groups.insert(kept.group);
    std::vector<std::string> dropped;  // refused for good: not tried again
    for (uint32_t group : groups) {
        if (rc == SQLITE_OK && group != 0) rc = exec("SAVEPOINT kept_group");
        std::string_view refused;
        for (auto it = kept_.begin(); rc == SQLITE_OK && refused.empty() && it != kept_.end(); ++it) {
            if (it->second.group != group) continue;
            const KeptWrite& w = it->second.write;
            const int step = w ? write(it->first, view(*w)) : remove(it->first);
            if (step == SQLITE_DONE) continue;
            if (retriable(step)) {
                rc = step;
            } else if (group == 0) {
                failed("save " + quoted(std::string_view(it->first)));
                dropped.push_back(it->first);
            } else {
                refused = it->first;
            }
        }
        if (rc != SQLITE_OK || group == 0) continue;
        if (!refused.empty()) {
            failed("save " + quoted(refused) + "; the other keys written with it are not saved either");
            for (const auto& [key, kept] : kept_)
                if (kept.group == group) dropped.push_back(key);
            rc = exec("ROLLBACK TO kept_group");
        }
        if (rc == SQLITE_OK) rc = exec("RELEASE kept_group");
    }
    for (const std::string& key : dropped) kept_.erase(key);
    if (rc == SQLITE_OK) rc = exec("COMMIT");
    if (rc != SQLITE_OK) {
        exec("ROLLBACK");
        return false;
    }
    Log::info("settings: the kept values are now saved in " + where_);
    kept_.clear();
    keptClearAll_ = false;
    return true;
}

int SettingsStore::write(std::string_view key, const Value& value) {
    static constexpr std::string_view kTypes[] = {"int", "float", "string"};
    sqlite3_stmt* upsert = upsert_.get();
    Reset reset{upsert};
    int rc = upsert ? bindText(upsert, 1, key) : SQLITE_MISUSE;
    if (rc == SQLITE_OK) rc = bindText(upsert, 2, kTypes[value.index()]);
    if (rc == SQLITE_OK) rc = std::visit(BindValue{upsert}, value);
    return finish(upsert, rc);
}

int SettingsStore::remove(std::string_view key) {
    sqlite3_stmt* remove = delete_.get();
    Reset reset{remove};
    return finish(remove, remove ? bindText(remove, 1, key) : SQLITE_MISUSE);
}

int SettingsStore::exec(const char* sql) {
    return db_ ? sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

bool SettingsStore::setMany(std::initializer_list<std::pair<std::string_view, Value>> values) {
    retryKept();
    int rc = SQLITE_OK;
    if (!keeping()) {
        rc = exec("BEGIN IMMEDIATE");
        std::string_view refused;
        for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
            rc = write(it->first, it->second);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            else refused = it->first;
        }
        if (rc == SQLITE_OK) rc = exec("COMMIT");
        if (rc == SQLITE_OK) return true;
        if (!retriable(rc)) {
            failed(refused.empty() ? "commit a write of several keys"
                                   : "save " + quoted(refused) + " (with the other keys of its write)");
            exec("ROLLBACK");
            return false;
        }
        exec("ROLLBACK");
    }
    // Kept values are written in one transaction, as one group, so the keys still land together.
    const uint32_t group = ++lastGroup_;
    for (const auto& [key, value] : values) keep(key, owned(value), rc, group);
    return true;
}

void SettingsStore::deleteAll() {
    retryKept();
    if (!keeping()) {
        Reset reset{deleteAll_.get()};
        const int rc = finish(deleteAll_.get(), deleteAll_ ? SQLITE_OK : SQLITE_MISUSE);
        if (rc == SQLITE_DONE) return;
        if (!retriable(rc)) return failed("delete all keys");
        Log::warning("settings: could not delete all keys in " + where_ + " now (" + sqlite3_errstr(rc) +
                     "); done once the file is free");
        retryAt_ = Clock::now() + kRetryInterval;
    }
    kept_.clear();
    keptClearAll_ = true;
}

int SettingsStore::finish(sqlite3_stmt* statement, int rc) {
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    return rc;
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
