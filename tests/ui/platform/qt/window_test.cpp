// The widgets mirror the model: the form's window, the placement and clipping of its controls,
// enabled and visible states, fonts, status bar, progress bar, and the lazy copying of text stores.

#include "tests/ui/platform/qt/qt_fixture.h"

#include "ui/platform/controls.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/icon.h"
#include "ui/platform/progress_part.h"
#include "ui/platform/qt/fonts.h"
#include "ui/platform/text_store.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <memory>
#include <string>

namespace {
constexpr std::uint32_t fixedCaptionStyle = 0x02C80000; // caption, system menu, no thick frame
constexpr std::uint32_t sizableStyle = 0x02CF0000;

class QtWindowTest : public QtBackendFixture {
protected:
    // A form 373 x 201 whose frame leaves a client area of 367 x 175.
    std::unique_ptr<Control> makeForm(std::uint32_t windowStyle = fixedCaptionStyle)
    {
        auto form = createForm(nullptr);
        form->setStyle(windowStyle);
        form->setExStyle(0x100);
        form->setBounds(40, 30, 373, 201);
        return form;
    }
    std::unique_ptr<Control> makeRichEdit(Control& parent, Rect at)
    {
        auto edit = createRichEdit(&parent, 0);
        edit->setBounds(at.left, at.top, at.width, at.height);
        return edit;
    }
};

// Catches a window that ignores the model's title, frame or fixed size, that puts the status bar
// anywhere but under the client area, or that draws a size grip although it cannot be resized.
TEST_F(QtWindowTest, FormIsAFixedWindowWithTitleClientAreaAndStatusBar)
{
    auto form = makeForm();
    form->setText(Str("Конвертер прошивок Ravovov"));
    form->formParts()->statusBar().setSizeGrip(true);
    form->formParts()->statusBar().setText(simplePartIndex, "Выберите прошивку");
    form->setVisible(true);

    QWidget* window = widget(*form);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QStringLiteral("Конвертер прошивок Ravovov"), window->windowTitle());
    EXPECT_EQ(QSize(367, 175), window->size());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(QPoint(40, 30), window->pos());

    auto* bar = window->findChild<QStatusBar*>();
    ASSERT_NE(nullptr, bar);
    EXPECT_FALSE(bar->isSizeGripEnabled());
    EXPECT_EQ(QRect(0, 155, 367, 20), bar->geometry());
    auto* text = bar->findChild<QLabel*>();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(QStringLiteral("Выберите прошивку"), text->text());
}

// Catches a window that jumps back to its first place whenever the model touches the form, after
// the user moved it (the model does not hear of such moves); the model's own moves still count.
TEST_F(QtWindowTest, WindowMovedByTheUserStaysUntilTheModelMovesIt)
{
    auto form = makeForm();
    form->setVisible(true);
    QWidget* window = widget(*form);
    window->move(200, 150);
    form->formParts()->statusBar().setText(simplePartIndex, "Ждите.......");
    form->setText(Str("Конвертер"));
    EXPECT_EQ(QPoint(200, 150), window->pos());
    form->setPosition(10, 20);
    EXPECT_EQ(QPoint(10, 20), window->pos());
}

// Catches a thick-frame form that is still fixed in size, or whose status bar lacks the grip it
// asks for.
TEST_F(QtWindowTest, SizableFormCanBeResized)
{
    auto form = makeForm(sizableStyle);
    form->formParts()->statusBar().setSizeGrip(true);
    form->formParts()->statusBar().setText(simplePartIndex, "Выберите прошивку");
    form->setVisible(true);
    QWidget* window = widget(*form);
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->findChild<QStatusBar*>()->isSizeGripEnabled());
}

// Catches status parts laid out without their right edges, or tabs shown instead of aligning.
TEST_F(QtWindowTest, StatusPartsTakeTheirWidthsAndTabsAlign)
{
    auto form = makeForm();
    form->formParts()->statusBar().setText(0, "a");
    form->formParts()->statusBar().setText(1, "\t\tb");
    form->formParts()->statusBar().setPartEdge(0, 100);
    form->setVisible(true);
    const QList<QLabel*> parts = widget(*form)->findChild<QStatusBar*>()->findChildren<QLabel*>();
    ASSERT_EQ(2, parts.size());
    EXPECT_EQ(100, parts[0]->width());
    EXPECT_EQ(QStringLiteral("b"), parts[1]->text());
    EXPECT_TRUE(parts[1]->alignment() & Qt::AlignRight);
}

