// What the call path hands the phone's libraries and programs, read back from the stand-ins:
// the make-call record, the radio layer's requests, the messaging program's command line.
#include <gtest/gtest.h>

#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "dialer_fixture.h"
#include "test_hooks/test_seams.h"
#include "text_message.h"

namespace {

class CallPathTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        phone_.Clear();
        ril_.Clear();
    }
    void TearDown() override {
        DialerTest::TearDown();
        phone_.Clear();
        ril_.Clear();
    }
    device::Section phone_{L"Phone"};
    device::Section ril_{L"Ril"};
};

TEST_F(CallPathTest, ServiceCodesGoToTheRadioLayerAndNumbersToThePhone) {
    EXPECT_EQ(1, grid_->PlaceCall(L"*100#"));
    EXPECT_EQ(1, grid_->PlaceCall(L"#31#"));
    EXPECT_EQ(1, grid_->PlaceCall(L"+44 20 7946 0000"));
    EXPECT_EQ(1, grid_->PlaceCall(L"0161 496 0000"));
    EXPECT_EQ((std::vector<std::wstring>{L"*100#", L"#31#"}), ril_.ReadLog(L"Sent"));
    // One initialisation for both requests: index 1, every notification class, parameter 0.
    EXPECT_EQ(std::vector<std::wstring>{L"1 ffffffff 0"}, ril_.ReadLog(L"Initialize"));
    // The make-call record: the number and the default behaviour (flags 1).
    EXPECT_EQ((std::vector<std::wstring>{L"+44 20 7946 0000 1", L"0161 496 0000 1"}),
              phone_.ReadLog(L"Calls"));
    EXPECT_TRUE(TakeBoxes().empty());

    EXPECT_EQ(0, grid_->PlaceCall(L""));
    EXPECT_EQ(0, grid_->PlaceCall(nullptr));
    EXPECT_EQ(2u, phone_.ReadLog(L"Calls").size());

    // The radio handle is closed with the grid.
    grid_.reset();
    EXPECT_EQ(std::vector<std::wstring>{L"handle"}, ril_.ReadLog(L"Deinitialize"));
}

TEST_F(CallPathTest, AFailedCallIsSilent) {
    phone_.WriteDword(L"MakeCallResult", ERROR_BUSY);
    EXPECT_EQ(0, grid_->PlaceCall(L"+44 20 7946 0000"));
    EXPECT_EQ(1u, phone_.ReadLog(L"Calls").size());
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CallPathTest, UssdFailuresAreShownUnderTheProductsName) {
    ril_.WriteDword(L"Present", 0);
    EXPECT_EQ(1, grid_->PlaceCall(L"*100#"));
    EXPECT_EQ(std::vector<std::wstring>{L"ril.dll not found|Movarin Dialer"}, TakeBoxes());
    EXPECT_TRUE(phone_.ReadLog(L"Calls").empty()) << "a service code is never dialled";

    SetInstallValue(L"ProductName", L"Movarin Suite");
    EXPECT_EQ(1, grid_->PlaceCall(L"#31#"));
    EXPECT_EQ(std::vector<std::wstring>{L"ril.dll not found|Movarin Suite"}, TakeBoxes());
}

TEST_F(CallPathTest, AFailedInitialisationIsTriedAgainByTheNextRequest) {
    ril_.WriteDword(L"InitializeResult", DWORD(E_FAIL));
    EXPECT_EQ(1, grid_->PlaceCall(L"*100#"));
    EXPECT_EQ(std::vector<std::wstring>{L"RIL_Initialize failed with error: 0x80004005|Movarin Dialer"},
              TakeBoxes());
    ril_.DeleteValue(L"InitializeResult");
    ril_.WriteDword(L"SendResult", DWORD(E_ACCESSDENIED));
    EXPECT_EQ(1, grid_->PlaceCall(L"*100#"));
    EXPECT_EQ(std::vector<std::wstring>{L"RIL_SendSupServiceData failed with error: 0x80070005|"
                                        L"Movarin Dialer"},
              TakeBoxes());
    EXPECT_EQ(2u, ril_.ReadLog(L"Initialize").size());
    ril_.DeleteValue(L"SendResult");
    EXPECT_EQ(1, grid_->PlaceCall(L"*101#"));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(2u, ril_.ReadLog(L"Initialize").size());
}

TEST_F(CallPathTest, TheSenderTellsServiceCodesApart) {
    UssdSender& sender = grid_->Ussd();
    EXPECT_EQ(1, sender.IsUssd(L"*100#"));
    EXPECT_EQ(1, sender.IsUssd(L"#31#"));
    EXPECT_EQ(0, sender.IsUssd(L"+44"));
    EXPECT_EQ(L"USSD should begin with *", sender.LastError());
    EXPECT_EQ(0, sender.IsUssd(nullptr));
    EXPECT_EQ(L"empty message", sender.LastError());
    EXPECT_EQ(0, sender.Send(L"100#"));
    EXPECT_TRUE(ril_.ReadLog(L"Sent").empty());
}

TEST_F(CallPathTest, ATextMessageAddressesTheContactByName) {
    ContactEntry& entry = AddEntry(7, L"Ann \"The <Boss>\"");
    EXPECT_TRUE(entry.SendSms(L"07700 900000"));
    const auto starts = TakeStarts();
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(L"\\Windows\\tmail.exe", starts[0].program) << "found in \\Windows";
    EXPECT_EQ(L"-service \"SMS\" -to \"Ann 'The -Boss-' <07700 900000>\"", starts[0].arguments);

    EXPECT_FALSE(entry.SendSms(L""));
    EXPECT_FALSE(entry.SendSms(nullptr));
    EXPECT_TRUE(TakeStarts().empty());
}

// A number that could close the recipient's quotes or brackets (or break the line) starts no
// program, so contact data cannot add arguments of its own to the messaging program.
TEST_F(CallPathTest, ANumberThatCouldAddArgumentsStartsNothing) {
    ContactEntry& entry = AddEntry(7, L"Ann");
    for (const wchar_t* number : {L"123\" -attach \"C:\\secret.txt", L"123> -x <1", L"<123",
                                  L"123\r\n-x", L"12\t3"}) {
        EXPECT_FALSE(entry.SendSms(number)) << number;
        EXPECT_EQ(L"", TextMessageArguments(L"Ann", number));
    }
    EXPECT_TRUE(TakeStarts().empty());
}

// Without the seam, the stand-in messaging program of the device's \Windows is started and
// notes its command line.
TEST_F(CallPathTest, TheMessagingProgramIsFoundInWindows) {
    ASSERT_TRUE(device::InstallStandIns());
    device::ClearProgramStarts();
    seams::SetProgramStartHook({});
    ContactEntry& entry = AddEntry(7, L"Ann");
    ASSERT_TRUE(entry.SendSms(L"+44 20"));
    const DWORD start = GetTickCount();
    while (device::ProgramStarts(L"tmail.exe").empty() && GetTickCount() - start < 20000) Sleep(50);
    EXPECT_EQ(std::vector<std::wstring>{L"-service \"SMS\" -to \"Ann <+44 20>\""},
              device::ProgramStarts(L"tmail.exe"));
}

}  // namespace
