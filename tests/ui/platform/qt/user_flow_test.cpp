// The converter in its real window, driven through the real widgets as a user drives it: press
// "Выбрать", answer Qt's file dialog through its widgets, click the version's radio button, press
// "Конвертировать", confirm "Ура!!". The written file must be the one the headless program writes
// for the same dump. Pictures of the window go to screenshots/ in the build folder.

#include "tests/ui/platform/qt/qt_fixture.h"

#include "app/headless_converter.h"
#include "runtime/link.h"
#include "base/resources.h"
#include "schemas/main_form.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"
#include "ui/platform/focus.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace fs = std::filesystem;

namespace {
// Counts the paints of a widget: a bar that only repaints once the work is over did not advance
// for the user.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class WindowUserFlowTest : public QtBackendFixture {
protected:
    void SetUp() override
    {
        std::mt19937 generator(7);
        dumpBytes.resize(8192);
        for (char& c : dumpBytes)
            c = static_cast<char>(generator() & 0xFF);
        std::ofstream(folder / dumpName, std::ios::binary) << dumpBytes;
        // The open dialog starts in the current folder ("."), where the user finds the dump.
        fs::current_path(folder);

        schema = std::make_unique<TClassMainForm_1A87830>();
        schema->mainForm->run();
        window = widget(*schema->mainForm->control());
        ASSERT_NE(nullptr, window);
    }
    void TearDown() override
    {
        if (schema && schema->mainForm->control()->alive())
            window->close();
        schema.reset();
    }

    template <typename W>
    W* shown(const QString& text) const
    {
        for (W* candidate : window->findChildren<W*>())
            if (candidate->text() == text)
                return candidate;
        ADD_FAILURE() << "no " << W::staticMetaObject.className() << " \"" << text.toStdString() << "\"";
        return nullptr;
    }
    QString status() const
    {
        const QStatusBar* bar = window->findChild<QStatusBar*>();
        const QLabel* text = bar ? bar->findChild<QLabel*>() : nullptr;
        return text ? text->text() : QString();
    }
    QLineEdit* nameField() const { return widget<QLineEdit>(*schema->nameEdit->control()); }
    QGroupBox* versionGroup() const { return window->findChild<QGroupBox*>(); }
    const Control& versionGroupControl() const { return *backend.controlOf(versionGroup()); }
    void screenshot(const char* name) const
    {
        QDir().mkpath(QStringLiteral(RAV_SCREENSHOT_DIR));
        EXPECT_TRUE(window->grab().save(QStringLiteral(RAV_SCREENSHOT_DIR "/") + QLatin1String(name)));
    }

    const std::string dumpName = "controller.eep";
    std::string dumpBytes;
    ScratchFolder scratch;
    const fs::path folder = scratch.path();
    std::unique_ptr<TClassMainForm_1A87830> schema;
    QWidget* window = nullptr;
};

struct Placement {
    const char* text;
    QRect geometry;
};

