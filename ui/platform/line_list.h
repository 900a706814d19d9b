#pragma once
// LineList: an ordered list of text lines with the split and join rules of the text controls.

#include "base/text.h"

#include <string>
#include <string_view>
#include <vector>

class LineList {
public:
    /// Splits `text`: each CR ends a line and a LF right after it belongs to the break; a LF alone
    /// does not end a line; the text after the last CR is a line only when it is not empty.
    void setText(std::string_view text);
    /// Every line followed by CR LF.
    std::string text() const;

    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t i) const { return lines_[i]; }
    const std::vector<std::string>& lines() const { return lines_; }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

/// The lines of `text`, split as LineList::setText splits them, joined by CR LF, without the final
/// CR LF unless the last line is empty: what a text list answers for its text. One walk, no list.
std::string joinedLines(std::string_view text);

/// joinedLines of a stored text: the text itself, shared, when joining would leave it as it is
/// (a record set read back whole), so that a long text is not copied on every read.
Str joinedStoredLines(const Str& text);
