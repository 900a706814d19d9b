#pragma once
// A session is everything one run of the converter owns: its windows, its dispatch switch, the
// files it protects... Each layer keeps its own share of that state in a part of its own type, and
// the program (or a test, or one conversion of a batch) makes the parts together as one session.
//
// While a part lives it is the current part of its kind on the thread that made it, so a layer
// reaches its state through Part::current() without knowing the session around it. Sessions made
// on different threads share nothing; a session must be used only on the thread that made it.

#include <cassert>

template <class Part>
class SessionPart {
public:
    /// This thread's part of this kind; there must be one (a session must be alive).
    static Part& current() { return *current_; }
    /// Whether this thread has a part of this kind.
    static bool exists() { return current_ != nullptr; }

    SessionPart(const SessionPart&) = delete;
    SessionPart& operator=(const SessionPart&) = delete;

protected:
    /// The part this one hides while it lives; null when there was none.
    Part* previous() const { return previous_; }
    SessionPart() : previous_(current_) { current_ = static_cast<Part*>(this); }
    // A session made inside another (a converter in a test) hands the thread back when it ends;
    // sessions on one thread end in the reverse order of their making.
    ~SessionPart()
    {
        assert(current_ == this);
        current_ = previous_;
    }

private:
    Part* previous_;
    static inline thread_local constinit Part* current_ = nullptr;
};
