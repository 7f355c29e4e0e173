#pragma once
// The dialer panel's share of the paint benchmark: MovarinDialerHome driven as a home screen
// drives it, its costs printed against a full-panel AlphaBlend measured in the same rounds.
#include <string>
#include <vector>

// `photos`: twelve picture files for the panel's contacts. False, having said why, when it
// could not run.
bool RunDialerPanelBench(const std::vector<std::wstring>& photos);
