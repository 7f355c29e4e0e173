// The font cache: heights by point size at the context's density, the "Condensed" rule, one
// font per size and weight, and a face that cannot be read.
#include <gtest/gtest.h>

#include "font_cache.h"
#include "memory_dib.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "child_process.h"

namespace {

LOGFONTW Describe(HFONT font) {
    LOGFONTW lf = {};
    GetObjectW(font, sizeof(lf), &lf);
    return lf;
}

// A memory context with a font of `face` selected, so GetTextFace reads that face.
class FaceContext {
public:
    explicit FaceContext(const wchar_t* face) : dib_(8, 8) {
        LOGFONTW lf = {};
        lf.lfHeight = -12;
        wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        font_.reset(CreateFontIndirectW(&lf));
        old_ = SelectObject(dib_.dc(), font_.get());
    }
    ~FaceContext() { SelectObject(dib_.dc(), old_); }
    HDC dc() const { return dib_.dc(); }

private:
    MemoryDib dib_;
    raii::UniqueFont font_;
    HGDIOBJ old_ = nullptr;
};

TEST(FontCache, HeightsFollowPointsAtTheContextsDensity) {
    FaceContext context(L"Tahoma");
    ASSERT_EQ(96, GetDeviceCaps(context.dc(), LOGPIXELSY)) << "the rows below assume 96 dpi";
    // -(points x 96 / 72 + 0.5), truncated.
    const struct {
        int points, height;
    } rows[] = {{6, -8}, {7, -9}, {8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}, {20, -27}};
    FontCache cache;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.points << " points");
        HFONT font = cache.GetFont(context.dc(), row.points, FW_NORMAL);
        ASSERT_TRUE(font);
        const LOGFONTW lf = Describe(font);
        EXPECT_EQ(row.height, lf.lfHeight);
        EXPECT_EQ(FW_NORMAL, lf.lfWeight);
        EXPECT_STREQ(L"Tahoma", lf.lfFaceName);
    }
}

TEST(FontCache, OneFontPerSizeAndWeightAndNoneForSizeZero) {
    FaceContext context(L"Tahoma");
    FontCache cache;
    EXPECT_EQ(nullptr, cache.GetFont(context.dc(), 0, FW_NORMAL));
    HFONT normal = cache.GetFont(context.dc(), 8, FW_NORMAL);
    HFONT bold = cache.GetFont(context.dc(), 8, FW_BOLD);
    ASSERT_TRUE(normal && bold);
    EXPECT_NE(normal, bold);
    EXPECT_EQ(FW_BOLD, Describe(bold).lfWeight);
    EXPECT_EQ(normal, cache.GetFont(context.dc(), 8, FW_NORMAL)) << "a hit is the cached font";

    // Later sizes keep the first context's face, whatever the context now holds.
    FaceContext other(L"Courier New");
    EXPECT_STREQ(L"Tahoma", Describe(cache.GetFont(other.dc(), 10, FW_NORMAL)).lfFaceName);
    cache.Clear();
    EXPECT_STRNE(L"Tahoma", Describe(cache.GetFont(other.dc(), 10, FW_NORMAL)).lfFaceName);
}

// A face named "... Condensed" is made bold and one pixel larger. The prefix has no such
// font, so the test names one as a substitute of Tahoma; Wine reads substitutes when a process
// starts, so the check runs again in a process of its own.
TEST(FontCache, CondensedFacesAreBoldAndOnePixelLarger) {
    constexpr wchar_t kChildMark[] = L"DIALER_FONT_TEST_CHILD";
    if (!GetEnvironmentVariableW(kChildMark, nullptr, 0)) {
        testreg::WriteString(HKEY_LOCAL_MACHINE,
                             L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                             L"Nina Condensed", L"Tahoma");
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring line = std::wstring(L"\"") + self +
                            L"\" --gtest_filter=FontCache.CondensedFacesAreBoldAndOnePixelLarger";
        SetEnvironmentVariableW(kChildMark, L"1");
        STARTUPINFOW startup = {sizeof(startup)};
        PROCESS_INFORMATION child = {};
        ASSERT_TRUE(StartProcess(self, &line[0], FALSE, &startup, &child));
        SetEnvironmentVariableW(kChildMark, nullptr);
        raii::UniqueHandle process(child.hProcess), thread(child.hThread);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.get(), 60000));
        DWORD code = 1;
        GetExitCodeProcess(process.get(), &code);
        EXPECT_EQ(0u, code) << "the check in the child process failed";
        return;
    }
    FaceContext context(L"Nina Condensed");
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(context.dc(), LF_FACESIZE, face);
    ASSERT_STREQ(L"Nina Condensed", face);
    FontCache cache;
    const LOGFONTW lf = Describe(cache.GetFont(context.dc(), 8, FW_NORMAL));
    EXPECT_EQ(-12, lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_STREQ(L"Nina Condensed", lf.lfFaceName);
}

TEST(FontCache, AFaceThatCannotBeReadGivesNoFontUntilCleared) {
    FontCache cache;
    // No context: no face name.
    EXPECT_EQ(nullptr, cache.GetFont(nullptr, 8, FW_NORMAL));
    FaceContext context(L"Tahoma");
    EXPECT_EQ(nullptr, cache.GetFont(context.dc(), 9, FW_NORMAL));
    cache.Clear();
    EXPECT_NE(nullptr, cache.GetFont(context.dc(), 9, FW_NORMAL));
}

}  // namespace
