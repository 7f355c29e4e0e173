#pragma once
// The dialer panel's first paint with five cells on one camera-sized picture, against the same
// first paint with five cells without pictures, measured in the same run.

// False, having said why, when it could not run.
bool RunDialerPictureBench();
