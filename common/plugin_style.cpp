/*
 * Reads the panel style from MSXML scheme nodes and persists it as a record of fixed field order
 * in an IStream. When an attribute is missing or does not convert, the reader takes the style's
 * default instead. Saving and loading go through a writer and a reader that each stop at the first
 * failed or short transfer. All later calls on them then do nothing. SaveStyleRecord and
 * LoadStyleRecord must list the same fields in the same order, because the stream carries no field
 * names.
 */
#include "plugin_style.h"

#include <oleauto.h>

#include <vector>

#include "owners/raii.h"

namespace {

raii::ComPtr<IXMLDOMNode> Attribute(IXMLDOMNode* node, const wchar_t* name) {
    raii::ComPtr<IXMLDOMNode> attribute;
    if (!node) return attribute;
    raii::ComPtr<IXMLDOMNamedNodeMap> attributes;
    if (FAILED(node->get_attributes(attributes.put())) || !attributes) return attribute;
    raii::Bstr bname(name);
    // Any result but S_OK, including S_FALSE for a name that is not there, leaves the returned
    // pointer empty.
    if (attributes->getNamedItem(bname.get(), attribute.put()) != S_OK) attribute.reset();
    return attribute;
}

// The element's tag name; empty for anything that has none.
std::wstring NodeName(IXMLDOMNode* node) {
    raii::Bstr name;
    if (FAILED(node->get_nodeName(name.put()))) return {};
    return name.c_str();
}

}  // namespace

LONG ReadNumberAttribute(IXMLDOMNode* node, const wchar_t* name, LONG fallback) {
    raii::ComPtr<IXMLDOMNode> attribute = Attribute(node, name);
    if (!attribute) return fallback;
    VARIANT value;
    VariantInit(&value);
    if (FAILED(attribute->get_nodeValue(&value))) return fallback;
    LONG result = fallback;
    // The variant is converted in place, so the text "14" becomes 14. Text that does not convert,
    // such as "abc", keeps the fallback.
    if (SUCCEEDED(VariantChangeType(&value, &value, 0, VT_I4))) result = V_I4(&value);
    VariantClear(&value);
    return result;
}

std::wstring ReadStringAttribute(IXMLDOMNode* node, const wchar_t* name,
                                 const std::wstring& fallback) {
    raii::ComPtr<IXMLDOMNode> attribute = Attribute(node, name);
    if (!attribute) return fallback;
    raii::Bstr text;
    if (FAILED(attribute->get_text(text.put()))) return fallback;
    return text.c_str();
}

LONG ReadPluginHeight(IXMLDOMNode* parameters) {
    return ReadNumberAttribute(parameters, L"height", kDefaultPluginHeight);
}

void ReadPluginStyle(IXMLDOMNode* defaults, PluginStyle& style) {
    if (!defaults) return;
    // Missing attributes fall back to a default-constructed style, not to the values `style` held
    // before the call.
    const PluginStyle d;
    auto number = [&](const wchar_t* name, DWORD fallback) {
        // A negative attribute such as "-1" comes back as 4294967295 after the cast to DWORD.
        return static_cast<DWORD>(ReadNumberAttribute(defaults, name, static_cast<LONG>(fallback)));
    };
    auto text = [&](const wchar_t* name, const std::wstring& fallback) {
        return ReadStringAttribute(defaults, name, fallback);
    };
    style.targetWidth = number(L"target-width", d.targetWidth);
    style.targetHeight = number(L"target-height", d.targetHeight);
    style.fontFace = text(L"font-face", d.fontFace);
    style.fontSize = number(L"font-size", d.fontSize);
    style.fontWeight = text(L"font-weight", d.fontWeight);
    style.paddingLeft = number(L"padding-left", d.paddingLeft);
    style.paddingRight = number(L"padding-right", d.paddingRight);
    style.backgroundColor = text(L"bgcolor", d.backgroundColor);
    style.textColorName = text(L"fgcolor", d.textColorName);
    style.paddingTop = number(L"padding-top", d.paddingTop);
    style.borderColorName = text(L"b-border-color", d.borderColorName);
    style.borderWidth = number(L"b-border-width", d.borderWidth);

    raii::ComPtr<IXMLDOMNodeList> children;
    // When the children cannot be listed, or no selected format exists, selectedTextColorName
    // keeps the value it had before the call.
    if (FAILED(defaults->get_childNodes(children.put())) || !children) return;
    LONG count = 0;
    if (FAILED(children->get_length(&count))) return;
    for (LONG i = 0; i < count; ++i) {
        raii::ComPtr<IXMLDOMNode> child;
        if (children->get_item(i, child.put()) != S_OK || !child) continue;
        if (NodeName(child.get()) != L"format") continue;
        // The "unk" fallback skips a format that has no state. When several formats are selected,
        // the last one wins.
        if (ReadStringAttribute(child.get(), L"state", L"unk") != L"selected") continue;
        style.selectedTextColorName =
            ReadStringAttribute(child.get(), L"fgcolor", d.selectedTextColorName);
    }
}

