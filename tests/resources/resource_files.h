#pragma once
// The committed resource files, byte for byte, for comparing with what the program loads.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

/// The bytes of resources/<name>; a file that cannot be opened fails the test.
inline std::string readResourceFile(const std::string& name)
{
    std::ifstream in(std::string(RAV_RESOURCES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open resources/" << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
