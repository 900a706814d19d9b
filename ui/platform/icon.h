#pragma once
// Icons of forms: an image carried in the program's own resources.

#include <memory>
#include <string>
#include <string_view>

struct Icon {
    std::string name;
    /// The encoded image (PNG) as stored in the resources.
    std::string_view image;
};
using IconHandle = std::shared_ptr<const Icon>;

/// The icon stored in the program's resources under `name`, or none.
IconHandle loadIcon(std::string_view name);