namespace {

// Remembers the first failure in result_. Every write after it is skipped, so the caller checks
// only once at the end.
class RecordWriter {
public:
    explicit RecordWriter(IStream* stream) : stream_(stream) {}

    void Dword(DWORD value) { Bytes(&value, sizeof(value)); }
    void String(const std::wstring& text) {
        const DWORD length = static_cast<DWORD>(text.size());
        Dword(length);
        // A non-empty string is written with its terminator. "bold" gives the count 4 followed by
        // 5 units, or 10 bytes. An empty string is only its count.
        if (length > 0) Bytes(text.c_str(), (length + 1) * sizeof(wchar_t));
    }
    HRESULT result() const { return result_; }

private:
    void Bytes(const void* data, ULONG size) {
        if (FAILED(result_)) return;
        ULONG written = 0;
        const HRESULT hr = stream_->Write(data, size, &written);
        if (FAILED(hr)) result_ = hr;
        else if (written != size) result_ = STG_E_MEDIUMFULL;
    }

    IStream* stream_;
    HRESULT result_ = S_OK;
};

class RecordReader {
public:
    explicit RecordReader(IStream* stream) : stream_(stream) {}

    // Fields keep their value once the reader has stopped.
    void Dword(DWORD& field) {
        DWORD value = 0;
        if (Bytes(&value, sizeof(value))) field = value;
    }
    void Long(LONG& field) {
        // Starts from the field's own bits, so a failed read leaves the field unchanged.
        DWORD value = static_cast<DWORD>(field);
        Dword(value);
        field = static_cast<LONG>(value);
    }
    void String(std::wstring& field) {
        DWORD length = 0;
        // A stored count of 0 leaves the field as it was, not emptied.
        if (!Bytes(&length, sizeof(length)) || length == 0) return;
        // A count from the stream is never trusted with an allocation of its size.
        if (length > kStyleStringMax) {
            // Stopping here also stops every later field, since the stream position no longer
            // matches the format.
            stopped_ = true;
            return;
        }
        std::vector<wchar_t> text(length + 1);
        if (!Bytes(text.data(), (length + 1) * sizeof(wchar_t))) return;
        text[length] = L'\0';  // whatever the stream held in the terminator's place
        field = text.data();
    }
    bool complete() const { return !stopped_; }

private:
    bool Bytes(void* data, ULONG size) {
        if (stopped_) return false;
        ULONG read = 0;
        if (FAILED(stream_->Read(data, size, &read)) || read != size) {
            stopped_ = true;
            return false;
        }
        return true;
    }

    IStream* stream_;
    bool stopped_ = false;
};

}  // namespace

HRESULT SaveStyleRecord(IStream* stream, const StyleRecord& record) {
    if (!stream) return E_POINTER;
    const PluginStyle& s = record.style;
    RecordWriter w(stream);
    // This order must match LoadStyleRecord field for field.
    w.Dword(kStyleStreamMagic);
    w.Dword(record.plugin);
    w.Dword(s.targetWidth);
    w.Dword(s.targetHeight);
    w.String(s.fontFace);
    w.Dword(s.fontSize);
    w.String(s.fontWeight);
    w.Dword(s.paddingLeft);
    w.Dword(s.paddingRight);
    w.String(s.backgroundColor);
    w.String(s.textColorName);
    w.Dword(s.paddingTop);
    w.String(s.borderColorName);
    w.Dword(s.borderWidth);
    w.String(s.selectedTextColorName);
    // A height of -1 is stored as 0xFFFFFFFF and read back by Long as -1.
    w.Dword(static_cast<DWORD>(record.height));
    return w.result();
}

HRESULT LoadStyleRecord(IStream* stream, StyleRecord& record) {
    if (!stream) return E_POINTER;
    RecordReader r(stream);
    DWORD magic = 0;
    r.Dword(magic);
    // A failed read leaves magic at 0, which also differs from the constant, so nothing in
    // `record` is touched.
    if (magic != kStyleStreamMagic) return S_FALSE;
    PluginStyle& s = record.style;
    r.Dword(record.plugin);
    r.Dword(s.targetWidth);
    r.Dword(s.targetHeight);
    r.String(s.fontFace);
    r.Dword(s.fontSize);
    r.String(s.fontWeight);
    r.Dword(s.paddingLeft);
    r.Dword(s.paddingRight);
    r.String(s.backgroundColor);
    r.String(s.textColorName);
    r.Dword(s.paddingTop);
    r.String(s.borderColorName);
    r.Dword(s.borderWidth);
    r.String(s.selectedTextColorName);
    r.Long(record.height);
    return r.complete() ? S_OK : S_FALSE;
}
