#include "htmlview.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "html_text.h"
#include "memory_dib.h"
#include "owners/raii.h"
#include "thread_time.h"

namespace {

std::wstring Shown(const std::wstring& source) {
    std::wstring text;
    for (const htmlview::TextLine& line : htmlview::LayOutPage(source)) {
        if (!text.empty()) text += L"|";
        text += line.Text();
    }
    return text;
}

TEST(HtmlText, MarkupIsTakenOutAndLinesBreakWhereThePageSays) {
    const struct {
        const wchar_t* source;
        const wchar_t* shown;  // lines joined by "|"
    } rows[] = {
        {L"<html><head><title>Hidden</title></head><body>Shown</body></html>", L"Shown"},
        {L"one<br>two<BR/>three", L"one|two|three"},
        {L"a<br><br>b", L"a||b"},  // an empty line between two breaks stays
        {L"<p>first</p><p>second</p>", L"first|second"},
        {L"  many   \r\n spaces  here ", L"many spaces here"},
        {L"&copy; A &amp; B &lt;x&gt; &#65;&#x42; &bogus;", L"\u00A9 A & B <x> AB &bogus;"},
        {L"<style>p { color: red; }</style>text<!-- note -->", L"text"},
        {L"<span style=\"color: black\">styled</span> plain", L"styled plain"},
        // A "<" that starts no markup is text, and the markup after it still counts.
        {L"Version 2.5<<br>next", L"Version 2.5<|next"},
        {L"a < b, c <5, d <= e </ f <", L"a < b, c <5, d <= e </ f <"},
        {L"x <!-- note --> y </b>z", L"x y z"},
        // An entity ends at its ";" a few characters on; an "&" without one is text and
        // takes nothing after it along.
        {L"&lt &gt; & &amp &&amp;", L"&lt > & &amp &&"},
        {L"a&b;c &averyverylongname; &#x41", L"a&b;c &averyverylongname; &#x41"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.source)));
        EXPECT_EQ(row.shown, Shown(row.source));
    }
}

TEST(HtmlText, LinksKeepTheirTargets) {
    const auto lines = htmlview::LayOutPage(L"go <a href=\"http://x.example/\">there</a> now");
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(3u, lines[0].runs.size());
    EXPECT_EQ(L"there", lines[0].runs[1].text);
    EXPECT_EQ(L"http://x.example/", lines[0].runs[1].href);
    EXPECT_EQ(L"", lines[0].runs[2].href);
}

// A parent that writes down the links tapped in its viewer.
std::vector<std::wstring> gTapped;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_HOTSPOT)
        gTapped.push_back(reinterpret_cast<NM_HTMLVIEWW*>(lParam)->szTarget);
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(HtmlView, WindowCollectsThePageShowsItAndReportsTappedLinks) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    ASSERT_TRUE(InitHTMLControl(instance));
    ASSERT_TRUE(InitHTMLControl(instance));  // again: no harm
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &ParentProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"HtmlViewTestParent";
    RegisterClassW(&wc);
    raii::UniqueWindow parent(CreateWindowExW(0, L"HtmlViewTestParent", L"", WS_POPUP | WS_VISIBLE,
                                              0, 0, 240, 200, nullptr, nullptr, instance, nullptr));
    HWND view = CreateWindowExW(0, DISPLAYCLASS, L"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 200,
                                parent.get(), nullptr, instance, nullptr);
    ASSERT_TRUE(view);

    SendMessageW(view, DTM_VIEWSETTING116, 0, 1);
    SendMessageW(view, DTM_ADDTEXTW, 0, reinterpret_cast<LPARAM>(L"<b>Name</b> 1.0<br>"));
    EXPECT_FALSE(htmlview::SourceComplete(view));
    EXPECT_EQ(L"", htmlview::ShownText(view));  // nothing is laid out before the end
    SendMessageW(view, DTM_ADDTEXTW, 0, reinterpret_cast<LPARAM>(L"<a href=\"t://one\">link</a>"));
    SendMessageW(view, DTM_ENDOFSOURCE, 0, 0);

    EXPECT_TRUE(htmlview::SourceComplete(view));
    EXPECT_EQ(L"<b>Name</b> 1.0<br><a href=\"t://one\">link</a>", htmlview::ReceivedSource(view));
    EXPECT_EQ(L"Name 1.0\nlink", htmlview::ShownText(view));
    WPARAM w = 7;
    LPARAM l = 7;
    EXPECT_TRUE(htmlview::ViewSetting(view, DTM_VIEWSETTING116, &w, &l));
    EXPECT_EQ(0u, w);
    EXPECT_EQ(1, l);
    EXPECT_FALSE(htmlview::ViewSetting(view, DTM_VIEWSETTING115, &w, &l));

    RECT link = {};
    std::wstring target;
    ASSERT_TRUE(htmlview::LinkAt(view, 0, &link, &target));
    EXPECT_FALSE(htmlview::LinkAt(view, 1, nullptr, nullptr));
    EXPECT_EQ(L"t://one", target);
    gTapped.clear();
    // A tap beside the link is nothing; on it, the parent hears of its target.
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(link.left - 5, link.top + 2));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(link.left + 1, link.top + 2));
    EXPECT_EQ(std::vector<std::wstring>{L"t://one"}, gTapped);

    // Another class's window is never read as a viewer.
    EXPECT_EQ(L"", htmlview::ShownText(parent.get()));
}

