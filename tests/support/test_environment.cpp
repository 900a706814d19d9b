// Linked into every test program: the tests see only the record sets they install themselves,
// never those of the user or of the machine running them. Set before main(), so that programs
// the tests start inherit it too.

#include <cstdlib>

namespace {
const bool isolated = [] {
    ::setenv("XDG_DATA_HOME", "/nonexistent/ravconv-tests/data-home", 1);
    ::setenv("XDG_DATA_DIRS", "/nonexistent/ravconv-tests/data-dirs", 1);
    return true;
}();
} // namespace
