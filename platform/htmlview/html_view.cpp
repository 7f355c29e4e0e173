// The stand-in HTML viewer window: collects the page, lays out its text and draws it.
#include <algorithm>
#include <memory>
#include <vector>

#include "html_text.h"
#include "htmlview.h"
#include "owners/raii.h"

namespace {

// Blank space in pixels kept at the top and on both sides: lines wrap to the client width less
// twice this, and no run starts left of it.
constexpr int kMargin = 4;
constexpr COLORREF kLinkColour = RGB(0, 0, 0xCC);

// One per link run as laid out, in client coordinates, spanning the run's width and one full line
// height; TapAt hit-tests these in order and LinkAt indexes them.
struct PlacedLink {
    RECT rect;
    std::wstring target;
};

// A line as the last layout placed it: its runs start at `x` (one per run) and are `widths`
// wide.
struct PlacedLine {
    htmlview::TextLine line;
    int y = 0;
    // Both hold one entry per run of `line` at the same index; Paint draws run i at x[i], and
    // LayOut builds the link rectangles from the same values.
    std::vector<int> x, widths;
};

// What one view keeps: owned by its window from WM_NCCREATE to WM_NCDESTROY.
struct ViewState {
    std::wstring source;
    bool complete = false;
    // The page split by LayOutPage into unwrapped lines; rebuilt only at DTM_ENDOFSOURCE, from the
    // whole of `source`.
    std::vector<htmlview::TextLine> lines;
    // `lines` wrapped and placed for a client area of `laidOutFor`; laid out again only when
    // the page or that size changes, never for a paint alone.
    std::vector<PlacedLine> shown;
    std::vector<PlacedLink> links;
    // False forces the next LayOutIfChanged to lay out even at an unchanged size; DTM_ENDOFSOURCE
    // clears it so that new text gets placed.
    bool laidOut = false;
    SIZE laidOutFor = {0, 0};
    int lineHeight = 0;
    // Index 0 holds DTM_VIEWSETTING115, index 1 holds DTM_VIEWSETTING116, in all three arrays.
    bool hasSetting[2] = {false, false};
    WPARAM settingW[2] = {0, 0};
    LPARAM settingL[2] = {0, 0};
    raii::UniqueFont linkFont;
};

// Returns null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it; it
// does not check the window's class.
ViewState* StateOf(HWND view) {
    return reinterpret_cast<ViewState*>(GetWindowLongPtrW(view, GWLP_USERDATA));
}

HFONT TextFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// An underlined copy of the GUI font, made on first use and owned by the state. If
// CreateFontIndirectW fails, links fall back to the plain font and creation is tried again on the
// next call.
HFONT LinkFont(ViewState& state) {
    if (!state.linkFont) {
        LOGFONTW font = {};
        GetObjectW(TextFont(), sizeof(font), &font);
        font.lfUnderline = TRUE;
        state.linkFont.reset(CreateFontIndirectW(&font));
    }
    return state.linkFont ? state.linkFont.get() : TextFont();
}

SIZE ClientSize(HWND view) {
    RECT client = {};
    GetClientRect(view, &client);
    return {client.right - client.left, client.bottom - client.top};
}

// Wraps every line at its blanks to the view's width and places the lines centred, from the
// top, with the links' rectangles.
void LayOut(HWND view, ViewState& state, HDC dc) {
    const SIZE client = ClientSize(view);
    state.links.clear();
    state.shown.clear();
    raii::SelectObjectScope font(dc, TextFont());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    // The line pitch is the font's height plus its external leading plus 2 pixels of spacing; for
    // example, tmHeight 13 with no leading gives 15.
    state.lineHeight = metrics.tmHeight + metrics.tmExternalLeading + 2;
    // Both callbacks select the run's font into `dc` before asking GDI, since links and plain text
    // use different fonts and so differ in width.
    const htmlview::MeasureText measure = [&](const std::wstring& text, bool link) {
        SelectObject(dc, link ? LinkFont(state) : TextFont());
        SIZE size = {};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const htmlview::FitText fit = [&](const wchar_t* text, size_t length, bool link, int width) {
        SelectObject(dc, link ? LinkFont(state) : TextFont());
        int fits = 0;
        SIZE size = {};
        // Gives 0 when no width is left or GDI fails; WrapLine then breaks the line, or forces one
        // character onto an empty line.
        if (width <= 0 ||
            !GetTextExtentExPointW(dc, text, static_cast<int>(length), width, &fits, nullptr, &size))
            return size_t(0);
        return static_cast<size_t>(fits);
    };
    int y = kMargin;
    for (const htmlview::TextLine& line : state.lines) {
        for (htmlview::TextLine& wrapped :
             htmlview::WrapLine(line, client.cx - 2 * kMargin, measure, fit)) {
            PlacedLine placed;
            placed.line = std::move(wrapped);
            placed.y = y;
            int total = 0;
            for (const htmlview::TextRun& run : placed.line.runs) {
                placed.widths.push_back(measure(run.text, !run.href.empty()));
                total += placed.widths.back();
            }
            // Centres the line, but never further left than the margin: for a client 240 wide, a
            // total of 100 starts at 70, and a total of 236 gives 2, which becomes 4.
            int x = (client.cx - total) / 2;
            if (x < kMargin) x = kMargin;
            for (size_t i = 0; i < placed.line.runs.size(); ++i) {
                placed.x.push_back(x);
                if (!placed.line.runs[i].href.empty())
                    state.links.push_back({{x, y, x + placed.widths[i], y + state.lineHeight},
                                           placed.line.runs[i].href});
                x += placed.widths[i];
            }
            state.shown.push_back(std::move(placed));
            // Lines are stacked at a fixed pitch, so `shown` stays sorted by y; Paint's binary
            // search depends on that.
            y += state.lineHeight;
        }
    }
    state.laidOut = true;
    state.laidOutFor = client;
}

// Lays the page out when it or the view's size changed since the last layout.
void LayOutIfChanged(HWND view, ViewState& state, HDC dc) {
    const SIZE client = ClientSize(view);
    // A change in height alone also lays the page out again, although wrapping depends only on the
    // width.
    if (state.laidOut && client.cx == state.laidOutFor.cx && client.cy == state.laidOutFor.cy)
        return;
    LayOut(view, state, dc);
}

// Draws the laid-out lines that fall in the area to be painted.
void Paint(HWND view, ViewState& state, HDC dc) {
    RECT client = {};
    GetClientRect(view, &client);
    // Fills the whole client area, which is why WM_ERASEBKGND can skip erasing without leaving old
    // pixels behind.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    raii::SavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    // Laying out here, with the paint DC, places the page even when no earlier Relayout got a DC.
    LayOutIfChanged(view, state, dc);
    RECT area = client;
    // The clip box limits drawing to the lines the update area touches; if GetClipBox fails, the
    // whole client area is drawn.
    if (GetClipBox(dc, &area) == ERROR) area = client;
    // Finds the first line whose y is greater than area.top minus the line height, that is, the
    // first line that still reaches into the area. With a pitch of 15 and area.top 40, the line at
    // 19 (ending at 34) is skipped and the line at 34 is the first drawn.
    const auto first = std::lower_bound(
        state.shown.begin(), state.shown.end(), area.top - state.lineHeight,
        [](const PlacedLine& line, int top) { return line.y <= top; });
    // Stops at the first line that starts at or below the bottom of the area.
    for (auto line = first; line != state.shown.end() && line->y < area.bottom; ++line) {
        for (size_t i = 0; i < line->line.runs.size(); ++i) {
            const htmlview::TextRun& run = line->line.runs[i];
            SelectObject(dc, run.href.empty() ? TextFont() : LinkFont(state));
            SetTextColor(dc, run.href.empty() ? RGB(0, 0, 0) : kLinkColour);
            TextOutW(dc, line->x[i], line->y, run.text.c_str(), static_cast<int>(run.text.size()));
        }
    }
}

void Relayout(HWND view, ViewState& state) {
    // Without a DC the layout waits for the next paint, which lays out through LayOutIfChanged.
    raii::WindowDC dc(view);
    if (dc) LayOutIfChanged(view, state, dc.get());
}

// The first link rectangle that contains the point wins; the notification goes synchronously to
// the parent, and a tap outside every link does nothing.
void TapAt(HWND view, ViewState& state, POINT at) {
    for (const PlacedLink& link : state.links) {
        if (!PtInRect(&link.rect, at)) continue;
        const std::wstring target = link.target;  // the parent may change the page meanwhile
        NM_HTMLVIEWW notify = {};
        notify.hdr.hwndFrom = view;
        // The control id also goes as WPARAM, as WM_NOTIFY expects.
        notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(view));
        notify.hdr.code = NM_HOTSPOT;
        notify.szTarget = target.c_str();
        SendMessageW(GetParent(view), WM_NOTIFY, notify.hdr.idFrom,
                     reinterpret_cast<LPARAM>(&notify));
        return;
    }
}

LRESULT CALLBACK ViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Any message that comes before this one finds no state and goes straight to
        // DefWindowProcW.
        SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ViewState));
        return DefWindowProcW(view, message, wParam, lParam);
    }
    ViewState* state = StateOf(view);
    if (!state) return DefWindowProcW(view, message, wParam, lParam);
    switch (message) {
    case DTM_ADDTEXTW:
        // A null lParam is ignored. Text only accumulates here; nothing new shows until
        // DTM_ENDOFSOURCE.
        if (lParam) state->source += reinterpret_cast<const wchar_t*>(lParam);
        return 0;
    case DTM_ENDOFSOURCE:
        state->complete = true;
        // Parses the whole source again, clears laidOut so the same size still lays out, then
        // invalidates so the new text gets painted.
        state->lines = htmlview::LayOutPage(state->source);
        state->laidOut = false;
        Relayout(view, *state);
        InvalidateRect(view, nullptr, TRUE);
        return 0;
    case DTM_VIEWSETTING115:
    case DTM_VIEWSETTING116: {
        const int i = message == DTM_VIEWSETTING115 ? 0 : 1;
        state->hasSetting[i] = true;
        state->settingW[i] = wParam;
        state->settingL[i] = lParam;
        return 0;
    }
    case WM_SIZE:
        // Breaks rather than returns, so DefWindowProcW also sees WM_SIZE.
        Relayout(view, *state);
        InvalidateRect(view, nullptr, TRUE);
        break;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole client area
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(view, &ps);
        Paint(view, *state, dc);
        EndPaint(view, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        // Draws into the caller's DC, so a capture that asks the window to print its client area
        // gets the text.
        Paint(view, *state, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONUP:
        // Casting through short sign-extends coordinates left of or above the client area into
        // negative values.
        TapAt(view, *state, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_NCDESTROY:
        // Clearing the pointer first makes StateOf return null for any message that arrives after
        // the delete.
        SetWindowLongPtrW(view, GWLP_USERDATA, 0);
        delete state;
        break;
    }
    return DefWindowProcW(view, message, wParam, lParam);
}

}  // namespace

BOOL InitHTMLControl(HINSTANCE instance) {
    WNDCLASSEXW existing = {sizeof(existing)};
    if (GetClassInfoExW(instance, DISPLAYCLASS, &existing)) {
        // Already registered with this procedure: nothing to do, and this is why repeated calls
        // succeed.
        if (existing.lpfnWndProc == &ViewProc) return TRUE;
        // Left behind by an earlier load of the module, with a procedure that is gone.
        UnregisterClassW(DISPLAYCLASS, instance);
    }
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &ViewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
    wc.lpszClassName = DISPLAYCLASS;
    return RegisterClassExW(&wc) != 0;
}

namespace htmlview {

namespace {
// Only windows of this stand-in are read: another class's user data means something else.
ViewState* ViewOf(HWND view) {
    // Also returns null for a view whose procedure has been subclassed away from ViewProc.
    if (!IsWindow(view) || reinterpret_cast<WNDPROC>(GetWindowLongPtrW(view, GWLP_WNDPROC)) != &ViewProc)
        return nullptr;
    return StateOf(view);
}
}  // namespace

std::wstring ReceivedSource(HWND view) {
    const ViewState* state = ViewOf(view);
    return state ? state->source : std::wstring();
}

std::wstring ShownText(HWND view) {
    const ViewState* state = ViewOf(view);
    if (!state) return {};
    std::wstring text;
    // Joins the wrapped lines with "\n", with none after the last; before the first layout `shown`
    // is empty, so the result is empty.
    for (size_t i = 0; i < state->shown.size(); ++i) {
        if (i) text += L"\n";
        text += state->shown[i].line.Text();
    }
    return text;
}

bool SourceComplete(HWND view) {
    const ViewState* state = ViewOf(view);
    return state && state->complete;
}

bool ViewSetting(HWND view, UINT message, WPARAM* wParam, LPARAM* lParam) {
    const ViewState* state = ViewOf(view);
    const int i = message == DTM_VIEWSETTING115 ? 0 : message == DTM_VIEWSETTING116 ? 1 : -1;
    // i is -1 for any message other than the two settings.
    if (!state || i < 0 || !state->hasSetting[i]) return false;
    if (wParam) *wParam = state->settingW[i];
    if (lParam) *lParam = state->settingL[i];
    return true;
}

bool LinkAt(HWND view, int index, RECT* rect, std::wstring* target) {
    const ViewState* state = ViewOf(view);
    // Indexes follow layout order: top to bottom, and left to right within a line.
    if (!state || index < 0 || static_cast<size_t>(index) >= state->links.size()) return false;
    if (rect) *rect = state->links[index].rect;
    if (target) *target = state->links[index].target;
    return true;
}

}  // namespace htmlview
