#pragma once
// The page text as the stand-in viewer shows it: markup out, entities resolved, white space
// collapsed, split into lines at line breaks and block ends, links kept as runs with targets.
#include <string>
#include <vector>

namespace htmlview {

struct TextRun {
    std::wstring text;
    std::wstring href;  // empty outside a link
};

struct TextLine {
    std::vector<TextRun> runs;
    std::wstring Text() const;
};

// The head (title included), styles and scripts show nothing.
std::vector<TextLine> LayOutPage(const std::wstring& source);

}  // namespace htmlview
