#pragma once
// Drives the converter's main schema without a screen, exactly as a user drives the window: press
// "Выбрать", answer the open dialog with the dump, click the version, press "Конвертировать",
// confirm the final message. The command line, the end-to-end tests and the benchmarks use it.

#include "app/session.h"
#include "ui/platform/headless/headless_backend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TClassMainForm_1A87830;

class HeadlessConverter {
public:
    struct Result {
        bool converted = false;
        /// The written file, absolute, when converted; also when the save put the file in place but
        /// could not make it durable, which fails the conversion.
        std::filesystem::path output;
        /// Every message box the program showed, as "caption: text".
        std::vector<std::string> messages;
        /// Why the dump was not converted; empty when it was.
        std::string failure;
        /// The number of bytes the dump held when it was read; none when it could not be read.
        std::optional<std::uint64_t> dumpSize;
        /// The version was taken with the built-in placeholder sets (or copies of them), as the
        /// final message warns.
        bool placeholderSets = false;
    };

    /// Builds and starts the main schema in a session of its own on a headless backend, with the
    /// installed record sets searched first in `recordsFolder` (the --records option) when given.
    explicit HeadlessConverter(std::filesystem::path recordsFolder = {});
    HeadlessConverter(const HeadlessConverter&) = delete;
    HeadlessConverter& operator=(const HeadlessConverter&) = delete;
    /// Closes the window as a user would and destroys the schema.
    ~HeadlessConverter();

    /// Converts one dump for the version of radio button `versionIndex`, its place in
    /// softwareVersions(). A relative path is taken from the folder that was current at construction,
    /// and resolved as the system resolves it (see resolvedPath).
    Result convert(const std::filesystem::path& dump, int versionIndex);

    // The single steps of a conversion, for callers that look at the window in between.

    /// Presses "Выбрать" and confirms the open dialog with `dump`.
    void choose(const std::filesystem::path& dump);
    /// Confirms the open dialogs that follow with `dump`, however the user opens them.
    void answerDialogWith(const std::filesystem::path& dump);
    /// Presses "Выбрать" and cancels the open dialog.
    void chooseAndCancel();
    /// Clicks the version's radio button; false when it cannot take the click.
    bool pickVersion(int versionIndex);
    /// Presses "Конвертировать"; false when it cannot take the click.
    bool pressConvert();

    /// Every message box shown since the last choose, in order.
    const std::vector<MessageBoxRequest>& messageBoxes() const;
    /// Called as each message box shows, before it is answered with OK.
    std::function<void(const MessageBoxRequest&)> onMessageBox;

    TClassMainForm_1A87830& schema() { return *schema_; }
    std::filesystem::path absolute(const std::filesystem::path& dump) const;

private:
    class Backend;
    Session session_;
    Backend& backend_;
    std::unique_ptr<TClassMainForm_1A87830> schema_;
    std::filesystem::path startFolder_;
    int startFolderError_ = 0; // why the start folder could not be told
};
