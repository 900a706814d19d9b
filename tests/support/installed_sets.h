#pragma once
// Record sets that pass every check but differ from the built-in placeholders, as a controller's
// real sets do, and their installation into a folder of a test's own.

#include "base/resources.h"
#include "base/software_versions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

/// Every record of `set` with its first data byte inverted and its checksum made right again;
/// the line breaks stay as they are.
inline std::string alteredRecordSet(std::string_view set)
{
    std::string altered(set);
    for (std::size_t start = 0; start < altered.size();) {
        std::size_t end = altered.find("\r\n", start);
        if (end == std::string::npos)
            end = altered.size();
        std::string line = altered.substr(start, end - start);
        const unsigned first = static_cast<unsigned>(std::stoul(line.substr(8, 2), nullptr, 16));
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02X", ~first & 0xFFu);
        line.replace(8, 2, byte);
        unsigned sum = 0;
        for (std::size_t i = 2; i + 2 < line.size(); i += 2)
            sum += static_cast<unsigned>(std::stoul(line.substr(i, 2), nullptr, 16));
        char checksum[3];
        std::snprintf(checksum, sizeof checksum, "%02X", ~sum & 0xFFu);
        line.replace(line.size() - 2, 2, checksum);
        altered.replace(start, end - start, line);
        start = end + 2;
    }
    return altered;
}

/// Real-looking sets of the first version. Made when first asked for: the embedded texts make
/// themselves known while the program starts, in an order that no other start-up work may count on.
inline const std::string& realHead()
{
    static const std::string text = alteredRecordSet(loadTextResource(softwareVersions().front().headResource));
    return text;
}
inline const std::string& realTail()
{
    static const std::string text = alteredRecordSet(loadTextResource(softwareVersions().front().tailResource));
    return text;
}

/// Writes head.s19 and tail.s19 of version `number` into `folder`/`number`/.
inline void installRecordSets(const std::filesystem::path& folder, std::string_view number, const std::string& head,
                              const std::string& tail)
{
    const std::filesystem::path target = folder / number;
    std::filesystem::create_directories(target);
    std::ofstream(target / "head.s19", std::ios::binary) << head;
    std::ofstream(target / "tail.s19", std::ios::binary) << tail;
}
