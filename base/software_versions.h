#pragma once
// The controller's software versions. resources/versions.txt is their one table: the build turns
// its lines into the rows below, embeds each version's record sets from it, and the scripts read it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct SoftwareVersion {
    std::string_view number;       // "01.03.09": the radio button's caption and the folder name
    std::string_view text;         // "SW_01.03.09": the start of the output file's name
    std::string_view headResource; // the built-in placeholders
    std::string_view tailResource;
    std::int32_t buttonLeft;       // the left edge of the version's radio button in its group
};

/// The versions in the order of their radio buttons.
inline constexpr auto softwareVersionTable = std::to_array<SoftwareVersion>({
#include "base/software_version_rows.inc"
});

inline std::span<const SoftwareVersion> softwareVersions()
{
    return softwareVersionTable;
}
/// The version with this number, or none.
const SoftwareVersion* findVersion(std::string_view number);
/// "01.03.09, 01.04.02 or 01.04.03", for messages.
std::string versionList();
