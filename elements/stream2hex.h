#pragma once
// THIStream2Hex: bytes as upper-case hexadecimal text, two digits a byte, nothing between.

#include "runtime/link.h"

#include <string>
#include <string_view>

class THIStream2Hex {
public:
    const TLink* convertStream(TData& data);
    const TLink* convertText(TData& data);

    TLink sourceIn;
    TLink hexOut;
};

/// Appends two upper-case hexadecimal digits per byte of `bytes` to `out`.
void appendHex(std::string& out, std::string_view bytes);
