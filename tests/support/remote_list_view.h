#pragma once
// A list view of another program, read and driven as a person's taps would drive it. The
// messages that carry an item record point into a block of memory that the test lends in that
// program (a list view reads them in its own address space); the others go as they are.
#include <windows.h>

#include <string>

#include "owners/raii.h"

class RemoteListView {
public:
    explicit RemoteListView(HWND list);
    ~RemoteListView();
    RemoteListView(const RemoteListView&) = delete;
    RemoteListView& operator=(const RemoteListView&) = delete;

    // False when the program could not be opened or lent the memory: nothing else works then.
    bool ready() const { return block_ != nullptr; }
    int Count() const;
    // The row's text, up to 1023 characters; empty when it cannot be read.
    std::wstring Text(int row) const;
    // The first row showing `text`; -1 when none does.
    int RowOf(const std::wstring& text) const;
    // Whether the row shows the first state image (a checked mark).
    bool Checked(int row) const;
    // Makes `row` the selected and focused one and the selection mark, as a tap on it does.
    void Select(int row);

private:
    // Sends with the record (and its text buffer) in the lent block; the answer, -1 on failure.
    LRESULT SendWithItem(UINT message, WPARAM wParam, const LVITEMW& item) const;

    HWND list_;
    raii::UniqueHandle process_;
    void* block_ = nullptr;
};
