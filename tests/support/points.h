#pragma once
// Test points: a sink that keeps what reaches it, a value with a fixed answer, an incoming
// record with several values, and dispatch switched on for the length of a test.

#include "runtime/link.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

/// Keeps a copy of every record that reaches `take`, and where that record lived.
struct Recorder {
    std::vector<TData> seen;
    std::vector<const TData*> records;

    void take(TData& data)
    {
        seen.push_back(data);
        records.push_back(&data);
    }
    TLink link() { return linkTo<&Recorder::take>(*this); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const TData& d : seen)
            out.push_back(toString(d).str());
        return out;
    }
};

/// A value point that answers `answer` and counts how often it was asked.
struct FixedValue {
    TData answer;
    int pulls = 0;

    FixedValue() = default;
    explicit FixedValue(TData value) : answer(std::move(value)) {}
    void value(TData& data)
    {
        ++pulls;
        data = answer;
    }
    TLink link() { return linkTo<&FixedValue::value>(*this); }
};

/// A value point that leaves the reader's record as it is.
struct SilentValue {
    void value(TData&) {}
    TLink link() { return linkTo<&SilentValue::value>(*this); }
};

/// An incoming record that carries several values; the test owns the records behind the head.
class ValueChain {
public:
    ValueChain(std::initializer_list<TData> values)
    {
        for (const TData& value : values)
            records_.push_back(value);
        for (std::size_t i = 1; i < records_.size(); ++i)
            records_[i - 1].next = &records_[i];
        if (!records_.empty())
            head = records_.front();
    }
    ValueChain(const ValueChain&) = delete;
    ValueChain& operator=(const ValueChain&) = delete;

    TData head;

private:
    std::deque<TData> records_;
};

/// Switches link dispatch on for the rest of the test (its session ends with it).
struct DispatchOn {
    DispatchOn() { enableDispatch(); }
    DispatchOn(const DispatchOn&) = delete;
    DispatchOn& operator=(const DispatchOn&) = delete;
};
