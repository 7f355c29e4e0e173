#include "reported_failure.h"

#include <exception>
#include <new>
#include <string>

#include "change_not_counted.h"
#include "dialer_strings.h"
#include "exception.h"
#include "screen/system_message.h"
#include "speed_dial_grid.h"

namespace {

void Tell(SpeedDialGrid& grid, UINT stringId, const std::wstring& reason) {
    grid.TellUser(grid.Text(stringId) + L" " + reason);
}

}  // namespace

bool RunReportingFailure(SpeedDialGrid& grid, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const CException& failure) {
        Tell(grid, kStrCommandFailed, failure.Message());
    } catch (const std::bad_alloc&) {
        Tell(grid, kStrCommandFailed, SystemMessage(ERROR_NOT_ENOUGH_MEMORY));
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        Tell(grid, kStrCommandFailed, std::wstring(text.begin(), text.end()));
    }
    return false;
}

void ReportSaveFailure(SpeedDialGrid& grid, LONG error) {
    // A save that failed is told as such; its counter, which the same refusal may have kept
    // from moving, is then no second news.
    const LONG notCounted = grid.TakeChangeNotCounted();
    if (error != ERROR_SUCCESS)
        Tell(grid, kStrSaveFailed, SystemMessage(DWORD(error)));
    else if (notCounted != ERROR_SUCCESS)
        grid.TellUser(ChangeNotCountedText(&grid.Settings(), notCounted));
}