// Catches a window that does not open as the converter's window: wrong title, a resizable frame or
// a size grip, controls away from their places, wrong start states, or work buffers that show.
TEST_F(WindowUserFlowTest, WindowOpensWithItsControlsInPlace)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QStringLiteral("Конвертер прошивок Ravovov"), window->windowTitle());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowIcon().isNull());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(QPoint((screen.width() - 373) / 2, (screen.height() - 201) / 2), window->pos());

    const Placement buttons[] = {
        {"Выбрать", {300, 5, 55, 20}},
        {"Конвертировать", {70, 95, 225, 50}},
    };
    for (const Placement& row : buttons) {
        if (QPushButton* button = shown<QPushButton>(QString::fromUtf8(row.text))) {
            EXPECT_EQ(row.geometry, button->geometry()) << row.text;
        }
    }
    const Placement radios[] = {
        {"01.03.09", {25, 20, 65, 20}},
        {"01.04.02", {145, 20, 65, 20}},
    };
    for (const Placement& row : radios) {
        if (QRadioButton* radio = shown<QRadioButton>(QString::fromUtf8(row.text))) {
            EXPECT_EQ(row.geometry, radio->geometry()) << row.text;
        }
    }
    EXPECT_EQ(QRect(10, 35, 347, 53), versionGroup()->geometry());
    EXPECT_EQ(QStringLiteral("Выберите SW"), versionGroup()->title());
    EXPECT_EQ(QRect(125, 5, 165, 20), nameField()->geometry());
    EXPECT_EQ(QRect(10, 150, 345, 20), window->findChild<QProgressBar*>()->geometry());
    if (QLabel* prompt = shown<QLabel>(QStringLiteral("Загрузите прошивку "))) {
        EXPECT_EQ(QPoint(10, 5), prompt->pos());
    }

    EXPECT_EQ(QStringLiteral("Выберите прошивку"), status());
    EXPECT_FALSE(window->findChild<QStatusBar*>()->isSizeGripEnabled()) << "a grip on a window of fixed size";
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("Конвертировать"))->isEnabled());
    EXPECT_FALSE(versionGroup()->isEnabled());
    EXPECT_FALSE(shown<QRadioButton>(QStringLiteral("01.03.09"))->isEnabled());

    // The work buffers and the hidden path field hold texts but are never seen.
    auto* hexBuffer = widget<QPlainTextEdit>(*schema->hexBuffer->control());
    EXPECT_TRUE(hexBuffer->isVisible());
    EXPECT_TRUE(hexBuffer->visibleRegion().isEmpty());
    EXPECT_FALSE(widget(*schema->pathEdit->control())->isVisible());
    screenshot("window-start.png");
}

