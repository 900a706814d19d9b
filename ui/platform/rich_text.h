#pragma once
// Rich text documents of plain texts: what a rich edit writes and reads in its rich-text format.

#include <string>
#include <string_view>

/// A minimal rich-text document showing `text`: CR LF and a lone CR become a paragraph break, a
/// lone LF a line break, the characters \ { } are escaped, valid UTF-8 sequences become \uN
/// escapes and any other byte above 127 or below 32 a \'hh escape.
std::string plainToRichText(std::string_view text);

/// The plain text of a rich-text document: a paragraph break becomes CR LF, a line break LF,
/// escapes are decoded, destinations such as the font table are skipped. Text that does not start
/// a rich-text document is answered unchanged.
std::string richTextToPlain(std::string_view document);
