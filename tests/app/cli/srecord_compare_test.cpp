// Compares ravconv-cli with an independent S-record tool: the head records, the dump placed at
// 0x1A00 and cut at 0x39FC with FF filling the gap from 0x19FC, then the tail records, in lines of
// 16 data bytes with CR LF. Skipped where srec_cat is not installed.

#include "base/resources.h"
#include "base/software_versions.h"
#include "tests/app/cli/cli_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Catches any byte in which the converter's file differs from the reference tool's, for every
// version and for dumps that are full, short and too long.
TEST(SrecordCompare, ByteIdenticalToSrecCat)
{
#ifndef SREC_CAT
    GTEST_SKIP() << "srec_cat is not installed";
#else
    const std::size_t sizes[] = {8192, 1000, 9000};
    ScratchFolder folder;
    const auto at = [&folder](const std::string& name) { return folder.path() / name; };
    const auto versions = softwareVersions();
    for (std::size_t v = 0; v < versions.size(); ++v) {
        const SoftwareVersion& version = versions[v];
        writeBytes(at("head.s19"), std::string(loadTextResource(version.headResource)));
        writeBytes(at("tail.s19"), std::string(loadTextResource(version.tailResource)));
        for (const std::size_t size : sizes) {
            writeBytes(at("dump.bin"), sampleDump(static_cast<unsigned>(size + v), size));
            ASSERT_EQ(0, runCli({"--sw", std::string(version.number), "dump.bin"}, folder.path()).status);
            const std::string command = "cd '" + folder.path().string() + "' && " SREC_CAT
                                        " head.s19 dump.bin -bin -of 0x1A00 -crop 0 0x39FC -fill 0xFF 0x19FC 0x39FC"
                                        " tail.s19 -o reference.s19 -obs=16 -do -crlf -obp 2>/dev/null";
            ASSERT_EQ(0, std::system(command.c_str()));
            const std::string ours = readFile(at(std::string(version.text) + "_dump.s19"));
            EXPECT_FALSE(ours.empty());
            EXPECT_TRUE(ours == readFile(at("reference.s19"))) << version.number << ", " << size << " bytes";
        }
    }
#endif
}

} // namespace
