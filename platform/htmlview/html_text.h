#pragma once
// The page text as the stand-in viewer shows it: markup out, entities resolved, white space
// collapsed, split into lines at line breaks and block ends, links kept as runs with targets;
// and a line wrapped at its blanks to the view's width.
#include <functional>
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

// The head (title included), styles and scripts show nothing. A "<" that starts no markup is
// text.
std::vector<TextLine> LayOutPage(const std::wstring& source);

// The width in pixels of `text` as a link's or plain text's run shows it.
using MeasureText = std::function<int(const std::wstring& text, bool link)>;
// How many of the first `length` characters of `text` fit in `width` pixels as such a run.
using FitText = std::function<size_t(const wchar_t* text, size_t length, bool link, int width)>;
// `line` broken at its blanks into lines no wider than `width`, the blank at each break left
// out; a word wider than that starts a line and is broken between its characters (a glyph
// wider than the view still gets a line of its own). A width of 0 or less leaves it whole.
std::vector<TextLine> WrapLine(const TextLine& line, int width, const MeasureText& measure,
                               const FitText& fit);

}  // namespace htmlview
