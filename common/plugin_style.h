#pragma once
// The style record of a panel object: read from the home scheme's XML by Initialize, kept
// through IPersistStream. Every panel object carries the same record with the same defaults.
#include <windows.h>
#include <msxml.h>
#include <objidl.h>

#include <string>

struct PluginStyle {
    DWORD targetWidth = 176;
    DWORD targetHeight = 220;
    std::wstring fontFace = L"nina";
    DWORD fontSize = 14;
    std::wstring fontWeight = L"bold";  // "bold" gives 700, anything else 400
    DWORD paddingLeft = 4;
    DWORD paddingRight = 4;
    std::wstring backgroundColor = L"transparent";
    std::wstring textColorName = L"COLOR_HOMETEXT";
    DWORD paddingTop = 2;
    std::wstring borderColorName = L"COLOR_HOMERULE";
    DWORD borderWidth = 1;
    std::wstring selectedTextColorName = L"COLOR_HOMEHIGHLIGHTTEXT";

    int FontWeight() const { return fontWeight == L"bold" ? FW_BOLD : FW_NORMAL; }
};

// The plug-in's "height" parameter of the scheme (47 when absent or unreadable).
constexpr LONG kDefaultPluginHeight = 47;
LONG ReadPluginHeight(IXMLDOMNode* parameters);
// Reads the style attributes of the scheme's default element; each missing or malformed
// attribute gives its default. The selected text colour comes from the child
// <format state="selected" fgcolor="..."/>.
void ReadPluginStyle(IXMLDOMNode* defaults, PluginStyle& style);

// Attribute readers, silent on every failure.
LONG ReadNumberAttribute(IXMLDOMNode* node, const wchar_t* name, LONG fallback);
std::wstring ReadStringAttribute(IXMLDOMNode* node, const wchar_t* name,
                                 const std::wstring& fallback);

// The persisted record: magic 2005, the plug-in handle, the style in table order, the height.
// A string is a DWORD count L and, when L > 0, L + 1 UTF-16 units with the terminating zero.
constexpr DWORD kStyleStreamMagic = 2005;
constexpr ULONG kStyleStreamSizeMax = 1000;
// A stored string longer than this is taken for a damaged record.
constexpr DWORD kStyleStringMax = 1024;

struct StyleRecord {
    DWORD plugin = 0;
    PluginStyle style;
    LONG height = -1;
};

// Writes the record; the first failed or short write is returned (STG_E_MEDIUMFULL for a short
// one) and nothing after it is written.
HRESULT SaveStyleRecord(IStream* stream, const StyleRecord& record);
// Reads the record over `record`. A wrong magic leaves it unchanged. A field whose read fails
// keeps its value; an empty stored string keeps the field's value; a string count above
// kStyleStringMax ends the reading there. Answers S_OK when the whole record was read,
// S_FALSE when it stopped early (the caller decides what to report).
HRESULT LoadStyleRecord(IStream* stream, StyleRecord& record);
