#pragma once
// The per-device key-value store, kept in SQLite. Every get reads the database and every set is its
// own committed transaction, so nothing is cached and a killed process loses at most the write it
// was making. A write the file cannot take now (another process holds it, the disk is full) is kept
// in memory, read back from there, and retried between frames and on close, so a locked file never
// stalls a frame for long and loses nothing while the game runs. No operation throws: failures are
// logged and reads fall back to the caller's default, so the game never stops for its save file.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string_view>;

    // Opens or creates `dir`/settings.db. A damaged file is moved aside (with its -wal/-shm) as
    // settings.db.corrupt-<UTC time> and a fresh one is created. Another process's write lock
    // only delays writes (up to the busy timeout, then a logged failure). A file that is locked
    // against reading, unreadable or on a full disk is left alone, and like a save directory that
    // cannot be created, leaves the store in memory for this run. Never returns null; the caller
    // owns the store. Closing it writes what was kept and checkpoints the WAL into the file.
    static std::unique_ptr<SettingsStore> openFile(const std::filesystem::path& dir);
    // A store that lasts as long as the object (unit tests, or the fallback above).
    static std::unique_ptr<SettingsStore> openMemory();
    // $XDG_DATA_HOME/duskrunner (when absolute), else $HOME/.local/share/duskrunner, else
    // ./duskrunner-data.
    static std::filesystem::path defaultSaveDir();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A missing key, or one stored as another type, reads as `def`. A row whose value does not fit
    // its declared type (another program's write, a damaged disk) also reads as `def`, warned once
    // per key.
    int getInt(std::string_view key, int def = 0);
    float getFloat(std::string_view key, float def = 0);
    std::string getString(std::string_view key, std::string_view def = "");
    // A write the file refuses for good (a NaN) is logged with its key; the previous value stays.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Several keys in one committed transaction: every value is written (or kept, to be written
    // together), or (logged, false) none.
    bool setMany(std::initializer_list<std::pair<std::string_view, Value>> values);
    bool has(std::string_view key);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Runs SQLite's quick check over the whole file.
    bool integrityOk();
    // True when nothing outlives this run.
    bool inMemory() const { return where_ == kMemory; }
    // Tries again to write what was kept back, at most every kRetryInterval (the runner calls it
    // after every frame; every set does too).
    void retryKept();
    size_t keptCount() const { return kept_.size() + (keptClearAll_ ? 1 : 0); }
    static constexpr std::chrono::milliseconds kRetryInterval{100};

private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;
    using Clock = std::chrono::steady_clock;
    // A kept write: the value, or none for a deleted key.
    using Owned = std::variant<int, float, std::string>;
    using KeptWrite = std::optional<Owned>;
    struct Kept {
        KeptWrite write;
        uint32_t group = 0;  // the setMany it came with, 0 for a write of its own
    };
    struct Attempt;
    static constexpr std::string_view kMemory = ":memory:";

    explicit SettingsStore(std::string where) : where_(std::move(where)) {}
    static Attempt open(const std::string& where);
    // Steps the lookup of `key`: true, with the row current, when it exists and is stored as
    // `type` (any type when empty). The caller resets select_.
    bool find(std::string_view key, std::string_view type = {});
    void malformed(std::string_view key, std::string_view type);
    // The kept write that decides `key`'s value: null when the file does.
    const KeptWrite* keptFor(std::string_view key) const;
    bool keeping() const { return keptClearAll_ || !kept_.empty(); }
    void put(std::string_view key, KeptWrite value);
    // Keeps a write the file could not take (`rc`); the first one of a spell is logged.
    void keep(std::string_view key, KeptWrite value, int rc, uint32_t group = 0);
    // Writes everything kept in one transaction; false (kept still) when the file is still busy.
    // A write refused for good is dropped, and with it the rest of its group.
    bool writeKept();
    void close();
    // SQLITE_DONE when written.
    int write(std::string_view key, const Value& value);
    int remove(std::string_view key);
    int exec(const char* sql);
    // Steps a statement that returns no rows, unless binding its parameters failed (`rc`).
    int finish(sqlite3_stmt* statement, int rc);
    void failed(const std::string& action);

    std::string where_;
    std::unique_ptr<sqlite3, Closer> db_;
    Statement select_, upsert_, delete_, deleteAll_, check_;
    bool sound_ = false;  // opened fully: closing may checkpoint
    std::map<std::string, Kept, std::less<>> kept_;
    uint32_t lastGroup_ = 0;
    bool keptClearAll_ = false;  // a deleteAll comes before the kept writes
    Clock::time_point retryAt_{}, readsBlockedUntil_{};
    bool readsBlockedLogged_ = false;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
