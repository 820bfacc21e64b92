// The result document with all six sub-templates, and with six or a hundred inserted result pages.
// Targets: the six-test export under 30 ms median; a page's cost flat in the document's size. Run from the build folder: ./bin/bench_export

#include "ExportBench.h"
#include "word/WordApplication.h"
#include "word/WordTestSeam.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    PrepareExportBench();
    TForm1 form;
    FinishAllTests(form);
    std::vector<double> ms;
    for (int i = 0; i < 12; ++i) {
        word::ResetForTesting();
        QElapsedTimer t;
        t.start();
        form.SaveToWord();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("export, six sub-templates and one page: median %.1f ms, worst %.1f ms (target < 30 ms)\n", ms[ms.size() / 2], ms.back());

    // Pages at the last slot's heading on top of the export: the cost of one page must not grow
    // with the document (six pages against a hundred).
    const char* pages[] = {"ЧЧЧТ", "ЧТЧЗ", "ЧЗЧХ", "ЧХЧП", "ЧПЧЧ"};
    auto pagesRun = [&](int count, int runs) {
        std::vector<double> perPage, total;
        for (int i = 0; i < runs; ++i) {
            word::ResetForTesting();
            QElapsedTimer t;
            t.start();
            form.SaveToWord();
            word::TWordApplication wordApp;
            wordApp.Connect();
            QElapsedTimer inserting;
            inserting.start();
            for (int n = 0; n < count; ++n) {
                wordApp.Selection().GoTo(QStringLiteral("odata1"));
                wordApp.Selection().InsertFile(vcl::Application()->ProgramFolder() + "res/" + QString::fromUtf8(pages[n % 5]) + ".mht");
            }
            perPage.push_back(inserting.nsecsElapsed() / 1e6 / count);
            wordApp.ActiveDocument().Save();
            total.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(perPage.begin(), perPage.end());
        std::sort(total.begin(), total.end());
        std::printf("export with %d more pages: median %.1f ms, %.2f ms a page\n", count, total[total.size() / 2], perPage[perPage.size() / 2]);
        return perPage[perPage.size() / 2];
    };
    const double six = pagesRun(5, 12);
    const double hundred = pagesRun(100, 5);
    std::printf("a page among a hundred costs %.2f times one among six (target < 3)\n", hundred / six);
    return 0;
}
