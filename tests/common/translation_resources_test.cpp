// A library's translation table against the library's own string resources, built once per
// library with its table (TABLE_LIBRARY names the library; UNRESOURCED_IDS lists the entries
// whose English default lives in the code, not in a resource). An entry keyed by a string id
// must name a string that the library holds, with the entry's English text: a renumbered
// resource would otherwise leave its entry unused, and its text would fall back to English
// in every language without a sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "owners/raii.h"
#include "running_program.h"
#include "translation.h"

#ifndef UNRESOURCED_IDS
#define UNRESOURCED_IDS
#endif

namespace {

constexpr DWORD kUnresourced[] = {0, UNRESOURCED_IDS};

bool Unresourced(DWORD id) {
    return std::find(std::begin(kUnresourced) + 1, std::end(kUnresourced), id) !=
           std::end(kUnresourced);
}

std::wstring LibraryString(HMODULE library, UINT id) {
    const wchar_t* text = nullptr;
    const int length = LoadStringW(library, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

TEST(TranslationResources, EveryStringEntryNamesTheLibrarysStringOfItsEnglishText) {
    raii::UniqueModule library(LoadLibraryExW(testprog::BesideTest(TABLE_LIBRARY).c_str(),
                                              nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(library) << "cannot load " << TABLE_LIBRARY;
    int strings = 0;
    for (const TranslationRow& row : gTranslationTable.rows) {
        for (DWORD i = 0; i < row.count; ++i) {
            const TranslationEntry& entry = row.entries[i];
            // Dialog controls and menu commands, and the text-keyed entry, are not strings.
            if (entry.resourceId != 0 || entry.itemId == 0) continue;
            SCOPED_TRACE(testing::Message() << "language " << row.lcid << ", id " << entry.itemId);
            const std::wstring text = LibraryString(library.get(), entry.itemId);
            if (Unresourced(entry.itemId)) {
                EXPECT_EQ(L"", text) << "now has a resource: take it off the list";
                continue;
            }
            EXPECT_EQ(std::wstring(entry.english), text);
            ++strings;
        }
    }
    EXPECT_GT(strings, 0);
}

}  // namespace
