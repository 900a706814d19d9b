/*
 * Holds the backend-independent parts: the default text measure, installing a backend, and a
 * per-session cache of the screen resolution.
 */
#include "ui/platform/backend.h"

#include "ui/platform/platform_state.h"

#include <algorithm>
#include <cstdlib>

namespace {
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
    // Example: height -16 gives 16, so "abc" measures 24 by 18; a zero height falls back to 11.
    return {static_cast<int>(codePoints(text)) * std::max(1, height / 2), height + 2};
}

Backend* installBackend(Backend* backend)
{
    PlatformState& state = PlatformState::current();
    Backend* previous = state.installedBackend;
    state.installedBackend = backend;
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

int cachedScreenDpi()
{
    int& cached = PlatformState::current().cachedDpi;
    // 0 marks the cache as empty, so a backend that answers 0 is asked on every call.
    if (cached == 0)
        cached = screenDpi();
    return cached;
}

void forgetScreenDpi()
{
    PlatformState::current().cachedDpi = 0;
}