// The widest of `text`'s lines in the view's font; DEFAULT_GUI_FONT is the viewer's.
int WidestLine(const std::wstring& text) {
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    raii::SelectObjectScope font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    int widest = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        SIZE size = {};
        GetTextExtentPoint32W(dc.get(), text.c_str() + start, int(end - start), &size);
        widest = std::max(widest, int(size.cx));
        start = end + 1;
    }
    return widest;
}

TEST(HtmlView, LinesWrapAtTheirBlanksToTheViewsWidth) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    ASSERT_TRUE(InitHTMLControl(instance));
    const int width = 120;
    raii::UniqueWindow view(CreateWindowExW(0, DISPLAYCLASS, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                            width, 200, nullptr, nullptr, instance, nullptr));
    ASSERT_TRUE(view);
    const std::wstring line = L"Movarin Desktop 2.5 beta build for the phone";
    const std::wstring page = L"<b>Movarin Desktop</b> 2.5 beta build for the phone<br>"
                              L"<a href=\"t://site\">www.movarin.example</a> and more";
    SendMessageW(view.get(), DTM_ADDTEXTW, 0, reinterpret_cast<LPARAM>(page.c_str()));
    SendMessageW(view.get(), DTM_ENDOFSOURCE, 0, 0);

    // Every word is shown, on lines that fit in the view but for its 4-pixel margins.
    const std::wstring shown = htmlview::ShownText(view.get());
    // The link, wider than the view, starts a line and is broken within the view.
    std::wstring words = shown.substr(0, shown.find(L"\nwww."));
    std::replace(words.begin(), words.end(), L'\n', L' ');
    EXPECT_EQ(line, words) << testing::PrintToString(shown);
    std::wstring rest = shown.substr(shown.find(L"\nwww.") + 1);
    rest.erase(std::remove(rest.begin(), rest.end(), L'\n'), rest.end());
    EXPECT_EQ(L"www.movarin.example and more", rest) << testing::PrintToString(shown);
    EXPECT_GE(std::count(shown.begin(), shown.end(), L'\n'), 3) << testing::PrintToString(shown);
    EXPECT_LE(WidestLine(shown.substr(0, shown.find(L"www"))), width - 8)
        << testing::PrintToString(shown);
    EXPECT_LE(WidestLine(shown), width - 8) << testing::PrintToString(shown);
    // Every piece of the link keeps its target.
    std::wstring target;
    ASSERT_TRUE(htmlview::LinkAt(view.get(), 0, nullptr, &target));
    EXPECT_EQ(L"t://site", target);

    // Nothing of the wrapped text is drawn past the view's right edge.
    const int linkRow = [&] {
        RECT link = {};
        htmlview::LinkAt(view.get(), 0, &link, nullptr);
        return int(link.top);
    }();
    MemoryDib dib(3 * width, 200, RGB(0, 0xFF, 0));
    SendMessageW(view.get(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    for (int y = 0; y < linkRow; ++y)
        for (int x = width; x < dib.width(); ++x)
            ASSERT_EQ(RGB(0, 0xFF, 0), dib.At(x, y)) << "drawn at (" << x << ", " << y << ")";
}

// A viewer window of `width` x `height` pixels holding `page`, laid out.
raii::UniqueWindow ViewWith(const std::wstring& page, int width, int height = 200) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    InitHTMLControl(instance);
    raii::UniqueWindow view(CreateWindowExW(0, DISPLAYCLASS, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                            width, height, nullptr, nullptr, instance, nullptr));
    SendMessageW(view.get(), DTM_ADDTEXTW, 0, reinterpret_cast<LPARAM>(page.c_str()));
    SendMessageW(view.get(), DTM_ENDOFSOURCE, 0, 0);
    return view;
}

