/*
 * Finds the active scheme file through the registry, loads it into an MSXML DOM document and picks
 * out its first <default> element and every <plugin> element in document order. Elements whose
 * clsid is missing or does not parse go to `skipped` by their text; the rest go to `plugins` with
 * the parsed CLSID and the element itself.
 */
#include "home_scheme.h"

#include "device_path.h"
#include "registry_string.h"

std::wstring ActiveSchemePath() {
    const std::wstring chosen =
        RegistryStringAt(HKEY_CURRENT_USER, kHomeKeyPath, L"Scheme", L"", RegistryText::Expandable);
    return chosen.empty() ? kDefaultSchemePath : chosen;
}

namespace {

// Empty when the node is not an element, lacks the attribute, or holds a value that is not a
// string; the VARIANT is cleared only after its BSTR has been copied out.
std::wstring Attribute(IXMLDOMNode* node, const wchar_t* name) {
    raii::ComPtr<IXMLDOMElement> element;
    if (FAILED(node->QueryInterface(IID_IXMLDOMElement, element.put_void()))) return L"";
    raii::Bstr attrName(name);
    VARIANT v;
    VariantInit(&v);
    std::wstring text;
    if (element->getAttribute(attrName.get(), &v) == S_OK && v.vt == VT_BSTR && v.bstrVal)
        text = v.bstrVal;
    VariantClear(&v);
    return text;
}

}  // namespace

bool LoadHomeScheme(const std::wstring& path, HomeScheme* scheme, std::wstring* error) {
    // The DOM wants a full path.
    wchar_t full[MAX_PATH] = {};
    if (!GetFullPathNameW(DeviceFilePath(path).c_str(), MAX_PATH, full, nullptr)) {
        *error = L"bad scheme path " + path;
        return false;
    }
    HRESULT hr = CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IXMLDOMDocument, scheme->document.put_void());
    if (FAILED(hr)) {
        *error = L"no XML DOM";
        return false;
    }
    IXMLDOMDocument* doc = scheme->document.get();
    // Loading synchronously makes load return only once the whole file is parsed, so the
    // selections below see the complete tree.
    doc->put_async(VARIANT_FALSE);
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString(full);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    hr = doc->load(source, &loaded);
    VariantClear(&source);
    if (hr != S_OK || loaded != VARIANT_TRUE) {
        *error = std::wstring(L"cannot read scheme ") + full;
        return false;
    }

    raii::Bstr defaultsQuery(L"//default");
    // A missing <default> or a failed query leaves `defaults` null without failing the load.
    doc->selectSingleNode(defaultsQuery.get(), scheme->defaults.put());

    raii::Bstr pluginsQuery(L"//plugin");
    raii::ComPtr<IXMLDOMNodeList> list;
    if (FAILED(doc->selectNodes(pluginsQuery.get(), list.put())) || !list) return true;
    long count = 0;
    list->get_length(&count);
    for (long i = 0; i < count; ++i) {
        SchemePlugin plugin;
        if (list->get_item(i, plugin.node.put()) != S_OK || !plugin.node) continue;
        plugin.clsidText = Attribute(plugin.node.get(), L"clsid");
        if (plugin.clsidText.empty() ||
            FAILED(CLSIDFromString(plugin.clsidText.c_str(), &plugin.clsid))) {
            scheme->skipped.push_back(plugin.clsidText);
            continue;
        }
        scheme->plugins.push_back(std::move(plugin));
    }
    return true;
}
