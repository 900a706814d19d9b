// The model's colours on the desktop: system colours come from the desktop's palette, which the
// platform's theme gives the application, and explicit colours stay as they were set.

#include "tests/ui/platform/qt/qt_fixture.h"

#include "ui/platform/color.h"
#include "ui/platform/controls.h"
#include "ui/platform/progress_part.h"
#include "ui/platform/qt/desktop_palette.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

namespace {
// A dark desktop's palette with a colour of its own for every role that the tests look at.
QPalette darkDesktop()
{
    QPalette palette(QColor(0x30, 0x30, 0x38));
    palette.setColor(QPalette::Button, QColor(0x32, 0x33, 0x34));
    palette.setColor(QPalette::Window, QColor(0x2A, 0x2B, 0x2C));
    palette.setColor(QPalette::Base, QColor(0x24, 0x25, 0x26));
    palette.setColor(QPalette::Dark, QColor(0x10, 0x11, 0x12));
    palette.setColor(QPalette::WindowText, QColor(0xF0, 0xF1, 0xF2));
    palette.setColor(QPalette::Text, QColor(0xE0, 0xE1, 0xE2));
    palette.setColor(QPalette::ButtonText, QColor(0xD0, 0xD1, 0xD2));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x81, 0x82));
    return palette;
}

// The desktop's theme reaches a program as its application palette: the test hands it one.
class DesktopPalette {
public:
    explicit DesktopPalette(const QPalette& palette) : previous_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~DesktopPalette() { QApplication::setPalette(previous_); }
    DesktopPalette(const DesktopPalette&) = delete;
    DesktopPalette& operator=(const DesktopPalette&) = delete;

private:
    QPalette previous_;
};

constexpr std::uint32_t explicitBlack = 0x000000;
constexpr std::uint32_t explicitOchre = 0x00336699; // 0x00BBGGRR
const QColor ochre(0x99, 0x66, 0x33);

// Catches system colours taken from the wrong part of the desktop's palette, explicit colours
// that the palette changes, and a text colour that vanishes on a dark desktop.
TEST(DesktopColors, SystemColoursComeFromThePaletteAndExplicitOnesStay)
{
    const QPalette desktop = darkDesktop();
    struct Case {
        std::uint32_t color;
        QColor expected;
    };
    const Case cases[] = {
        {colorButtonFace, desktop.color(QPalette::Button)},
        {colorWindow, desktop.color(QPalette::Base)},
        {colorButtonShadow, desktop.color(QPalette::Dark)},
        {0xFF000008, desktop.color(QPalette::WindowText)},
        {0xFF000011, desktop.color(QPalette::Disabled, QPalette::Text)},
        {0xFF0000FF, Qt::black},
        {explicitOchre, ochre},
        {0x00FFFFFF, Qt::white},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, desktopColor(row.color, desktop)) << std::hex << row.color;
}

TEST(DesktopColors, ExplicitTextGivesWayOnlyWhereItWouldVanishOnTheDesktopsBackground)
{
    const QPalette desktop = darkDesktop();
    const QColor darkFace = desktop.color(QPalette::Button);
    const QColor desktopText = desktop.color(QPalette::ButtonText);
    struct Case {
        const char* what;
        std::uint32_t text;
        Backdrop backdrop;
        QColor expected;
    };
    const Case cases[] = {
        {"black on the dark desktop", explicitBlack, {darkFace, Backdrop::Source::desktop}, desktopText},
        {"black on a light desktop", explicitBlack, {QColor(0xEF, 0xEF, 0xEF), Backdrop::Source::desktop}, Qt::black},
        {"white on the dark desktop", 0x00FFFFFF, {darkFace, Backdrop::Source::desktop}, Qt::white},
        {"black on a dark colour of the model's", explicitBlack, {darkFace, Backdrop::Source::model}, Qt::black},
        {"a system text colour", 0xFF000008, {QColor(0xF0, 0xF1, 0xF2), Backdrop::Source::desktop},
         desktop.color(QPalette::WindowText)},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, desktopTextColor(row.text, row.backdrop, desktop, QPalette::Active, QPalette::ButtonText))
            << row.what;
}

class DesktopPaletteTest : public QtBackendFixture {
protected:
    void SetUp() override
    {
        form = createForm(nullptr);
        form->setStyle(0x02C80000);
        form->setBounds(0, 0, 373, 201);
        form->setColor(colorButtonFace);
    }
    std::unique_ptr<Control> form;
};

// Catches a window that keeps a light look of its own on a dark desktop: the palette the platform
// gives reaches the controls whose colours are system colours, when they are made and when the
// desktop changes its look later, and never the controls whose colours were set explicitly.
TEST_F(DesktopPaletteTest, ThePlatformsPaletteReachesSystemColoursOnly)
{
    const QPalette desktop = darkDesktop();
    auto edit = createEdit(form.get(), 0);
    edit->setBounds(125, 5, 165, 20);
    auto ochreEdit = createEdit(form.get(), 0);
    ochreEdit->setBounds(125, 30, 165, 20);
    ochreEdit->setColor(explicitOchre);
    auto button = createButton(form.get(), "Выбрать");
    button->setBounds(300, 5, 55, 20);
    auto progress = createProgressBar(form.get(), true, false);
    progress->setBounds(10, 150, 345, 20);
    progress->progress()->setBarColor(colorButtonShadow);
    form->setVisible(true);

    const auto expectTheDesktopsLook = [&](const char* when) {
        EXPECT_EQ(desktop.color(QPalette::Button), widget(*form)->grab().toImage().pixelColor(5, 100)) << when;
        EXPECT_EQ(desktop.color(QPalette::Base), widget(*edit)->palette().color(QPalette::Base)) << when;
        EXPECT_EQ(desktop.color(QPalette::Button), widget(*button)->palette().color(QPalette::Button)) << when;
        EXPECT_EQ(desktop.color(QPalette::ButtonText), widget(*button)->palette().color(QPalette::ButtonText)) << when;
        EXPECT_EQ(desktop.color(QPalette::Dark), widget(*progress)->palette().color(QPalette::Highlight)) << when;
        EXPECT_EQ(ochre, widget(*ochreEdit)->palette().color(QPalette::Base)) << when;
        EXPECT_EQ(QColor(Qt::black), widget(*ochreEdit)->palette().color(QPalette::Text)) << when;
    };
    {
        const DesktopPalette dark(desktop);
        expectTheDesktopsLook("after the desktop changed its look");
        auto later = createEdit(form.get(), 0);
        EXPECT_EQ(desktop.color(QPalette::Base), widget(*later)->palette().color(QPalette::Base));
    }
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), widget(*edit)->palette().color(QPalette::Base));
    EXPECT_EQ(ochre, widget(*ochreEdit)->palette().color(QPalette::Base));
}
} // namespace
