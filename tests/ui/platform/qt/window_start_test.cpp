// The window program handed a dump: on its command line, or dropped onto its window. Either way the
// window must end up exactly where picking the dump in the open dialog leads, through the same
// steps, and the open dialog must never show.

#include "tests/ui/platform/qt/qt_fixture.h"

#include "app/program.h"
#include "app/window_drops.h"
#include "base/record_sets.h"
#include "base/resources.h"
#include "schemas/main_form.h"
#include "tests/support/installed_sets.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {
// Runs `check` once the window program's own message loop runs with no dialog open: a message box
// shown while the dump is opened runs a loop of its own first.
void whenTheWindowWaits(std::function<void()> check)
{
    QTimer::singleShot(5, [check] {
        if (QThread::currentThread()->loopLevel() != 1 || QApplication::activeModalWidget())
            whenTheWindowWaits(check);
        else
            check();
    });
}

// Fails the test, and cancels, when the open dialog shows: a dump handed to the program is opened
// without it.
class NoFileDialog : public QObject {
public:
    NoFileDialog() { qApp->installEventFilter(this); }
    ~NoFileDialog() override { qApp->removeEventFilter(this); }

    /// Set while a test opens the dialog itself.
    bool allow = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !allow && event->type() == QEvent::Show) {
            ADD_FAILURE() << "the open dialog showed";
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
        return false;
    }
};

class WindowStartTest : public QtBackendFixture {
protected:
    void SetUp() override
    {
        fs::create_directories(scratch / "started-here");
        fs::create_directories(scratch / "dumps");
        std::ofstream(scratch / "dumps" / "controller.eep", std::ios::binary) << std::string(8192, '\x5A');
        std::ofstream(scratch / "dumps" / "second.bin", std::ios::binary) << std::string(8192, '\x33');
        fs::current_path(scratch / "started-here");
    }

    // Runs the window program as ravconv runs it, in a session of its own, with `args`; `whileOpen`
    // sees the window once its message loop waits for the user, and then the window is closed.
    int runProgram(const std::vector<std::string>& args, const std::function<void()>& whileOpen)
    {
        const Session run(backend);
        const WindowReady drops = openDroppedDumps(backend);
        const int status = runConverterProgram(args, [&](ConverterWindow& shown) {
            drops(shown);
            window = &shown;
            whenTheWindowWaits([this, whileOpen] {
                whileOpen();
                widget(window->form())->close();
            });
        });
        window = nullptr;
        return status;
    }

