#include "test_hooks/tick_source.h"

#include <memory>

namespace seams {

namespace {
// Read by worker threads (the dialog guard's answering thread among them) while a test's own
// thread sets it: each reader takes its own reference.
std::shared_ptr<const std::function<DWORD()>> gTickSource;
}  // namespace

DWORD TickCount() {
    const auto source = std::atomic_load(&gTickSource);
    return source ? (*source)() : GetTickCount();
}

void SetTickSource(std::function<DWORD()> source) {
    std::atomic_store(&gTickSource,
                      source ? std::make_shared<const std::function<DWORD()>>(std::move(source))
                             : std::shared_ptr<const std::function<DWORD()>>());
}

}  // namespace seams
