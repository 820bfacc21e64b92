// Creation of the main window: the layout, its pictures and the fitting to the screen.
// Target: under 150 ms a window. Run from the build folder: ./bin/bench_mainwindow

#include "General/TForm1.h"
#include "vcl/TestSeam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    vcl::SetDialogHook([](const vcl::DialogRecord&) {});
    struct Screen {
        int w, h, ppi;
    } screens[] = {{1024, 768, 96}, {1920, 1080, 96}, {1366, 768, 120}};
    for (const Screen& s : screens) {
        vcl::SetScreenOverride(s.w, s.h, s.ppi);
        std::vector<double> ms;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            auto* form = new TForm1;
            Form1 = form;
            ms.push_back(t.nsecsElapsed() / 1e6);
            delete form;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("main window at %dx%d, %d dpi: median %.1f ms, worst %.1f ms (target < 150 ms)\n", s.w, s.h, s.ppi, ms[ms.size() / 2], ms.back());
    }
    return 0;
}
