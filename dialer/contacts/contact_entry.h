#pragma once
// One cell of the speed dialer: a contact of the phone's contact store (or a cell without one,
// such as "Options") with its display name, its nine phone numbers, how it is drawn (the
// contact's picture, an image file, a numbered figure bitmap or its name in one of eight
// colours) and the small state machine of a tap: the cell grows when it is selected, shows a
// hint for a few seconds, and a second tap or a long press runs what its numbers allow.
//
// The grid owns its entries. The same class serves the arrow cells of every row (rectangle,
// bitmap cache and hit test only) and the row-break markers of the details list.
//
// The model is here (contacts/); the painting is cells/, the text message calls/, the click
// actions and the number list menu/.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "screen/imaging.h"
#include "owners/raii.h"
#include "settings_key.h"

class AlphaTextCache;
class SpeedDialGrid;
namespace cell_pictures {
struct Source;
}

// How the entry acts on a second tap and a long press, named by its hint's string id.
enum ClickMode : int {
    kClickPhoneNumbers = 101,  // the phone numbers dialog, both ways
    kClickCallOrSms = 149,     // call Phone; hold: text message to SMS
    kClickSms = 165,           // text message to SMS, both ways
    kClickCall = 166,          // call Phone, both ways
    kClickMenu = 173,          // the number menu, both ways
    kClickCallOrMenu = 174,    // call Phone; hold: the number menu
    kClickMenuOrSms = 175,     // the number menu; hold: text message to SMS
};

// Tap states of the hint (GetTapState).
enum TapState : int { kTapNone = 0, kTapFresh = 2, kTapFading = 3 };

// Figure values: picture mode, text colours 0..7, figure bitmaps from 8 on.
constexpr int kPictureFigure = -1;
constexpr int kTextFigureCount = 8;

class ContactEntry {
public:
    // The phone table: the order of counting, of the number menu and of GetPhoneText.
    static constexpr int kPhoneCount = 9;
    enum PhoneIndex : int {
        kPhone = 0, kMobile, kHome, kHome2, kWork, kWork2, kCar, kCompany, kSms
    };

    explicit ContactEntry(SpeedDialGrid* grid);
    ~ContactEntry();
    ContactEntry(const ContactEntry&) = delete;
    ContactEntry& operator=(const ContactEntry&) = delete;

    SpeedDialGrid* GetGrid() const { return grid_; }

    const std::wstring& GetName() const { return name_; }
    void SetName(const std::wstring& name) { name_ = name; }
    // Phone and SMS, or null when empty.
    const wchar_t* GetPhone() const { return NumberOrNull(kPhone); }
    void SetPhone(const std::wstring& number) { *phones_[kPhone] = number; }
    const wchar_t* GetSmsPhone() const { return NumberOrNull(kSms); }
    void SetSmsPhone(const std::wstring& number) { *phones_[kSms] = number; }
    const wchar_t* GetMobile() const { return NumberOrNull(kMobile); }
    const wchar_t* GetHome() const { return NumberOrNull(kHome); }
    const wchar_t* GetHome2() const { return NumberOrNull(kHome2); }
    const wchar_t* GetWork() const { return NumberOrNull(kWork); }
    const wchar_t* GetWork2() const { return NumberOrNull(kWork2); }
    const wchar_t* GetCar() const { return NumberOrNull(kCar); }
    const wchar_t* GetCompany() const { return NumberOrNull(kCompany); }
    // Any number of the table (kPhone .. kSms), empty or not.
    const std::wstring& Number(int index) const { return *phones_[index]; }
    void SetNumber(int index, const std::wstring& number) { *phones_[index] = number; }

