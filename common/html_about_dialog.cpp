/*
 * Implements the about dialog. ShowPage creates an HTML viewer child sized to the client area and
 * feeds it the page text, and WM_SIZE keeps the viewer fitted. WindowProc watches for the viewer's
 * hotspot notifications and starts the browser with the tapped target. It then passes every
 * message on to CDialog. ReplaceVersion prepares page text by putting an escaped version string in
 * place of the placeholder.
 */
#include "html_about_dialog.h"

#include "app.h"
#include "ce_calls/ce_process.h"
#include "html_escape.h"
#include "htmlview.h"
#include "owners/raii.h"

namespace {

constexpr wchar_t kBrowser[] = L"\\Windows\\iexplore.exe";

void OpenInBrowser(const wchar_t* target) {
    if (!target) return;
    PROCESS_INFORMATION info = {};
    if (!CeCreateProcess(kBrowser, target, &info)) return;
    // The process and thread handles are taken only so that they are released at return; the
    // browser is not waited for.
    raii::UniqueHandle process(info.hProcess);
    raii::UniqueHandle thread(info.hThread);
}

}  // namespace

std::wstring ReplaceVersion(std::wstring page, const std::wstring& placeholder,
                            const std::wstring& version) {
    // An empty placeholder would match at every position, so the page is returned unchanged.
    if (placeholder.empty()) return page;
    const std::wstring text = EscapeHtmlText(version);
    // The search resumes after the inserted text, so a version that contains the placeholder is
    // not replaced again. For example, placeholder "1.01" with version "1.01b" continues past
    // "1.01b".
    for (size_t at = page.find(placeholder); at != std::wstring::npos;
         at = page.find(placeholder, at + text.size()))
        page.replace(at, placeholder.size(), text);
    return page;
}

BEGIN_MESSAGE_MAP(CHtmlAboutDialog, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
END_MESSAGE_MAP()

LRESULT CHtmlAboutDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only the NMHDR header is read until the code proves the notification is NM_HOTSPOT; only
        // then is it read as the larger NM_HTMLVIEWW.
        if (header->code == NM_HOTSPOT)
            OpenInBrowser(reinterpret_cast<const NM_HTMLVIEWW*>(lParam)->szTarget);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CHtmlAboutDialog::ShowPage(const std::wstring& page) {
    const HINSTANCE instance = fw::ModuleInstance();
    InitHTMLControl(instance);
    const RECT rect = ViewRect();
    view_ = CreateWindowExW(0, DISPLAYCLASS, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, m_hWnd, nullptr,
                            instance, nullptr);
    if (!view_) return;
    ::SendMessageW(view_, WM_USER + 115, 0, 0);
    ::SendMessageW(view_, WM_USER + 116, 0, 1);
    ::SendMessageW(view_, DTM_ADDTEXTW, 0, reinterpret_cast<LPARAM>(page.c_str()));
    ::SendMessageW(view_, DTM_ENDOFSOURCE, 0, 0);
}

RECT CHtmlAboutDialog::ViewRect() const {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    InflateRect(&client, -1, -1);
    return client;
}

LRESULT CHtmlAboutDialog::OnSizeMessage(WPARAM, LPARAM) {
    // Before ShowPage, or when it failed to create the viewer, there is nothing to move.
    if (view_) {
        const RECT rect = ViewRect();
        MoveWindow(view_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   TRUE);
    }
    return 0;
}
