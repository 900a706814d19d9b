/*
 * Emits plain values on links, picks a value for an element from its data input, its default or
 * the incoming record, and keeps the session's start-up list. Each reader takes a connected
 * input's answer unless it is Break, then a default that is not empty or zero, and only then the
 * record. A value taken from the record is consumed, so the next reader sees the value behind it.
 * Start-up routines queued by addStartup run once in runStartup, which marks the session started.
 */
#include "runtime/link.h"

#include <utility>
#include <vector>

void enableDispatch() { Dispatch::enabledOnThisThread = true; }
void disableDispatch() { Dispatch::enabledOnThisThread = false; }

void emitInteger(const TLink& link, std::int32_t n)
{
    // Checked before the record is made, so an unconnected link or a disabled session builds
    // nothing.
    if (!link.method || !dispatchEnabled())
        return;
    TData d;
    makeInteger(d, n);
    emit(link, d);
}

void emitReal(const TLink& link, double x)
{
    if (!link.method || !dispatchEnabled())
        return;
    TData d;
    makeReal(d, x);
    emit(link, d);
}

void emitString(const TLink& link, Str s)
{
    if (!link.method || !dispatchEnabled())
        return;
    TData d;
    makeString(d, std::move(s));
    emit(link, d);
}

void emitNull(const TLink& link)
{
    if (!link.method || !dispatchEnabled())
        return;
    TData d;
    emit(link, d);
}

namespace {

// The head of a chain moves on to its next value; a single value becomes NULL.
void consume(TData& data)
{
    if (data.next) {
        const TData* next = data.next;
        data = *next;
    } else {
        data.tag = tagNull;
    }
}

// Pulls a connected data input; answers false when it is unconnected or answered Break.
bool pullAnswer(const TLink& input, TData& local)
{
    if (!input.method)
        return false;
    pull(input, local);
    return local.tag != tagBreak;
}

} // namespace

Str link_detail::readStringInGeneral(TData& data, const TLink& input, const Str& fallback)
{
    if (input.method) {
        TData local;
        if (pullAnswer(input, local))
            return local.tag == tagString ? std::move(local.string) : toString(local);
    }
    // An empty default counts as none: with a default of "" and a record holding 7 then 8, the
    // answer is the text of 7 and the record is left holding 8.
    if (!fallback.empty() || data.tag == tagNull)
        return fallback;
    Str result = toString(data);
    consume(data);
    return result;
}

std::int32_t link_detail::readIntegerInGeneral(TData& data, const TLink& input, std::int32_t fallback)
{
    if (input.method) {
        TData local;
        if (pullAnswer(input, local))
            return toInteger(local);
    }
    // Zero counts as no default, so a default of 0 never hides the record; a NULL record still
    // answers the default.
    if (fallback != 0 || data.tag == tagNull)
        return fallback;
    const std::int32_t result = toInteger(data);
    consume(data);
    return result;
}

double link_detail::readRealInGeneral(TData& data, const TLink& input, double fallback)
{
    if (input.method) {
        TData local;
        if (pullAnswer(input, local))
            return toReal(local);
    }
    if (fallback != 0.0 || data.tag == tagNull)
        return fallback;
    const double result = toReal(data);
    consume(data);
    return result;
}

void readData(TData& data, const TLink& input, const TData* fallback, TData& result)
{
    if (input.method) {
        // Cleared first, so nothing stale is left in the result when the input answers Break.
        result = TData{};
        if (pullAnswer(input, result))
            return;
    }
    if (fallback && fallback->tag != tagNull) {
        result = *fallback;
        return;
    }
    // Takes the whole chain and leaves the record NULL, whereas readItem takes only its head.
    result = data;
    makeNull(data);
}

void readItem(TData& data, const TLink& input, const TData* fallback, TData& result)
{
    if (input.method) {
        result = TData{};
        pull(input, result);
        // Cut off from any chain, so the item stands alone.
        result.next = nullptr;
        if (result.tag != tagBreak)
            return;
    }
    if (fallback && fallback->tag != tagNull) {
        result = *fallback;
        result.next = nullptr;
        return;
    }
    result = data;
    result.next = nullptr;
    // Clearing a NULL head's chain makes consume leave the record NULL instead of moving to the
    // next value.
    if (data.tag == tagNull)
        data.next = nullptr;
    consume(data);
}

Stream* readStream(TData& data, const TLink& input, Stream* fallback)
{
    if (input.method) {
        TData local;
        if (pullAnswer(input, local))
            return toStream(local);
    }
    // The record's stream is taken only when no fallback was given and the record holds a stream.
    if (!fallback && data.tag == tagStream) {
        Stream* result = data.stream;
        consume(data);
        return result;
    }
    return fallback;
}

std::int32_t readIntegerFrom(const TLink& input)
{
    TData local;
    pull(input, local);
    return toInteger(local);
}

void addStartup(StartupRoutine routine, void* element) { Dispatch::current().startup.emplace_back(routine, element); }

void runStartup()
{
    Dispatch& dispatch = Dispatch::current();
    // Index loop: routines may register more routines while the list runs.
    for (std::size_t i = 0; i < dispatch.startup.size(); ++i) {
        // Copied out: a routine that adds another may reallocate the list and leave a reference
        // dangling.
        const auto entry = dispatch.startup[i];
        entry.first(entry.second);
    }
    // Cleared only after the loop, so routines added during it also run, each once.
    dispatch.startup.clear();
    dispatch.started = true;
}

bool startupDone() { return Dispatch::current().started; }
void setStartupDone(bool started) { Dispatch::current().started = started; }
