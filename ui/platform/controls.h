#pragma once
// Creating controls of the standard kinds. Each answers a Control owned by the caller (the
// element); the parent keeps a reference until either goes away.

#include "ui/platform/control.h"
#include "ui/platform/text_store.h"

#include <cstdint>
#include <memory>
#include <string_view>

/// A top-level form, hidden, with the caption "Form". Without a parent it belongs to the
/// application object, and the first such form is the application's main form.
std::unique_ptr<Control> createForm(Control* parent);
/// Static text with its click notification enabled.
std::unique_ptr<Control> createLabel(Control* parent);
/// An edit control; with editMultiLine in `options` it is a memo.
std::unique_ptr<Control> createEdit(Control* parent, std::uint32_t options);
std::unique_ptr<Control> createButton(Control* parent, std::string_view text);
/// A group frame; it is the parent of the controls inside it.
std::unique_ptr<Control> createGroupBox(Control* parent, std::string_view text);
/// A radio button. The radio buttons of one parent form a group in creation order, and the first
/// one created in a parent is clicked once here.
std::unique_ptr<Control> createRadioButton(Control* parent, std::string_view text);
std::unique_ptr<Control> createProgressBar(Control* parent, bool smooth, bool vertical);
/// A rich edit: a text store that keeps its text as one shared Str.
std::unique_ptr<Control> createRichEdit(Control* parent, std::uint32_t options);

/// As createRichEdit, with `callback` (not owned) registered for embedded objects.
std::unique_ptr<Control> createOleRichEdit(Control* parent, std::uint32_t options,
                                           RichEditOleCallback* callback);

/// A top-most tooltip window owned by `owner`.
std::unique_ptr<Control> createTooltip(Control& owner, std::uint32_t windowStyle);

/// The window style bits of an edit option set.
std::uint32_t editStyle(std::uint32_t options);
