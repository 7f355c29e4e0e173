#pragma once
// What the speed dialer's grid keeps besides its entries and rows: the settings values with
// their defaults, the colour names, the text font, the language, the install folder with the
// version text and the product name, and the services it lends to the entries, the rows, the
// number menu and the call path: touch feedback, the start of Callrun and the contact store.
#include <windows.h>

#include <string>

#include "change_counter.h"
#include "contacts/contact_store.h"
#include "font_cache.h"
#include "owners/raii.h"
#include "settings_key.h"

class DialerSettings {
public:
    // Opens nothing yet: HKCU\Software\Movarin\Dialer (settings) and
    // HKCU\Software\MovarinDialer\Dialer (install key) are opened on first use.
    DialerSettings();
    virtual ~DialerSettings();
    DialerSettings(const DialerSettings&) = delete;
    DialerSettings& operator=(const DialerSettings&) = delete;

    SettingsKey& Settings() { return settings_; }
    SettingsKey& InstallKey() { return install_; }

    // Values of the settings key with their defaults. The setters write at once and leave the
    // change counter "cfgid" alone: whoever saves a set of settings raises it. The options
    // (the touch feedback, the look of cells, lists and hints) are read once and kept until
    // ForgetOptions, so that painting and input read no registry: a change saved by another
    // process raises "cfgid", and the grid's reload forgets them.
    DWORD Arrow() { return ReadOption(Option::Arrow, 0); }
    void SetArrow(DWORD value) { WriteOption(Option::Arrow, value); }
    DWORD ToolTip() { return ReadOption(Option::ToolTip, 1); }
    void SetToolTip(DWORD value) { WriteOption(Option::ToolTip, value); }
    // 0 no frame, 1..8 the figure colour Border - 1.
    DWORD Border() { return ReadOption(Option::Border, 8); }
    void SetBorder(DWORD value) { WriteOption(Option::Border, value); }
    DWORD SoundChoose() { return ReadOption(Option::SoundChoose, 1); }
    void SetSoundChoose(DWORD value) { WriteOption(Option::SoundChoose, value); }
    DWORD SoundFirst();
    void SetSoundFirst(DWORD value) { WriteOption(Option::SoundFirst, value); }
    DWORD SoundSecond() { return ReadOption(Option::SoundSecond, 1); }
    void SetSoundSecond(DWORD value) { WriteOption(Option::SoundSecond, value); }
    DWORD VibroChoose() { return ReadOption(Option::VibroChoose, 0); }
    void SetVibroChoose(DWORD value) { WriteOption(Option::VibroChoose, value); }
    DWORD VibroFirst();
    void SetVibroFirst(DWORD value) { WriteOption(Option::VibroFirst, value); }
    DWORD VibroSecond();
    void SetVibroSecond(DWORD value) { WriteOption(Option::VibroSecond, value); }
    // Always 0 on Smartphone, where the value is not read.
    DWORD DoubleClick();
    void SetDoubleClick(DWORD value) { WriteOption(Option::DoubleClick, value); }
    // 0 automatic, 1..9 fixed.
    DWORD Lines() { return Read(L"Lines", 1); }
    void SetLines(DWORD value) { Write(L"Lines", value); }
    // Entries in 0-based row `row`; "LineBreak0" -1 marks that no breaks are stored.
    DWORD LineBreak(int row, DWORD fallback);
    void SetLineBreak(int row, DWORD value);
    // Points of the list font; 0 the stock system font.
    DWORD TextSize() { return ReadOption(Option::TextSize, 8); }
    void SetTextSize(DWORD value) { WriteOption(Option::TextSize, value); }
    // Indices into the fill colours.
    DWORD TextColor() { return ReadOption(Option::TextColor, 10); }
    void SetTextColor(DWORD value) { WriteOption(Option::TextColor, value); }
    DWORD FillColor1() { return ReadOption(Option::FillColor1, 11); }
    void SetFillColor1(DWORD value) { WriteOption(Option::FillColor1, value); }
    DWORD FillColor2() { return ReadOption(Option::FillColor2, 13); }
    void SetFillColor2(DWORD value) { WriteOption(Option::FillColor2, value); }
    DWORD FillSelection() { return ReadOption(Option::FillSelection, 1); }
    void SetFillSelection(DWORD value) { WriteOption(Option::FillSelection, value); }
    DWORD ContactNumber() { return Read(L"ContactNumber", 0); }
    void SetContactNumber(DWORD value) { Write(L"ContactNumber", value); }
    DWORD ChangeCounter() { return ReadChangeCounter(settings_); }

