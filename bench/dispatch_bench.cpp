// What a link costs: forward chains, hub fan-out, and pulling a large text value.

#include "elements/hub.h"
#include "runtime/link.h"

#include "app/session.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A session of its own with dispatch on.
struct DispatchOn {
    DispatchOn() { enableDispatch(); }
    Session session;
};

// Rewrites the record and hands it on by forward mark, as most actions end.
struct Relay {
    TLink out;
    const TLink* pass(TData& data) { return forwardInteger(data, out, data.integer + 1); }
};

struct Counter {
    int reached = 0;
    void take(TData&) { ++reached; }
};

void emitAlongAForwardChain(benchmark::State& state)
{
    DispatchOn on;
    const auto length = static_cast<std::size_t>(state.range(0));
    std::vector<Relay> relays(length);
    for (std::size_t i = 0; i + 1 < length; ++i)
        relays[i].out = linkTo<&Relay::pass>(relays[i + 1]);
    const TLink first = linkTo<&Relay::pass>(relays[0]);
    for (auto _ : state) {
        TData d = integerData(0);
        emit(first, d);
        benchmark::DoNotOptimize(d.integer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(emitAlongAForwardChain)->Arg(16)->Arg(1024);

void hubFanOut(benchmark::State& state)
{
    DispatchOn on;
    const auto outputs = static_cast<std::uint8_t>(state.range(0));
    std::vector<Counter> receivers(outputs);
    THIHub hub;
    hub.setCount(outputs);
    for (std::size_t i = 0; i < outputs; ++i)
        hub.stepOut[i] = linkTo<&Counter::take>(receivers[i]);
    const TLink input = linkTo<&THIHub::distribute>(hub);
    for (auto _ : state) {
        TData d = stringData("F");
        emit(input, d);
    }
    benchmark::DoNotOptimize(receivers[0].reached);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(hubFanOut)->Arg(4)->Arg(16);

struct LargeText {
    TData text;
    void value(TData& answer) { answer = text; }
};

// A 1 MB text travels by reference count: the pull must cost the same as for a short text.
void pullLargeText(benchmark::State& state)
{
    DispatchOn on;
    LargeText source{stringData(std::string(static_cast<std::size_t>(state.range(0)), 'F'))};
    const TLink input = linkTo<&LargeText::value>(source);
    for (auto _ : state) {
        TData event;
        const Str text = readString(event, input, Str());
        if (!text.sharesWith(source.text.string))
            state.SkipWithError("the text was copied");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(pullLargeText)->Arg(16)->Arg(1 << 20);

} // namespace
