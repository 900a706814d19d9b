#pragma once
// The head and tail record sets of the software versions: the built-in placeholders, or the real
// sets a user installed as files. A set read from a file is checked whole and handed on in exactly
// the built-in form, so the version group cannot tell the two apart.

#include "base/session_part.h"
#include "base/software_versions.h"
#include "base/text.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RecordSetPart { head, tail };

/// Two upper-case hexadecimal digits of the low byte of `value`.
std::string hexByte(unsigned value);
/// Four upper-case hexadecimal digits of the low 16 bits of `address`.
std::string hexAddress(unsigned address);

/// Checks one S1 record's form and checksum and reads its byte count and address; answers what is
/// wrong, or nothing.
std::optional<std::string> readS1Record(std::string_view line, unsigned& byteCount, unsigned& address);

/// The first fault of a record set; `line` counts from 1, 0 when the fault is the set's length.
struct RecordSetFault {
    int line = 0;
    std::string what;
};

/// The lines of a text whose lines end in CR LF or LF, each without its break; a final break ends
/// the last line.
std::vector<std::string_view> splitLines(std::string_view text);

/// Whether a set in built-in form is one of the built-in placeholder sets, of any version.
bool isPlaceholderSet(std::string_view builtInForm);

/// The number of records of a head and a tail set.
inline constexpr unsigned headRecordCount = 149, tailRecordCount = 3169;

/// Checks a record set whole: its records' form and checksums, their number, byte counts and
/// addresses. Lines may end in CR LF or LF, the last one with or without a break, and hexadecimal
/// digits may be lower case. On success `builtInForm` holds the set exactly as the built-in sets
/// are written: upper case, CR LF between the lines, and for a tail also after the last one.
std::optional<RecordSetFault> checkRecordSet(std::string_view text, RecordSetPart part, std::string& builtInForm);

/// The record sets one version converts with.
struct VersionRecords {
    Str head; // built-in form; empty when `failure` is set
    Str tail;
    std::filesystem::path headFile; // empty for the built-in placeholder
    std::filesystem::path tailFile;
    /// Why the installed sets cannot be used ("<file>: line <n>: <what>"); empty when they can.
    std::string failure;
    /// The built-in placeholders, or installed copies of them: not fit for a controller.
    bool placeholderSets = false;

    bool placeholder() const { return placeholderSets && failure.empty(); }
};

/// The folders searched for installed sets, in order: `recordsOption` (when not empty), then
/// $XDG_DATA_HOME/ravconv/records (default ~/.local/share/ravconv/records), then each folder of
/// $XDG_DATA_DIRS (default /usr/local/share:/usr/share) followed by /ravconv/records.
std::vector<std::filesystem::path> recordFolders(const std::filesystem::path& recordsOption);
/// The user's own folder of record sets, $XDG_DATA_HOME/ravconv/records; empty when neither it nor
/// $HOME is set.
std::filesystem::path userRecordsFolder();

/// The sets of `version` from the first of `folders` that holds that version (a "<number>" folder),
/// else the built-in placeholders. Only a version folder that is not there moves the search on:
/// one that cannot be looked at, a set that fails its check, or a head without its tail (or the
/// reverse) is a failure and never replaced by a placeholder. So is a `namedFolder` (the folder
/// the user gave, one of `folders`) without the version.
VersionRecords loadVersionRecords(const SoftwareVersion& version, const std::vector<std::filesystem::path>& folders,
                                  const std::filesystem::path& namedFolder = {});

/// The session's folder given with --records, which the program's entry sets before it builds a
/// schema; empty when none was given.
class RecordSetsOption : public SessionPart<RecordSetsOption> {
public:
    std::filesystem::path folder;
};
void setRecordsOption(std::filesystem::path folder);
const std::filesystem::path& recordsOption();
/// loadVersionRecords over recordFolders(recordsOption()).
VersionRecords installedRecords(const SoftwareVersion& version);
