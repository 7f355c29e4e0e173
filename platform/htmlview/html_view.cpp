// The stand-in HTML viewer window: collects the page, lays out its text and draws it.
#include <memory>
#include <vector>

#include "html_text.h"
#include "htmlview.h"
#include "raii.h"

namespace {

constexpr int kMargin = 4;
constexpr COLORREF kLinkColour = RGB(0, 0, 0xCC);

struct PlacedLink {
    RECT rect;
    std::wstring target;
};

// What one view keeps: owned by its window from WM_NCCREATE to WM_NCDESTROY.
struct ViewState {
    std::wstring source;
    bool complete = false;
    std::vector<htmlview::TextLine> lines;
    std::vector<htmlview::TextLine> shown;  // `lines` wrapped to the view by the last layout
    std::vector<PlacedLink> links;          // placed by the last layout
    bool hasSetting[2] = {false, false};
    WPARAM settingW[2] = {0, 0};
    LPARAM settingL[2] = {0, 0};
    raii::UniqueFont linkFont;
};

ViewState* StateOf(HWND view) {
    return reinterpret_cast<ViewState*>(GetWindowLongPtrW(view, GWLP_USERDATA));
}

HFONT TextFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

HFONT LinkFont(ViewState& state) {
    if (!state.linkFont) {
        LOGFONTW font = {};
        GetObjectW(TextFont(), sizeof(font), &font);
        font.lfUnderline = TRUE;
        state.linkFont.reset(CreateFontIndirectW(&font));
    }
    return state.linkFont ? state.linkFont.get() : TextFont();
}

// Wraps every line at its blanks to the view's width and places the lines centred, from the
// top; draws when `draw`, and always records what is shown and where the links are.
void LayOut(HWND view, ViewState& state, HDC dc, bool draw) {
    RECT client = {};
    GetClientRect(view, &client);
    state.links.clear();
    raii::SelectObjectScope font(dc, TextFont());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading + 2;
    const htmlview::MeasureText measure = [&](const std::wstring& text, bool link) {
        SelectObject(dc, link ? LinkFont(state) : TextFont());
        SIZE size = {};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    state.shown.clear();
    for (const htmlview::TextLine& line : state.lines)
        for (htmlview::TextLine& wrapped :
             htmlview::WrapLine(line, client.right - client.left - 2 * kMargin, measure))
            state.shown.push_back(std::move(wrapped));
    int y = client.top + kMargin;
    for (const htmlview::TextLine& line : state.shown) {
        std::vector<int> widths;
        int total = 0;
        for (const htmlview::TextRun& run : line.runs) {
            SelectObject(dc, run.href.empty() ? TextFont() : LinkFont(state));
            SIZE size = {};
            GetTextExtentPoint32W(dc, run.text.c_str(), static_cast<int>(run.text.size()), &size);
            widths.push_back(size.cx);
            total += size.cx;
        }
        int x = client.left + (client.right - client.left - total) / 2;
        if (x < client.left + kMargin) x = client.left + kMargin;
        for (size_t i = 0; i < line.runs.size(); ++i) {
            const htmlview::TextRun& run = line.runs[i];
            if (!run.href.empty())
                state.links.push_back({{x, y, x + widths[i], y + lineHeight}, run.href});
            if (draw) {
                SelectObject(dc, run.href.empty() ? TextFont() : LinkFont(state));
                SetTextColor(dc, run.href.empty() ? RGB(0, 0, 0) : kLinkColour);
                TextOutW(dc, x, y, run.text.c_str(), static_cast<int>(run.text.size()));
            }
            x += widths[i];
        }
        y += lineHeight;
    }
}

void Paint(HWND view, ViewState& state, HDC dc) {
    RECT client = {};
    GetClientRect(view, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    raii::SavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    LayOut(view, state, dc, true);
}

void Relayout(HWND view, ViewState& state) {
    raii::WindowDC dc(view);
    if (dc) LayOut(view, state, dc.get(), false);
}

void TapAt(HWND view, ViewState& state, POINT at) {
    for (const PlacedLink& link : state.links) {
        if (!PtInRect(&link.rect, at)) continue;
        const std::wstring target = link.target;  // the parent may change the page meanwhile
        NM_HTMLVIEWW notify = {};
        notify.hdr.hwndFrom = view;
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
        SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ViewState));
        return DefWindowProcW(view, message, wParam, lParam);
    }
    ViewState* state = StateOf(view);
    if (!state) return DefWindowProcW(view, message, wParam, lParam);
    switch (message) {
    case DTM_ADDTEXTW:
        if (lParam) state->source += reinterpret_cast<const wchar_t*>(lParam);
        return 0;
    case DTM_ENDOFSOURCE:
        state->complete = true;
        state->lines = htmlview::LayOutPage(state->source);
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
        Paint(view, *state, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONUP:
        TapAt(view, *state, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_NCDESTROY:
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
    for (size_t i = 0; i < state->shown.size(); ++i) {
        if (i) text += L"\n";
        text += state->shown[i].Text();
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
    if (!state || i < 0 || !state->hasSetting[i]) return false;
    if (wParam) *wParam = state->settingW[i];
    if (lParam) *lParam = state->settingL[i];
    return true;
}

bool LinkAt(HWND view, int index, RECT* rect, std::wstring* target) {
    const ViewState* state = ViewOf(view);
    if (!state || index < 0 || static_cast<size_t>(index) >= state->links.size()) return false;
    if (rect) *rect = state->links[index].rect;
    if (target) *target = state->links[index].target;
    return true;
}

}  // namespace htmlview
