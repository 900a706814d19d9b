#include "ui/platform/platform_state.h"

#include <initializer_list>

namespace platform_state {
Control* focused = nullptr;
Control* capture = nullptr;
Control* active = nullptr;
Control* defaultOwner = nullptr;

void forget(Control& control)
{
    for (Control** reference : {&focused, &capture, &active, &defaultOwner})
        if (*reference == &control)
            *reference = nullptr;
}
} // namespace platform_state
