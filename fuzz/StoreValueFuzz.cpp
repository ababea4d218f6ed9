// libFuzzer target: the store's value decoding. The bytes become a stored row as another program
// (or a damaged disk) could leave it: the first byte picks the declared type and how the value is
// bound (integer, real, text or blob), the rest is the value. Every typed read must cope.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/SettingsStore.hpp"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("duskrunner-fuzz-store-" + std::to_string(::getpid()));
    return dir;
}

void writeRow(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    sqlite3* db = nullptr;
    if (sqlite3_open((folder() / "settings.db").c_str(), &db) != SQLITE_OK) return sqlite3_close(db), void();
    sqlite3_exec(db,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')),"
                 " value NOT NULL)",
                 nullptr, nullptr, nullptr);
    const uint8_t pick = size ? data[0] : 0;
    const char* types[] = {"int", "float", "string"};
    const char* body = size > 1 ? reinterpret_cast<const char*>(data + 1) : "";
    const int length = size > 1 ? static_cast<int>(size - 1) : 0;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO settings VALUES('k', ?, ?)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, types[pick % 3], -1, SQLITE_STATIC);
    switch ((pick / 3) % 4) {
        case 0: {
            int64_t v = 0;
            std::memcpy(&v, body, std::min<size_t>(sizeof v, static_cast<size_t>(length)));
            sqlite3_bind_int64(insert, 2, v);
            break;
        }
        case 1: {
            double v = 0;
            std::memcpy(&v, body, std::min<size_t>(sizeof v, static_cast<size_t>(length)));
            sqlite3_bind_double(insert, 2, v);
            break;
        }
        case 2: sqlite3_bind_text(insert, 2, body, length, SQLITE_TRANSIENT); break;
        default: sqlite3_bind_blob(insert, 2, body, length, SQLITE_TRANSIENT); break;
    }
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    writeRow(data, size);
    auto store = engine::SettingsStore::openFile(folder());
    (void)store->getInt("k", 7);
    (void)store->getFloat("k", 0.5f);
    (void)store->getString("k", "default");
    (void)store->has("k");
    store->setInt("k", 3);
    return 0;
}
