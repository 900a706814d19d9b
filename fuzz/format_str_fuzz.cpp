// Fuzzes the placeholder expansion with arbitrary masks and argument texts.

#include "app/session.h"
#include "elements/format_str.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
struct Argument {
    Str text;
    void value(TData& data) { makeString(data, text); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Layout: argument count, then mask and arguments separated by byte 0xFE.
    if (size == 0)
        return 0;
    std::string_view rest(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const int count = bytes[0] % 12;
    auto nextPart = [&rest]() {
        const std::size_t at = rest.find('\xFE');
        const std::string_view part = rest.substr(0, at);
        rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
        return part;
    };

    static const Session session;
    enableDispatch();
    THIFormatStr format;
    format.setCount(count);
    format.Mask = Str(nextPart());
    Argument arguments[12];
    for (int i = 0; i < count; ++i) {
        arguments[i].text = Str(nextPart());
        if (i % 2 == 0) // odd placeholders from links, even ones from the incoming chain
            format.argIn[i] = linkTo<&Argument::value>(arguments[i]);
    }
    TData data = stringData(Str(nextPart()));
    TData second = stringData(Str(nextPart()));
    data.next = &second;
    emit(linkTo<&THIFormatStr::format>(format), data);

    // The one-pass expansion must give exactly what the passes give, wherever it is used.
    Str values[12];
    for (int i = 0; i < count; ++i)
        values[i] = arguments[i].text;
    const std::string_view mask = format.Mask.view();
    if (expandsInOnePass(values, static_cast<std::size_t>(count))
        && expandInOnePass(mask, values, static_cast<std::size_t>(count))
               != expandPlaceholders(mask, values, static_cast<std::size_t>(count)))
        std::abort();
    return 0;
}
