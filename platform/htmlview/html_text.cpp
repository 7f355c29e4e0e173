#include "html_text.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "text/text_case.h"

namespace htmlview {

namespace {

struct Tag {
    std::wstring name;  // lower case, without "/"
    bool closing = false;
    std::wstring href;
};

// `source` from `pos` (just after "<") to the matching ">"; `pos` ends after it.
Tag ReadTag(const std::wstring& source, size_t& pos) {
    const size_t end = source.find(L'>', pos);
    const std::wstring body = source.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos);
    pos = end == std::wstring::npos ? source.size() : end + 1;
    Tag tag;
    size_t i = 0;
    if (i < body.size() && body[i] == L'/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameStart = i;
    while (i < body.size() && (iswalnum(body[i]) || body[i] == L'!')) ++i;
    tag.name = LowerCase(body.substr(nameStart, i - nameStart));
    const std::wstring lowered = LowerCase(body);
    const size_t attr = lowered.find(L"href", i);
    if (attr != std::wstring::npos) {
        size_t v = body.find(L'=', attr);
        if (v != std::wstring::npos) {
            ++v;
            while (v < body.size() && iswspace(body[v])) ++v;
            const wchar_t quote = v < body.size() && (body[v] == L'"' || body[v] == L'\'') ? body[v] : 0;
            if (quote) ++v;
            size_t stop = v;
            while (stop < body.size() && (quote ? body[stop] != quote : !iswspace(body[stop]))) ++stop;
            tag.href = body.substr(v, stop - v);
        }
    }
    return tag;
}

// No entity the viewer knows has a longer name.
constexpr size_t kLongestEntityName = 9;

// An entity from `pos` (at "&"); `pos` ends after it. An unknown one stays as written. Only as
// many characters as an entity's name may have are looked at: an "&" followed by anything else
// before its ";" (a blank, another "&", the end of the page) is text.
std::wstring ReadEntity(const std::wstring& source, size_t& pos) {
    const size_t limit = std::min(source.size(), pos + 1 + kLongestEntityName);
    size_t semi = pos + 1;
    while (semi < limit && (iswalnum(source[semi]) || source[semi] == L'#')) ++semi;
    if (semi == pos + 1 || semi >= source.size() || source[semi] != L';') {
        ++pos;
        return L"&";
    }
    const std::wstring name = source.substr(pos + 1, semi - pos - 1);
    pos = semi + 1;
    if (name == L"amp") return L"&";
    if (name == L"lt") return L"<";
    if (name == L"gt") return L">";
    if (name == L"quot") return L"\"";
    if (name == L"apos") return L"'";
    if (name == L"nbsp") return L"\u00A0";
    if (name == L"copy") return L"\u00A9";
    if (name.size() > 1 && name[0] == L'#') {
        const bool hex = name[1] == L'x' || name[1] == L'X';
        const unsigned long code = wcstoul(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
        if (code > 0 && code < 0xD800) return std::wstring(1, static_cast<wchar_t>(code));
    }
    return L"&" + name + L";";
}

// Markup starts with a letter, an end tag's "/" and a letter, or "!" (a comment or a
// declaration); any other "<" is text ("2.5<", "a < b").
bool StartsTag(const std::wstring& source, size_t pos) {
    if (pos < source.size() && source[pos] == L'/') ++pos;
    if (pos >= source.size()) return false;
    const wchar_t c = source[pos];
    return (c < 0x80 && iswalpha(c)) || (c == L'!' && source[pos - 1] == L'<');
}

bool IsBlock(const std::wstring& name) {
    static const wchar_t* const kBlocks[] = {L"p", L"div", L"h1", L"h2", L"h3", L"h4", L"h5",
                                             L"h6", L"li", L"tr", L"table", L"center", L"body"};
    for (const wchar_t* block : kBlocks)
        if (name == block) return true;
    return false;
}

bool IsHidden(const std::wstring& name) {
    return name == L"head" || name == L"title" || name == L"style" || name == L"script";
}

class Builder {
public:
    void Text(const std::wstring& text, const std::wstring& href) {
        for (wchar_t c : text) {
            if (iswspace(c) && c != L'\u00A0') {
                pendingSpace_ = true;
                continue;
            }
            // A space between a link and plain text goes to the plain text, so that a link
            // shows (and is tapped) on its words only.
            if (pendingSpace_ && HasText()) {
                if (current_.runs.back().href.empty() || !href.empty())
                    current_.runs.back().text += L' ';
                else
                    Append(L" ", href);
            }
            pendingSpace_ = false;
            Append(std::wstring(1, c), href);
        }
    }
    // A line break ends the line even when it is empty; a block ends only a line with text.
    void Break(bool evenEmpty) {
        if (!evenEmpty && !HasText()) return;
        lines_.push_back(std::move(current_));
        current_ = TextLine();
        pendingSpace_ = false;
    }
    std::vector<TextLine> Finish() {
        Break(false);
        return std::move(lines_);
    }

private:
    bool HasText() const { return !current_.runs.empty(); }
    void Append(const std::wstring& s, const std::wstring& href) {
        if (current_.runs.empty() || current_.runs.back().href != href)
            current_.runs.push_back({L"", href});
        current_.runs.back().text += s;
    }

    std::vector<TextLine> lines_;
    TextLine current_;
    bool pendingSpace_ = false;
};

// A line's words, split at its blanks: each word's runs, and the link of the blank before it.
struct Word {
    std::vector<TextRun> runs;
    std::wstring blankHref;
};

void Append(std::vector<TextRun>& runs, const std::wstring& text, const std::wstring& href) {
    if (runs.empty() || runs.back().href != href) runs.push_back({L"", href});
    runs.back().text += text;
}

std::vector<Word> Words(const TextLine& line) {
    std::vector<Word> words;
    bool blank = true;
    std::wstring blankHref;
    for (const TextRun& run : line.runs) {
        for (wchar_t c : run.text) {
            if (c == L' ') {
                blank = true;
                blankHref = run.href;
                continue;
            }
            if (blank) words.push_back({{}, blankHref});
            blank = false;
            Append(words.back().runs, std::wstring(1, c), run.href);
        }
    }
    return words;
}

}  // namespace

std::vector<TextLine> WrapLine(const TextLine& line, int width, const MeasureText& measure,
                               const FitText& fit) {
    if (width <= 0) return {line};
    std::vector<TextLine> lines;
    TextLine current;
    int used = 0;
    auto breakLine = [&] {
        lines.push_back(std::move(current));
        current = TextLine();
        used = 0;
    };
    for (const Word& word : Words(line)) {
        int wide = 0;
        for (const TextRun& run : word.runs) wide += measure(run.text, !run.href.empty());
        if (!current.runs.empty()) {
            const int blank = measure(L" ", !word.blankHref.empty());
            if (used + blank + wide <= width) {
                Append(current.runs, L" ", word.blankHref);
                used += blank;
            } else {
                breakLine();
            }
        }
        if (wide <= width) {
            for (const TextRun& run : word.runs) Append(current.runs, run.text, run.href);
            used += wide;
            continue;
        }
        // Wider than the line: broken between characters, as much on each line as fits. A line
        // takes at least one character, so that even a glyph wider than the view gets shown.
        for (const TextRun& run : word.runs) {
            const bool link = !run.href.empty();
            for (size_t at = 0; at < run.text.size();) {
                // No more characters than pixels are ever asked about, so that a long word
                // costs in proportion to its length.
                const size_t asked = std::min(run.text.size() - at, static_cast<size_t>(width) + 1);
                size_t count = std::min(fit(run.text.c_str() + at, asked, link, width - used), asked);
                if (count == 0 && !current.runs.empty()) {
                    breakLine();
                    continue;
                }
                if (count == 0) count = 1;
                const std::wstring piece = run.text.substr(at, count);
                Append(current.runs, piece, run.href);
                used += measure(piece, link);
                at += count;
                if (at < run.text.size()) breakLine();
            }
        }
    }
    lines.push_back(std::move(current));
    return lines;
}

std::wstring TextLine::Text() const {
    std::wstring text;
    for (const TextRun& run : runs) text += run.text;
    return text;
}

std::vector<TextLine> LayOutPage(const std::wstring& source) {
    Builder builder;
    std::wstring href;
    int hidden = 0;
    size_t pos = 0;
    while (pos < source.size()) {
        const wchar_t c = source[pos];
        if (c == L'<' && StartsTag(source, pos + 1)) {
            ++pos;
            if (source.compare(pos, 3, L"!--") == 0) {
                const size_t end = source.find(L"-->", pos);
                pos = end == std::wstring::npos ? source.size() : end + 3;
                continue;
            }
            const Tag tag = ReadTag(source, pos);
            if (IsHidden(tag.name)) {
                hidden += tag.closing ? (hidden > 0 ? -1 : 0) : 1;
            } else if (tag.name == L"br") {
                builder.Break(true);
            } else if (tag.name == L"a") {
                href = tag.closing ? std::wstring() : tag.href;
            } else if (IsBlock(tag.name)) {
                builder.Break(false);
            }
            continue;
        }
        std::wstring text;
        if (c == L'&') {
            text = ReadEntity(source, pos);
        } else {
            text.assign(1, c);
            ++pos;
        }
        if (hidden == 0) builder.Text(text, href);
    }
    return builder.Finish();
}

}  // namespace htmlview
