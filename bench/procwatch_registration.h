#pragma once
// The task services library beside the bench, registered as the phone's install does.

// regsvr32 of Procwatch.dll; false, with a line saying so, when it did not succeed within a
// minute.
bool RegisterServices();
