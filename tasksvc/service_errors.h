#pragma once
// The task services' COM boundary: every failure inside a method of the task list service or
// the name cache is reported through the error-information mechanism as the task list
// service's (its class and IMTaskServices3), and the method returns the failure's code.
#include <windows.h>

#include <new>

// A failing HRESULT raised inside a method, reported at its boundary.
struct ServiceFailure {
    HRESULT hr;
};

// Raises a failed `hr`; passes success codes through.
HRESULT CheckResult(HRESULT hr);

// Reports `hr` with the description of the error information the failing call left (or the
// system's text of the code) and returns it.
HRESULT ReportServiceFailure(HRESULT hr);
// Reports "Unknown error" and returns E_FAIL.
HRESULT ReportUnknownServiceError();

// Runs `body` (returning HRESULT) and turns whatever it raises into a report.
template <typename Body>
HRESULT ServiceBoundary(Body&& body) {
    try {
        return body();
    } catch (const ServiceFailure& failure) {
        return ReportServiceFailure(failure.hr);
    } catch (...) {
        return ReportUnknownServiceError();
    }
}
