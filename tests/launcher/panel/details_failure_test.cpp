// DoDetails of the launcher's panel object with its own view, as Tilerun calls it: a failure
// while a dialog opens reaches the opener with its code and its reason in words.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialog_failures.h"
#include "error_info_text.h"
#include "launcher_home.h"
#include "launcher_test_items.h"
#include "modal_seam.h"
#include "owners/raii.h"

namespace {

TEST(LauncherDetails, DetailsThatFailSayWhy) {
    WriteLauncherItems(3, WriteAppletItem);
    auto* object = new MovarinLauncherHome();
    object->AddRef();
    raii::ComPtr<IMovarinLauncherHome> home;
    ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(IMovarinLauncherHome), home.put_void()));
    object->Release();
    for (const DialogFailure& failure : DialogFailures())
        for (LONG mode : {0L, 1000L}) {
            SCOPED_TRACE(testing::Message() << failure.what << ", mode " << mode);
            fw::SetModalDialogHook([&](HWND d) {
                DestroyWindow(d);
                failure.raise();
            });
            EXPECT_EQ(failure.hr, home->DoDetails(0, mode, 0));
            EXPECT_EQ(failure.text, TakeErrorInfoText());
        }
    fw::SetModalDialogHook(nullptr);
}

}  // namespace
