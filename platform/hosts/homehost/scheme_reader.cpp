/*
 * Reads the scheme path from the registry, hands the file to LoadDeviceXml, then collects the
 * first <default> element and every <plugin> element in document order, putting those whose clsid
 * is missing or does not parse into `skipped`.
 */
#include "scheme_reader.h"

#include "device_state/device_xml.h"
#include "registry/registry_string.h"

std::wstring ActiveSchemePath() {
    // Read as expandable text with an empty default, so a missing value takes the same path as an
    // empty one.
    const std::wstring chosen =
        RegistryStringAt(HKEY_CURRENT_USER, kHomeKeyPath, L"Scheme", L"", RegistryText::Expandable);
    return chosen.empty() ? kDefaultSchemePath : chosen;
}

namespace {

// Empty for a node that is not an element, an absent attribute or a value that is not a string.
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
    std::wstring reason;
    if (!LoadDeviceXml(path, scheme->document, &reason)) {
        *error = L"cannot read scheme " + path + L": " + reason;
        return false;
    }
    IXMLDOMDocument* doc = scheme->document.get();

    raii::Bstr defaultsQuery(L"//default");
    doc->selectSingleNode(defaultsQuery.get(), scheme->defaults.put());

    raii::Bstr pluginsQuery(L"//plugin");
    raii::ComPtr<IXMLDOMNodeList> list;
    // A failed or empty query still counts as a loaded scheme, with no plug-ins.
    if (FAILED(doc->selectNodes(pluginsQuery.get(), list.put())) || !list) return true;
    long count = 0;
    list->get_length(&count);
    for (long i = 0; i < count; ++i) {
        SchemePlugin plugin;
        if (list->get_item(i, plugin.node.put()) != S_OK || !plugin.node) continue;
        plugin.clsidText = Attribute(plugin.node.get(), L"clsid");
        if (plugin.clsidText.empty() ||
            FAILED(CLSIDFromString(plugin.clsidText.c_str(), &plugin.clsid))) {
            // An element without a clsid is listed as an empty string.
            scheme->skipped.push_back(plugin.clsidText);
            continue;
        }
        scheme->plugins.push_back(std::move(plugin));
    }
    return true;
}
