// The style record: read from real scheme XML through the MSXML DOM, saved and loaded through
// IPersistStream byte by byte, and loaded safely from damaged streams.
#include <gtest/gtest.h>

#include <msxml2.h>

#include <cstring>
#include <string>
#include <vector>

#include "panel_fixture.h"

namespace {

using Bytes = std::vector<BYTE>;

// Appends the four bytes of v in memory order, least significant first on Windows, so 2005 becomes
// D5 07 00 00 as the first test spells out.
void PutDword(Bytes& b, DWORD v) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 4);
}
// Writes the character count as a DWORD, then the characters and their zero terminator at two
// bytes each: "nina" takes 4 + 10 = 14 bytes, while an empty string takes only its 4-byte zero
// count and no terminator.
void PutString(Bytes& b, const std::wstring& s) {
    PutDword(b, static_cast<DWORD>(s.size()));
    if (s.empty()) return;
    const BYTE* p = reinterpret_cast<const BYTE*>(s.c_str());
    b.insert(b.end(), p, p + (s.size() + 1) * 2);
}

// One saved style record as plain fields; the defaults are what a freshly set-up panel object
// saves, so each case changes only the fields it expects to differ.
struct Record {
    DWORD magic = 2005, plugin = 0, targetWidth = 176, targetHeight = 220;
    std::wstring face = L"nina";
    DWORD size = 14;
    std::wstring weight = L"bold";
    DWORD padLeft = 4, padRight = 4;
    std::wstring bg = L"transparent", fg = L"COLOR_HOMETEXT";
    DWORD padTop = 2;
    std::wstring border = L"COLOR_HOMERULE";
    DWORD borderWidth = 1;
    std::wstring selected = L"COLOR_HOMEHIGHLIGHTTEXT";
    DWORD height = 0xFFFFFFFF;

    // The order here is the order of the stream, and every later field's offset depends on the
    // strings before it: with the defaults the face count sits at byte 16 and the size at byte 30.
    Bytes Serialize() const {
        Bytes b;
        PutDword(b, magic);
        PutDword(b, plugin);
        PutDword(b, targetWidth);
        PutDword(b, targetHeight);
        PutString(b, face);
        PutDword(b, size);
        PutString(b, weight);
        PutDword(b, padLeft);
        PutDword(b, padRight);
        PutString(b, bg);
        PutString(b, fg);
        PutDword(b, padTop);
        PutString(b, border);
        PutDword(b, borderWidth);
        PutString(b, selected);
        PutDword(b, height);
        return b;
    }
};

// Write leaves the position at the end, so the stream is rewound for Load to read from byte zero;
// with no bytes nothing is written and Load meets an empty stream.
raii::ComPtr<IStream> StreamOf(const Bytes& bytes) {
    raii::ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    ULONG written = 0;
    if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    return stream;
}