// Catches children placed relative to the window frame instead of the client area, and controls
// outside the client area that would show.
TEST_F(QtWindowTest, ChildrenStandAtTheirBoundsInTheClientAreaAndAreClippedByIt)
{
    auto form = makeForm();
    auto button = createButton(form.get(), "Выбрать");
    button->setBounds(300, 5, 55, 20);
    auto outside = makeRichEdit(*form, {460, 90, 15, 430});
    auto group = createGroupBox(form.get(), "Выберите SW");
    group->setBounds(10, 35, 347, 53);
    auto radio = createRadioButton(group.get(), "01.03.09");
    radio->setBounds(25, 20, 65, 20);
    auto farRadio = createRadioButton(group.get(), "01.04.03");
    farRadio->setBounds(2000, 20, 65, 20);
    form->setVisible(true);

    QWidget* window = widget(*form);
    auto* shownButton = widget<QPushButton>(*button);
    ASSERT_NE(nullptr, shownButton);
    EXPECT_EQ(QStringLiteral("Выбрать"), shownButton->text());
    EXPECT_EQ(QRect(300, 5, 55, 20), shownButton->geometry());
    EXPECT_EQ(QPoint(300, 5), shownButton->mapTo(window, QPoint(0, 0)));
    EXPECT_EQ(QRect(25, 20, 65, 20), widget(*radio)->geometry());
    EXPECT_EQ(widget(*group), widget(*radio)->parentWidget());

    EXPECT_FALSE(shownButton->visibleRegion().isEmpty());
    EXPECT_TRUE(widget(*outside)->isVisible());
    EXPECT_TRUE(widget(*outside)->visibleRegion().isEmpty());
    EXPECT_TRUE(widget(*farRadio)->visibleRegion().isEmpty());
}

// Catches enabled and visible states that are not mirrored, and a disabled group whose radio
// buttons still take input.
TEST_F(QtWindowTest, EnabledAndVisibleStatesFollowTheModel)
{
    auto form = makeForm();
    auto group = createGroupBox(form.get(), "Выберите SW");
    auto radio = createRadioButton(group.get(), "01.03.09");
    auto hidden = createEdit(form.get(), 0);
    hidden->setVisible(false);
    form->setVisible(true);

    group->setEnabled(false);
    EXPECT_TRUE(radio->enabled());
    EXPECT_FALSE(widget(*radio)->isEnabled());
    group->setEnabled(true);
    EXPECT_TRUE(widget(*radio)->isEnabled());
    EXPECT_FALSE(widget(*hidden)->isVisible());
    hidden->setVisible(true);
    EXPECT_TRUE(widget(*hidden)->isVisible());
}

// Catches the old dialog face passed to Qt as it is, or its height read as points.
TEST_F(QtWindowTest, ClassicSansFaceMapsToTheSansFamilyAtTheCharacterHeight)
{
    auto form = makeForm();
    auto button = createButton(form.get(), "Конвертировать");
    button->setFont({"MS Sans Serif", -11, 1, 0, 1});
    const QFont font = widget(*button)->font();
    EXPECT_EQ(sansFamily(), font.family());
    EXPECT_EQ(11, font.pixelSize());
    EXPECT_TRUE(font.bold());

    const Size extent = backend.textExtent(button->font(), "Конвертировать");
    EXPECT_EQ(QFontMetrics(font).horizontalAdvance(QStringLiteral("Конвертировать")), extent.width);
}

// Catches a progress bar that stops at a position beyond its range instead of showing it full,
// and a bar colour that is not applied.
TEST_F(QtWindowTest, ProgressBarShowsThePositionWithinItsRange)
{
    auto form = makeForm();
    auto progress = createProgressBar(form.get(), true, false);
    progress->progress()->setRange(0, 512);
    progress->progress()->setBarColor(0xFF000010);
    auto* bar = widget<QProgressBar>(*progress);
    progress->progress()->setPosition(2);
    EXPECT_EQ(2, bar->value());
    progress->progress()->setPosition(513);
    EXPECT_EQ(512, bar->value());
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(QApplication::palette().color(QPalette::Dark), bar->palette().color(QPalette::Highlight));
}