    DWORD GetContactId() const { return contactId_; }
    void SetContactId(DWORD id) { contactId_ = id; }
    int GetFigure() const { return figure_; }
    void SetFigure(int figure) { figure_ = figure; }
    int GetFillColor() const { return fillColor_; }
    void SetFillColor(int colour) { fillColor_ = colour; }
    int GetFillType() const { return fillType_; }
    void SetFillType(int type) { fillType_ = type; }
    static int FillTypeCount() { return 3; }
    void SetTitle(const std::wstring& title) { title_ = title; }
    const std::wstring& GetImage() const { return image_; }
    const RECT& GetRect() const { return cellRect_; }
    void SetRect(const RECT& rect) { cellRect_ = rect; }
    // Set by the row painter: 0 not drawn, 1 inside the row, 2 partly inside.
    int Shown() const { return shown_; }
    void SetShown(int shown) { shown_ = shown; }
    bool IsRowBreak() const { return rowBreak_ != 0; }
    void SetRowBreak(bool rowBreak) { rowBreak_ = rowBreak ? 1 : 0; }
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    int Grow() const { return grow_; }
    DWORD TapTick() const { return tapTick_; }
    double Fade() const { return fade_; }

    // Figure 0..7: the name drawn in a colour.
    bool IsTextFigure() const { return figure_ != kPictureFigure && figure_ < kTextFigureCount; }
    // Right and bottom edges excluded.
    bool HitTest(int x, int y) const;
    bool IsGrowing() const;
    int CountPhones() const;
    // The i-th number that counts: alone (raw) or its translated label, "\r\n" and the number.
    // `isSms` (may be null) tells whether it is the SMS number; it is left alone when i is past
    // the last number, which gives an empty text. Without grid: empty.
    std::wstring GetPhoneText(int i, bool raw, bool* isSms) const;
    ClickMode GetClickMode() const;
    // The translated hint of the click mode; empty without grid.
    std::wstring GetHintText() const;
    // The title, filled from the name and then the phone number when empty.
    const std::wstring& GetDisplayText();
    // kTapNone, kTapFresh (growing and 3000 ms after) or kTapFading (up to 8500 ms).
    int GetTapState() const;

    // A selected cell starts to grow again with a fresh hint.
    void RestartGrow();
    void ClearFade();
    // Raises the fade by limit / 20, up to `limit`; answers it.
    double FadeStep(int limit);

    // Reads the numbers of the contact ContactID from the contact store, then fills Phone and
    // SMS from the others when they are empty. E_INVALIDARG without grid, E_FAIL without
    // contact or store.
    HRESULT ReloadFromContact();

    // Values "Contact...._<n>" of the grid's settings key. Both drop the photo so the next
    // paint loads it again.
    void SaveToRegistry(SettingsKey& key, int n);
    void LoadFromRegistry(SettingsKey& key, int n);
    // Deletes the values of position n; true when there was any.
    static bool DeleteFromRegistry(SettingsKey& key, int n);

    // One value of place n as stored, of whatever type, or its absence.
    struct StoredValue {
        bool present = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        bool operator==(const StoredValue& other) const {
            return present == other.present &&
                   (!present || (type == other.type && data == other.data));
        }
        bool operator!=(const StoredValue& other) const { return !(*this == other); }
    };
    static constexpr int kStoredValueCount = 16;
    using StoredValues = std::array<StoredValue, kStoredValueCount>;
    // Place n's values as they are stored.
    static StoredValues ReadStored(SettingsKey& key, int n);
    // Whether place n holds an entry: its "ContactID" or "ContactName" is there.
    static bool IsStored(SettingsKey& key, int n);
    // The fields from `stored` (a value of another type reads as missing), taken as read from
    // `place`: what the entry holds then counts as unchanged.
    void TakeStored(const StoredValues& stored, int place);
    // The same entry as another process stored it since, now at `place`: the fields this entry
    // has not changed since it was read take the stored ones; the changed ones stay.
    void MergeStored(const StoredValues& stored, int place);
    // Stores the entry into place n, writing only what differs from `there` (what place n
    // holds now; null when unknown): the fields changed since it was read as they are now, the
    // others as `stored` holds them (null: an entry made here, every field as it is now).
    // `written` gets place n's values as they then stand. True when anything was written.
    bool WriteStored(SettingsKey& key, int n, const StoredValues* stored,
                     const StoredValues* there, StoredValues* written);
    // The place it was read from or last stored into; -1 for an entry made here.
    int StoredPlace() const { return storedPlace_; }

