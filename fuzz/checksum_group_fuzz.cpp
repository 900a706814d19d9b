// Fuzzes the record checksum group with arbitrary bodies: whatever the body, the last text the
// group sends is the ones' complement of the low byte of the sum of its first twenty digit pairs,
// each pair read as hexadecimal up to its first non-hexadecimal character.

#include "app/session.h"
#include "elements/convertor.h"
#include "schemas/main_form.h"
#include "ui/platform/controls.h"
#include "ui/platform/headless/headless_backend.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct LastText {
    std::string text;
    int count = 0;
    void take(TData& data)
    {
        text = toString(data).str();
        ++count;
    }
};

// The group hosted in a container on a bare form, built once: building it is the slow part, and
// every body must give the same answer however many bodies came before.
struct Host {
    Session session;
    std::unique_ptr<Control> form;
    std::unique_ptr<THIMultiElement> container;
    LastText exit;

    Host()
    {
        form = createForm(nullptr);
        container = std::make_unique<THIMultiElement>(form.get());
        container->setExitCount(1);
        container->exitOut[0] = linkTo<&LastText::take>(exit);
        container->setCreationRoutine(&createChecksumGroup);
        enableDispatch();
    }
};

std::string expectedChecksum(std::string_view body)
{
    unsigned sum = 0;
    for (std::size_t at = 0; at < 40 && at < body.size(); at += 2)
        sum += static_cast<std::uint32_t>(hexToInt32(body.substr(at, 2)));
    char text[8];
    std::snprintf(text, sizeof text, "%02X", ~sum & 0xFFu);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    static Host host;
    const std::string_view body(reinterpret_cast<const char*>(bytes), size);
    host.exit = LastText{};
    TData data = stringData(Str(body));
    host.container->forward(data, 0);
    const std::string expected = expectedChecksum(body);
    if (host.exit.count == 0 || host.exit.text != expected) {
        std::fprintf(stderr, "checksum group sent '%s' (%d texts), expected '%s'\n", host.exit.text.c_str(),
                     host.exit.count, expected.c_str());
        std::abort();
    }
    return 0;
}
