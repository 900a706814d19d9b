#include "ui/platform/backend.h"

#include "runtime/font.h"
#include "ui/platform/headless/headless_backend.h"

#include <algorithm>
#include <cstdlib>

namespace {
Backend* installed = nullptr;

Backend& builtIn()
{
    static HeadlessBackend headless;
    return headless;
}

std::size_t codePoints(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}
} // namespace

Size Backend::textExtent(const FontSpec& font, std::string_view text)
{
    // Without real glyphs, every character is half as wide as the font is high.
    const int height = font.height ? std::abs(font.height) : 11;
    return {static_cast<int>(codePoints(text)) * std::max(1, height / 2), height + 2};
}

Backend& currentBackend()
{
    return installed ? *installed : builtIn();
}

Backend* installBackend(Backend* backend)
{
    Backend* previous = installed;
    installed = backend;
    setScreenDpiSource(&screenDpi);
    forgetScreenDpi();
    return previous;
}

Size screenSize()
{
    return currentBackend().screenSize();
}

int screenDpi()
{
    return currentBackend().screenDpi();
}
