/*
 * Answers from the function a test set, or from GetTickCount when none is set.
 */
#include "tick_source.h"

namespace seams {

namespace {
std::function<DWORD()> gTickSource;
}  // namespace

DWORD TickCount() { return gTickSource ? gTickSource() : GetTickCount(); }

void SetTickSource(std::function<DWORD()> source) { gTickSource = std::move(source); }

}  // namespace seams
