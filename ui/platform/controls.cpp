/*
 * Creates controls of the standard kinds. Each create function picks a window class name and style
 * bits, builds the Control through make with that kind's default bounds, and applies setup for its
 * kind (text, edit options, colour). It then passes the control through announce and hands
 * ownership to the caller. editStyle turns edit option flags into style bits for both plain and
 * rich edits. Two functions depend on what already exists: the first parentless form becomes the
 * application's main form if none is set, and the first radio button created in a parent is
 * clicked.
 */
#include "ui/platform/controls.h"

#include "ui/platform/application.h"
#include "ui/platform/color.h"
#include "ui/platform/tooltip_part.h"


namespace {
// Child and visible bits, the base style of every child control built here; forms and tooltips use
// their own styles.
constexpr std::uint32_t shownChild = style::child | style::visible;
constexpr std::uint32_t editWindowStyle = shownChild | style::border | style::tabStop;

// Where a control stands until its element places it.
Rect defaultBounds(ControlKind kind)
{
    // Sizes are width and height at the origin. A tooltip gets an empty rectangle.
    switch (kind) {
    case ControlKind::form:
        return {0, 0, 400, 300};
    case ControlKind::label:
        return {0, 0, 65, 17};
    case ControlKind::edit:
        return {0, 0, 121, 21};
    case ControlKind::button:
        return {0, 0, 75, 25};
    case ControlKind::groupBox:
        return {0, 0, 185, 105};
    case ControlKind::radioButton:
        return {0, 0, 113, 17};
    case ControlKind::progressBar:
        return {0, 0, 150, 17};
    case ControlKind::memo:
    case ControlKind::richEdit:
        return {0, 0, 185, 89};
    case ControlKind::tooltip:
        return {};
    }
    // Reached only for a value outside the enumeration.
    return {};
}

std::unique_ptr<Control> make(ControlKind kind, Control* parent, const char* className, std::uint32_t windowStyle,
                              std::uint32_t exStyle = 0)
{
    return std::make_unique<Control>(kind, parent, className, windowStyle, exStyle, defaultBounds(kind));
}

std::unique_ptr<Control> announce(std::unique_ptr<Control> control)
{
    control->announce();
    return control;
}

// Lower case, upper case, OEM convert and password are stripped, and the multi-line style bit is
// always added. For example, editPassword|editReadOnly becomes editStyle(editReadOnly), which
// keeps the auto-scroll and read-only bits but loses the scroll bars because editMultiLine is
// absent.
std::uint32_t richEditStyle(std::uint32_t options)
{
    return editWindowStyle | style::editMultiLine |
           editStyle(options & ~(editLowerCase | editUpperCase | editOemConvert | editPassword));
}
} // namespace

std::uint32_t editStyle(std::uint32_t options)
{
    // Scrolling is on unless an option turns it off. With options 0, all four scroll bits are set
    // before the single-line step below.
    std::uint32_t bits = 0;
    if (!(options & editNoHorizontalScroll))
        bits |= style::horizontalScroll | style::editAutoHorizontalScroll;
    if (!(options & editNoVerticalScroll))
        bits |= style::verticalScroll | style::editAutoVerticalScroll;
    const std::pair<EditOption, std::uint32_t> optionStyles[] = {
        {editLowerCase, style::editLowerCase},
        {editMultiLine, style::editMultiLine},
        {editKeepSelection, style::editNoHideSelection},
        {editOemConvert, style::editOemConvert},
        {editPassword, style::editPassword},
        {editReadOnly, style::editReadOnly},
        {editUpperCase, style::editUpperCase},
        {editWantReturn, style::editWantReturn},
    };
    for (const auto& [option, styleBits] : optionStyles)
        if (options & option)
            bits |= styleBits;
    // A single-line edit keeps auto-scrolling but never gets scroll bars. With options 0 the
    // result is just the two auto-scroll bits.
    if (!(options & editMultiLine))
        bits &= ~(style::horizontalScroll | style::verticalScroll);
    return bits;
}

