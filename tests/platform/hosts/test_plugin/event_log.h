#pragma once
// The test plug-in's record of what it received, kept in the registry so that the test
// reads it after the host process has ended.
#include <string>

void AppendEvent(const std::wstring& name, const std::wstring& entry);
void CountTimer(const std::wstring& name);
