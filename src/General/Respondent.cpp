// Creation of the main window, the respondent's data and the beginning and end of a
// respondent's testing.

#include "General/TForm1.h"

#include <QDate>

// Handles OnCreate, which the constructor sets once the widgets and the test table exist, so
// frames_ can be used here. Only the respondent's panel is left on view; the test area waits for
// BitBtn1Click.
void TForm1::FormCreate(TObject*)
{
    ScalePercent = 100;
    FitToScreen(this);
    // Set before the combo boxes below take it as their text; RespondentDataComplete later
    // compares with it to find the boxes nobody filled.
    NoDataText = QStringLiteral("----(нет данных)----");
    SetCaption(QStringLiteral("ОРВИСТА"));
    setWindowTitle(Caption());

    Panel1->SetVisible(true);
    PageControl1->SetVisible(false);
    vcl::TMenuItem(N7).SetVisible(false);
    vcl::TMenuItem(N9).SetVisible(false);

    RoundCorners(Panel1, 2, 2, -1, -1, 35, 35);
    for (vcl::TBitBtn* b : {BitBtn1, BitBtn2, BitBtn3}) RoundCorners(b, 5, 5, 3, 3, 15, 15);

    Panel1->SetLeft(ClientWidth() / 2 - Panel1->Width() / 2);
    Panel1->SetTop(ClientHeight() / 2 - Panel1->Height() / 2);

    Image18->SetTop(Image6->Height() - Image18->Height() - 30);
    Image18->SetLeft(Image6->Left() + 10);

    for (vcl::TComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox6}) c->SetText(NoDataText);

    // A missing help file shows as the viewer's own error page: Navigate never throws.
    for (int k = 1; k <= TestCount; ++k) frames_[k].helpBrowser->Navigate(PageUrl(QStringLiteral("help\\Test%1.mht").arg(k)));

    vcl::TImage* figures[] = {Image4, Image5, Image7, Image8, Image9};
    // Slots count from 1 while the array counts from 0. Each figure keeps its own left edge, but
    // all five take Image4's top. ResetTestProgress puts the figures back from these values, so
    // they must be kept before a figure is moved.
    for (int k = 1; k <= 5; ++k) FigureSlots[k] = {k, figures[k - 1]->Left(), Image4->Top()};
}

void TForm1::BitBtn1Click(TObject*)
{
    // Checked before anything changes, so a refusal leaves the panel and its entries as they were.
    if (!RespondentDataComplete()) {
        vcl::MessageDlg(QStringLiteral("Не корректно внесены данные!"), vcl::TMsgDlgType::mtWarning);
        return;
    }
    CurrentTest = 0;
    TestDate = QDate::currentDate().toString(QLatin1String(TestDateFormat));
    Panel1->SetVisible(false);
    LayOutTestArea();
    for (vcl::TComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox6}) RememberComboText(c);
    ResetTestProgress();
    // Called directly, as though the first test's header had been clicked. It comes last, once the
    // headers are laid out and the test state is reset.
    Panel2Click(Panel2);
}

// Empty text and the untouched placeholder both count as missing, and one such box among the five
// is enough to refuse.
bool TForm1::RespondentDataComplete() const
{
    for (const vcl::TComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox6})
        if (c->Text().isEmpty() || c->Text() == NoDataText) return false;
    return true;
}

// The tabs, their headers in a row above the page control, and the menu of a testing session.
void TForm1::LayOutTestArea()
{
    QAction* items[] = {N21, N22, N31, N41, N51, N8};
    for (int k = 1; k <= TestCount; ++k) {
        items[k - 1]->setText(frames_[k].fullName);
        frames_[k].tab->SetCaption(QStringLiteral("Тест №%1").arg(k));
    }

    PageControl1->SetTabWidth(PageControl1->Width() / 6);
    RoundCorners(PageControl1, 3, 0, 2, 2, 50, 50);

    const auto headers = Headers();
    Panel2->SetLeft(PageControl1->Left());
    for (int k = 1; k <= TestCount; ++k) headers[k]->SetTop(PageControl1->Top() - 7);
    // Each place is worked out from the header before it, so the loop must go upwards. With Panel2
    // at 10 and 100 wide, the next header lands at 10 + 100 - 3 = 107, overlapping by 3.
    for (int k = 2; k <= TestCount; ++k) headers[k]->SetLeft(headers[k - 1]->Left() + headers[k - 1]->Width() - 3);

    for (int k = 1; k <= TestCount; ++k) RoundCorners(headers[k], 1, 1, 1, 1, 15, 15);
    RoundCorners(Panel8, 1, 1, 1, 1, 15, 15);
    RoundCorners(BitBtn4, 5, 5, 3, 3, 15, 15);

    Panel8->SetVisible(true);

    vcl::TMenuItem(N5).SetVisible(false);
    // Shown but disabled: BitBtn4Click enables N7 and N9, while N1 waits for a finished test.
    for (vcl::TMenuItem item : {vcl::TMenuItem(N7), vcl::TMenuItem(N9), vcl::TMenuItem(N1)}) {
        item.SetVisible(true);
        item.SetEnabled(false);
    }
}

