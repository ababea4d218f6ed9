#include "engine/storage/SettingsStore.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// settings.db.corrupt-<YYYYmmdd>T<HHMMSS>Z, optionally followed by -<n>.
bool isQuarantineName(std::string_view name) {
    constexpr std::string_view prefix = "settings.db.corrupt-";
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    if (name.size() < 16 || !allDigits(name.substr(0, 8)) || name[8] != 'T' || !allDigits(name.substr(9, 6)) ||
        name[15] != 'Z')
        return false;
    name.remove_prefix(16);
    return name.empty() || (name[0] == '-' && allDigits(name.substr(1)));
}

// A plain SQLite connection beside the store, standing in for another process or a file inspector.
class Raw {
public:
    explicit Raw(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~Raw() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    int count(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        const int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

bool loggedWithAll(const LogCapture& log, LogLevel level, std::initializer_list<std::string> needles) {
    for (const auto& line : log.lines()) {
        bool all = line.level == level;
        for (const auto& needle : needles) all = all && line.text.find(needle) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path file() const { return dir_ / "settings.db"; }
    // Main files moved aside (their -wal/-shm companions are not counted).
    std::set<fs::path> quarantined() const {
        std::set<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (isQuarantineName(entry.path().filename().string())) found.insert(entry.path());
        return found;
    }

    fs::path dir_;
};

TEST_F(SettingsStoreTest, TypedGetReadsOnlyItsOwnType) {
    LogCapture log;
    auto store = SettingsStore::openMemory();
    store->setInt("Int", 42);
    store->setInt("Max", INT_MAX);
    store->setInt("Min", INT_MIN);
    store->setFloat("Float", 0.1f);
    store->setString("String", "hello");
    store->setString("Retyped", "was a string");
    store->setInt("Retyped", 7);

    struct Row {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Row rows[] = {
        {"Int", 42, -1.5f, "def"},       {"Max", INT_MAX, -1.5f, "def"},
        {"Min", INT_MIN, -1.5f, "def"},  {"Float", -1, 0.1f, "def"},
        {"String", -1, -1.5f, "hello"},  {"Retyped", 7, -1.5f, "def"},
        {"Missing", -1, -1.5f, "def"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store->getInt(row.key, -1), row.asInt);
        EXPECT_EQ(store->getFloat(row.key, -1.5f), row.asFloat);
        EXPECT_EQ(store->getString(row.key, "def"), row.asString);
        EXPECT_EQ(store->has(row.key), std::string_view(row.key) != "Missing");
    }

    store->deleteKey("Int");
    store->deleteKey("Missing");
    EXPECT_FALSE(store->has("Int"));
    EXPECT_EQ(store->getInt("Int", -1), -1);
    EXPECT_TRUE(store->has("Float"));
    store->deleteAll();
    for (const Row& row : rows) EXPECT_FALSE(store->has(row.key)) << row.key;
    EXPECT_TRUE(store->integrityOk());
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0);
}

// Rows another program wrote: right type name, wrong content.
TEST_F(SettingsStoreTest, TamperedValueReadsAsTheDefaultWithAWarning) {
    auto store = SettingsStore::openFile(dir_);
    ASSERT_EQ(Raw(file()).exec("INSERT INTO settings VALUES ('Huge', 'int', 4294967296), ('Word', 'int', '12'), "
                               "('Speed', 'float', 'fast'), ('Name', 'string', x'414243')"),
              SQLITE_OK);
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {  // read every frame, warned once
        EXPECT_EQ(store->getInt("Huge", -1), -1);
        EXPECT_EQ(store->getInt("Word", -1), -1);
        EXPECT_EQ(store->getFloat("Speed", -1.5f), -1.5f);
        EXPECT_EQ(store->getString("Name", "def"), "def");
    }
    for (const char* key : {"\"Huge\"", "\"Word\"", "\"Speed\"", "\"Name\""})
        EXPECT_EQ(log.count(LogLevel::Warning, key), 1) << key;
}

TEST_F(SettingsStoreTest, AwkwardTextRoundTripsAsKeyAndValue) {
    const std::string texts[] = {
        "line\nbreak", "it's", "say \"hi\"", "a=b", "'); DROP TABLE settings; --",
        "\"; DELETE FROM settings; --", "", "ünïcødé ✓", std::string("nul\0byte", 8),
    };
    LogCapture log;
    {
        auto store = SettingsStore::openFile(dir_);
        for (const auto& text : texts) {
            store->setString(text, text);
            store->setString("value " + text, text);
        }
    }
    auto store = SettingsStore::openFile(dir_);
    for (const auto& text : texts) {
        EXPECT_EQ(store->getString(text, "missing"), text);
        EXPECT_EQ(store->getString("value " + text, "missing"), text);
    }
    EXPECT_EQ(Raw(file()).count("SELECT count(*) FROM settings"), 2 * static_cast<int>(std::size(texts)));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SettingsStoreTest, EveryGetReadsTheFile) {
    auto first = SettingsStore::openFile(dir_);
    auto second = SettingsStore::openFile(dir_);
    first->setInt("Coins", 10);
    EXPECT_EQ(second->getInt("Coins"), 10);
    second->setInt("Coins", 11);
    EXPECT_EQ(first->getInt("Coins"), 11);
}

TEST_F(SettingsStoreTest, RefusedWriteIsLoggedWithItsKeyAndKeepsTheOldValue) {
    LogCapture log;
    auto store = SettingsStore::openMemory();
    store->setFloat("Speed", 2.0f);
    store->setFloat("Speed", std::nanf(""));  // SQLite stores NaN as NULL, which the table refuses
    EXPECT_EQ(store->getFloat("Speed"), 2.0f);
    EXPECT_EQ(log.count(LogLevel::Error, "\"Speed\""), 1);
}

TEST_F(SettingsStoreTest, AWriteOfSeveralKeysLandsWholeOrNotAtAll) {
    auto store = SettingsStore::openFile(dir_);
    auto other = SettingsStore::openFile(dir_);
    EXPECT_TRUE(store->setMany({{"Coins", 150}, {"Last_String", "duskrunner://gift/&amount=50"}, {"Speed", 2.5f}}));
    EXPECT_EQ(other->getInt("Coins"), 150);
    EXPECT_EQ(other->getString("Last_String"), "duskrunner://gift/&amount=50");
    EXPECT_EQ(other->getFloat("Speed"), 2.5f);

    LogCapture log;
    EXPECT_FALSE(store->setMany({{"Coins", 200}, {"Speed", std::nanf("")}}));  // the NaN is refused
    EXPECT_EQ(other->getInt("Coins"), 150) << "the first key of the failed write was rolled back";
    EXPECT_EQ(log.count(LogLevel::Error, "\"Speed\""), 1);
    store->setInt("Coins", 201);
    EXPECT_EQ(other->getInt("Coins"), 201) << "the store writes on after a failed transaction";
}

// Killed writers, one after another on one file. A value is reported only after its setInt
// returned, i.e. after its transaction committed. SIGKILL ends the process, not the machine, so
// the file keeps every committed write (synchronous=NORMAL only risks the newest ones on power
// loss). The file must therefore hold the last reported value L, or L + 1 when the child committed
// it but died before reporting it; never older, and never L + 2, which is written only after L + 1
// is reported. A round with no report leaves the previous round's value or its first new one.
TEST_F(SettingsStoreTest, KilledWriterLeavesTheLastAcknowledgedValue) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMs(1, 30);
    int verified = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            auto store = SettingsStore::openFile(dir_);
            for (int value = verified + 1;; ++value) {
                store->setInt("Coins", value);
                if (write(fds[1], &value, sizeof value) != sizeof value) _exit(1);
            }
        }
        close(fds[1]);
        // Ends the child and the pipe even when an assertion below returns early.
        struct Child {
            pid_t pid;
            int fd;
            int status = 0;
            void stop() {
                if (pid <= 0) return;
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                pid = 0;
            }
            ~Child() {
                stop();
                close(fd);
            }
        } child{pid, fds[0]};

        int reported = verified;
        std::string pending;
        // Reads reports until the deadline or the end of the pipe; false at the end of the pipe.
        auto drain = [&](std::optional<std::chrono::steady_clock::time_point> deadline) {
            for (;;) {
                int timeout = -1;
                if (deadline) {
                    const auto left = *deadline - std::chrono::steady_clock::now();
                    timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
                    if (timeout <= 0) return true;
                }
                pollfd ready{child.fd, POLLIN, 0};
                if (poll(&ready, 1, timeout) <= 0) continue;
                char buffer[4096];
                const ssize_t n = read(child.fd, buffer, sizeof buffer);
                if (n <= 0) return false;
                pending.append(buffer, static_cast<size_t>(n));
                while (pending.size() >= sizeof(int)) {
                    std::memcpy(&reported, pending.data(), sizeof(int));
                    pending.erase(0, sizeof(int));
                }
            }
        };
        drain(std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random)));
        child.stop();
        ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL) << "child ended by itself";
        drain(std::nullopt);

        auto store = SettingsStore::openFile(dir_);
        ASSERT_FALSE(store->inMemory());
        EXPECT_TRUE(store->integrityOk());
        const int coins = store->getInt("Coins");
        ASSERT_TRUE(coins == reported || coins == reported + 1) << coins << " after report " << reported;
        verified = coins;
    }
    EXPECT_GT(verified, 0) << "no write ever completed";
    EXPECT_TRUE(quarantined().empty());
}

