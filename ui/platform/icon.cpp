/*
 * Wraps a named resource image in a shared icon, or answers none when the resource is empty.
 */
#include "ui/platform/icon.h"

#include "base/resources.h"

IconHandle loadIcon(std::string_view name)
{
    const std::string_view image = loadBinaryResource(name);
    if (image.empty())
        return nullptr;
    return std::make_shared<const Icon>(Icon{std::string(name), image});
}