// Catches any difference between the window and the headless program along the whole road of a
// conversion, as the user sees it and in the written file.
TEST_F(WindowUserFlowTest, ConversionThroughTheRealWidgetsWritesWhatTheHeadlessProgramWrites)
{
    bool dialogSeen = false;
    answerModal<QFileDialog>([&](QFileDialog& dialog) {
        dialogSeen = true;
        EXPECT_EQ(window, dialog.parentWidget());
        EXPECT_EQ(QStringLiteral("Open Dialog"), dialog.windowTitle());
        EXPECT_EQ((QStringList{QStringLiteral(".eep (*.eep)"), QStringLiteral(".bin (*.bin)")}), dialog.nameFilters());
        chooseInFileDialog(dialog, QString::fromStdString(dumpName));
    });
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("Выбрать")), Qt::LeftButton);
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(QString::fromStdString(dumpName), nameField()->text());
    EXPECT_EQ(QStringLiteral("Выберите SW"), status());
    EXPECT_TRUE(versionGroup()->isEnabled());
    // The dump was loaded into a buffer outside the window; its widget was spared the copy.
    EXPECT_FALSE(schema->hexBuffer->control()->getText().empty());
    EXPECT_TRUE(widget<QPlainTextEdit>(*schema->hexBuffer->control())->toPlainText().isEmpty());

    QRadioButton* version = shown<QRadioButton>(QStringLiteral("01.03.09"));
    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_TRUE(version->isChecked());
    EXPECT_FALSE(versionGroup()->isEnabled());
    EXPECT_EQ(QStringLiteral("Нажмите на кнопку"), status());
    QPushButton* convert = shown<QPushButton>(QStringLiteral("Конвертировать"));
    EXPECT_TRUE(convert->isEnabled());
    screenshot("window-version-chosen.png");

    auto* progress = window->findChild<QProgressBar*>();
    PaintCounter progressPaints;
    progress->installEventFilter(&progressPaints);
    QString statusDuringWork;
    bool boxSeen = false;
    answerModal<QMessageBox>([&](QMessageBox& box) {
        boxSeen = true;
        statusDuringWork = status();
        EXPECT_EQ(window, box.parentWidget());
        EXPECT_EQ(QStringLiteral("Ура!!"), box.windowTitle());
        EXPECT_TRUE(box.text().startsWith(QStringLiteral("Фаил с именем SW_01.03.09_controller.s19 сохранен в папку с прошивкой")))
            << box.text().toStdString();
        EXPECT_EQ(progress->maximum(), progress->value());
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(convert, Qt::LeftButton);
    progress->removeEventFilter(&progressPaints);
    ASSERT_TRUE(boxSeen);
    EXPECT_EQ(QStringLiteral("Ждите......."), statusDuringWork);
    EXPECT_GT(progressPaints.paints, 10);

    // Confirming the message reset the window.
    EXPECT_EQ(QStringLiteral("Выберите прошивку"), status());
    EXPECT_TRUE(nameField()->text().isEmpty());
    EXPECT_FALSE(convert->isEnabled());
    EXPECT_FALSE(version->isChecked());
    EXPECT_EQ(versionGroupControl().enabled(), versionGroup()->isEnabled());
    EXPECT_EQ(2, progress->value());

    const fs::path output = folder / "SW_01.03.09_controller.s19";
    const std::string written = readFile(output);
    ASSERT_FALSE(written.empty());
    fs::remove(output);

    window->close();
    EXPECT_FALSE(schema->mainForm->control()->alive());
    schema.reset();
    HeadlessConverter headless;
    const HeadlessConverter::Result result = headless.convert(folder / dumpName, 0);
    ASSERT_TRUE(result.converted) << result.failure;
    EXPECT_EQ(readFile(result.output), written);
}

// Catches Tab that the widgets handle themselves instead of the window's focus navigation.
TEST_F(WindowUserFlowTest, TabMovesTheFocusAlongTheWindowsTabOrder)
{
    QPushButton* choose = shown<QPushButton>(QStringLiteral("Выбрать"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    setFocus(schema->chooseButton->control());
    ASSERT_EQ(choose, window->focusWidget());
    Control* next = nextInTabOrder(*schema->chooseButton->control(), FocusDirection::forward);
    ASSERT_NE(nullptr, next);
    QTest::keyClick(choose, Qt::Key_Tab);
    EXPECT_EQ(next, focusedControl());
    EXPECT_EQ(widget(*next), window->focusWidget());
    QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(choose, window->focusWidget());
}

// Catches a window that the keyboard alone cannot drive, or whose Tab reaches a widget the user
// cannot see (a hidden buffer that takes typed digits into the file): Tab to each control, type a
// digit wherever the focus can take text, Space on the buttons; the file must be the exact one.
TEST_F(WindowUserFlowTest, KeyboardAloneConvertsADump)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto tabTo = [this](QWidget* target) {
        for (int i = 0; i < 8 && window->focusWidget() != target; ++i) {
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Tab);
            QWidget* focused = window->focusWidget();
            ASSERT_NE(nullptr, focused);
            EXPECT_FALSE(focused->visibleRegion().isEmpty()) << "Tab reached an unseen widget";
            if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused))
                QTest::keyClicks(focused, "7");
        }
        ASSERT_EQ(target, window->focusWidget());
    };
    // The file is picked in the dialog by its name and Enter.
    answerModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(dumpName));
        QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    });
    tabTo(shown<QPushButton>(QStringLiteral("Выбрать")));
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    ASSERT_EQ(QStringLiteral("Выберите SW"), status());

    tabTo(shown<QRadioButton>(QStringLiteral("01.04.02")));
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    ASSERT_EQ(QStringLiteral("Нажмите на кнопку"), status());

    bool boxSeen = false;
    answerModal<QMessageBox>([&](QMessageBox& box) {
        boxSeen = true;
        QTest::keyClick(&box, Qt::Key_Return);
    });
    tabTo(shown<QPushButton>(QStringLiteral("Конвертировать")));
    QTest::keyClicks(window->focusWidget(), "0123456789");
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(boxSeen);
    EXPECT_EQ(QStringLiteral("Выберите прошивку"), status());
    EXPECT_EQ(expectedOutput(dumpBytes, loadTextResource("Str4"), loadTextResource("Str5")),
              readFile(folder / "SW_01.04.02_controller.s19"));
}

} // namespace
