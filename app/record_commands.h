#pragma once
// The command line's work on record sets and written files, beside converting: listing where the
// sets come from, installing the real sets out of a written file, and checking a written file.

#include "base/record_sets.h"

#include <iosfwd>
#include <string>

/// Lists each version with the files (or the built-in placeholders) its sets come from and a
/// failed check. Answers the exit status: 0, or 1 when a version's sets cannot be used (said on `err`).
int listVersions(std::ostream& out, std::ostream& err);

/// Takes the head and tail sets out of `file`, which a conversion for `version` wrote, checks them
/// and saves them as head.s19 and tail.s19 in `folder`/<number>/, printing both paths. A file made
/// with the built-in placeholders is refused: installing them would hide that they are not real.
/// Answers the exit status: 0, or 1 with the reason on `err`.
int importRecordSets(const SoftwareVersion& version, const std::string& file, const std::filesystem::path& folder,
                     std::ostream& out, std::ostream& err);

/// The folder --import-records installs into: --records DIR, else $XDG_DATA_HOME/ravconv/records;
/// empty when there is none.
std::filesystem::path importFolder(const std::filesystem::path& recordsOption);

/// Verifies that `file` is what a conversion for `version` with the installed sets writes: every
/// record's form and checksum, the layout, the head and tail, and with `dump` (when not empty) the
/// converted records. Answers the exit status: 0, or 1 with the first difference on `err`.
int checkWrittenFile(const SoftwareVersion& version, const std::string& file, const std::string& dump,
                     std::ostream& out, std::ostream& err);
