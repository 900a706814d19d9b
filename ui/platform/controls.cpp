#include "ui/platform/controls.h"

#include "ui/platform/application.h"


namespace {
// Where a control stands until its element places it.
Rect defaultBounds(ControlKind kind)
{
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

std::uint32_t richEditStyle(std::uint32_t options)
{
    return 0x50810004u | editStyle(options & ~(editLowerCase | editUpperCase | editOemConvert | editPassword));
}
} // namespace

std::uint32_t editStyle(std::uint32_t options)
{
    std::uint32_t bits = 0;
    if (!(options & editNoHorizontalScroll))
        bits |= 0x00100080;
    if (!(options & editNoVerticalScroll))
        bits |= 0x00200040;
    const std::pair<EditOption, std::uint32_t> optionStyles[] = {
        {editLowerCase, 0x10},   {editMultiLine, 0x04}, {editKeepSelection, 0x100}, {editOemConvert, 0x400},
        {editPassword, 0x20},    {editReadOnly, 0x800}, {editUpperCase, 0x08},      {editWantReturn, 0x1000},
    };
    for (const auto& [option, styleBits] : optionStyles)
        if (options & option)
            bits |= styleBits;
    if (!(options & editMultiLine))
        bits &= ~0x00300000u;
    return bits;
}

std::unique_ptr<Control> createForm(Control* parent)
{
    auto form = make(ControlKind::form, parent, "RavForm", 0x02CF0000);
    form->setText("Form");
    if (Application* app = application()) {
        if (!parent && !app->mainForm())
            app->setMainForm(form.get());
    }
    return announce(std::move(form));
}

std::unique_ptr<Control> createLabel(Control* parent)
{
    return announce(make(ControlKind::label, parent, "STATIC", 0x5000018C));
}

std::unique_ptr<Control> createEdit(Control* parent, std::uint32_t options)
{
    const ControlKind kind = options & editMultiLine ? ControlKind::memo : ControlKind::edit;
    auto edit = make(kind, parent, "EDIT", 0x50810000u | editStyle(options));
    edit->setEditOptions(options);
    return announce(std::move(edit));
}

std::unique_ptr<Control> createButton(Control* parent, std::string_view text)
{
    auto button = make(ControlKind::button, parent, "BUTTON", 0x50011000);
    button->setText(Str(text));
    return announce(std::move(button));
}

std::unique_ptr<Control> createGroupBox(Control* parent, std::string_view text)
{
    auto group = make(ControlKind::groupBox, parent, "BUTTON", 0x56030007);
    group->setText(Str(text));
    return announce(std::move(group));
}

std::unique_ptr<Control> createRadioButton(Control* parent, std::string_view text)
{
    bool first = true;
    if (parent)
        for (const Control* sibling : parent->children())
            if (sibling->kind() == ControlKind::radioButton)
                first = false;
    auto radio = make(ControlKind::radioButton, parent, "BUTTON", 0x50034004);
    radio->setText(Str(text));
    auto control = announce(std::move(radio));
    if (first)
        control->click();
    return control;
}

std::unique_ptr<Control> createProgressBar(Control* parent, bool smooth, bool vertical)
{
    const std::uint32_t styleBits = 0x50000000u | (smooth ? 0x01u : 0u) | (vertical ? 0x04u : 0u);
    return announce(make(ControlKind::progressBar, parent, "msctls_progress32", styleBits));
}

std::unique_ptr<Control> createRichEdit(Control* parent, std::uint32_t options)
{
    auto edit = make(ControlKind::richEdit, parent, "RichEdit20A", richEditStyle(options));
    edit->setEditOptions(options | editMultiLine);
    edit->setColor(0xFF000005u);
    return announce(std::move(edit));
}

std::unique_ptr<Control> createOleRichEdit(Control* parent, std::uint32_t options, RichEditOleCallback* callback)
{
    auto edit = createRichEdit(parent, options);
    edit->setOleCallback(callback);
    return edit;
}

std::unique_ptr<Control> createTooltip(Control& owner, std::uint32_t windowStyle)
{
    auto tip = make(ControlKind::tooltip, nullptr, "tooltips_class32", windowStyle, 0x00000008);
    tip->addTool(owner, 0);
    return announce(std::move(tip));
}
