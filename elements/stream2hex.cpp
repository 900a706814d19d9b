/*
 * Converts a stream's bytes or a text to upper-case hexadecimal and forwards it on hexOut;
 * appendHex grows the output once and fills in two digits per byte, so byte 0x3A gives "3A".
 */
#include "elements/stream2hex.h"

#include "runtime/stream.h"

void appendHex(std::string& out, std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::size_t start = out.size();
    out.resize(start + 2 * bytes.size());
    char* target = out.data() + start;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *target++ = digits[byte >> 4];
        *target++ = digits[byte & 0x0F];
    }
}

const TLink* THIStream2Hex::convertStream(TData& data)
{
    Stream* stream = readStream(data, sourceIn, nullptr);
    if (!stream)
        return nullptr;
    // Reads from the start whatever the current position; the buffer is cut to what read returns,
    // so a short read gives fewer digits.
    stream->seek(0);
    std::string bytes(static_cast<std::size_t>(stream->size()), '\0');
    bytes.resize(stream->read(bytes.data(), bytes.size()));
    std::string hex;
    appendHex(hex, bytes);
    return forwardString(data, hexOut, Str(std::move(hex)));
}

const TLink* THIStream2Hex::convertText(TData& data)
{
    const Str text = readString(data, sourceIn, Str());
    std::string hex;
    appendHex(hex, text.view());
    return forwardString(data, hexOut, Str(std::move(hex)));
}
