// What the about pages' HTML viewer costs for long pages, as ratios to what it costs in the
// same run for a shorter page: the layout of 300,000 "&" that end no entity against 100,000
// (linear growth is 3), and a paint of a 1.5 MB page once it is shown against a paint of a page
// one screen long.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "htmlview.h"
#include "owners/raii.h"
#include "stopwatch.h"

namespace {

constexpr int kRounds = 3;
constexpr int kPaints = 20;

raii::UniqueWindow ViewWith(const std::wstring& page) {
    raii::UniqueWindow view(CreateWindowExW(0, DISPLAYCLASS, L"", WS_POPUP | WS_VISIBLE, 0, 0, 240,
                                            320, nullptr, nullptr, GetModuleHandleW(nullptr),
                                            nullptr));
    SendMessageW(view.get(), DTM_ADDTEXTW, 0, reinterpret_cast<LPARAM>(page.c_str()));
    SendMessageW(view.get(), DTM_ENDOFSOURCE, 0, 0);
    return view;
}

// The page handed to a new view and laid out, kRounds times.
double LayOut(const std::wstring& page) {
    Stopwatch watch;
    for (int round = 0; round < kRounds; ++round) {
        watch.Start();
        raii::UniqueWindow view = ViewWith(page);
        watch.Stop();
    }
    return watch.Mean();
}

// Paints of a view already shown, into a screen-sized bitmap.
double Paints(HWND view) {
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    raii::WindowDC screen(nullptr);
    raii::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 240, 320));
    raii::SelectObjectScope selected(dc.get(), bitmap.get());
    SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    Stopwatch watch;
    for (int i = 0; i < kPaints; ++i) {
        watch.Start();
        SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        watch.Stop();
    }
    return watch.Mean();
}

}  // namespace

int main() {
    InitHTMLControl(GetModuleHandleW(nullptr));
    const double fewAmpersands = LayOut(std::wstring(100000, L'&'));
    const double manyAmpersands = LayOut(std::wstring(300000, L'&'));

    std::wstring longPage;
    while (longPage.size() < 750000) longPage += L"Movarin Desktop 2.5 &amp; more words<br>";
    // The floor's page fills the view, so that both paints draw the same lines.
    std::wstring line;
    for (int i = 0; i < 25; ++i) line += L"Movarin Desktop 2.5 &amp; more words<br>";
    Stopwatch shown;
    shown.Start();
    raii::UniqueWindow longView = ViewWith(longPage);
    shown.Stop();
    raii::UniqueWindow lineView = ViewWith(line);
    const double linePaint = Paints(lineView.get());
    const double longPaint = Paints(longView.get());

    std::printf("The about pages' HTML viewer: a layout of 300,000 \"&\" against 100,000 (the\n"
                "floor), and a paint of a 1.5 MB page against a paint of a page one screen\n"
                "long (the floor).\n\n");
    std::printf("%-44s %8s %12s %10s\n", "measure", "runs", "us each", "x floor");
    std::printf("%-44s %8d %12.1f %10.2f\n", "layout of 100,000 \"&\" (floor)", kRounds,
                fewAmpersands, 1.0);
    std::printf("%-44s %8d %12.1f %10.2f\n", "layout of 300,000 \"&\"", kRounds, manyAmpersands,
                manyAmpersands / fewAmpersands);
    std::printf("%-44s %8d %12.1f %10.2f\n", "paint of a one-screen page (floor)", kPaints,
                linePaint, 1.0);
    std::printf("%-44s %8d %12.1f %10.2f\n", "paint of the 1.5 MB page, shown", kPaints,
                longPaint, longPaint / linePaint);
    std::printf("%-44s %8d %12.1f\n", "the 1.5 MB page handed over and laid out", 1,
                shown.Mean());
    const double growth = manyAmpersands / fewAmpersands;
    std::printf("\n\"&\": %.2f times the cost for 3 times the count (goal at most 4, linear): %s\n",
                growth, Verdict(growth <= 4.0));
    const double paint = longPaint / linePaint;
    std::printf("paint of the long page: %.2f floors (goal at most 3, no layout): %s\n", paint,
                Verdict(paint <= 3.0));
    return 0;
}
