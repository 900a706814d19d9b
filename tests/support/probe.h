#pragma once
// Test helpers: an element that records what reaches it, and a value that answers a fixed record.

#include "runtime/link.h"

#include <string>
#include <vector>

/// Records every record that reaches `take`, as its tag and text.
struct Probe {
    struct Seen {
        std::uint8_t tag;
        std::string text;
    };
    std::vector<Seen> seen;

    void take(TData& data) { seen.push_back({data.tag, toString(data).str()}); }
    TLink link() { return linkTo<&Probe::take>(*this); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& s : seen)
            out.push_back(s.text);
        return out;
    }
};

/// A value point that answers `answer`.
struct FixedValue {
    TData answer;
    void value(TData& data) { data = answer; }
    TLink link() { return linkTo<&FixedValue::value>(*this); }
};

/// Switches link dispatch on for the lifetime of a test and off again afterwards.
struct DispatchOn {
    DispatchOn() { enableDispatch(); }
    ~DispatchOn() { disableDispatch(); }
};
