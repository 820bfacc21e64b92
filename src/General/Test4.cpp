// Test 4, temperament and emotional stability: 57 questions answered yes or no, counted at the
// finish into extraversion, neuroticism and sincerity, shown on a circle chart.

#include "General/EysenckKey.h"
#include "General/Scaling.h"
#include "General/TForm1.h"
#include "General/WordExport.h"
#include "General/YesNoButtons.h"

#include <QImage>

namespace {
constexpr vcl::TColor BarColor = 0xF0CAA6;
constexpr vcl::TColor HotBarColor = 0x139FFD;
constexpr vcl::TColor HotCaptionColor = 0x0057AE;
// Side of the square drawing surface before screen scaling; the axes cross at its middle, 144.
constexpr int ChartSide = 288;

// The explaining pages of the gauge captions, items 1..4.
const char* const CaptionPages[] = {"", "Интро", "Экстра", "Стабил", "Нестабил"};
}  // namespace

void TForm1::BindTest4Events()
{
    BitBtn13->OnClick = vcl::Handler(this, &TForm1::BitBtn13Click);
    BitBtn7->OnClick = vcl::Handler(this, &TForm1::BitBtn7Click);
    for (vcl::TShape* overlay : {Shape18, Shape19}) {
        overlay->OnMouseDown = vcl::Handler(this, &TForm1::Shape18MouseDown);
        overlay->OnMouseUp = vcl::Handler(this, &TForm1::Shape18MouseUp);
        // Hovering reuses the handlers of test 3, which work from the sender's name. Pressing and
        // releasing need their own, because they advance this test.
        overlay->OnMouseMove = vcl::Handler(this, &TForm1::Shape7MouseMove);
        overlay->OnMouseLeave = vcl::Handler(this, &TForm1::Shape7MouseLeave);
    }
    Shape9->OnMouseMove = vcl::Handler(this, &TForm1::Shape21MouseMove);
    Shape9->OnMouseLeave = vcl::Handler(this, &TForm1::Shape21MouseLeave);
    // The shape and the label act as one hover area for the page about the centre.
    Shape23->OnMouseMove = vcl::Handler(this, &TForm1::Label126MouseMove);
    Shape23->OnMouseLeave = vcl::Handler(this, &TForm1::Label126MouseLeave);
    Label126->OnMouseMove = vcl::Handler(this, &TForm1::Label126MouseMove);
    Label126->OnMouseLeave = vcl::Handler(this, &TForm1::Label126MouseLeave);
    for (vcl::TLabel* caption : {Label87, Label88, Label89, Label90}) {
        caption->OnMouseMove = vcl::Handler(this, &TForm1::Label87MouseMove);
        caption->OnMouseLeave = vcl::Handler(this, &TForm1::Label87MouseLeave);
    }
}

void TForm1::BitBtn13Click(TObject*) { StartSequence(4); }
void TForm1::BitBtn7Click(TObject*) { AbortSequence(4); }

void TForm1::Test4StartBeforeOpen()
{
    // A face left lit by the previous run's last answer would greet the next run lit.
    for (vcl::TShape* face : {Shape16, Shape17}) face->Brush()->SetColor(yesno::FaceColor);
}

// Shows the counter labels again, since finishing a run hides them. The old answers need no
// clearing: a run that reaches the finish has overwritten every one.
void TForm1::Test4StartAfterRead()
{
    Label38->SetCaption(QStringLiteral("Ответьте на вопрос:"));
    Label45->SetVisible(true);
    Label46->SetVisible(true);
    Label46->SetCaption(QString::number(EysenckLength));
    TestStep = 0;
}

void TForm1::Test4AbortSteps() { Label58->SetCaption(QStringLiteral("Вопрос")); }

// A press is ignored while the timer is off or once the questions have run out.
void TForm1::Shape18MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    if (!Timer1->Enabled() || TestStep >= EysenckLength) return;
    const yesno::Pair pair = yesno::PairOf(this, 4);
    yesno::Press(pair, yesno::Pressed(pair, vcl::NameOf(Sender)));
}

