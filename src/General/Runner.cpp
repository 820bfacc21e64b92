// The frame every test runs through: start, finish and abort, the item files, the stopwatch
// and the result pages.

#include "General/TForm1.h"

// Puts test k into the running state, calling the test's own steps through its table row. The
// header changes only after the items are read, so a failed read has no header to restore.
void TForm1::StartSequence(int k)
{
    const TestFrame& f = frames_[k];
    // Kept before N1 is disabled, so a failed start can give it back its former state.
    const bool saveWasEnabled = vcl::TMenuItem(N1).Enabled();

    CurrentTest = k;
    // The one tab left on view takes the width of the whole row; StopRunning divides it back.
    PageControl1->SetTabWidth(std::int16_t(PageControl1->TabWidth() * TestCount));
    f.tab->SetCaption(f.fullName);
    for (vcl::TMenuItem item : {vcl::TMenuItem(N7), vcl::TMenuItem(N1), vcl::TMenuItem(N9)}) item.SetEnabled(false);
    f.start->SetEnabled(false);
    f.abort->SetEnabled(true);
    if (f.next) f.next->SetEnabled(true);
    f.helpBox->setVisible(false);
    for (int i = 1; i <= TestCount; ++i)
        if (i != k) frames_[i].tab->SetTabVisible(false);
    ElapsedMs = 0;
    RunOwnStep(f.steps.startBeforeOpen);
    Timer1->SetEnabled(true);

    if (!f.itemFile.isEmpty()) {
        try {
            QuestionFile.Assign(ProgramFolder() + f.itemFile);
            QuestionFile.Reset();
            ReadItem(k);
        } catch (const vcl::Exception&) {
            // A start that cannot read its items leaves the test as it was before the start.
            ReturnToIdle(k, saveWasEnabled);
            throw;
        }
        if (f.counter) f.counter->SetCaption(f.counterText);
    }
    TestStep = 0;
    RunOwnStep(f.steps.startAfterRead);

    vcl::TPanel* header = f.header;
    // Must be kept before the header moves and widens, since RestoreHeader reads both values back.
    HeaderPos[k] = {header->Left(), header->Width()};
    header->SetLeft(Panel2->Left());
    // With six headers 100 wide and overlapping by 3, the row spans 585; 6 * 100 - 14 gives 586.
    header->SetWidth(TestCount * header->Width() - 14);
    SetHeaderLook(k, HeaderLook::Running);
    header->SetCaption(f.fullName);
    for (vcl::TPanel* h : Headers())
        if (h && h != header) h->SetVisible(false);
    RoundCorners(header, 1, 1, 1, 1, 15, 15);
}

// Reads one line per control in table order, so the file's lines must come in that order.
// QuestionLine is left holding the item's last line.
void TForm1::ReadItem(int k)
{
    for (const auto& [control, prefix] : frames_[k].itemLines) {
        QuestionFile.ReadLn(QuestionLine);
        vcl::CoreOf(control)->SetCaption(prefix + QuestionLine);
    }
}

// Leaves the start button, N1 and the header to its callers, which need them in different states.
void TForm1::StopRunning(int k)
{
    const TestFrame& f = frames_[k];
    // Closing a file that is not open is no error here: the way back must always be open.
    if (!f.itemFile.isEmpty()) QuestionFile.CloseIfOpen();
    Timer1->SetEnabled(false);
    CurrentTest = 0;
    PageControl1->SetTabWidth(PageControl1->TabWidth() / TestCount);
    f.tab->SetCaption(QStringLiteral("Тест №%1").arg(k));
    vcl::TMenuItem(N7).SetEnabled(true);
    vcl::TMenuItem(N9).SetEnabled(true);
    f.abort->SetEnabled(false);
    if (f.next) f.next->SetEnabled(false);
    for (int i = 1; i <= TestCount; ++i) frames_[i].tab->SetTabVisible(true);
    PageControl1->SetActivePage(f.tab);
}

void TForm1::ReturnToIdle(int k, bool saveEnabled)
{
    StopRunning(k);
    vcl::TMenuItem(N1).SetEnabled(saveEnabled);
    frames_[k].start->SetEnabled(true);
    frames_[k].helpBox->setVisible(true);
}

// Leaves the start button disabled, so a finished test stays closed until something enables it
// again, as ResetTestProgress does. Test 1 does its scoring between this call and
// FinishSequenceEnd.
void TForm1::FinishSequenceBegin(int k)
{
    StopRunning(k);
    vcl::TMenuItem(N1).SetEnabled(true);
    frames_[k].start->SetEnabled(false);
}

// A false done leaves TestDone[k] as it is rather than clearing it.
void TForm1::FinishSequenceEnd(int k, bool done)
{
    if (done) TestDone[k] = true;
    RestoreHeader(k);
}

void TForm1::RestoreHeader(int k)
{
    vcl::TPanel* header = frames_[k].header;
    header->SetWidth(HeaderPos[k].Width);
    header->SetLeft(HeaderPos[k].Left);
    SetHeaderLook(k, HeaderLook::Active);
    header->SetCaption(QStringLiteral("Тест %1").arg(k));
    for (vcl::TPanel* h : Headers())
        if (h) h->SetVisible(true);
    RoundCorners(header, 1, 1, 1, 1, 15, 15);
}

void TForm1::AbortSequence(int k)
{
    bool anyDone = false;
    // Saving stays possible when some test is done: with test 2 done, aborting test 3 keeps N1
    // enabled.
    for (int i = 1; i <= TestCount; ++i) anyDone = anyDone || TestDone[i];
    ReturnToIdle(k, anyDone);
    TestStep = 0;
    RunOwnStep(frames_[k].steps.abort);
    RestoreHeader(k);
}

void TForm1::RunOwnStep(void (TForm1::*step)())
{
    if (step) (this->*step)();
}

void TForm1::Timer1Timer(TObject*)
{
    // Time is counted in ticks: 125000 ms give 2 minutes and 5 seconds, kept as "02" and "05".
    // Minutes run on past 59.
    ElapsedMs += Timer1->Interval();
    const int minutes = ElapsedMs / 60000;
    const int seconds = (ElapsedMs % 60000) / 1000;
    const auto text = [](int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); };
    if (CurrentTest >= 1 && CurrentTest <= TestCount) TestTime[CurrentTest] = {text(minutes), text(seconds)};
}

// Kind picks the browser and is not the test number: test 1 passes 4. Values outside 2 to 6 do
// nothing.
void TForm1::ShowResultPage(int Kind, const QString& PageName)
{
    TWebBrowser* browser = nullptr;
    switch (Kind) {
        case 2:
            browser = WebBrowser5;
            break;
        case 3:
            browser = WebBrowser6;
            break;
        case 4:
            browser = WebBrowser7;
            break;
        case 5:
            browser = WebBrowser2;
            break;
        case 6:
            browser = WebBrowser12;
            break;
        default:
            return;
    }
    browser->Navigate(PageUrl(QStringLiteral("res\\") + PageName + QStringLiteral(".mht")));
}