// The cases share one directory on purpose: each quarantine must leave the earlier copies alone,
// even when several happen within the same second.
TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreServes) {
    // The database and its -wal and -shm companions; an empty text means no such file.
    using Files = std::array<std::string, 3>;
    const std::array<std::string, 3> suffixes = {"", "-wal", "-shm"};
    auto fill = [&](SettingsStore& store) {
        for (int i = 0; i < 300; ++i) store.setString("Key" + std::to_string(i), std::string(100, 'x'));
    };
    auto closedDatabase = [&] {
        fill(*SettingsStore::openFile(dir_));
        return readBytes(file());
    };
    std::mt19937 random(7);
    auto garbage = [&](size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        return bytes;
    };
    struct Case {
        const char* name;
        std::function<Files()> make;
    };
    const Case cases[] = {
        {"random bytes", [&] { return Files{garbage(4096), "", ""}; }},
        {"random bytes with journal files", [&] { return Files{garbage(4096), garbage(600), garbage(300)}; }},
        {"cut to half", [&] { auto db = closedDatabase(); return Files{db.substr(0, db.size() / 2), "", ""}; }},
        {"cut to 100 bytes", [&] { return Files{closedDatabase().substr(0, 100), "", ""}; }},
        {"cut to half beside a live write-ahead log",
         [&] {
             auto db = closedDatabase();
             auto store = SettingsStore::openFile(dir_);
             store->setInt("Coins", 1);
             return Files{db.substr(0, db.size() / 2), readBytes(dir_ / "settings.db-wal"),
                          readBytes(dir_ / "settings.db-shm")};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Files damaged = c.make();
        for (size_t i = 0; i < suffixes.size(); ++i) {
            const fs::path name = file().string() + suffixes[i];
            fs::remove(name);
            if (!damaged[i].empty()) writeBytes(name, damaged[i]);
        }
        const std::set<fs::path> before = quarantined();

        LogCapture log;
        auto store = SettingsStore::openFile(dir_);

        std::set<fs::path> added = quarantined();
        for (const auto& old : before) added.erase(old);
        ASSERT_EQ(added.size(), 1u);
        ASSERT_EQ(quarantined().size(), before.size() + 1);
        const fs::path moved = *added.begin();
        for (size_t i = 0; i < suffixes.size(); ++i) {
            const fs::path copy = moved.string() + suffixes[i];
            // SQLite may add an empty -wal and a fresh -shm (an index that readers update) while
            // it looks at a damaged file; neither adds or loses anything.
            if (suffixes[i] == "-shm")
                EXPECT_TRUE(damaged[i].empty() || fs::exists(copy)) << copy;
            else
                EXPECT_TRUE(readBytes(copy) == damaged[i]) << copy << " differs from what was moved";
        }
        EXPECT_TRUE(loggedWithAll(log, LogLevel::Error, {file().string(), moved.string()}));
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(store->integrityOk());
        EXPECT_EQ(store->getInt("Coins", 3), 3);
        EXPECT_FALSE(store->has("Key1"));
        store->setInt("Coins", 9);
        EXPECT_EQ(store->getInt("Coins"), 9);
    }
}

// Locked is not damaged: the file stays, and its values are there once the lock is gone.
TEST_F(SettingsStoreTest, LockedFileIsNeverMovedAside) {
    struct Case {
        const char* name;
        const char* journal;   // journal mode the file is in while another connection holds it
        const char* lock;      // what that connection does
        bool readsSavedValue;  // whether the store can still read the file
    };
    const Case cases[] = {
        {"writer on a WAL file", "WAL", "BEGIN IMMEDIATE; UPDATE settings SET value = 0", true},
        {"exclusive lock", "DELETE", "BEGIN EXCLUSIVE; UPDATE settings SET value = 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::openFile(dir_)->setInt("Coins", 5);
        Raw other(file());
        ASSERT_EQ(other.exec((std::string("PRAGMA journal_mode=") + c.journal).c_str()), SQLITE_OK);
        ASSERT_EQ(other.exec(c.lock), SQLITE_OK);
        {
            LogCapture log;
            auto store = SettingsStore::openFile(dir_);
            EXPECT_EQ(store->inMemory(), !c.readsSavedValue);
            EXPECT_EQ(store->getInt("Coins"), c.readsSavedValue ? 5 : 0);
            if (c.readsSavedValue) {
                store->setInt("Coins", 6);
                EXPECT_EQ(log.count(LogLevel::Warning, "\"Coins\""), 1);
                EXPECT_EQ(store->getInt("Coins"), 6) << "the kept write reads back";
            } else {
                EXPECT_TRUE(loggedWithAll(log, LogLevel::Error, {file().string(), "locked"}));
            }
            ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
        }
        EXPECT_TRUE(quarantined().empty());
        EXPECT_EQ(SettingsStore::openFile(dir_)->getInt("Coins"), c.readsSavedValue ? 6 : 5)
            << "the kept write is saved on closing";
    }
}

// Another process holds the write lock for a while: the game's writes are kept, read back, and
// saved once the lock is gone, in the order they were made; no write waits for the lock each time.
TEST_F(SettingsStoreTest, WritesToALockedFileAreKeptAndSavedLater) {
    auto store = SettingsStore::openFile(dir_);
    store->setInt("Coins", 5);
    store->setInt("Old", 1);
    store->setString("Gone", "soon");
    Raw other(file());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; UPDATE settings SET value = value"), SQLITE_OK);

    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    for (int coins = 6; coins <= 105; ++coins) store->setInt("Coins", coins);
    // Each write waiting out the lock would take many seconds; kept ones cost nothing.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    store->deleteKey("Gone");
    EXPECT_TRUE(store->setMany({{"Speed", 2.5f}, {"Name", "runner"}}));
    EXPECT_EQ(store->getInt("Coins"), 105);
    EXPECT_EQ(store->getInt("Old"), 1) << "keys not written read from the file";
    EXPECT_FALSE(store->has("Gone"));
    EXPECT_EQ(store->getFloat("Speed"), 2.5f);
    EXPECT_EQ(store->getString("Name"), "runner");
    EXPECT_EQ(store->getInt("Speed", -1), -1) << "a kept value keeps its type";
    EXPECT_EQ(store->keptCount(), 4u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "one warning for the whole spell";

    store->retryKept();  // too early, and the lock is still held
    EXPECT_EQ(store->keptCount(), 4u);
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    std::this_thread::sleep_for(SettingsStore::kRetryInterval + std::chrono::milliseconds(10));
    store->retryKept();
    EXPECT_EQ(store->keptCount(), 0u);
    EXPECT_EQ(other.count("SELECT value FROM settings WHERE key = 'Coins'"), 105);
    EXPECT_EQ(other.count("SELECT count(*) FROM settings WHERE key = 'Gone'"), 0);
    EXPECT_EQ(other.count("SELECT count(*) FROM settings WHERE key IN ('Speed', 'Name')"), 2);

    // Deleting everything while locked, then writing again, saves just the new write.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; UPDATE settings SET value = value"), SQLITE_OK);
    store->deleteAll();
    store->setInt("Fresh", 1);
    EXPECT_FALSE(store->has("Coins"));
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    store.reset();
    EXPECT_EQ(other.count("SELECT count(*) FROM settings"), 1);
    EXPECT_EQ(other.count("SELECT value FROM settings WHERE key = 'Fresh'"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// A group written while writes are kept still lands whole or not at all: a value the file refuses
// for good (a NaN) takes the rest of its group back when the kept writes are saved, and only those.
TEST_F(SettingsStoreTest, AGroupKeptWhileLockedStaysAllOrNothing) {
    auto store = SettingsStore::openFile(dir_);
    store->setInt("Coins", 5);
    Raw other(file());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; UPDATE settings SET value = value"), SQLITE_OK);
    LogCapture log;
    store->setInt("Lives", 3);
    EXPECT_TRUE(store->setMany({{"Coins", 200}, {"Speed", std::nanf("")}, {"Name", "runner"}}));
    EXPECT_TRUE(store->setMany({{"Level", 4}, {"Stars", 2}}));
    EXPECT_EQ(store->getInt("Coins"), 200) << "kept, the group reads back until it is written";
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    std::this_thread::sleep_for(SettingsStore::kRetryInterval + std::chrono::milliseconds(10));
    store->retryKept();

    EXPECT_EQ(store->keptCount(), 0u);
    EXPECT_EQ(other.count("SELECT value FROM settings WHERE key = 'Coins'"), 5) << "written before the refusal, taken back";
    EXPECT_EQ(other.count("SELECT count(*) FROM settings WHERE key IN ('Speed', 'Name')"), 0);
    EXPECT_EQ(store->getInt("Coins"), 5);
    EXPECT_EQ(other.count("SELECT value FROM settings WHERE key = 'Lives'"), 3);
    EXPECT_EQ(other.count("SELECT count(*) FROM settings WHERE key IN ('Level', 'Stars')"), 2);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "Speed"), 1);
}

// With another connection open, closing does not checkpoint by itself; the store does, so the
// main file alone holds every value.
TEST_F(SettingsStoreTest, ClosingLeavesNoValueOnlyInTheWal) {
    Raw other(file());
    auto store = SettingsStore::openFile(dir_);
    ASSERT_EQ(other.count("SELECT count(*) FROM settings"), 0);
    for (int coins = 1; coins <= 20; ++coins) store->setInt("Coins", coins);
    store.reset();
    EXPECT_EQ(fs::file_size(dir_ / "settings.db-wal"), 0u);
    const fs::path copy = dir_ / "copy";
    fs::create_directories(copy);
    fs::copy_file(file(), copy / "settings.db");
    EXPECT_EQ(Raw(copy / "settings.db").count("SELECT value FROM settings WHERE key = 'Coins'"), 20);
}

TEST_F(SettingsStoreTest, UnusableSaveDirectoryFallsBackToMemory) {
    writeBytes(dir_ / "plain", "a regular file");
    const fs::path saves = dir_ / "plain" / "saves";
    LogCapture log;
    auto store = SettingsStore::openFile(saves);
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(log.count(LogLevel::Error, saves.string()), 1);
    store->setInt("Coins", 4);
    EXPECT_EQ(store->getInt("Coins"), 4);
}

TEST_F(SettingsStoreTest, SaveDirectoryNamedLikeAUriIsAPlainDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    auto store = SettingsStore::openFile("file:saves?mode=memory");
    store->setInt("Coins", 1);
    fs::current_path(previous);
    EXPECT_FALSE(store->inMemory());
    EXPECT_TRUE(fs::exists(dir_ / "file:saves?mode=memory" / "settings.db"));
}

TEST(SettingsStoreDefaultDir, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/duskrunner"},
        {"", "/home/p", "/home/p/.local/share/duskrunner"},
        {nullptr, "/home/p", "/home/p/.local/share/duskrunner"},
        {"relative/data", "/home/p", "/home/p/.local/share/duskrunner"},
        {nullptr, nullptr, "./duskrunner-data"},
        {nullptr, "", "./duskrunner-data"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultSaveDir(), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace engine