Bytes ContentOf(IStream* stream) {
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    Bytes bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

class StyleRecordTest : public PanelFixture {
protected:
    // Each call saves into a fresh empty stream, so the bytes returned are exactly one record and
    // can be compared with Record::Serialize.
    Bytes Saved() {
        raii::ComPtr<IStream> stream = StreamOf({});
        EXPECT_EQ(S_OK, persist->Save(stream.get(), TRUE));
        return ContentOf(stream.get());
    }
};

TEST_F(StyleRecordTest, SaveWritesTheRecordByteByByte) {
    const Bytes saved = Saved();
    const Bytes expected = Record().Serialize();
    // Checked first so the memcmp below, which reads sizeof(head) bytes, never runs past a shorter
    // buffer.
    ASSERT_EQ(expected.size(), saved.size());
    EXPECT_EQ(expected, saved);
    // The first bytes spelled out: magic 2005, handle 0, 176, 220, then "nina" with its zero.
    const BYTE head[] = {0xD5, 0x07, 0, 0, 0, 0, 0, 0, 176, 0, 0, 0, 220, 0, 0, 0,
                         4, 0, 0, 0, 'n', 0, 'i', 0, 'n', 0, 'a', 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(head, saved.data(), sizeof(head)));

    ULARGE_INTEGER size{};
    EXPECT_EQ(S_OK, persist->GetSizeMax(&size));
    EXPECT_EQ(1000u, size.QuadPart);
    EXPECT_EQ(S_FALSE, persist->IsDirty());
}

TEST_F(StyleRecordTest, LoadThenSaveGivesTheSameRecord) {
    Record r;
    r.plugin = 0x1234;
    r.face = L"Tahoma";
    r.size = 18;
    r.weight = L"normal";
    r.fg = L"COLOR_X";
    r.height = 52;
    // Header, string and number fields change at once, so the round trip shows Load reads each at
    // its right offset and Save writes it back unchanged.
    EXPECT_EQ(S_OK, persist->Load(StreamOf(r.Serialize()).get()));
    EXPECT_EQ(r.Serialize(), Saved());
}

TEST_F(StyleRecordTest, LoadKeepsFieldsThatTheStreamLeavesOut) {
    struct LoadCase {
        const wchar_t* name;
        Bytes stream;
        Record expected;
    };
    Record wrongMagic;
    // A record whose magic is not 2005 is skipped as a whole: its face "Other" is not taken and
    // the saved record equals Record().
    wrongMagic.magic = 2004;
    wrongMagic.face = L"Other";
    Record emptyFace;
    // An empty face is a bare zero count; the loader keeps the old face but reads on, so the size
    // 20 after it arrives.
    emptyFace.face = L"";
    emptyFace.size = 20;
    Record emptyFaceRead;  // the field keeps "nina"
    emptyFaceRead.size = 20;
    Record full;
    full.face = L"Verdana";
    full.selected = L"SEL";
    Bytes cut = full.Serialize();
    // 16 header bytes, 4 for the face count, 16 for "Verdana" with its terminator and 4 for the
    // size make 40, so the weight and every field after it are missing and keep their defaults
    // while the face is taken.
    cut.resize(40);  // ends inside the font weight
    Record cutRead;
    cutRead.face = L"Verdana";

    const LoadCase cases[] = {
        {L"wrong magic", wrongMagic.Serialize(), Record()},
        {L"empty font face", emptyFace.Serialize(), emptyFaceRead},
        {L"stream cut short", cut, cutRead},
        {L"empty stream", Bytes(), Record()},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Load keeps whatever the stream leaves out, so each case starts from a fresh object;
        // otherwise one case's fields would carry into the next.
        SetUp();
        EXPECT_EQ(S_OK, persist->Load(StreamOf(c.stream).get()));
        EXPECT_EQ(c.expected.Serialize(), Saved());
    }
}

TEST_F(StyleRecordTest, LoadNeverTrustsAStoredStringLength) {
    // A count of four billion characters: nothing is allocated for it and reading stops there.
    Bytes huge;
    PutDword(huge, 2005);
    PutDword(huge, 9);
    PutDword(huge, 300);
    PutDword(huge, 400);
    // A count of 0xFFFFFFF0 characters followed by only four bytes: the three header numbers
    // before it are taken, the face stays "nina" and nothing after it is read.
    PutDword(huge, 0xFFFFFFF0);
    PutDword(huge, 0x41414141);
    EXPECT_EQ(S_OK, persist->Load(StreamOf(huge).get()));
    Record expected;
    expected.plugin = 9;
    expected.targetWidth = 300;
    expected.targetHeight = 400;
    EXPECT_EQ(expected.Serialize(), Saved());

    // A string whose terminating unit is not zero still ends at its stored length.
    SetUp();
    Record r;
    r.face = L"Arial";
    Bytes bytes = r.Serialize();
    // The 16 header bytes, the 4 of the face count and the 5 characters of "Arial" at 2 bytes each
    // put the terminating unit at byte 30; it is overwritten with 'X' and a zero byte.
    const size_t terminator = 16 + 4 + 5 * 2;
    bytes[terminator] = 'X';
    bytes[terminator + 1] = 0;
    EXPECT_EQ(S_OK, persist->Load(StreamOf(bytes).get()));
    // The face still loads as "Arial" and every later field lands at its right offset, so the
    // loader steps past the terminator by the stored length instead of looking for a zero.
    EXPECT_EQ(r.Serialize(), Saved());
}

// A stream that takes `room` bytes and then fails every write.
class FullStream : public IStream {
public:
    explicit FullStream(ULONG room) : room_(room) {}
    STDMETHODIMP QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the stream lives on the test's stack and its lifetime never depends on
    // reference counting.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    // Every call counts in writes, the failing one included; a write larger than the room left is
    // refused whole and reports zero bytes written.
    STDMETHODIMP Write(const void*, ULONG size, ULONG* written) override {
        ++writes;
        if (size > room_) {
            if (written) *written = 0;
            return STG_E_MEDIUMFULL;
        }
        room_ -= size;
        if (written) *written = size;
        return S_OK;
    }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

    int writes = 0;

private:
    ULONG room_;
};

TEST_F(StyleRecordTest, SaveReportsAFailedWrite) {
    FullStream full(10);
    EXPECT_EQ(STG_E_MEDIUMFULL, persist->Save(&full, TRUE));
    // With 10 bytes of room the magic and the handle take 4 each and leave 2, so the third 4-byte
    // write fails; the count of 3 expects separate writes per field and no write after the
    // failure.
    EXPECT_EQ(3, full.writes);  // nothing more is tried after the failure
    FullStream roomy(4096);
    EXPECT_EQ(S_OK, persist->Save(&roomy, TRUE));
}

TEST_F(StyleRecordTest, LoadStartsTheRefreshTimer) {
    UseSite();
    Record wrong;
    wrong.magic = 2004;
    EXPECT_EQ(S_OK, persist->Load(StreamOf(wrong.Serialize()).get()));
    // Load asks the site for a 2000 ms timer even when the record is rejected for its magic.
    EXPECT_EQ((std::vector<DWORD>{2000}), site.timers);
    site.Clear();
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    PaintInto(dc.get(), FALSE);
    EXPECT_EQ((std::vector<DWORD>{10}), site.timers);
}

// Parses a scheme and hands Initialize its plug-in element and its default element.
class SchemeXml {
public:
    // Each failing step returns early and leaves the nodes empty, so loaded() turns false and the
    // test stops on its assert instead of calling through a null pointer.
    explicit SchemeXml(const wchar_t* xml) {
        CLSID domDocument{};
        if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &domDocument))) return;
        CoCreateInstance(domDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                         document_.put_void());
        if (!document_) return;
        raii::Bstr text(xml);
        VARIANT_BOOL ok = VARIANT_FALSE;
        document_->loadXML(text.get(), &ok);
        raii::Bstr pluginPath(L"//plugin");
        raii::Bstr defaultPath(L"//default");
        document_->selectSingleNode(pluginPath.get(), plugin_.put());
        document_->selectSingleNode(defaultPath.get(), defaults_.put());
    }
    // Only the plugin node is required; a scheme without a default element still counts as loaded
    // and defaults() is then null.
    bool loaded() const { return document_ && plugin_; }
    IXMLDOMNode* plugin() const { return plugin_.get(); }
    IXMLDOMNode* defaults() const { return defaults_.get(); }