// The answer counts on release, not on press. Storing it advances TestStep, and the release that
// brings it to EysenckLength goes on to build the results.
void TForm1::Shape18MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    const yesno::Pair pair = yesno::PairOf(this, 4);
    const yesno::Button& button = yesno::Pressed(pair, vcl::NameOf(Sender));
    // Lifted also when the test stopped between press and release, so it never stays sunk.
    yesno::Release(button);
    if (!Timer1->Enabled()) return;
    NextEysenckQuestion(button.value);
    for (vcl::TShape* face : {Shape16, Shape17}) face->Brush()->SetColor(yesno::FaceColor);
    if (TestStep < EysenckLength) return;

    FinishSequenceBegin(4);
    Label45->SetVisible(false);
    Label46->SetVisible(false);
    Panel27->SetVisible(true);
    // An empty string wipes the note a previous run may have left.
    Label63->SetCaption(EysenckScale(eysenck::Sincerity) > eysenck::SincerityLimit ? eysenck::ReliabilityNote() : QString());
    // Kept in fields because the marker's hint shows these raw scores later.
    ExtraversionScore = EysenckScale(eysenck::Extraversion);
    NeuroticismScore = EysenckScale(eysenck::Neuroticism);
    DrawEysenckChart(ExtraversionScore, NeuroticismScore);
    // No caption counts as hovered now, so the first mouse move over one loads its page.
    HoverItem = 0;
    FinishSequenceEnd(4, true);
}

// Stores the answer to the question on screen before reading the next. Any value other than Yes is
// kept as 0.
void TForm1::NextEysenckQuestion(int Answer)
{
    if (TestStep >= 0 && TestStep < EysenckLength) EysenckAnswers[TestStep] = Answer == yesno::Yes ? 1 : 0;
    // A short file leaves its last question on screen; the answers are still stored by number.
    if (!QuestionFile.Eof()) {
        QuestionFile.ReadLn(QuestionLine);
        Label58->SetCaption(QuestionLine);
    }
    // Stops the step at EysenckLength. With 57 questions, the first answer makes the step 1 and
    // the counter 56.
    if (TestStep <= EysenckLength - 1) {
        ++TestStep;
        Label46->SetCaption(QString::number(EysenckLength - TestStep));
    }
}

int TForm1::EysenckScale(int Scale) const { return eysenck::Score(Scale, EysenckAnswers); }