    // Pictures and painting (cells/). LoadPhoto asks for the picture and answers S_FALSE while
    // it is being decoded (the cell then draws its name); SetImageFile and UseContactPicture
    // wait for it.
    HRESULT LoadPhoto(int left, int top, int right, int bottom);
    HRESULT SetImageFile(const std::wstring& path, int left, int top, int right, int bottom);
    HRESULT UseContactPicture(int left, int top, int right, int bottom);
    // `withName` false: the cell's look without its name, for a list row's square that shows
    // the name beside it (a dense screen's square is wide enough to start a name it cannot hold).
    int PaintCell(HDC dc, int left, int top, int right, int bottom, bool withName = true);
    int PaintAnimated(HDC dc, int left, int top, int right, int bottom, bool selected,
                      COLORREF selectionColour, bool noSelectionFill);
    int PaintFigure(HDC dc, const RECT& rect);
    int PaintBitmapFile(HDC dc, int left, int top, int right, int bottom, const wchar_t* fileName);
    void PaintText(HDC dc, const RECT& rect, COLORREF colour, const std::wstring& text);
    void PaintHoldDots(HDC dc, int count);
    // With `kept`, the bubble's text is kept there between frames and only blended again.
    void PaintHint(HDC dc, int left, int top, int right, int bottom, BYTE alpha, RECT* measure,
                   const std::wstring& text, AlphaTextCache* kept = nullptr);
    // A row of the number menu: measured (width into `rect`) or drawn; answers the text width.
    int PaintPhoneList(HDC dc, RECT& rect, const std::wstring& text, bool measure, bool numberRow);
    // Size of the photo's source picture and the photo's physical size (for tests and the
    // dialogs' previews).
    SIZE ImageSize() const { return imageSize_; }
    bool HasPhoto() const { return bool(photo_); }

    // The text message composer (calls/): nonzero when the messaging program started.
    BOOL SendSms(const wchar_t* number);

    // Click actions (menu/): a second tap (hold 0) or a long press (hold 1), and a row of the
    // number menu (1 when nothing was sent or dialled).
    void RunClickAction(int hold);
    int RunMenuChoice(int row);

private:
    const wchar_t* NumberOrNull(int index) const {
        return phones_[index]->empty() ? nullptr : phones_[index]->c_str();
    }
    // Whether phone table entry `index` counts (not empty, not a Mobile equal to Phone).
    bool Counts(int index) const;
    void DropPhoto();
    // The fields in their stored form, as SaveToRegistry writes them.
    StoredValues Encoded() const;
    void DecodeField(int field, const StoredValue& value);
    void CopyField(int field, const ContactEntry& from);
    HRESULT LoadPhotoAt(int left, int top, int right, int bottom, bool wait);
    // The image file, or the contact's picture without one.
    cell_pictures::Source PictureSource() const;

    raii::ComPtr<IImage> photo_;
    int grow_ = 0;
    DWORD tapTick_ = 0;
    double fade_ = 0.0;
    BYTE selected_ = 0;
    RECT cellRect_ = {0, 0, 32, 32};
    std::wstring name_, phone_, home_, home2_, work_, work2_, car_, company_, sms_, mobile_;
    std::wstring* const phones_[kPhoneCount];
    DWORD contactId_ = 0;
    SpeedDialGrid* grid_;
    SIZE imageSize_ = {0, 0};
    SIZE thumbSize_ = {0, 0};
    int figure_ = kPictureFigure;
    std::wstring title_;
    RECT photoArea_ = {0, 0, 0, 0};
    int photoPending_ = 0;
    std::wstring image_;
    int fillColor_ = 0;
    int fillType_ = 0;
    raii::UniqueBitmap bitmap_;
    std::wstring bitmapPath_;
    int shown_ = 1;
    SIZE bitmapSize_ = {0, 0};
    int rowBreak_ = 0;
    int index_ = -1;
    DWORD photoFailTick_ = 0;
    int storedPlace_ = -1;
    // Encoded() as it was when read or last stored: a field that differs is the user's change.
    StoredValues readAs_;
    // A decode was asked for and has not answered yet.
    bool photoAsked_ = false;
    // The `withName` of the latest PaintCell, which every paint of the cell goes through.
    bool paintName_ = true;
};