private:
    raii::ComPtr<IXMLDOMDocument> document_;
    raii::ComPtr<IXMLDOMNode> plugin_;
    raii::ComPtr<IXMLDOMNode> defaults_;
};

TEST_F(StyleRecordTest, InitializeReadsTheSchemeNodes) {
    struct XmlCase {
        const wchar_t* name;
        const wchar_t* xml;
        Record expected;
    };
    Record full;
    full.plugin = 7;
    full.height = 64;
    full.targetWidth = 240;
    full.targetHeight = 320;
    full.face = L"Tahoma";
    full.size = 12;
    full.weight = L"normal";
    full.padLeft = 1;
    full.padRight = 2;
    full.bg = L"#ffffff";
    full.fg = L"COLOR_A";
    full.padTop = 3;
    full.border = L"COLOR_B";
    full.borderWidth = 0;
    full.selected = L"COLOR_SEL";
    Record malformed;
    malformed.plugin = 7;
    // With no height attribute Initialize stores 47; the unparsable font-size and the empty
    // target-width leave 14 and 176 as they were.
    malformed.height = 47;
    malformed.face = L"Courier";
    Record otherState;
    otherState.plugin = 7;
    // Format elements whose state is not "selected", or that have no state, leave the selected
    // colour at its default; the height 30 is still read.
    otherState.height = 30;

    const XmlCase cases[] = {
        {L"every attribute",
         L"<home><default target-width='240' target-height='320' font-face='Tahoma' "
         L"font-size='12' font-weight='normal' padding-left='1' padding-right='2' "
         L"bgcolor='#ffffff' fgcolor='COLOR_A' padding-top='3' b-border-color='COLOR_B' "
         L"b-border-width='0'><format state='selected' fgcolor='COLOR_SEL'/></default>"
         L"<plugin clsid='{94359AE7-2C69-4099-9664-AFE65A197AB0}' height='64'/></home>",
         full},
        {L"malformed numbers and no height",
         L"<home><default font-size='big' target-width='' font-face='Courier'/>"
         L"<plugin clsid='x'/></home>",
         malformed},
        {L"format of another state",
         L"<home><default><format state='focus' fgcolor='COLOR_NO'/><format fgcolor='NO'/>"
         L"</default><plugin height='30'/></home>",
         otherState},
    };
    for (const XmlCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SchemeXml scheme(c.xml);
        ASSERT_TRUE(scheme.loaded());
        // The handle 7 passed here is what the saved record holds as its plug-in field, whatever
        // the clsid attribute says.
        EXPECT_EQ(S_OK, plugin->Initialize(7, scheme.plugin(), scheme.defaults()));
        EXPECT_EQ(c.expected.Serialize(), Saved());
    }
    // No nodes at all: only the handle changes.
    SetUp();
    // With neither node only the handle 9 is stored and the height stays 0xFFFFFFFF, unlike the 47
    // that a plugin node without a height yields.
    EXPECT_EQ(S_OK, plugin->Initialize(9, nullptr, nullptr));
    Record none;
    none.plugin = 9;
    EXPECT_EQ(none.Serialize(), Saved());
}

}  // namespace
