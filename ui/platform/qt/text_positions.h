#pragma once
// The model keeps text as UTF-8 bytes with CR LF line breaks and counts positions in bytes; Qt
// widgets hold UTF-16 text with '\n' breaks. These convert texts and positions between the two.

#include <QString>

#include <string_view>

/// The text a widget shows. In a multi-line text CR LF and a lone CR become '\n'.
QString displayText(std::string_view bytes, bool multiLine);
/// The widget position of the model's byte offset `offset` in `bytes`.
int displayPosition(std::string_view bytes, int offset, bool multiLine);
/// The model's byte offset of the widget position `position`.
int modelOffset(std::string_view bytes, int position, bool multiLine);
