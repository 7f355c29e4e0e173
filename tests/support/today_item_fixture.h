#pragma once
// What the tests of a panel's Today item share: the panel classes this program serves,
// registered with COM for the suite in the multithreaded apartment that the item's own COM
// start joins; for each test the item's window under a test Today screen, destroyed after it;
// and the Today screen's messages sent to that window.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "comkit/class_factory.h"
#include "message_pump.h"
#include "owners/raii.h"
#include "test_today_screen.h"
#include "today/today_screen.h"

class TodayItemFixture : public ::testing::Test {
protected:
    // Call from SetUpTestSuite; the registrations go in TearDownTestSuite.
    template <size_t N>
    static void ServeClasses(const comkit::ClassEntry (&classes)[N]) {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        for (const comkit::ClassEntry& entry : classes) {
            raii::ComPtr<IUnknown> factory;
            ASSERT_EQ(S_OK, comkit::GetClassObject(classes, *entry.clsid, IID_IUnknown,
                                                   factory.put_void()));
            DWORD cookie = 0;
            ASSERT_EQ(S_OK, CoRegisterClassObject(*entry.clsid, factory.get(),
                                                  CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                                  &cookie));
            Cookies().push_back(cookie);
        }
    }
    static void TearDownTestSuite() {
        for (DWORD cookie : Cookies()) CoRevokeClassObject(cookie);
        Cookies().clear();
    }

    // The Today screen, and the item's window that `initialize` makes under it.
    void MakeWindow(const std::function<HWND(HWND parent)>& initialize) {
        parent_ = CreateTestTodayScreen();
        ASSERT_TRUE(parent_);
        window_ = initialize(parent_.get());
        ASSERT_NE(nullptr, window_);
    }
    void TearDown() override {
        if (IsWindow(window_)) DestroyWindow(window_);
        parent_.reset();
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(window_, message, wParam, lParam);
    }
    LRESULT Query(TODAYLISTITEM& record) {
        return Send(WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&record));
    }

    raii::UniqueWindow parent_;
    HWND window_ = nullptr;

private:
    static std::vector<DWORD>& Cookies() {
        static std::vector<DWORD> cookies;
        return cookies;
    }
};
