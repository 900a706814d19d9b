#pragma once
// EventLog: links that write down every record reaching them as "name" (NULL) or "name=value";
// DispatchOn comes with the shared test points.

#include "runtime/link.h"
#include "tests/support/points.h"

#include <string>
#include <vector>

class EventLog {
public:
    TLink link(std::string name)
    {
        names_.push_back(std::move(name));
        return linkTo<&EventLog::take>(*this, static_cast<std::uint16_t>(names_.size() - 1));
    }
    void take(TData& data, std::uint16_t index)
    {
        const std::string& name = names_[index];
        seen.push_back(data.tag == tagNull ? name : name + "=" + toString(data).str());
    }

    std::vector<std::string> seen;

private:
    std::vector<std::string> names_;
};

/// A value point that answers a fixed record and counts how often it was asked.
struct Answer {
    TData value;
    std::vector<std::int32_t> asked;
    void give(TData& data)
    {
        asked.push_back(toInteger(data));
        data = value;
    }
    TLink link() { return linkTo<&Answer::give>(*this); }
};
