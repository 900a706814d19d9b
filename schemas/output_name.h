#pragma once
// The output file's name: the version's text, "_", the dump's file name up to its first dot, and
// ".s19". The main schema makes it with its own elements; outputName runs the very same elements
// and links for any dump, so that whoever needs the name beforehand (the command line's grouping
// of dumps) gets the name the save writes, byte for byte.

#include "elements/event_from_data.h"
#include "elements/file_part_elm.h"
#include "elements/format_str.h"
#include "elements/multi_str_data.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

inline constexpr const char* outputNameMask = "%1_%2.s19";

/// The elements that make the name, each owned by the schema that wires them.
struct OutputNameChain {
    THIFilePartElm& dumpNamePart;
    THIMultiStrData& nameSplit;
    THIEventFromData& baseNameStore;
    THIEventFromData& versionStore;
    THIFormatStr& outputNameFormat;
    THIEventFromData& outputNameStore;
};

/// Cuts a file name at its first dot into two pieces.
std::unique_ptr<THIMultiStrData> makeNameSplit();
/// Fills outputNameMask with the version's text and the dump's base name.
std::unique_ptr<THIFormatStr> makeOutputNameFormat();

/// Links the chain's elements to each other; the dump's path is read from `dumpPath`, the version's
/// text from what versionStore holds.
void wireOutputName(const OutputNameChain& chain, TLink dumpPath);
/// The two steps that leave the name in outputNameStore, in the order they must run: the dump's
/// base name, then the name itself.
std::array<TLink, 2> outputNameSteps(const OutputNameChain& chain);

/// The name the main schema saves the conversion of `dumpPath` under, in the dump's folder, for the
/// version whose text (softwareVersions()) is `versionText`.
std::string outputName(std::string_view dumpPath, std::string_view versionText);
