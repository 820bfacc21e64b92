#pragma once
// The main window of an export benchmark: offscreen, no boxes, a respondent whose six tests are
// all done, and the result folder in a home of its own.

#include "General/TForm1.h"
#include "vcl/TestSeam.h"

#include <QFile>
#include <QString>

inline void PrepareExportBench()
{
    vcl::SetDialogHook([](const vcl::DialogRecord&) {});
    vcl::SetScreenOverride(1024, 768, 96);
}

inline void FinishAllTests(TForm1& form)
{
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
}
