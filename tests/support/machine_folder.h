#pragma once
// A folder of this machine outside the device's drive (beside drive_c in the test's prefix),
// and the names under which a program could reach it through Wine's "unix" namespace. A test
// puts a file there and checks that nothing of the device ever reaches it.
#include <string>
#include <vector>

class MachineFolder {
public:
    MachineFolder();   // makes the folder; Ready() tells whether it is there
    ~MachineFolder();  // removes it with the files in it
    MachineFolder(const MachineFolder&) = delete;
    MachineFolder& operator=(const MachineFolder&) = delete;

    bool Ready() const { return ready_; }
    // The test's own way to `name` in the folder ("\\?\unix\...\name").
    std::wstring Path(const std::wstring& name) const;
    // `name` in the folder as a stored value or a user could spell it: "\\?\unix\", "\\.\unix\",
    // "\\?\UNIX\", "//?/unix/", "\\?/unix/", "\??\unix\".
    std::vector<std::wstring> Spellings(const std::wstring& name) const;
    // `name` as this machine spells it ("/tmp/.../name"), which the desktop takes from the root
    // of the current drive: this machine's, for a program started in one of its folders.
    std::wstring UnixPath(const std::wstring& name) const { return unixFolder_ + L"/" + name; }

private:
    std::wstring unixFolder_;  // "/..." with forward slashes, as this machine names it
    bool ready_ = false;
};
