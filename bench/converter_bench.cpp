// The whole converter in process: building the main schema, and one conversion as the user does it
// (choose the dump, pick the version, convert, confirm).

#include "app/headless_converter.h"
#include "schemas/main_form.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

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
        if (!result.converted)
            state.SkipWithError(result.failure.c_str());
    }
}
BENCHMARK(BM_ConvertOneDump)->Unit(benchmark::kMillisecond);

void BM_BuildMainSchema(benchmark::State& state)
{
    for (auto _ : state) {
        const Session session;
        auto schema = std::make_unique<TClassMainForm_1A87830>();
        benchmark::DoNotOptimize(schema.get());
    }
}
BENCHMARK(BM_BuildMainSchema)->Unit(benchmark::kMillisecond);

} // namespace
