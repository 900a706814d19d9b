/*
 * Splits a text from textIn into pieces sent to the partOut links in order; cutPiece consumes
 * work_ from the front, so the Skip drops and the emitted pieces share one running position.
 */
#include "elements/multi_str_data.h"

#include <utility>

void THIMultiStrData::setCount(std::uint8_t count)
{
    partOut.resize(count);
    count_ = count;
}

std::string THIMultiStrData::cutPiece()
{
    const std::size_t at = Delimiter.empty() ? std::string::npos : work_.find_first_of(Delimiter);
    if (at == std::string::npos)
        return std::exchange(work_, std::string());
    std::string piece = work_.substr(0, at);
    const std::size_t rest = at + Delimiter.size();
    work_.erase(0, rest < work_.size() ? rest : work_.size());
    return piece;
}

const TLink* THIMultiStrData::split(TData& data)
{
    work_ = readString(data, textIn, Str()).str();
    const TLink* onward = nullptr;
    // Skip applies only when the whole delimiter occurs; for example "a,b,c" with "," and Skip 1
    // sends "b" then "c".
    if (!Delimiter.empty() && work_.find(Delimiter) != std::string::npos) {
        for (std::int32_t i = 0; i < Skip; ++i)
            cutPiece();
    } else {
        // Marked now, delivered by the caller's emit loop after the pieces below.
        onward = forwardString(data, wholeOut, Str(work_));
    }
    for (std::size_t i = 0; i < partOut.size(); ++i)
        emitString(partOut[i], Str(cutPiece()));
    return onward;
}