    // Figure bitmaps installed ("FiguresNumber" of the install key, 5); figures are numbered
    // from 8, so the highest figure value is below FigureLimit().
    DWORD FiguresNumber() { return install_.GetDWORD(L"FiguresNumber", 5); }
    DWORD FigureLimit() { return FiguresNumber() + 8; }

    // Translated colour names: the figure-name list's row (0 "Transparent", empty outside
    // 0..8) and the fill colour's index.
    std::wstring FigureColourName(int row);
    std::wstring FillColourName(int index);

    // "TextSize" 0: the stock system font; otherwise the cached font of that size at weight
    // 400. The font belongs to the settings (or the system).
    HFONT GetTextFont(HDC dc);
    FontCache& Fonts() { return fonts_; }

    // The language of the dialer key; SetLanguage (id > 0) sets the process language and
    // writes "LanguageID".
    DWORD Language();
    void SetLanguage(DWORD id);
    // The translated string resource `stringId`.
    std::wstring Text(UINT stringId);

    // "InstallFolder" of the install key, kept as the options are.
    const std::wstring& InstallFolder();
    // A file of the install folder (the library's own folder when none is stored).
    std::wstring InstallFile(const wchar_t* name);

    // The next reads of the options and of the install folder go to the registry again.
    void ForgetOptions();
    // "MovarinDialerVersion.bin" of the install folder, read once it has been found.
    const std::wstring& VersionText();
    // With a non-empty "ProductName" in the install key: every `name` in `text` becomes it,
    // answer 1. Otherwise 0 and `text` as it was.
    int ReplaceProductName(std::wstring& text, const std::wstring& name);

    // Touch feedback of kind 1 (first touch), 0 (second touch) or 2 (choice in the number
    // menu): the click sound of the install folder and the 33 ms vibration, as the settings ask.
    void PlayFeedback(int kind);
    // Starts "Callrun.exe" of the install folder with `argument` (null: none); a failure is
    // shown as the common start error. True when it started.
    bool StartCallrun(const wchar_t* argument);
    // A message box without owner and with the OK button, captioned "Movarin Dialer" (or the
    // install key's "ProductName"): a request the dialer refused or that failed.
    void TellUser(const std::wstring& text);

    // The contact store's application, created in-process and logged on at the first call and
    // kept (never logged off) until the settings go. `app` (may be null) gets a reference.
    HRESULT GetOutlookApp(raii::ComPtr<IPOutlookApp2>* app = nullptr);

private:
    enum class Option {
        Arrow, ToolTip, Border, SoundChoose, SoundFirst, SoundSecond, VibroChoose, VibroFirst,
        VibroSecond, DoubleClick, TextSize, TextColor, FillColor1, FillColor2, FillSelection,
        Count
    };
    struct OptionSlot {
        bool read = false;
        bool stored = false;  // the value exists; else every read answers its fallback
        DWORD value = 0;
    };

    DWORD Read(const wchar_t* name, DWORD fallback) { return settings_.GetDWORD(name, fallback); }
    // A value already stored as asked is not written again.
    void Write(const wchar_t* name, DWORD value) { settings_.SetDWORDIfChanged(name, value); }
    DWORD ReadOption(Option option, DWORD fallback);
    void WriteOption(Option option, DWORD value);

    SettingsKey settings_;
    SettingsKey install_;
    FontCache fonts_;
    std::wstring versionText_;
    raii::ComPtr<IPOutlookApp2> outlookApp_;
    OptionSlot options_[size_t(Option::Count)];
    bool installFolderRead_ = false;
    std::wstring installFolder_;
};
