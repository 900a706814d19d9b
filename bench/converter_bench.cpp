// The whole converter in process: building the main schema, one conversion as the user does it
// (choose the dump, pick the version, convert, confirm), and a batch on ravconv-cli's workers.

#include "app/batch.h"
#include "app/headless_converter.h"
#include "schemas/main_form.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The dump is written once per process. The static folder outlives every run, and later calls
// answer the same path.
fs::path benchDump()
{
    static const ScratchFolder folder;
    static const fs::path path = [] {
        std::string bytes(8192, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        std::ofstream(folder.path() / "unit7.eep", std::ios::binary) << bytes;
        return folder.path() / "unit7.eep";
    }();
    return path;
}

void BM_ConvertOneDump(benchmark::State& state)
{
    const fs::path dump = benchDump();
    HeadlessConverter converter;
    for (auto _ : state) {
        const auto result = converter.convert(dump, 0);
        // A failed conversion marks the benchmark as an error with the converter's own message,
        // instead of reporting a time for it.
        if (!result.converted)
            state.SkipWithError(result.failure.c_str());
    }
}
BENCHMARK(BM_ConvertOneDump)->Unit(benchmark::kMillisecond);

// ravconv-cli's worker pool on 16 dumps of one folder; the argument is the number of workers.
void BM_ConvertBatch(benchmark::State& state)
{
    // The static folder is shared by the runs for both arguments; each run writes the same sixteen
    // files again before timing starts.
    static const ScratchFolder folder;
    std::vector<std::string> dumps;
    for (int i = 0; i < 16; ++i) {
        std::string bytes(8192, '\0');
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<char>((b * 131 + static_cast<std::size_t>(i)) & 0xFF);
        dumps.push_back((folder.path() / ("unit" + std::to_string(i) + ".eep")).string());
        std::ofstream(dumps.back(), std::ios::binary) << bytes;
    }
    // The third field takes the benchmark argument, the number of workers.
    const BatchSettings settings{0, {}, static_cast<unsigned>(state.range(0))};
    for (auto _ : state) {
        // Each dump's report is ignored; only the answer for the whole batch counts.
        if (!convertBatch(dumps, settings, [](std::size_t, const DumpReport&) {}))
            state.SkipWithError("a dump was not converted");
    }
    // Counting dumps as items makes the reported rate dumps per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dumps.size()));
}
// Wall time is measured because the work runs on worker threads, whose time the calling thread's
// CPU time would not include.
BENCHMARK(BM_ConvertBatch)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildMainSchema(benchmark::State& state)
{
    for (auto _ : state) {
        const Session session;
        // A fresh Session comes first in each iteration. The schema is declared after it, so the
        // schema is destroyed before the Session.
        auto schema = std::make_unique<TClassMainForm_1A87830>();
        // Keeps the construction from being optimised away, since the schema is otherwise unused.
        benchmark::DoNotOptimize(schema.get());
    }
}
BENCHMARK(BM_BuildMainSchema)->Unit(benchmark::kMillisecond);

} // namespace
