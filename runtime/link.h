#pragma once
// Links and dispatch: how elements hand values to each other.
//
// A link is (routine, target, index). Calling it is one indirect call. An action that ends by
// passing its record on answers the link it goes on to (return forward*(...)); emit() then
// follows that answer in a loop, so long chains of actions run without growing the stack.

#include "base/session_part.h"
#include "runtime/data.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

struct TLink;
/// Every point routine has this shape: target element, the record, the link's index. It answers
/// the link its record goes on to once it returns (a forward mark), null when it goes nowhere.
using PointRoutine = const TLink* (*)(void* target, TData& data, std::uint16_t index);

struct TLink {
    PointRoutine method = nullptr;
    void* target = nullptr;
    std::uint16_t index = 0;

    constexpr TLink() = default;
    constexpr TLink(PointRoutine method, void* target, std::uint16_t index = 0)
        : method(method), target(target), index(index)
    {
    }
    constexpr TLink(const TLink&) = default;
    /// Links are set while a schema is built. One assigned after its schema was sealed seals it
    /// anew at once, so that nothing derived from the old link outlives it.
    TLink& operator=(const TLink& other);

    bool connected() const { return method != nullptr; }
};

namespace link_detail {
template <typename>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> { using Class = C; };

template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...) const> { using Class = C; };

/// Calls the element's routine, which takes (TData&) or (TData&, std::uint16_t index) and answers
/// its forward mark, or nothing when it never passes its record on.
template <auto Point>
const TLink* thunk(void* target, TData& data, std::uint16_t index)
{
    using C = typename MemberOf<decltype(Point)>::Class;
    C* element = static_cast<C*>(target);
    const auto call = [&] {
        if constexpr (std::is_invocable_v<decltype(Point), C*, TData&, std::uint16_t>)
            return (element->*Point)(data, index);
        else
            return (element->*Point)(data);
    };
    using Answer = decltype(call());
    static_assert(std::is_void_v<Answer> || std::is_same_v<Answer, const TLink*>,
                  "a point routine answers its forward mark or nothing");
    if constexpr (std::is_void_v<Answer>) {
        call();
        return nullptr;
    } else {
        return call();
    }
}
} // namespace link_detail

/// The routine every link to `Point` calls.
template <auto Point>
constexpr PointRoutine pointRoutine = &link_detail::thunk<Point>;

/// Builds a link to a member point routine: `linkTo<&THICounter::next>(counter)`.
/// The routine takes (TData&) or (TData&, std::uint16_t index), and answers its forward mark
/// (const TLink*) or nothing.
template <auto Point>
TLink linkTo(typename link_detail::MemberOf<decltype(Point)>::Class& element, std::uint16_t index = 0)
{
    using C = typename link_detail::MemberOf<decltype(Point)>::Class;
    return TLink(pointRoutine<Point>, static_cast<void*>(static_cast<C*>(&element)), index);
}

// --- the session's dispatch switch and start-up list ------------------------------------

using StartupRoutine = void (*)(void* element);

class Sealable;

/// The runtime's part of a session. Links deliver nothing until the program enables dispatch, so
/// that building a schema runs no action.
class Dispatch : public SessionPart<Dispatch> {
public:
    Dispatch()
        : outer_(previous()), outerEnabled_(enabledOnThisThread),
          outerSealed_(sealedOnThisThread)
    {
        enabledOnThisThread = false;
        sealedOnThisThread = false;
    }
    ~Dispatch();

    /// The switch of this thread's current session. Every hop reads it, so it is a thread-local
    /// flag of its own, one load away, rather than a field behind the current part; a session made
    /// inside another keeps the outer one's setting and gives it back when it ends.
    static inline thread_local constinit bool enabledOnThisThread = false;
    /// Whether the session's links are sealed (runtime/sealing.h); kept as the switch is.
    static inline thread_local constinit bool sealedOnThisThread = false;
    /// Routines that run once the schema is built and the program starts (runStartup).
    std::vector<std::pair<StartupRoutine, void*>> startup;
    bool started = false;
    /// The session's elements that work something out from their links and settings.
    std::vector<Sealable*> sealables;
    /// Schemas whose construction has begun and not ended.
    int schemasBuilding = 0;
    /// A link was assigned or a derived setting changed while this session was the thread's.
    bool changed = false;

private:
    Dispatch* outer_;
    bool outerEnabled_;
    bool outerSealed_;
};

inline bool dispatchEnabled() { return Dispatch::enabledOnThisThread; }
void enableDispatch();
void disableDispatch();

