#pragma once
// Fixtures of the task services' tests: a small copy of the phone's program folder for the
// name cache to scan, solid icons and what an icon shows.
#include <windows.h>

#include <string>

// C:\<name>\windows, the device folder "\<name>\windows", made empty and removed again.
// The name cache's scan is pointed at it and its process-wide state forgotten, both when the
// tree is made and when it goes.
class ProgramTree {
public:
    explicit ProgramTree(const std::wstring& name = L"ptree");
    ~ProgramTree();
    ProgramTree(const ProgramTree&) = delete;
    ProgramTree& operator=(const ProgramTree&) = delete;

    // "\ptree\windows"
    const std::wstring& DeviceRoot() const { return deviceRoot_; }
    // The device path of a file below the root, lower-cased as the cache keeps it.
    std::wstring DevicePath(const std::wstring& relative) const;

    // Files below the root; folders on the way are made.
    void AddFile(const std::wstring& relative, const std::string& content = "");
    // A shortcut as the phone writes it: "<count>#<target>".
    void AddShortcut(const std::wstring& relative, const std::wstring& target);
    // A copy of the stand-in program (its icon is a green square).
    void AddProgram(const std::wstring& relative);

private:
    std::wstring hostRoot_;
    std::wstring deviceRoot_;
};

// Waits until the name cache's scan has ended (at most 20 s); false when it did not.
bool WaitForScanEnd();

// The stand-in program's icon colour.
constexpr COLORREF kProgramGreen = RGB(0x2A, 0x7F, 0x3E);

// A new icon of one colour; the caller destroys it.
HICON SolidIcon(int side, COLORREF colour);

struct IconLook {
    int side = 0;            // 0: no icon
    COLORREF centre = 0;     // the colour at the middle
};
IconLook LookOf(HICON icon);
