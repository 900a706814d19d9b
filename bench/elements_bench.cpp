// The element actions that the record loop runs thousands of times per conversion.

#include "elements/format_str.h"
#include "elements/str_mask.h"

#include "app/session.h"

#include <benchmark/benchmark.h>

namespace {

// A session of its own with dispatch on.
struct DispatchOn {
    DispatchOn() { enableDispatch(); }
    Session session;
};

struct FixedText {
    TData text;
    void value(TData& answer) { answer = text; }
};

// The record line "S1%1%2": a 38-digit body and a two-digit checksum.
void formatTwoArguments(benchmark::State& state)
{
    DispatchOn on;
    FixedText body{stringData("1319FCFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")};
    FixedText checksum{stringData("E7")};
    THIFormatStr element;
    element.Mask = "S1%1%2";
    element.setCount(2);
    element.argIn[0] = linkTo<&FixedText::value>(body);
    element.argIn[1] = linkTo<&FixedText::value>(checksum);
    const TLink input = linkTo<&THIFormatStr::format>(element);
    for (auto _ : state) {
        TData d;
        emit(input, d);
        benchmark::DoNotOptimize(d.string.data());
    }
}
BENCHMARK(formatTwoArguments);

// One key of a checksum digit table: a one-character mask, case folded.
void strMaskOneCharacter(benchmark::State& state)
{
    DispatchOn on;
    THIStrMask element;
    element.setMask("A");
    element.setIgnoreCase(THIStrMask::caseInsensitive);
    int matches = 0;
    struct Count {
        int* matches;
        void take(TData&) { ++*matches; }
    } count{&matches};
    element.matchOut = linkTo<&Count::take>(count);
    const TLink input = linkTo<&THIStrMask::check>(element);
    const TData digit = stringData("a");
    for (auto _ : state) {
        TData d = digit;
        emit(input, d);
    }
    if (matches != static_cast<int>(state.iterations()))
        state.SkipWithError("the mask did not match");
}
BENCHMARK(strMaskOneCharacter);

} // namespace