// Catches a work buffer outside the window that is copied into its widget on every change (the
// converter changes such buffers hundreds of times with up to 150 KB), and one that shows stale
// text once it can be seen.
TEST_F(QtWindowTest, TextStoresThatCannotBeSeenAreCopiedOnlyOnceTheyCanBe)
{
    auto form = makeForm();
    auto buffer = makeRichEdit(*form, {460, 90, 15, 430});
    form->setVisible(true);
    auto* shown = widget<QPlainTextEdit>(*buffer);
    ASSERT_NE(nullptr, shown);

    int copies = 0;
    QObject::connect(shown->document(), &QTextDocument::contentsChanged, [&copies] { ++copies; });
    for (int i = 0; i < 500; ++i)
        buffer->textStore()->append(std::string(300, 'F') + "\r\n");
    EXPECT_EQ(0, copies);
    EXPECT_TRUE(shown->toPlainText().isEmpty());

    buffer->setBounds(10, 10, 200, 100);
    EXPECT_EQ(QString(300, QLatin1Char('F')) + QLatin1Char('\n'), shown->toPlainText().left(301));
    EXPECT_EQ(500 * 301, shown->toPlainText().size());
}

// Catches labels that the converter computes with, outside the window, being redrawn on every
// change; and such a label showing an old text once it is moved into view.
TEST_F(QtWindowTest, LabelsThatCannotBeSeenGetTheirTextOnceTheyCanBe)
{
    auto form = makeForm();
    auto label = createLabel(form.get());
    label->setBounds(400, 10, 65, 17);
    form->setVisible(true);
    for (const char* text : {"0", "13", "1A"})
        label->setText(Str(text));
    auto* shown = widget<QLabel>(*label);
    EXPECT_TRUE(shown->text().isEmpty());
    label->setPosition(10, 10);
    EXPECT_EQ(QStringLiteral("1A"), shown->text());
    label->setText(Str("FF"));
    EXPECT_EQ(QStringLiteral("FF"), shown->text());
}

// Catches a hidden edit whose text is never copied when it is shown, and an edit in view whose
// text and selection are not mirrored at once.
TEST_F(QtWindowTest, TextAndSelectionOfEditsInViewAreMirrored)
{
    auto form = makeForm();
    auto edit = createEdit(form.get(), 0);
    edit->setBounds(125, 5, 165, 20);
    auto hidden = createEdit(form.get(), 0);
    hidden->setVisible(false);
    form->setVisible(true);

    edit->setText(Str("прошивка.eep"));
    edit->textStore()->setSelection(2, 4); // "ро": two bytes each
    auto* line = widget<QLineEdit>(*edit);
    EXPECT_EQ(QStringLiteral("прошивка.eep"), line->text());
    EXPECT_EQ(QStringLiteral("ро"), line->selectedText());

    hidden->setText(Str("Путь"));
    EXPECT_TRUE(widget<QLineEdit>(*hidden)->text().isEmpty());
    hidden->setVisible(true);
    EXPECT_EQ(QStringLiteral("Путь"), widget<QLineEdit>(*hidden)->text());
}

// Catches a form window that outlives its control, or that is destroyed while its own close
// event is still being handled.
TEST_F(QtWindowTest, DestroyedControlsLoseTheirWidgets)
{
    auto form = makeForm();
    auto button = createButton(form.get(), "Push");
    form->setVisible(true);
    QPointer<QWidget> window = widget(*form);
    QPointer<QWidget> shownButton = widget(*button);
    form->destroy();
    EXPECT_EQ(nullptr, backend.widgetOf(*form));
    EXPECT_EQ(nullptr, backend.widgetOf(*button));
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(shownButton.isNull());
}

// Catches a tooltip whose text never reaches its tool's widget, or stays after the tooltip went.
TEST_F(QtWindowTest, TooltipTextShowsOnItsTool)
{
    auto form = makeForm();
    auto button = createButton(form.get(), "Выбрать");
    auto tip = createTooltip(*button, 0x80000003);
    tip->setText(Str("Выбрать дамп"));
    EXPECT_EQ(QStringLiteral("Выбрать дамп"), widget(*button)->toolTip());
    tip->destroy();
    EXPECT_TRUE(widget(*button)->toolTip().isEmpty());
}

// Catches a window without the icon of the program's resources.
TEST_F(QtWindowTest, FormShowsItsIcon)
{
    auto form = makeForm();
    form->formParts()->setIcon(loadIcon("ORVE"));
    EXPECT_FALSE(widget(*form)->windowIcon().isNull());
    EXPECT_EQ(QSize(32, 32), widget(*form)->windowIcon().availableSizes().value(0));
}

} // namespace