// Starts from a blank picture, then sets the gauges, the marker and the page. The image is resized
// first because the marker position is worked out from its actual size.
void TForm1::DrawEysenckChart(int Extraversion, int Neuroticism)
{
    Image16->resize(ScaledSize(ChartSide), ScaledSize(ChartSide));
    QImage picture(ChartSide, ChartSide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Image16->SetPicture(picture);
    vcl::TCanvas* canvas = Image16->Canvas();
    canvas->Pen()->SetColor(vcl::clBlack);
    canvas->Pen()->SetWidth(2);
    canvas->MoveTo(0, ChartSide / 2);
    canvas->LineTo(ChartSide, ChartSide / 2);
    canvas->MoveTo(ChartSide / 2, 0);
    canvas->LineTo(ChartSide / 2, ChartSide);

    // Stored in fields, as the temperament page and the report section read them afterwards.
    ExtraversionPercent = eysenck::Percent(Extraversion);
    NeuroticismPercent = eysenck::Percent(Neuroticism);
    // The gauges work in opposing pairs that add up to 100: an extraversion of 70 percent sets
    // Gauge2 to 30 and Gauge3 to 70.
    Gauge2->SetProgress(100 - ExtraversionPercent);
    Gauge3->SetProgress(ExtraversionPercent);
    Gauge4->SetProgress(100 - NeuroticismPercent);
    Gauge5->SetProgress(NeuroticismPercent);

    // Multiplying before dividing keeps integer arithmetic from dropping the fraction. At a width
    // of 288, 75 percent gives 216 from the left edge.
    const int x = Image16->Left() + Image16->Width() * ExtraversionPercent / 100;
    // Screen coordinates grow downwards, so the share is taken from the bottom: at a height of
    // 288, 75 percent lands 72 below the top.
    const int y = Image16->Top() + Image16->Height() - Image16->Height() * NeuroticismPercent / 100;
    // Half the marker's size is taken off so that its centre, not its corner, sits on the point.
    Shape9->SetLeft(x - Shape9->Width() / 2);
    Shape9->SetTop(y - Shape9->Height() / 2);

    Image16->SetTransparentColor(vcl::clWhite);
    Image16->SetTransparent(true);
    Image16->update();
    // Must come after the percentages are set, since the page is chosen from them.
    ShowTemperamentPage();
}

// Neuroticism goes first here, the reverse of DrawEysenckChart. The page slot is 5, although the
// sequence calls know this test as 4.
void TForm1::ShowTemperamentPage() { ShowResultPage(5, eysenck::TemperamentPage(NeuroticismPercent, ExtraversionPercent)); }

void TForm1::Shape21MouseMove(TObject*, TShiftState, int, int)
{
    SetHint(QStringLiteral("x = %1, y = %2").arg(ExtraversionScore).arg(NeuroticismScore));
    SetShowHint(true);
}

void TForm1::Shape21MouseLeave(TObject*) { SetShowHint(false); }

void TForm1::Label126MouseMove(TObject*, TShiftState, int, int)
{
    // Mouse moves arrive in a stream, and this loads the page once per visit. HoverItem is 5 for
    // the centre, 1 to 4 for the gauge captions and 0 for none.
    if (HoverItem == 5) return;
    ShowResultPage(5, QStringLiteral("Центр"));
    HoverItem = 5;
}

void TForm1::Label126MouseLeave(TObject*)
{
    ShowTemperamentPage();
    HoverItem = 0;
}

// Finds the caption's number by name, loads its page and highlights it with its gauge. Label89,
// for example, is item 3 and lights Gauge4.
void TForm1::Label87MouseMove(TObject* Sender, TShiftState, int, int)
{
    const vcl::TLabel* captions[] = {Label87, Label88, Label89, Label90};
    vcl::TGauge* gauges[] = {Gauge2, Gauge3, Gauge4, Gauge5};
    const QString name = vcl::NameOf(Sender);
    int item = 0;
    for (int i = 0; i < 4; ++i)
        if (name == captions[i]->objectName()) item = i + 1;
    if (item == 0 || HoverItem == item) return;
    HoverItem = item;
    ShowResultPage(5, QString::fromUtf8(CaptionPages[item]));
    vcl::TLabel* labels[] = {Label87, Label88, Label89, Label90};
    // Goes through all four pairs, so a highlight left on another caption is removed in the same
    // pass.
    for (int i = 0; i < 4; ++i) {
        labels[i]->Font()->SetColor(i + 1 == item ? HotCaptionColor : vcl::clBlack);
        gauges[i]->SetForeColor(i + 1 == item ? HotBarColor : BarColor);
    }
}

void TForm1::Label87MouseLeave(TObject*)
{
    ShowTemperamentPage();
    // Without this reset, returning to the same caption would be taken for the same visit and its
    // page would not load.
    HoverItem = 0;
    for (vcl::TLabel* l : {Label87, Label88, Label89, Label90}) l->Font()->SetColor(vcl::clBlack);
    for (vcl::TGauge* g : {Gauge2, Gauge3, Gauge4, Gauge5}) g->SetForeColor(BarColor);
}

void TForm1::Test4Section()
{
    const vcl::TGauge* gauges[] = {Gauge2, Gauge3, Gauge4, Gauge5};
    for (int c = 0; c < 4; ++c) wordexport::SetCellText(0, 2, c + 1, QStringLiteral("%1%").arg(gauges[c]->Progress()));
    // Above the sincerity limit the report gets the reliability note in place of the temperament
    // page.
    if (EysenckScale(eysenck::Sincerity) > eysenck::SincerityLimit)
        WriteBookmarkText(QStringLiteral("odat4"), Label63->Caption());
    else
        InsertBookmarkPage(QStringLiteral("odat4"), eysenck::DocumentPage(NeuroticismPercent, ExtraversionPercent));
}