// Every test not yet taken, its area showing the help page, test 6's figures back in their places.
void TForm1::ResetTestProgress()
{
    for (int k = 1; k <= TestCount; ++k) {
        TestDone[k] = false;
        TestTime[k] = {};
        HeaderPos[k] = {};
    }

    for (int k = 1; k <= TestCount; ++k) {
        const TestFrame& f = frames_[k];
        f.start->SetEnabled(true);
        f.abort->SetEnabled(false);
        if (f.next) f.next->SetEnabled(false);
        for (vcl::TBitBtn* b : f.tab->findChildren<vcl::TBitBtn*>()) RoundCorners(b, 5, 5, 3, 3, 15, 15);
        f.helpBox->setVisible(true);
        f.resultBox->setVisible(false);
    }
    Panel5->SetVisible(false);
    ListBox1->Clear();
    {
        // The picture outlives a respondent, so the previous drawing is painted over in white.
        vcl::TCanvas* canvas = Image3->Canvas();
        canvas->Brush()->SetColor(vcl::clWhite);
        canvas->FillRect(QRect(0, 0, Image3->Picture().width(), Image3->Picture().height()));
    }
    vcl::TImage* figures[] = {Image4, Image5, Image7, Image8, Image9};
    for (int k = 1; k <= 5; ++k) {
        figures[k - 1]->SetLeft(FigureSlots[k].Left);
        figures[k - 1]->SetVisible(true);
    }
    for (vcl::TLabel* l : {Label117, Label118, Label119, Label120, Label121}) l->SetVisible(false);
}

// Adds a newly typed entry to the box's own list. The placeholder and entries already listed are
// skipped; the match is case-sensitive, so entries differing only in case are both kept.
void TForm1::RememberComboText(vcl::TComboBox* Combo)
{
    const QString text = Combo->Text();
    if (text == NoDataText || Combo->Items().contains(text, Qt::CaseSensitive)) return;
    Combo->AddItem(text);
    Combo->SetText(text);
}

void TForm1::BitBtn4Click(TObject*)
{
    for (vcl::TPanel* h : Headers())
        if (h) h->SetVisible(true);
    Panel8->SetVisible(false);
    PageControl1->SetVisible(true);
    vcl::TMenuItem(N7).SetEnabled(true);
    vcl::TMenuItem(N9).SetEnabled(true);
}

// Goes back from the test area to the respondent's panel. TestDone is left alone here;
// BitBtn1Click clears it for the next respondent.
void TForm1::N9Click(TObject*)
{
    PageControl1->SetVisible(false);
    for (vcl::TPanel* h : Headers())
        if (h) h->SetVisible(false);
    Panel1->SetVisible(true);
    BitBtn1->SetVisible(true);
    vcl::TMenuItem(N5).SetVisible(true);
    for (vcl::TMenuItem item : {vcl::TMenuItem(N7), vcl::TMenuItem(N9), vcl::TMenuItem(N1)}) item.SetVisible(false);
    BitBtn5->SetEnabled(true);
    BitBtn6->SetEnabled(false);
    ScrollBox1->SetVisible(true);
    Label10->SetCaption(QStringLiteral("Я хочу (мне нравится, меня привлекает, я предпочитаю...)"));
    TestStep = 0;
    // With the placeholder back in the five boxes, BitBtn1Click refuses until they are filled
    // again.
    for (vcl::TComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox6}) c->SetText(NoDataText);
    Repaint();
}

void TForm1::N5Click(TObject*) { Close(); }

void TForm1::FormResize(TObject*)
{
    // The background picture fills the client area.
    Image6->setGeometry(0, 0, ClientWidth(), ClientHeight());
    // The casts give the list one element type, which the loop needs because the widgets are of
    // different classes.
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(Panel8)})
        w->move(ClientWidth() / 2 - w->width() / 2, ClientHeight() / 2 - w->height() / 2);
}

void TForm1::BitBtn2Click(TObject*)
{
    if (Form5) Form5->ShowModal();
}

void TForm1::N4Click(TObject*)
{
    if (Form5) Form5->ShowModal();
}

void TForm1::N6Click(TObject*)
{
    if (Form4) Form4->ShowModal();
}
