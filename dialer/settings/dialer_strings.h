#pragma once
// String resources of the dialer's model (English in dialer_strings.rc, translated at run time
// through the dialer's table).
enum DialerStringId : unsigned {
    kStrClickAgain = 101,           // click mode 101
    kStrOptions = 109,              // the entry without contact
    kStrTransparent = 132,
    kStrGreen = 133,
    kStrBlue = 134,
    kStrRed = 135,
    kStrYellow = 136,
    kStrTurquoise = 137,
    kStrPink = 138,
    kStrBlack = 139,
    kStrWhite = 140,
    kStrCallOrHoldForSms = 149,     // click mode 149
    kStrLabelPhone = 155,
    kStrLabelMobile = 156,
    kStrLabelWork = 157,
    kStrLabelWork2 = 158,
    kStrLabelSms = 159,
    kStrLabelHome = 160,
    kStrLabelHome2 = 161,
    kStrLabelCar = 162,
    kStrLabelCompany = 163,
    kStrCancel = 164,
    kStrAgainOrHoldForSms = 165,    // click mode 165
    kStrAgainOrHoldForCall = 166,   // click mode 166
    kStrAlignByWidth = 168,
    kStrAlignMiddle = 169,
    kStrAlignLeft = 170,
    kStrAlignRight = 171,
    kStrAlignCyclic = 172,
    kStrAgainOrHoldForMenu = 173,   // click mode 173
    kStrCallOrHoldForMenu = 174,    // click mode 174
    kStrMenuOrHoldForSms = 175,     // click mode 175
    kStrDarkGreen = 177,
    kStrDarkBlue = 178,
    kStrDarkRed = 179,
    kStrGrey = 180,
    kStrDarkGrey = 181,
    kStrBrown = 182,
    kStrDialerCaption = 209,
    kStrClickToAddContact = 231,
    kStrControlCharacterRefused = 270,  // a call or service code refused
    kStrTextMessageRefused = 271,       // a text message refused for the same reason
    kStrTextMessageQuoteRefused = 272,  // a text message to a number with `"`, `<` or `>`
    kStrCommandFailed = 273,            // a dialog's command that failed, before its reason
    kStrSaveFailed = 274,               // a save whose write failed, before its reason
};