/// Delivers `data` to the link's action and follows forward marks.
inline void emit(const TLink& link, TData& data)
{
    if (!dispatchEnabled())
        return;
    const TLink* current = &link;
    while (current->method) {
        current = current->method(current->target, data, current->index);
        if (!current)
            return;
    }
}

/// Asks the link's value routine to fill `data`; does nothing when unconnected. A value routine
/// passes nothing on: a mark it answered would not be followed.
inline void pull(const TLink& link, TData& data)
{
    if (link.method && dispatchEnabled())
        static_cast<void>(link.method(link.target, data, link.index));
}

/// As pull, but an unconnected link answers Break.
inline void pullRaw(const TLink& link, TData& data)
{
    if (link.method)
        pull(link, data);
    else
        data.tag = tagBreak;
}

/// Emits a private copy of `data`.
inline void emitCopy(const TLink& link, const TData& data)
{
    if (!link.method || !dispatchEnabled())
        return;
    TData copy = data;
    emit(link, copy);
}
void emitInteger(const TLink& link, std::int32_t n);
void emitReal(const TLink& link, double x);
void emitString(const TLink& link, Str s);
void emitNull(const TLink& link);

// Forward marks: the very last step of an action instead of emitting its own event, answered
// by the action as `return forward*(...)`. Inline: each is a few stores, the last step of most actions.
[[nodiscard]] inline const TLink* forwardNull(TData& data, const TLink& link)
{
    data.tag = tagNull;
    return &link;
}
[[nodiscard]] inline const TLink* forwardInteger(TData& data, const TLink& link, std::int32_t n)
{
    data.tag = tagInteger;
    data.integer = n;
    data.next = nullptr;
    return &link;
}
[[nodiscard]] inline const TLink* forwardString(TData& data, const TLink& link, Str s)
{
    data.tag = tagString;
    data.string = std::move(s);
    data.next = nullptr;
    return &link;
}
[[nodiscard]] inline const TLink* forwardStream(TData& data, const TLink& link, Stream* s)
{
    data.tag = tagStream;
    data.stream = s;
    data.next = nullptr;
    return &link;
}
/// Hands the record on as it stands.
[[nodiscard]] inline const TLink* forwardRecord(TData&, const TLink& link) { return &link; }
[[nodiscard]] inline const TLink* forwardCopy(TData& data, const TLink& link, const TData& source)
{
    if (&data != &source)
        data = source;
    return &link;
}

// --- readers -----------------------------------------------------------------------------
// The data input wins when connected and not answering Break; then a non-empty default;
// then the incoming record, whose first value is consumed.

namespace link_detail {
Str readStringInGeneral(TData& data, const TLink& input, const Str& fallback);
}
inline Str readString(TData& data, const TLink& input, const Str& fallback)
{
    // The usual case inline: nothing connected, no default, and a single text arriving, which
    // is taken and consumed. 2.7 M of 53 M instructions a conversion (5 %) against a call.
    if (input.method || !fallback.empty() || data.tag != tagString || data.next)
        return link_detail::readStringInGeneral(data, input, fallback);
    data.tag = tagNull;
    return data.string;
}
namespace link_detail {
std::int32_t readIntegerInGeneral(TData& data, const TLink& input, std::int32_t fallback);
double readRealInGeneral(TData& data, const TLink& input, double fallback);
}
/// Numbers that are properties (a count, a position) are the usual case: answered inline, 0.7 M of
/// 53 M instructions a conversion (1.3 %) against a call.
inline std::int32_t readInteger(TData& data, const TLink& input, std::int32_t fallback)
{
    if (!input.method && fallback != 0)
        return fallback;
    return link_detail::readIntegerInGeneral(data, input, fallback);
}
inline double readReal(TData& data, const TLink& input, double fallback)
{
    if (!input.method && fallback != 0.0)
        return fallback;
    return link_detail::readRealInGeneral(data, input, fallback);
}
void readData(TData& data, const TLink& input, const TData* fallback, TData& result);
void readItem(TData& data, const TLink& input, const TData* fallback, TData& result);
Stream* readStream(TData& data, const TLink& input, Stream* fallback);
std::int32_t readIntegerFrom(const TLink& input);

// --- start-up list -----------------------------------------------------------------------

void addStartup(StartupRoutine routine, void* element);
/// Runs every registered routine (also those added meanwhile), empties the list, sets started.
void runStartup();
bool startupDone();
void setStartupDone(bool started);
