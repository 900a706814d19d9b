/*
 * Keeps two name-to-view maps, text and binary, filled by the register calls and read by the load
 * calls; std::less<> lets a string_view name be found without building a string. A later
 * registration under a name replaces the earlier one.
 */
#include "base/resources.h"

#include <map>
#include <string>

namespace {
using Registry = std::map<std::string, std::string_view, std::less<>>;

// Made on first use, so the map exists even when registration code runs before main.
Registry& texts()
{
    static Registry registry;
    return registry;
}

Registry& binaries()
{
    static Registry registry;
    return registry;
}

void add(Registry& registry, const TextResource* first, const TextResource* last)
{
    for (; first != last; ++first) {
        std::string_view text = first->text;
        // A resource ends at its terminating zero.
        if (const auto zero = text.find('\0'); zero != std::string_view::npos)
            text = text.substr(0, zero);
        registry[first->name] = text;
    }
}

std::string_view find(const Registry& registry, std::string_view name)
{
    const auto it = registry.find(name);
    return it == registry.end() ? std::string_view() : it->second;
}
} // namespace

void registerTextResources(const TextResource* first, const TextResource* last) { add(texts(), first, last); }

std::string_view loadTextResource(std::string_view name) { return find(texts(), name); }

// Unlike a text resource, a binary one is kept whole, since zero bytes may be part of it.
void registerBinaryResources(const TextResource* first, const TextResource* last)
{
    for (; first != last; ++first)
        binaries()[first->name] = first->text;
}

std::string_view loadBinaryResource(std::string_view name) { return find(binaries(), name); }
