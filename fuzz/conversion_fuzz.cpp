// Fuzzes a whole conversion through the headless program with arbitrary dump bytes, file names and
// versions. Every run must end in exactly one of two states: the output file next to the dump with
// exactly the expected records, or no new file at all; the dump is never changed, no temporary
// file is left behind, and nothing lands outside the dump's folder.

#include "app/headless_converter.h"
#include "base/resources.h"
#include "base/software_versions.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "conversion fuzz: %s\n", what.c_str());
    std::abort();
}

std::set<std::string> listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Any bytes make a name of one path component: no '/' or zero byte, not "." or "..", not empty.
std::string fileName(std::string_view raw)
{
    std::string name(raw.substr(0, 200));
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "dump" + name;
    return name;
}

// Members end in reverse order: the converter before the folder it works in.
struct Workspace {
    ScratchFolder scratch;
    const fs::path folder = scratch.path();
    std::unique_ptr<HeadlessConverter> converter;

    Workspace()
    {
        if (folder.empty())
            fail("cannot make a work folder");
        converter = std::make_unique<HeadlessConverter>();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Layout: version byte, name length byte, the name, then the dump's bytes.
    if (size < 2)
        return 0;
    static Workspace work;
    const std::size_t version = bytes[0] % softwareVersions().size();
    const std::string_view rest(reinterpret_cast<const char*>(bytes + 2), size - 2);
    const std::size_t nameLength = std::min<std::size_t>(bytes[1], rest.size());
    const std::string name = fileName(rest.substr(0, nameLength));
    const std::string_view dump = rest.substr(nameLength);

    for (const auto& entry : fs::directory_iterator(work.folder))
        fs::remove_all(entry.path());
    const fs::path dumpPath = work.folder / name;
    std::ofstream(dumpPath, std::ios::binary).write(dump.data(), static_cast<std::streamsize>(dump.size()));

    const HeadlessConverter::Result result = work.converter->convert(dumpPath, static_cast<int>(version));

    if (readFile(dumpPath) != dump)
        fail("the dump changed: " + name);
    std::set<std::string> expectedNames{name};
    if (result.converted) {
        if (result.output.parent_path() != work.folder)
            fail("the output left the dump's folder: " + result.output.string());
        const SoftwareVersion& sets = softwareVersions()[version];
        const std::string expected =
            expectedOutput(dump, loadTextResource(sets.headResource), loadTextResource(sets.tailResource));
        if (readFile(result.output) != expected)
            fail("wrong output for " + name + " in " + result.output.string());
        expectedNames.insert(result.output.filename().string());
    } else if (result.failure.empty()) {
        fail("not converted, and no reason given: " + name);
    }
    if (listing(work.folder) != expectedNames)
        fail("the folder holds other files than the dump and its output: " + name);
    return 0;
}
