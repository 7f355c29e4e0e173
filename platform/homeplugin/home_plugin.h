#pragma once
// The Smartphone home screen's plug-in contract: the interface a panel object implements,
// the host environment it receives through SetSite, and the event record of OnEvent.
// Every call arrives on the host's thread.
#include <windows.h>
#include <ocidl.h>   // IObjectWithSite
#include <msxml.h>   // IXMLDOMNode: the plug-in's element and the scheme's defaults

// The host's number for one plug-in, handed over in Initialize and passed back to every
// HomePluginSite call.
using HomePluginHandle = DWORD;

// OnEvent codes.
enum HomePluginEventCode : DWORD {
    kHomeEventKey = 0,         // data: virtual key in the low 16 bits
    kHomeEventAction = 1,      // the action key, or a tap on the plug-in
    kHomeEventPaint = 2,       // data: the device context to paint into
    kHomeEventTimer = 4,       // the plug-in's timer ran out
    kHomeEventInvalidate = 5,  // repaint
    kHomeEventPaintMoved = 102 // as paint, the first one after the host window moved
};

// The event record. The device context travels as a 32-bit integer (GDI handles keep their
// meaning in 32 bits), so the record is the same 28 bytes on every target.
struct HomePluginEvent {
    DWORD code;
    DWORD data;      // key code (key events) or HandleToLong of the device context (paint)
    BOOL selected;   // non-zero while the plug-in has the focus
    RECT rect;       // the plug-in's rectangle in the device context
};
static_assert(sizeof(HomePluginEvent) == 28, "the event record is 28 bytes");

inline HDC HomePluginEventDC(const HomePluginEvent& e) {
    return static_cast<HDC>(LongToHandle(static_cast<LONG>(e.data)));
}
inline UINT HomePluginEventKey(const HomePluginEvent& e) { return LOWORD(e.data); }

inline HomePluginEvent MakeHomePluginEvent(DWORD code, const RECT& rect, BOOL selected) {
    HomePluginEvent e{};
    e.code = code;
    e.selected = selected;
    e.rect = rect;
    return e;
}
inline HomePluginEvent MakeHomePaintEvent(DWORD code, HDC dc, const RECT& rect, BOOL selected) {
    HomePluginEvent e = MakeHomePluginEvent(code, rect, selected);
    e.data = static_cast<DWORD>(HandleToLong(dc));
    return e;
}
inline HomePluginEvent MakeHomeKeyEvent(UINT key, const RECT& rect, BOOL selected) {
    HomePluginEvent e = MakeHomePluginEvent(kHomeEventKey, rect, selected);
    e.data = LOWORD(key);
    return e;
}

// Colour names a plug-in asks the host for.
constexpr wchar_t kColorHomeText[] = L"COLOR_HOMETEXT";
constexpr wchar_t kColorHomeRule[] = L"COLOR_HOMERULE";
constexpr wchar_t kColorHomeHighlight[] = L"COLOR_HOMEHIGHLIGHT";
constexpr wchar_t kColorHomeHighlightText[] = L"COLOR_HOMEHIGHLIGHTTEXT";

// The host environment, queried on the site that SetSite receives.
MIDL_INTERFACE("E01A8A84-DDEF-438E-9004-3FB2A908E465")
HomePluginSite : public IUnknown {
public:
    // Repaints the plug-in's rectangle, erasing it first when asked (the host also asks
    // every plug-in for its height again then).
    virtual HRESULT STDMETHODCALLTYPE InvalidatePlugin(HomePluginHandle plugin, BOOL erase) = 0;
    // One timer event after `periodMs`; the plug-in arms it again from that event. 0 stops it.
    virtual HRESULT STDMETHODCALLTYPE SetPluginTimer(HomePluginHandle plugin, DWORD periodMs) = 0;
    // A colour by its name (kColorHome...); E_INVALIDARG for a name the host does not know,
    // leaving *color untouched.
    virtual HRESULT STDMETHODCALLTYPE GetColorByName(HomePluginHandle plugin, const wchar_t* name,
                                                     COLORREF* color) = 0;
};
__CRT_UUID_DECL(HomePluginSite, 0xE01A8A84, 0xDDEF, 0x438E, 0x90, 0x04, 0x3F, 0xB2, 0xA9, 0x08,
                0xE4, 0x65)

// The plug-in. SetSite and GetSite come from IObjectWithSite; the host calls SetSite, then
// Initialize, then GetHeight and GetSelectability, then OnEvent for everything later.
MIDL_INTERFACE("7F0C58E9-4F30-47BB-9693-D778E999C433")
IHomePlugin : public IObjectWithSite {
public:
    // `parameters` is the plug-in's own element of the scheme, `defaults` the scheme's
    // element of default style (either may be null).
    virtual HRESULT STDMETHODCALLTYPE Initialize(HomePluginHandle plugin, IXMLDOMNode* parameters,
                                                 IXMLDOMNode* defaults) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHeight(int* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSelectability(BOOL* selectable) = 0;
    // Key events answer S_FALSE (1) when the plug-in could not move its selection that way,
    // so that the host moves the focus to the neighbouring plug-in.
    virtual HRESULT STDMETHODCALLTYPE OnEvent(HomePluginEvent* event) = 0;
};
__CRT_UUID_DECL(IHomePlugin, 0x7F0C58E9, 0x4F30, 0x47BB, 0x96, 0x93, 0xD7, 0x78, 0xE9, 0x99, 0xC4,
                0x33)
