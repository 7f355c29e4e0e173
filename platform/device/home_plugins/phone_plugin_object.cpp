/*
 * Implements the IHomePlugin behaviour that every plug-in kind shares. The site is kept as a
 * HomePluginSite, used only for the text colour. Initialize records the plug-in handle and takes
 * the height from the scheme element's "height" attribute. A paint event draws the line that
 * PhonePluginText gives for the concrete Kind().
 */
#include "phone_plugin_object.h"

#include <cwchar>

HRESULT PhonePluginBase::SetSite(IUnknown* site) {
    // The old site is dropped first. A site without HomePluginSite leaves none, and the call still
    // succeeds.
    site_.reset();
    if (site) site->QueryInterface(__uuidof(HomePluginSite), site_.put_void());
    return S_OK;
}

HRESULT PhonePluginBase::GetSite(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Without a site, the caller gets E_FAIL and a null pointer.
    return site_ ? site_->QueryInterface(riid, out) : E_FAIL;
}

HRESULT PhonePluginBase::Initialize(HomePluginHandle plugin, IXMLDOMNode* parameters, IXMLDOMNode*) {
    handle_ = plugin;
    raii::ComPtr<IXMLDOMElement> element;
    if (parameters && SUCCEEDED(parameters->QueryInterface(IID_IXMLDOMElement, element.put_void()))) {
        raii::Bstr name(L"height");
        VARIANT v;
        VariantInit(&v);
        if (element->getAttribute(name.get(), &v) == S_OK && v.vt == VT_BSTR && v.bstrVal) {
            const int height = _wtoi(v.bstrVal);
            // Only 1..999 is taken. A non-number such as "abc" reads as 0, so the height stays at
            // 20.
            if (height > 0 && height < 1000) height_ = height;
        }
        VariantClear(&v);
    }
    return S_OK;
}

HRESULT PhonePluginBase::GetHeight(int* height) {
    if (!height) return E_POINTER;
    *height = height_;
    return S_OK;
}

HRESULT PhonePluginBase::GetSelectability(BOOL* selectable) {
    if (!selectable) return E_POINTER;
    *selectable = FALSE;
    return S_OK;
}

HRESULT PhonePluginBase::OnEvent(HomePluginEvent* event) {
    if (!event) return E_POINTER;
    // Other events are accepted and ignored.
    if (event->code == kHomeEventPaint || event->code == kHomeEventPaintMoved)
        Paint(HomePluginEventDC(*event), event->rect);
    return S_OK;
}

void PhonePluginBase::Paint(HDC dc, const RECT& rect) {
    if (!dc) return;
    // White is used when there is no site.
    COLORREF text = RGB(255, 255, 255);
    if (site_) site_->GetColorByName(handle_, kColorHomeText, &text);
    raii::SavedDC saved(dc);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    RECT line = rect;
    // Keeps the text 4 pixels in from the left edge.
    line.left += 4;
    const std::wstring words = PhonePluginText(Kind());
    DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &line, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