    QWidget* form() const { return widget(window->form()); }
    QLineEdit* nameField() const { return widget<QLineEdit>(*window->schema().nameEdit->control()); }
    QGroupBox* versionGroup() const { return form()->findChild<QGroupBox*>(); }
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* candidate : form()->findChildren<QPushButton*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }
    QRadioButton* versionButton(const QString& text) const
    {
        for (QRadioButton* candidate : form()->findChildren<QRadioButton*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }
    QString status() const
    {
        const QStatusBar* bar = form()->findChild<QStatusBar*>();
        const QLabel* text = bar ? bar->findChild<QLabel*>() : nullptr;
        return text ? text->text() : QString();
    }
    // What the window shows right after `dump` was chosen and read.
    void expectChosen(const fs::path& dump) const
    {
        EXPECT_EQ(QString::fromStdString(dump.filename().string()), nameField()->text());
        EXPECT_TRUE(versionGroup()->isEnabled());
        EXPECT_EQ(QStringLiteral("Выберите SW"), status());
        EXPECT_FALSE(button(QStringLiteral("Конвертировать"))->isEnabled());
        EXPECT_EQ(dump.parent_path(), fs::current_path());
    }
    // What the window shows before any dump was chosen.
    void expectNothingChosen() const
    {
        EXPECT_TRUE(nameField()->text().isEmpty());
        EXPECT_FALSE(versionGroup()->isEnabled());
        EXPECT_EQ(QStringLiteral("Выберите прошивку"), status());
    }

    // Drags `urls` onto the window at `at` (in the window's coordinates) and drops them there, as
    // Qt delivers a drag: to the widget under the pointer, or the nearest parent that takes drops.
    // Answers whether the drop was taken.
    bool drop(const QList<QUrl>& urls, QPoint at = {}) const
    {
        QWidget* target = form()->childAt(at);
        while (target && target != form() && !target->acceptDrops())
            target = target->parentWidget();
        if (!target || !target->acceptDrops())
            return false;
        const QPoint local = target->mapFrom(form(), at);
        QMimeData data;
        data.setUrls(urls);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(local, offered, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        EXPECT_EQ(Qt::CopyAction, enter.dropAction()) << "a dropped dump must never be moved away";
        QDropEvent dropped(QPointF(local), offered, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(target, &dropped);
        EXPECT_EQ(Qt::CopyAction, dropped.dropAction());
        // The dropped file is opened once the drop has ended, from the event loop.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }

    const fs::path dump() const { return scratch / "dumps" / "controller.eep"; }

    ScratchFolder scratchFolder;
    const fs::path scratch = scratchFolder.path();
    ConverterWindow* window = nullptr;
    NoFileDialog noFileDialog;
};

// Catches a dump on the command line that is set into the fields behind the schema's back, read
// from the wrong folder, or that leaves the window in another state than the open dialog does.
TEST_F(WindowStartTest, StartedWithADumpTheWindowOpensWithItChosen)
{
    struct Case {
        const char* why;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"an absolute path", {dump().string()}},
        {"a path relative to the folder ravconv started in", {"../dumps/controller.eep"}},
        {"after --", {"--", "../dumps/controller.eep"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        fs::current_path(scratch / "started-here");
        bool seen = false;
        EXPECT_EQ(0, runProgram(row.args, [&] {
                      seen = true;
                      expectChosen(dump());
                      EXPECT_EQ(dump().string(), window->schema().pathEdit->control()->getText().str());
                  }));
        EXPECT_TRUE(seen);
    }
}

// Catches a dump opened on the command line that cannot be converted as one picked in the dialog.
TEST_F(WindowStartTest, ADumpFromTheCommandLineConverts)
{
    EXPECT_EQ(0, runProgram({dump().string()}, [&] {
                  QTest::mouseClick(versionButton(QStringLiteral("01.03.09")), Qt::LeftButton);
                  QString done;
                  answerModal<QMessageBox>([&](QMessageBox& box) {
                      done = box.text();
                      QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
                  });
                  QTest::mouseClick(button(QStringLiteral("Конвертировать")), Qt::LeftButton);
                  EXPECT_TRUE(done.startsWith(QStringLiteral("Фаил с именем SW_01.03.09_controller.s19 сохранен")))
                      << done.toStdString();
              }));
    EXPECT_TRUE(fs::is_regular_file(scratch / "dumps" / "SW_01.03.09_controller.s19"));
}

// Catches an unreadable dump that is swallowed, or reported otherwise than when it is picked in the
// dialog: the same error box, owned by the window, and no version can be chosen. The same holds for
// a dump dropped onto the window.
TEST_F(WindowStartTest, AnUnreadableDumpGetsTheErrorBoxOfAPickedOne)
{
    struct Box {
        std::string caption;
        std::string text;
        bool ownedByTheWindow = false;
    };
    // Answers the next message box and tells what it said.
    const auto expectBox = [this](Box& seen) {
        answerModal<QMessageBox>([this, &seen](QMessageBox& box) {
            seen = {box.windowTitle().toStdString(), box.text().toStdString(), box.parentWidget() == form()};
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        });
    };
    const fs::path missing = scratch / "dumps" / "missing.eep";

    // The reference: the user types the missing file's name into the open dialog.
    fs::current_path(scratch / "dumps");
    Box picked;
    EXPECT_EQ(0, runProgram({}, [&] {
                  noFileDialog.allow = true;
                  answerModal<QFileDialog>([](QFileDialog& dialog) {
                      dialog.selectFile(QStringLiteral("missing.eep"));
                      QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
                  });
                  expectBox(picked);
                  QTest::mouseClick(button(QStringLiteral("Выбрать")), Qt::LeftButton);
                  noFileDialog.allow = false;
              }));
    ASSERT_TRUE(picked.ownedByTheWindow);
    ASSERT_NE(std::string::npos, picked.text.find(missing.string())) << picked.text;

    struct Case {
        const char* why;
        fs::path dump;
        bool dropped;
    };
    const Case cases[] = {
        {"a missing file", missing, false},
        {"a folder", scratch / "dumps", false},
        {"a dropped missing file", missing, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        fs::current_path(scratch / "started-here");
        Box seen;
        expectBox(seen);
        const std::vector<std::string> args = row.dropped ? std::vector<std::string>{} : std::vector{row.dump.string()};
        EXPECT_EQ(0, runProgram(args, [&] {
                      if (row.dropped) {
                          EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(row.dump.string()))}));
                      }
                      EXPECT_FALSE(versionGroup()->isEnabled());
                      EXPECT_FALSE(button(QStringLiteral("Конвертировать"))->isEnabled());
                  }));
        std::string expected = picked.text;
        expected.replace(expected.find(missing.string()), missing.string().size(), row.dump.string());
        EXPECT_EQ(picked.caption, seen.caption);
        EXPECT_EQ(expected, seen.text);
        EXPECT_TRUE(seen.ownedByTheWindow);
    }
}

// Catches --records that reaches the record sets only after the version group has read them, or
// that is taken from the dump's folder instead of the one ravconv started in: the file must be
// made of the sets installed there.
TEST_F(WindowStartTest, ConvertsWithTheRecordSetsOfTheRecordsFolder)
{
    const std::string head = alteredRecordSet(loadTextResource("Str1"));
    const std::string tail = alteredRecordSet(loadTextResource("Str2"));
    installRecordSets(scratch / "started-here" / "sets", "01.03.09", head, tail);
    QString done;
    EXPECT_EQ(0, runProgram({"--records", "sets", "../dumps/controller.eep"}, [&] {
                  QTest::mouseClick(versionButton(QStringLiteral("01.03.09")), Qt::LeftButton);
                  answerModal<QMessageBox>([&](QMessageBox& box) {
                      done = box.text();
                      QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
                  });
                  QTest::mouseClick(button(QStringLiteral("Конвертировать")), Qt::LeftButton);
              }));
    EXPECT_EQ(QStringLiteral("Фаил с именем SW_01.03.09_controller.s19 сохранен в папку с прошивкой"), done);
    EXPECT_EQ(expectedOutput(std::string(8192, '\x5A'), head, tail),
              readFile(scratch / "dumps" / "SW_01.03.09_controller.s19"));
}

// Catches a drop that is ignored, opens anything but the first local file, bypasses the reset of
// the "Выбрать" press, or is caught by a control under the pointer.
TEST_F(WindowStartTest, ADroppedDumpIsOpenedAsIfPicked)
{
    EXPECT_EQ(0, runProgram({}, [&] {
                  EXPECT_TRUE(form()->acceptDrops());
                  expectNothingChosen();
                  const QList<QUrl> urls = {
                      QUrl(QStringLiteral("https://example.org/remote.eep")),
                      QUrl::fromLocalFile(QString::fromStdString(dump().string())),
                      QUrl::fromLocalFile(QString::fromStdString((scratch / "dumps" / "second.bin").string())),
                  };
                  ASSERT_TRUE(drop(urls, nameField()->geometry().center()));
                  expectChosen(dump());

                  // A second drop after a version was chosen starts over, as a press of "Выбрать" does.
                  QTest::mouseClick(versionButton(QStringLiteral("01.04.02")), Qt::LeftButton);
                  ASSERT_TRUE(button(QStringLiteral("Конвертировать"))->isEnabled());
                  ASSERT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString((scratch / "dumps" / "second.bin").string()))},
                                   form()->rect().center()));
                  expectChosen(scratch / "dumps" / "second.bin");
                  EXPECT_FALSE(versionButton(QStringLiteral("01.04.02"))->isChecked());
              }));
}

