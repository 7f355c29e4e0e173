#pragma once
// Resource ids of the stand-in applet library, shared by its code and resource script.
#define IDI_STANDIN_APPLET 100
