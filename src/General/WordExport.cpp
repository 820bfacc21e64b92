// The result document.

#include "General/TForm1.h"

void TForm1::N1Click(TObject*)
{
    bool anyDone = false;
    for (int k = 1; k <= TestCount; ++k) anyDone = anyDone || TestDone[k];
    if (!anyDone) {
        vcl::MessageDlg(QStringLiteral("Ни один тест не был пройден!!!"), vcl::TMsgDlgType::mtWarning);
        return;
    }
}
