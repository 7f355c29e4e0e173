#pragma once
// Dialog templates built in memory, for tests that run a dialog without a resource.
#include <windows.h>

#include <vector>

namespace testdlg {

class DialogTemplate {
public:
    // A popup dialog with a caption, in dialog units, with the shell dialog font.
    DialogTemplate(const wchar_t* title, short cx, short cy,
                   DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    // Adds a control of a system class ("BUTTON", "EDIT", "LISTBOX", ...).
    DialogTemplate& Add(const wchar_t* className, WORD id, DWORD style, short x, short y, short cx,
                        short cy, const wchar_t* text = L"");
    const DLGTEMPLATE* get() const;

private:
    void PutString(const wchar_t* s);
    void PutDword(DWORD value);
    void AlignToDword();

    std::vector<WORD> words_;
};

}  // namespace testdlg
