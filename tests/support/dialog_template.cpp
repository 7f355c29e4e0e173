/*
 * Lays out a classic dialog template word by word in a vector. The constructor writes the header
 * with its 8-point font, each Add appends one item and raises the header's item count, and get
 * hands the words to the dialog functions. The pointer from get stays valid only until the next
 * Add, which may move the vector.
 */
#include "dialog_template.h"

namespace testdlg {

namespace {
// Style and extended style fill words 0 to 3, so the count is word 4.
constexpr size_t kCountAt = 4;  // the word index of the template's item count
}  // namespace

DialogTemplate::DialogTemplate(const wchar_t* title, short cx, short cy, DWORD style) {
    PutDword(style | DS_SETFONT);
    PutDword(0);  // extended style
    words_.push_back(0);  // item count, raised by Add
    words_.push_back(0);
    words_.push_back(0);
    words_.push_back(static_cast<WORD>(cx));
    words_.push_back(static_cast<WORD>(cy));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    PutString(title);
    words_.push_back(8);
    PutString(L"MS Shell Dlg");
}

DialogTemplate& DialogTemplate::Add(const wchar_t* className, WORD id, DWORD style, short x,
                                    short y, short cx, short cy, const wchar_t* text) {
    // Each item must start on a DWORD boundary, counted from the vector's start.
    AlignToDword();
    PutDword(style | WS_CHILD | WS_VISIBLE);
    PutDword(0);
    for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
    words_.push_back(id);
    PutString(className);
    PutString(text);
    words_.push_back(0);  // no creation data
    ++words_[kCountAt];
    return *this;
}

const DLGTEMPLATE* DialogTemplate::get() const {
    return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
}

void DialogTemplate::PutString(const wchar_t* s) {
    for (; *s; ++s) words_.push_back(static_cast<WORD>(*s));
    words_.push_back(0);
}

void DialogTemplate::PutDword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
}

void DialogTemplate::AlignToDword() {
    if (words_.size() % 2) words_.push_back(0);
}

}  // namespace testdlg
