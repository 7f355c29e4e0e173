/*
 * Loads a device file into an XML DOM document and turns each way it can fail into a short reason.
 * LoadDeviceXml first makes the device path a full path and checks that it fits in MAX_PATH. It
 * then creates the DOM and loads the file synchronously. On a parse failure, ParseErrorText reads
 * the parser's own reason and line.
 */
#include "device_state/device_xml.h"

#include "device_state/device_files.h"

namespace {

std::wstring ParseErrorText(IXMLDOMDocument* document) {
    raii::ComPtr<IXMLDOMParseError> error;
    if (FAILED(document->get_parseError(error.put())) || !error) return L"not readable as XML";
    raii::Bstr reason;
    error->get_reason(reason.put());
    long line = 0;
    error->get_line(&line);
    std::wstring text = reason.get() && *reason.get() ? reason.c_str() : L"not readable as XML";
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
    if (line > 0) text = L"line " + std::to_wstring(line) + L": " + text;
    return text;
}

}  // namespace

bool LoadDeviceXml(const std::wstring& devicePath, raii::ComPtr<IXMLDOMDocument>& document,
                   std::wstring* reason) {
    std::wstring ignored;
    // With no caller buffer, the reason goes into a local, so every failure path can write *reason
    // without a check.
    if (!reason) reason = &ignored;
    // A document from an earlier call is released before a new one is made.
    document.reset();
    // The DOM wants a full path.
    wchar_t full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameW(device::FilePath(devicePath).c_str(), MAX_PATH, full, nullptr);
    // GetFullPathNameW answers 0 on failure, and the size it needs (NUL included) when the buffer
    // is too small, so n >= MAX_PATH means the path did not fit and at most MAX_PATH - 1
    // characters are usable.
    if (n == 0 || n >= MAX_PATH) {
        *reason = n == 0 ? L"its path cannot be made whole"
                         : L"its path is longer than " + std::to_wstring(MAX_PATH - 1) +
                               L" characters";
        return false;
    }
    if (FAILED(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IXMLDOMDocument, document.put_void()))) {
        *reason = L"no XML DOM";
        return false;
    }
    // Synchronous, so load returns only once parsing is over and `loaded` is final.
    document->put_async(VARIANT_FALSE);
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString(full);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    const HRESULT hr = document->load(source, &loaded);
    VariantClear(&source);
    // Success needs both S_OK and VARIANT_TRUE; any other outcome is reported with the parser's
    // reason.
    if (hr == S_OK && loaded == VARIANT_TRUE) return true;
    *reason = ParseErrorText(document.get());
    return false;
}
