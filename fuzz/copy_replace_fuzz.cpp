// Fuzzes the substring and replace elements with arbitrary texts, positions and counts.

#include "app/session.h"
#include "elements/copy.h"
#include "elements/replace.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Layout: four bytes of position, four of count, one byte for the split and the direction,
    // then the text.
    if (size < 9)
        return 0;
    std::int32_t position, count;
    std::memcpy(&position, bytes, 4);
    std::memcpy(&count, bytes + 4, 4);
    const std::string_view rest(reinterpret_cast<const char*>(bytes + 9), size - 9);
    // split lies in 0..rest.size(); for example bytes[8] = 7 with a four-byte text gives 7 % 5 =
    // 2.
    const std::size_t split = rest.empty() ? 0 : bytes[8] % (rest.size() + 1);

    static const Session session;
    enableDispatch();
    THICopy copy;
    copy.Position = position;
    copy.Count = count;
    copy.Direction = bytes[8] & 1;
    TData data = stringData(Str(rest));
    emit(linkTo<&THICopy::copy>(copy), data);

    THIReplace replace;
    // The pattern takes at most four bytes (split % 5) and may be empty; the replacement is up to
    // seven bytes starting at split.
    replace.Pattern = Str(rest.substr(0, split % 5));
    replace.Replacement = Str(rest.substr(split, 7));
    TData text = stringData(Str(rest));
    emit(linkTo<&THIReplace::replace>(replace), text);
    return 0;
}
