// The result document with all six sub-templates and six inserted result pages.
// Target: under 100 ms an export. Run from the build folder: ./bin/bench_export

#include "General/TForm1.h"
#include "word/WordApplication.h"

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
    vcl::SetDialogHook([](const vcl::DialogRecord&) {});
    vcl::Screen()->SetOverride(1024, 768, 96);
    TForm1 form;
    Form1 = &form;
    form.ComboBox1->SetText(QStringLiteral("Петрова"));
    form.ComboBox2->SetText(QStringLiteral("Анна"));
    form.ComboBox3->SetText(QStringLiteral("Сергеевна"));
    form.ComboBox5->SetText(QStringLiteral("Высшее"));
    form.ComboBox6->SetText(QStringLiteral("Инженер"));
    form.BitBtn1->Click();
    for (int k = 1; k <= 6; ++k) {
        TestDone[k] = true;
        TestTime[k] = {QStringLiteral("05"), QStringLiteral("30")};
    }
    KlimovFirst = 5;
    KlimovSecond = 4;
    // Five more pages beside the one of test 1, as the other tests' sections insert them.
    const char* pages[] = {"ЧЧЧТ", "ЧТЧЗ", "ЧЗЧХ", "ЧХЧП", "ЧПЧЧ"};
    std::vector<double> ms;
    for (int i = 0; i < 12; ++i) {
        word::TWordApplication::ResetForTesting();
        QElapsedTimer t;
        t.start();
        form.SaveToWord();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("export, six sub-templates and one page: median %.1f ms, worst %.1f ms\n", ms[ms.size() / 2], ms.back());

    // Six pages: the page of test 1 and five more at the last slot's heading.
    ms.clear();
    for (int i = 0; i < 12; ++i) {
        word::TWordApplication::ResetForTesting();
        QElapsedTimer t;
        t.start();
        form.SaveToWord();
        word::TWordApplication wordApp;
        wordApp.Connect();
        for (const char* p : pages) {
            wordApp.Selection().GoTo(QStringLiteral("odata1"));
            wordApp.Selection().InsertFile(vcl::Application()->ProgramFolder() + "res/" + QString::fromUtf8(p) + ".mht");
        }
        wordApp.ActiveDocument().Save();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("export, six sub-templates and six pages: median %.1f ms, worst %.1f ms (target < 100 ms)\n",
                ms[ms.size() / 2], ms.back());
    return 0;
}
