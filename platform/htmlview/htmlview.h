#pragma once
// The HTML viewer control as the suite's about pages use it: a child window of class
// DISPLAYCLASS that takes a page as text and shows it. This stand-in shows the page's text with
// its markup taken out, one line per line break or block, wrapped at its blanks to the view's
// width, centred, and links underlined; a tap on a link tells the parent with NM_HOTSPOT.
#include <windows.h>

#include <string>

#define DISPLAYCLASS L"DISPLAYCLASS"

// Appends UTF-16 page text. wParam: 0; lParam: the text (NUL-terminated).
#define DTM_ADDTEXTW (WM_USER + 102)
// The page is complete: it is laid out and shown. wParam and lParam: 0.
#define DTM_ENDOFSOURCE (WM_USER + 104)
// Two view settings that the about pages send before the text, with (0, 0) and (0, 1). The
// stand-in keeps their values and otherwise ignores them.
#define DTM_VIEWSETTING115 (WM_USER + 115)
#define DTM_VIEWSETTING116 (WM_USER + 116)

// WM_NOTIFY code of a tapped link; lParam points to an NM_HTMLVIEWW.
#define NM_HOTSPOT (0U - 1000U + 1U)

struct NM_HTMLVIEWW {
    NMHDR hdr;
    const wchar_t* szTarget;  // the link's href, valid during the notification only
    const wchar_t* szData;    // unused: null
    DWORD dwCookie;           // unused: 0
};

// Registers DISPLAYCLASS for `instance`, which the caller then passes to CreateWindowEx.
// Safe to call again. FALSE when the class cannot be registered.
BOOL InitHTMLControl(HINSTANCE instance);

// ---- What a test reads back ----------------------------------------------------------------

namespace htmlview {

// Everything the view received through DTM_ADDTEXTW, in order.
std::wstring ReceivedSource(HWND view);
// The text the view shows: its lines as wrapped to the view joined by "\n", markup and
// entities resolved.
std::wstring ShownText(HWND view);
// Whether DTM_ENDOFSOURCE has arrived.
bool SourceComplete(HWND view);
// The last (wParam, lParam) of DTM_VIEWSETTING115 or 116; false when it never came.
bool ViewSetting(HWND view, UINT message, WPARAM* wParam, LPARAM* lParam);
// The client rectangle of the `index`-th link as shown, and its target; false past the last.
bool LinkAt(HWND view, int index, RECT* rect, std::wstring* target);

}  // namespace htmlview
