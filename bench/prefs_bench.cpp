// Write and read throughput of the SQLite preference store through CustomPrefs, and the cost of
// opening a player's store. Every write is a committed transaction; the store lives in
// $COASTER_BENCH_DIR or the temporary folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/CustomPrefs.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace fs = std::filesystem;

namespace {

// A store in a fresh folder, installed for the facade while it lives.
class BenchStore {
public:
    BenchStore() {
        const char* chosen = std::getenv("COASTER_BENCH_DIR");
        fs::path parent = chosen ? fs::path(chosen) : fs::temp_directory_path();
        std::string pattern = (parent / "coaster-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder = pattern;
            engine::Prefs::Install(engine::SqlitePrefsStore::OpenInFolder(folder));
        }
    }
    ~BenchStore() {
        engine::Prefs::Install(nullptr);
        std::error_code error;
        fs::remove_all(folder, error);
    }
    bool Ready() const { return engine::Prefs::IsInstalled(); }
    const fs::path& Folder() const { return folder; }

private:
    fs::path folder;
};

void SetInt(benchmark::State& state) {
    BenchStore store;
    std::int32_t value = 0;
    for (auto _ : state) {
        if (!CustomPrefs::SetInt("CurrencyCoins", ++value)) {
            state.SkipWithError("the store refused a write");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void GetInt(benchmark::State& state) {
    BenchStore store;
    CustomPrefs::SetInt("CurrencyCoins", 800);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CustomPrefs::GetInt("CurrencyCoins", 0));
    }
    state.SetItemsProcessed(state.iterations());
}

void SetString(benchmark::State& state) {
    BenchStore store;
    std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    std::size_t written = 0;
    for (auto _ : state) {
        // A changed value each time: SQLite commits nothing for an unchanged row.
        text[written++ % text.size()] ^= 1;
        if (!CustomPrefs::SetString("Text", text)) {
            state.SkipWithError("the store refused a write");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void SetIntArray(benchmark::State& state) {
    BenchStore store;
    std::vector<std::int32_t> values(static_cast<std::size_t>(state.range(0)), 7);
    std::int32_t written = 0;
    for (auto _ : state) {
        values[0] = ++written;
        if (!CustomPrefs::SetIntArray("Array", values)) {
            state.SkipWithError("the store refused a write");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void GetIntArray(benchmark::State& state) {
    BenchStore store;
    std::vector<std::int32_t> values(static_cast<std::size_t>(state.range(0)), 7);
    CustomPrefs::SetIntArray("Array", values);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CustomPrefs::GetIntArray("Array"));
    }
    state.SetItemsProcessed(state.iterations());
}

// The time one committed write holds up the frame that makes it, as a distribution.
void CommittedWriteLatency(benchmark::State& state) {
    BenchStore store;
    std::vector<double> micros;
    std::int32_t value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool stored = CustomPrefs::SetInt("CurrencyCoins", ++value);
        auto end = std::chrono::steady_clock::now();
        if (!stored) {
            state.SkipWithError("the store refused a write");
            return;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// A store as a player leaves it: seeded, then a few hundred changes of coins and levels.
bool PlayInto(BenchStore& store) {
    if (!store.Ready() || !AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210") ||
        !PlayerPrefsManager::InitializePrefs()) {
        return false;
    }
    for (int level = 0; level < 200; ++level) {
        if (!PlayerPrefsManager::UpdateCoins(500) || !PlayerPrefsManager::SetLevelIndex(level) ||
            !PlayerPrefsManager::IncrementLevelNumber(1)) {
            return false;
        }
    }
    engine::Prefs::Install(nullptr);
    return true;
}

// The whole open at start-up: the integrity check, the checks that the file is ours, the mode.
void OpenPlayedStore(benchmark::State& state) {
    BenchStore store;
    if (!PlayInto(store)) {
        state.SkipWithError("could not make the store");
        return;
    }
    for (auto _ : state) {
        auto opened = engine::SqlitePrefsStore::OpenInFolder(store.Folder());
        if (!opened) {
            state.SkipWithError("the store did not open");
            return;
        }
    }
}

// The full check and the quick one alone, on the same store.
void CheckPlayedStore(benchmark::State& state, const char* pragma) {
    BenchStore store;
    if (!PlayInto(store)) {
        state.SkipWithError("could not make the store");
        return;
    }
    sqlite3* db = nullptr;
    fs::path file = store.Folder() / engine::SqlitePrefsStore::FileName;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("the check failed");
            break;
        }
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(OpenPlayedStore);
BENCHMARK_CAPTURE(CheckPlayedStore, integrity_check, "PRAGMA integrity_check(1)");
BENCHMARK_CAPTURE(CheckPlayedStore, quick_check, "PRAGMA quick_check(1)");
BENCHMARK(SetInt);
BENCHMARK(GetInt);
BENCHMARK(SetString)->Arg(16)->Arg(1024);
BENCHMARK(SetIntArray)->Arg(4)->Arg(256);
BENCHMARK(GetIntArray)->Arg(4)->Arg(256);
BENCHMARK(CommittedWriteLatency)->Iterations(2000);
