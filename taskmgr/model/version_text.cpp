// The version line of the expanded view and the about page.
#include "task_manager_core.h"

#include "install_folder.h"
#include "text_file.h"

namespace {

// Spaces and line breaks are kept as the file has them.
std::wstring ReadVersion(SettingsKey& installKey, const wchar_t* fileName) {
    const std::wstring path = InstallPath(installKey, fileName);
    return ReadTextFile(nullptr, path.c_str(), true).value_or(L"");
}

}  // namespace

const std::wstring& TaskManagerCore::VersionText() {
    if (!versionText_.empty()) return versionText_;
    SettingsKey installKey(L"TaskManager", L"MovarinTaskManager");
    std::wstring text = ReadVersion(installKey, L"MovarinTaskManagerVersion.bin");
    if (!installKey.GetString(L"ProductName", L"").empty())
        text = ReadVersion(installKey, L"MovarinDesktopVersion.bin");
    versionText_ = std::move(text);
    return versionText_;
}
