#include "elements/size_notice.h"

#include "runtime/stream.h"

const TLink* THISizeNotice::check(TData& data)
{
    Stream* stream = readStream(data, sourceIn, nullptr);
    if (!stream)
        return nullptr;
    const std::uint64_t size = stream->size();
    std::string notice = size < Expected ? ShortText : size > Expected ? LongText : std::string();
    // The size is put in once, by position, so nothing in the texts is expanded twice.
    const std::string digits = std::to_string(size);
    for (std::size_t at = 0; (at = notice.find("%1", at)) != std::string::npos; at += digits.size())
        notice.replace(at, 2, digits);
    return forwardString(data, noticeOut, Str(std::move(notice)));
}
