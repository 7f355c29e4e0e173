#pragma once
// What filling a list view again costs, as the list itself sees it: ListRefillWatch times a
// refill from the list's emptying (LVM_DELETEALLITEMS) to its last row inserted, its drawing
// turned back on or its scroll to the chosen row; InsertRowsWithoutDrawing gives the floor, the
// same number of rows inserted into the same list with its drawing off. For the benchmark and
// the tests of a dialog whose commands fill its list again.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

class ListRefillWatch {
public:
    explicit ListRefillWatch(HWND list) : list_(list) {
        QueryPerformanceFrequency(&frequency_);
        SetWindowSubclass(list_, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
    ~ListRefillWatch() { RemoveWindowSubclass(list_, Proc, kSubclassId); }
    ListRefillWatch(const ListRefillWatch&) = delete;
    ListRefillWatch& operator=(const ListRefillWatch&) = delete;

    // Forgets the refill seen so far.
    void Reset() {
        started_ = false;
        rows_ = 0;
    }
    bool Seen() const { return started_; }
    // Rows inserted since the emptying, and the microseconds it took up to the last of them.
    int Rows() const { return rows_; }
    double Microseconds() const {
        return double(end_.QuadPart - start_.QuadPart) * 1e6 / double(frequency_.QuadPart);
    }

private:
    static constexpr UINT_PTR kSubclassId = 0x5245;

    static LRESULT CALLBACK Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR self) {
        auto* watch = reinterpret_cast<ListRefillWatch*>(self);
        if (message == LVM_DELETEALLITEMS && !watch->started_) {
            watch->started_ = true;
            QueryPerformanceCounter(&watch->start_);
        }
        const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        if (watch->started_ && (message == LVM_INSERTITEMW || message == WM_SETREDRAW ||
                                message == LVM_ENSUREVISIBLE)) {
            if (message == LVM_INSERTITEMW) ++watch->rows_;
            QueryPerformanceCounter(&watch->end_);
        }
        return result;
    }

    HWND list_;
    LARGE_INTEGER frequency_{}, start_{}, end_{};
    bool started_ = false;
    int rows_ = 0;
};

// Empties `list` and inserts `rows` rows of text with their index as item data, its drawing off
// meanwhile; the microseconds that took. The list is left holding those rows.
inline double InsertRowsWithoutDrawing(HWND list, int rows) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < rows; ++i) texts.push_back(L"Contact " + std::to_wstring(i));
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    for (int i = 0; i < rows; ++i) {
        LVITEMW row = {};
        row.mask = LVIF_TEXT | LVIF_PARAM;
        row.iItem = i;
        row.pszText = const_cast<wchar_t*>(texts[size_t(i)].c_str());
        row.lParam = i;
        ListView_InsertItem(list, &row);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    QueryPerformanceCounter(&end);
    InvalidateRect(list, nullptr, TRUE);
    return double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart);
}
