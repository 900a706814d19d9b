// Writes the embedded resource files: the placeholder record sets of every software version, the
// trailing filler and the window icon. The output is the same, byte for byte, on every run.

#include "icon.h"
#include "records.h"

#include "base/software_versions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {
// A named output file with the function that produces its content. make runs only for the files
// chosen to be written.
struct ResourceFile {
    std::string name;
    std::function<std::string()> make;
};

// Each software version gets two text files, seeded from its number and the set name so that every
// set differs. The filler and the icon follow, and this order is also the order of the usage list
// and of a full run.
std::vector<ResourceFile> resourceFiles()
{
    std::vector<ResourceFile> files;
    for (const SoftwareVersion& version : softwareVersions()) {
        const std::string_view number = version.number;
        files.push_back({ std::string(version.headResource) + ".txt",
                          [number] { return makeHeadRecords(seedFor(number, "head")); } });
        files.push_back({ std::string(version.tailResource) + ".txt",
                          [number] { return makeTailRecords(seedFor(number, "tail")); } });
    }
    files.push_back({ "Str3.txt", makeFiller });
    files.push_back({ "orve.png", makeIconPng });
    return files;
}

// Binary mode keeps the CR LF breaks of the records unchanged. The stream is checked after close,
// so a failed open, write or flush returns false.
bool writeFile(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return static_cast<bool>(out);
}

int usage(const std::vector<ResourceFile>& files)
{
    std::cerr << "usage: gen-records <folder> [file...]\n"
                 "Writes the named resource files (all of them when none is named) into <folder>:\n";
    for (const auto& file : files)
        std::cerr << "  " << file.name << '\n';
    // Exit code 2 marks bad arguments, while main returns 1 for a failed write.
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    const auto files = resourceFiles();
    if (argc < 2)
        return usage(files);

    const std::filesystem::path folder = argv[1];
    std::vector<const ResourceFile*> chosen;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        const auto it = std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.name == name; });
        if (it == files.end()) {
            std::cerr << "gen-records: unknown resource file '" << name << "'\n";
            return usage(files);
        }
        // Pointers into files stay valid because the vector is not changed after this point. A
        // name given twice is written twice.
        chosen.push_back(&*it);
    }
    if (argc == 2)
        for (const auto& file : files)
            chosen.push_back(&file);

    std::error_code error;
    // The error_code form does not throw, so a folder that cannot be made shows up as the first
    // failed write.
    std::filesystem::create_directories(folder, error);
    for (const ResourceFile* file : chosen) {
        if (!writeFile(folder / file->name, file->make())) {
            std::cerr << "gen-records: cannot write " << (folder / file->name).string() << '\n';
            return 1;
        }
    }
    return 0;
}