// A word wider than the view is broken between its characters, plain or a link, so that all
// of it shows within the view; a link keeps its target on every piece.
TEST(HtmlView, AWordWiderThanTheViewIsBrokenWithinIt) {
    const int width = 120, height = 300;
    const std::wstring plain(60, L'x'), linked(50, L'W');
    raii::UniqueWindow view = ViewWith(L"short " + plain + L" end<br><a href=\"t://long\">" +
                                           linked + L"</a><br>" + std::wstring(3, L'i'),
                                       width, height);
    ASSERT_TRUE(view);
    const std::wstring shown = htmlview::ShownText(view.get());
    std::wstring joined = shown;
    joined.erase(std::remove(joined.begin(), joined.end(), L'\n'), joined.end());
    EXPECT_EQ(L"short" + plain + L" end" + linked + L"iii", joined) << testing::PrintToString(shown);
    EXPECT_LE(WidestLine(shown), width - 8) << testing::PrintToString(shown);
    EXPECT_EQ(0u, shown.find(L"short\nxxx")) << "the long word starts a line of its own";
    int pieces = 0;
    std::wstring target;
    for (RECT rect; htmlview::LinkAt(view.get(), pieces, &rect, &target); ++pieces) {
        EXPECT_EQ(L"t://long", target);
        EXPECT_LE(rect.right, width - 4);
    }
    EXPECT_GE(pieces, 2) << "the link is broken too";
}

// A page of "&" that end no entity is laid out in processor time proportional to its length:
// three times the "&" cost about three times as much, not nine.
TEST(HtmlView, AmpersandsLayOutInTimeProportionalToTheirCount) {
    auto layOut = [](size_t count) {
        const std::wstring page(count, L'&');
        double ms = 0;
        for (int round = 0; round < 3; ++round) {
            const double start = ThreadProcessorMs();
            raii::UniqueWindow view = ViewWith(page, 240);
            ms += ThreadProcessorMs() - start;
            EXPECT_FALSE(htmlview::ShownText(view.get()).empty());
        }
        return ms;
    };
    const double small = layOut(40000), large = layOut(120000);
    EXPECT_LT(large, 5 * small + 100) << small / 3 << " ms for 40,000, " << large / 3
                                      << " ms for 120,000";
}

// A paint draws what the last layout placed: with the page and the view's size unchanged, a
// paint of a long page costs what a paint of a short one does.
TEST(HtmlView, APaintOfALongPageCostsNoLayout) {
    std::wstring longPage;
    for (int i = 0; i < 20000; ++i) longPage += L"Movarin words &amp; more words<br>";
    raii::UniqueWindow shortView = ViewWith(L"Movarin words &amp; more words", 240, 320);
    raii::UniqueWindow longView = ViewWith(longPage, 240, 320);
    auto paints = [](HWND view) {
        MemoryDib dib(240, 320, RGB(0, 0xFF, 0));
        const double start = ThreadProcessorMs();
        for (int i = 0; i < 10; ++i)
            SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
        return ThreadProcessorMs() - start;
    };
    const double shortMs = paints(shortView.get()), longMs = paints(longView.get());
    EXPECT_LT(longMs, 3 * shortMs + 50) << shortMs / 10 << " ms a paint of one line, " << longMs / 10
                                        << " ms of 20,000 lines";
    // What is shown is still the whole page.
    const std::wstring shown = htmlview::ShownText(longView.get());
    EXPECT_EQ(20000, std::count(shown.begin(), shown.end(), L'\n') + 1);
}

}  // namespace
