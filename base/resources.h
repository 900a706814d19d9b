#pragma once
// Text resources embedded into the program at build time.

#include <string_view>

struct TextResource {
    const char* name;
    std::string_view text; // up to, not including, the terminating zero
};

/// Makes resources known by name; called by generated registration code before main().
void registerTextResources(const TextResource* first, const TextResource* last);

/// The text stored under `name`, up to its terminating zero; empty when there is none.
std::string_view loadTextResource(std::string_view name);

/// Binary resources (the window icon), registered the same way.
void registerBinaryResources(const TextResource* first, const TextResource* last);
std::string_view loadBinaryResource(std::string_view name);
