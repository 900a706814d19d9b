// Message boxes and the open dialog are real modal Qt dialogs owned by the form's window, answered
// here through their widgets while the caller waits.

#include "tests/ui/platform/qt/qt_fixture.h"

#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/qt/qt_translations.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <vector>

namespace {
class QtDialogTest : public QtBackendFixture {
protected:
    void SetUp() override
    {
        form = createForm(nullptr);
        form->setBounds(0, 0, 373, 201);
        form->setVisible(true);
        previousFolder = std::filesystem::current_path();
    }
    void TearDown() override { std::filesystem::current_path(previousFolder); }

    std::unique_ptr<Control> form;
    std::filesystem::path previousFolder;
};

struct BoxCase {
    std::uint32_t type;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton pressed;
    int answer;
};

// Catches type bits read into the wrong buttons, icon or default button, and answers that do not
// name the pressed button.
TEST_F(QtDialogTest, MessageBoxTypeGivesButtonsIconDefaultAndAnswer)
{
    using B = QMessageBox;
    const BoxCase cases[] = {
        {0x00, {B::Ok}, B::NoIcon, B::Ok, B::Ok, answer::ok},
        {0x01, {B::Ok, B::Cancel}, B::NoIcon, B::Ok, B::Cancel, answer::cancel},
        {0x12, {B::Abort, B::Retry, B::Ignore}, B::Critical, B::Abort, B::Ignore, answer::ignore},
        {0x223, {B::Yes, B::No, B::Cancel}, B::Question, B::Cancel, B::Yes, answer::yes},
        {0x134, {B::Yes, B::No}, B::Warning, B::No, B::No, answer::no},
        {0x45, {B::Retry, B::Cancel}, B::Information, B::Retry, B::Retry, answer::retry},
    };
    for (const BoxCase& row : cases) {
        SCOPED_TRACE(row.type);
        bool seen = false;
        answerModal<QMessageBox>([&](QMessageBox& box) {
            seen = true;
            EXPECT_EQ(widget(*form), box.parentWidget());
            EXPECT_EQ(QStringLiteral("File stream Error"), box.windowTitle());
            EXPECT_EQ(QStringLiteral("File <дамп.eep> not found!"), box.text());
            EXPECT_EQ(Qt::PlainText, box.textFormat());
            EXPECT_EQ(row.icon, box.icon());
            EXPECT_EQ(static_cast<int>(row.buttons.size()), box.buttons().size());
            for (const auto button : row.buttons)
                EXPECT_NE(nullptr, box.button(button));
            EXPECT_EQ(box.button(row.defaultButton), box.defaultButton());
            QTest::mouseClick(box.button(row.pressed), Qt::LeftButton);
        });
        EXPECT_EQ(row.answer, messageBox(form.get(), "File <дамп.eep> not found!", "File stream Error", row.type));
        EXPECT_TRUE(seen);
    }
}

// Catches an unowned box that is given the window as owner anyway.
TEST_F(QtDialogTest, MessageBoxWithoutOwnerHasNoParent)
{
    answerModal<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(nullptr, box.parentWidget());
        EXPECT_EQ(QStringLiteral("Сделано в Velmar."), box.text());
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(answer::ok, messageBox(nullptr, "Сделано в Velmar.", "Velmar Info", 0));
}

// Catches a dialog that shows the wrong title, filters, folder or name, that refuses a name which
// does not exist yet, or that forgets the filter the user chose.
TEST_F(QtDialogTest, OpenDialogShowsTheRequestAndAnswersTheChosenFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dump = folder.filePath(QStringLiteral("новый.bin"));
    OpenDialogRequest request;
    request.owner = form.get();
    request.title = "Open Dialog";
    request.filters = parseFilter(".eep|*.eep|.bin|*.bin");
    request.startFolder = folder.path().toStdString();
    request.initialName = "nul";
    request.filterIndex = 2;

    answerModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(widget(*form), dialog.parentWidget());
        EXPECT_EQ(QStringLiteral("Open Dialog"), dialog.windowTitle());
        EXPECT_EQ((QStringList{QStringLiteral(".eep (*.eep)"), QStringLiteral(".bin (*.bin)")}), dialog.nameFilters());
        EXPECT_EQ(QStringLiteral(".bin (*.bin)"), dialog.selectedNameFilter());
        EXPECT_EQ(QDir(folder.path()), dialog.directory());
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nullptr, name);
        EXPECT_EQ(QStringLiteral("nul"), name->text());
        chooseInFileDialog(dialog, QStringLiteral("новый.bin"));
    });
    const OpenDialogAnswer answer = openFileDialog(request);
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(dump.toStdString(), answer.path);
    EXPECT_EQ(2, answer.filterIndex);
    EXPECT_EQ(folder.path().toStdString(), std::filesystem::current_path().string());
}

