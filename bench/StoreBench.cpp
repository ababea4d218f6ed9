// Settings store costs per call. Every get and set goes to the file (nothing is cached), so these
// are what a component pays whenever it reads or writes progress.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/storage/SettingsStore.hpp"

namespace {
namespace fs = std::filesystem;

// A file store in its own temp directory, removed with it.
class TempStore {
public:
    TempStore() {
        std::string name = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
        if (mkdtemp(name.data())) dir_ = name;
        if (!dir_.empty()) store_ = engine::SettingsStore::openFile(dir_);
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // Null unless the store really sits on a file, so nothing measures the in-memory fallback.
    engine::SettingsStore* get() { return store_ && !store_->inMemory() ? store_.get() : nullptr; }

private:
    fs::path dir_;
    std::unique_ptr<engine::SettingsStore> store_;
};

void setInt(benchmark::State& state) {
    TempStore temp;
    engine::SettingsStore* store = temp.get();
    if (!store) return state.SkipWithError("no file store in the temp directory");
    int value = 0;
    for (auto _ : state) store->setInt("Coins", ++value);
}

void getInt(benchmark::State& state) {
    TempStore temp;
    engine::SettingsStore* store = temp.get();
    if (!store) return state.SkipWithError("no file store in the temp directory");
    store->setInt("Coins", 42);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("Coins"));
}

BENCHMARK(setInt)->Name("Store/SetInt")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(getInt)->Name("Store/GetInt")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