std::unique_ptr<Control> createForm(Control* parent)
{
    // The style has no visible bit, so the form starts hidden.
    auto form = make(ControlKind::form, parent, "RavForm", style::clipChildren | style::overlappedWindow);
    form->setText("Form");
    if (Application* app = application()) {
        // Only a parentless form is considered, and only while no main form is set. When there is
        // no application object, this step is skipped.
        if (!parent && !app->mainForm())
            app->setMainForm(form.get());
    }
    return announce(std::move(form));
}

std::unique_ptr<Control> createLabel(Control* parent)
{
    return announce(make(ControlKind::label, parent, "STATIC",
                             shownChild | style::labelNotify | style::labelNoPrefix | style::labelLeftNoWordWrap));
}

std::unique_ptr<Control> createEdit(Control* parent, std::uint32_t options)
{
    // The kind also selects the default bounds: 185×89 for a memo and 121×21 for a single-line
    // edit.
    const ControlKind kind = options & editMultiLine ? ControlKind::memo : ControlKind::edit;
    auto edit = make(kind, parent, "EDIT", editWindowStyle | editStyle(options));
    // The text store receives the raw option flags, not the style bits.
    edit->textStore()->setOptions(options);
    return announce(std::move(edit));
}

std::unique_ptr<Control> createButton(Control* parent, std::string_view text)
{
    auto button = make(ControlKind::button, parent, "BUTTON", shownChild | style::tabStop | style::buttonPushLike);
    button->setText(Str(text));
    return announce(std::move(button));
}

std::unique_ptr<Control> createGroupBox(Control* parent, std::string_view text)
{
    auto group = make(ControlKind::groupBox, parent, "BUTTON",
                      shownChild | style::clipSiblings | style::clipChildren | style::group | style::tabStop |
                          style::buttonGroupBox);
    group->setText(Str(text));
    return announce(std::move(group));
}

std::unique_ptr<Control> createRadioButton(Control* parent, std::string_view text)
{
    // The scan runs before this button is built, so only radio buttons already among the parent's
    // direct children count. A button without a parent is always treated as first.
    bool first = true;
    if (parent)
        for (const Control* sibling : parent->children())
            if (sibling->kind() == ControlKind::radioButton)
                first = false;
    auto radio = make(ControlKind::radioButton, parent, "BUTTON",
                      shownChild | style::group | style::tabStop | style::buttonNotify | style::buttonRadio);
    radio->setText(Str(text));
    auto control = announce(std::move(radio));
    // The click comes after announce, on the fully set-up control.
    if (first)
        control->click();
    return control;
}

std::unique_ptr<Control> createProgressBar(Control* parent, bool smooth, bool vertical)
{
    const std::uint32_t styleBits =
        shownChild | (smooth ? style::progressSmooth : 0u) | (vertical ? style::progressVertical : 0u);
    return announce(make(ControlKind::progressBar, parent, "msctls_progress32", styleBits));
}

std::unique_ptr<Control> createRichEdit(Control* parent, std::uint32_t options)
{
    auto edit = make(ControlKind::richEdit, parent, "RichEdit20A", richEditStyle(options));
    // The store always has editMultiLine, even when the caller left it out.
    edit->textStore()->setOptions(options | editMultiLine);
    edit->setColor(colorWindow);
    return announce(std::move(edit));
}

std::unique_ptr<Control> createOleRichEdit(Control* parent, std::uint32_t options, RichEditOleCallback* callback)
{
    auto edit = createRichEdit(parent, options);
    edit->textStore()->setOleCallback(callback);
    return edit;
}

std::unique_ptr<Control> createTooltip(Control& owner, std::uint32_t windowStyle)
{
    // The tooltip has no parent and is top-most. It is tied to `owner` through addTool with id 0.
    auto tip = make(ControlKind::tooltip, nullptr, "tooltips_class32", windowStyle, extendedStyle::topmost);
    tip->tooltip()->addTool(owner, 0);
    return announce(std::move(tip));
}