// Catches a cancelled dialog that is reported as a choice.
TEST_F(QtDialogTest, CancelledOpenDialogChoosesNothing)
{
    OpenDialogRequest request;
    request.title = "Open Dialog";
    request.filters = parseFilter(".eep|*.eep");
    answerModal<QFileDialog>([](QFileDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(openFileDialog(request).confirmed);
}

// Catches a preset answer that shows the dialog anyway, resolves a relative name elsewhere than in
// the current folder, answers a second dialog, or outlives its scope into a dialog the user opens
// later.
TEST_F(QtDialogTest, PresetAnswerTakesOnlyTheNextDialogWhileItLives)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::filesystem::current_path(folder.path().toStdString());
    OpenDialogRequest request;
    request.owner = form.get();
    request.filters = parseFilter(".eep|*.eep|.bin|*.bin");
    int shown = 0;
    const auto cancelNextDialog = [&shown] {
        answerModal<QFileDialog>([&shown](QFileDialog& dialog) {
            ++shown;
            dialog.reject();
        });
    };
    {
        // "sub/.." is resolved by the system, so sub must be there.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        OpenDialogAnsweredOnce preset("sub/../unit7.eep");
        EXPECT_FALSE(preset.used());
        // A dialog that shows although the preset should answer is cancelled, and counted.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&shown] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++shown;
                dialog->reject();
            }
        });
        guard.start(2000);
        const OpenDialogAnswer answer = openFileDialog(request);
        EXPECT_EQ(0, shown);
        EXPECT_TRUE(preset.used());
        EXPECT_TRUE(answer.confirmed);
        EXPECT_EQ(folder.filePath(QStringLiteral("unit7.eep")).toStdString(), answer.path);
        EXPECT_EQ(1, answer.filterIndex);

        cancelNextDialog();
        EXPECT_FALSE(openFileDialog(request).confirmed);
        EXPECT_EQ(1, shown);
    }
    {
        OpenDialogAnsweredOnce unused(folder.filePath(QStringLiteral("unit7.eep")).toStdString());
    }
    cancelNextDialog();
    EXPECT_FALSE(openFileDialog(request).confirmed);
    EXPECT_EQ(2, shown);
}

// Qt's own texts in the two dialogs: the open dialog's labels and buttons, a message box's buttons.
struct QtTexts {
    QString lookIn, fileName, open, cancel, boxCancel;
};

QtTexts shownQtTexts(Control& owner)
{
    QtTexts shown;
    answerModal<QFileDialog>([&shown](QFileDialog& dialog) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        shown.lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        shown.fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
        shown.open = buttons->button(QDialogButtonBox::Open)->text();
        shown.cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        dialog.reject();
    });
    OpenDialogRequest request;
    request.owner = &owner;
    request.filters = parseFilter(".eep|*.eep");
    openFileDialog(request);
    answerModal<QMessageBox>([&shown](QMessageBox& box) {
        shown.boxCancel = box.button(QMessageBox::Cancel)->text();
        box.button(QMessageBox::Cancel)->click();
    });
    messageBox(&owner, "Ошибка", "Ошибка", 1);
    return shown;
}

// Catches Qt's own texts that stay English for a Russian user, the window's own texts translated
// with them, and translations that outlive their object.
TEST_F(QtDialogTest, QtsOwnTextsAreInTheUsersLanguage)
{
    {
        const QtOwnTranslations russian(QLocale(QLocale::Russian, QLocale::Russia));
        ASSERT_TRUE(russian.installed()) << "Qt's translations are missing (Debian's qt6-translations-l10n)";
        const QtTexts shown = shownQtTexts(*form);
        EXPECT_EQ(QStringLiteral("Перейти к:"), shown.lookIn);
        EXPECT_EQ(QStringLiteral("&Имя файла:"), shown.fileName);
        EXPECT_EQ(QStringLiteral("Открыть"), shown.open);
        EXPECT_EQ(QStringLiteral("Отмена"), shown.cancel);
        EXPECT_EQ(QStringLiteral("Отмена"), shown.boxCancel);
        // The model's texts are its own in every language.
        auto button = createButton(form.get(), "Cancel");
        EXPECT_EQ(QStringLiteral("Cancel"), widget<QPushButton>(*button)->text());
    }
    const QtTexts shown = shownQtTexts(*form);
    EXPECT_EQ(QStringLiteral("Look in:"), shown.lookIn);
    EXPECT_EQ(QStringLiteral("Cancel"), shown.boxCancel);
}

// Catches screen metrics taken from anywhere but the primary screen.
TEST_F(QtDialogTest, ScreenMetricsComeFromThePrimaryScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen->size().width(), screenSize().width);
    EXPECT_EQ(screen->size().height(), screenSize().height);
    EXPECT_EQ(qRound(screen->logicalDotsPerInchY()), screenDpi());
}

} // namespace
