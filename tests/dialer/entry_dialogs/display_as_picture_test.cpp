// The display-as dialog's "From contact" waits for the contact's picture, whose outcome
// decides what the entry shows, and answers meanwhile what other threads send to its windows,
// so that no thread that sends to it waits on the decode.
#include <windows.h>

#include <thread>

#include "bmp_files.h"
#include "cell_pictures.h"
#include "device/standin_setup.h"
#include "dialer_dialog_ids.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "display_as_dialog.h"

namespace {

class DisplayAsPictureTest : public DialerTest {};

TEST_F(DisplayAsPictureTest, WhileThePictureIsMadeTheDialogAnswersWhatIsSentToIt) {
    ASSERT_TRUE(device::InstallStandIns());
    device::RemoveContacts();
    // As large as a camera takes them: its decode takes a while.
    device::ContactRecord contact;
    contact.fileAs = L"Lee, Ann";
    contact.picture = InstallFile(L"camera.bmp");
    WriteFileBytes(contact.picture,
                   BmpBytes(2400, 2400, 24, [](int, int) { return BmpPixel{255, 128, 0, 255}; }));
    ContactEntry& ann = AddEntry(device::AddContact(contact), L"Ann");
    ann.SetFigure(3);  // no picture until it is asked for
    ASSERT_TRUE(cell_pictures::WaitUntilIdle(10000));

    bool answered = false;
    bool answeredWhileMade = false;
    std::thread sender;
    CDialogEditContact dialog(nullptr, &ann);
    RunModal(dialog, [&](HWND shown) {
        sender = std::thread([&, shown] {
            const DWORD start = GetTickCount();
            while (!cell_pictures::Busy() && GetTickCount() - start < 10000) Sleep(1);
            DWORD_PTR result = 0;
            answered = SendMessageTimeoutW(shown, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result) != 0;
            answeredWhileMade = cell_pictures::Busy();
        });
        PostMessageW(GetDlgItem(shown, IDC_SHOW_FROM_CONTACT), BM_CLICK, 0, 0);
        PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
    });
    sender.join();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(answeredWhileMade) << "the answer waited for the picture";
    EXPECT_EQ(kPictureFigure, ann.GetFigure()) << "the entry shows the contact's picture";
    device::RemoveContacts();
}

}  // namespace
