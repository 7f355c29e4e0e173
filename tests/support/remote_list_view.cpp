/*
 * Reads and drives a list view control that belongs to another process. A message whose LPARAM
 * points to an LVITEMW needs that item in the owner's memory, so the constructor reserves one
 * block there: an LVITEMW followed by room for 1024 characters. SendWithItem copies an item into
 * the block and sends the message; Text then reads the answer back from the block's tail.
 */
#include "remote_list_view.h"

#include <commctrl.h>

namespace {

constexpr int kTextChars = 1024;
constexpr SIZE_T kBlockSize = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
// A program that takes longer than this to answer is taken as hung.
constexpr UINT kAnswerMs = 10000;

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // Every message is sent with a timeout, and a hung owner or a failed send gives -1, so Count
    // yields -1 and RowOf then finds no row.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &result))
        return -1;
    return LRESULT(result);
}

}  // namespace

RemoteListView::RemoteListView(HWND list) : list_(list) {
    DWORD pid = 0;
    if (!list || !GetWindowThreadProcessId(list, &pid)) return;
    process_.reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               pid));
    if (process_)
        block_ = VirtualAllocEx(process_.get(), nullptr, kBlockSize, MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
}

RemoteListView::~RemoteListView() {
    if (block_) VirtualFreeEx(process_.get(), block_, 0, MEM_RELEASE);
}

int RemoteListView::Count() const { return int(Ask(list_, LVM_GETITEMCOUNT, 0, 0)); }

LRESULT RemoteListView::SendWithItem(UINT message, WPARAM wParam, const LVITEMW& item) const {
    if (!block_) return -1;
    SIZE_T written = 0;
    if (!WriteProcessMemory(process_.get(), block_, &item, sizeof(item), &written) ||
        written != sizeof(item))
        return -1;
    return Ask(list_, message, wParam, reinterpret_cast<LPARAM>(block_));
}

std::wstring RemoteListView::Text(int row) const {
    // pszText must point into the owner's address space, so it is set to the text part of the
    // remote block, where the control writes the answer.
    wchar_t* remoteText = reinterpret_cast<wchar_t*>(static_cast<BYTE*>(block_) + sizeof(LVITEMW));
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = remoteText;
    item.cchTextMax = kTextChars;
    const LRESULT length = SendWithItem(LVM_GETITEMTEXTW, WPARAM(row), item);
    if (length <= 0) return std::wstring();
    wchar_t text[kTextChars] = {};
    SIZE_T read = 0;
    // One character less than the buffer is read, so the zeroed last element keeps the text
    // terminated.
    if (!ReadProcessMemory(process_.get(), remoteText, text, sizeof(text) - sizeof(wchar_t), &read))
        return std::wstring();
    return text;
}

int RemoteListView::RowOf(const std::wstring& text) const {
    const int count = Count();
    for (int row = 0; row < count; ++row)
        if (Text(row) == text) return row;
    return -1;
}

bool RemoteListView::Checked(int row) const {
    // The state image index lies in bits 12 to 15 of the item state, so masking and shifting by 12
    // leaves just that index.
    return (Ask(list_, LVM_GETITEMSTATE, WPARAM(row), LVIS_STATEIMAGEMASK) >> 12) == 1;
}

void RemoteListView::Select(int row) {
    LVITEMW item = {};
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendWithItem(LVM_SETITEMSTATE, WPARAM(row), item);
    // The selection mark is a setting of the control apart from the item states, so it gets its
    // own message.
    Ask(list_, LVM_SETSELECTIONMARK, 0, row);
}