// Catches drops taken when the user could not press "Выбрать" either, or that are not files.
TEST_F(WindowStartTest, DropsThatAreRefused)
{
    EXPECT_EQ(0, runProgram({}, [&] {
                  const QUrl local = QUrl::fromLocalFile(QString::fromStdString(dump().string()));
                  EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/remote.eep"))})) << "no local file";
                  EXPECT_FALSE(drop({})) << "no URL";

                  Control& choose = *window->schema().chooseButton->control();
                  choose.setEnabled(false);
                  EXPECT_FALSE(drop({local})) << "a disabled choose button";
                  choose.setEnabled(true);
                  expectNothingChosen();

                  // While a message box is open, the window takes no input, drops included.
                  ASSERT_TRUE(drop({local}));
                  QTest::mouseClick(versionButton(QStringLiteral("01.03.09")), Qt::LeftButton);
                  bool refusedDuringBox = false;
                  answerModal<QMessageBox>([&](QMessageBox& box) {
                      refusedDuringBox = !drop({local});
                      QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
                  });
                  QTest::mouseClick(button(QStringLiteral("Конвертировать")), Qt::LeftButton);
                  EXPECT_TRUE(refusedDuringBox);
                  EXPECT_TRUE(nameField()->text().isEmpty());
                  EXPECT_EQ(QStringLiteral("Выберите прошивку"), status());
              }));
}

} // namespace
