#pragma once
// Makers of the plain elements that the schemas share: each builds one element with its properties,
// so that a schema's creation reads like its inventory table.

#include "elements/convertor.h"
#include "elements/copy.h"
#include "elements/counter.h"
#include "elements/format_str.h"
#include "elements/if_else.h"
#include "elements/do_data.h"
#include "elements/hub.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>

/// A hub's steps, in the order it fires them; its Count is their number.
inline void setSteps(THIHub& hub, std::initializer_list<TLink> steps)
{
    hub.setCount(static_cast<std::uint8_t>(steps.size()));
    std::copy(steps.begin(), steps.end(), hub.stepOut.begin());
}

inline std::unique_ptr<THIHub> makeHub(std::initializer_list<TLink> steps)
{
    auto hub = std::make_unique<THIHub>();
    setSteps(*hub, steps);
    return hub;
}

inline std::unique_ptr<THIDoData> makeDoData(TData data)
{
    auto element = std::make_unique<THIDoData>();
    element->Data = std::move(data);
    return element;
}

struct CounterProperties {
    std::int32_t min, max, step, start;
};

/// A counter that counts up from `start`.
inline std::unique_ptr<THICounter> makeCounter(CounterProperties properties)
{
    auto counter = std::make_unique<THICounter>();
    counter->Min = properties.min;
    counter->Max = properties.max;
    counter->Step = properties.step;
    counter->Direction = THICounter::up;
    counter->Default = properties.start;
    return counter;
}

struct CopyProperties {
    std::int32_t position, count;
    THICopy::Directions direction;
};

inline std::unique_ptr<THICopy> makeCopy(CopyProperties properties)
{
    auto copy = std::make_unique<THICopy>();
    copy->Position = properties.position;
    copy->Count = properties.count;
    copy->Direction = properties.direction;
    return copy;
}

inline std::unique_ptr<THIFormatStr> makeFormat(std::int32_t count, const char* mask)
{
    auto format = std::make_unique<THIFormatStr>();
    format->setCount(count);
    format->Mask = mask;
    return format;
}

/// A comparison of the first operand with the Real `operand`.
inline std::unique_ptr<THIIf_else> makeTest(THIIf_else::Comparisons comparison, double operand)
{
    auto test = std::make_unique<THIIf_else>();
    test->Comparison = comparison;
    test->Op2 = realData(operand);
    return test;
}

inline std::unique_ptr<THIConvertor> makeConvertor(THIConvertor::Modes mode)
{
    auto convertor = std::make_unique<THIConvertor>();
    convertor->Mode = mode;
    return convertor;
}

/// Integer to upper-case hexadecimal text of at least `digits` digits.
inline std::unique_ptr<THIConvertor> makeHexWriter(std::int32_t digits)
{
    auto convertor = makeConvertor(THIConvertor::integerToHex);
    convertor->Digits = digits;
    return convertor;
}
