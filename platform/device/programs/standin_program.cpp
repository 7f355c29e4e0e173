// One stand-in for the device's own programs that items start (the control panel, messaging,
// file explorer, call log) and for its browser. It is built once per program name and does
// nothing but note how it was started: the command line the program would get on the device
// is added to the log named after its file ("tmail.exe", ...) in the device state group
// "Programs".
#include <windows.h>

#include <string>

#include "device_state/device_section.h"
#include "ce_calls/device_command_line.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    device::Section(L"Programs").AppendLog(OwnProgramFileName().c_str(), OwnDeviceCommandLine());
    return 0;
}
