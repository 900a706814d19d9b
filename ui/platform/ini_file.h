#pragma once
// Integer and string values in INI files ("[section]" headers, "key=value" lines).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

/// The integer under `key` in `section`, or `fallback` when the file, section or key is missing.
std::int32_t readIniInteger(const std::string& file, std::string_view section, std::string_view key,
                            std::int32_t fallback);
/// Sets `key` in `section`, creating the file, the section or the key as needed. Answers false when
/// the file cannot be written.
bool writeIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value);

using IniEntry = std::pair<std::string_view, std::string_view>;
/// Sets several keys of `section` the same way with one write: the file is replaced whole, so a
/// reader sees either none of the new values or all of them.
bool writeIniStrings(const std::string& file, std::string_view section, std::initializer_list<IniEntry> entries);
