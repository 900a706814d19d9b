/*
 * Searches and lists the build's version table.
 */
#include "base/software_versions.h"

const SoftwareVersion* findVersion(std::string_view number)
{
    for (const SoftwareVersion& version : softwareVersionTable)
        if (version.number == number)
            return &version;
    return nullptr;
}

std::string versionList()
{
    std::string list;
    for (std::size_t i = 0; i < softwareVersionTable.size(); ++i) {
        // Three versions give "a, b or c"; one version gives just its number.
        if (i > 0)
            list += i + 1 == softwareVersionTable.size() ? " or " : ", ";
        list += softwareVersionTable[i].number;
    }
    return list;
}
