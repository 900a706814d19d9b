# Turns one resource file into a C++ source that registers its bytes before main() runs.
# Called as: cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<resource name> -DKIND=Text|Binary -P embed.cmake

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# A closing zero byte keeps the bytes a valid C string for readers that stop at the terminator.
string(APPEND hex "00")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Generated at build time from resources/${source_name}; edit that file instead.
#include \"base/resources.h\"

namespace {
const unsigned char bytes[] = {
    ${bytes}
};

const TextResource resource { \"${NAME}\", { reinterpret_cast<const char*>(bytes), ${size} } };

[[maybe_unused]] const bool registered = (register${KIND}Resources(&resource, &resource + 1), true);
} // namespace
")
