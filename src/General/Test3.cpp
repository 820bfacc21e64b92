// Test 3, striving for success: 41 statements answered yes or no, one point for each answer
// that agrees with the key.

#include "General/TForm1.h"
#include "General/WordExport.h"
#include "General/YesNoButtons.h"
#include "word/WordDocument.h"

#include <algorithm>

namespace {
constexpr int YesKeyed[] = {2, 3, 4, 5, 7, 8, 9, 10, 14, 15, 16, 17, 21, 22, 25, 26, 27, 28, 29, 30, 32, 37, 41};
constexpr int NoKeyed[] = {6, 13, 18, 20, 24, 31, 36, 38, 39};
constexpr vcl::TColor BarColor = 0x0080FF;  // 33023, the colour of Gauge1's bar
}  // namespace

int TForm1::EhlersPoint(int Statement, int Answer)
{
    const auto keyed = [Statement](const auto& row) { return std::find(std::begin(row), std::end(row), Statement) != std::end(row); };
    if (Answer == yesno::Yes) return keyed(YesKeyed) ? 1 : 0;
    if (Answer == yesno::No) return keyed(NoKeyed) ? 1 : 0;
    return 0;
}

void TForm1::BindTest3Events()
{
    BitBtn14->OnClick = vcl::Handler(this, &TForm1::BitBtn14Click);
    BitBtn15->OnClick = vcl::Handler(this, &TForm1::BitBtn15Click);
    for (vcl::TShape* overlay : {Shape7, Shape14}) {
        overlay->OnMouseDown = vcl::Handler(this, &TForm1::Shape7MouseDown);
        overlay->OnMouseUp = vcl::Handler(this, &TForm1::Shape7MouseUp);
        overlay->OnMouseMove = vcl::Handler(this, &TForm1::Shape7MouseMove);
        overlay->OnMouseLeave = vcl::Handler(this, &TForm1::Shape7MouseLeave);
    }
}

void TForm1::BitBtn14Click(TObject*) { StartSequence(3); }
void TForm1::BitBtn15Click(TObject*) { AbortSequence(3); }

void TForm1::Test3StartBeforeOpen()
{
    // A face left lit by the previous run's last answer would greet the next run lit.
    for (vcl::TShape* face : {Shape10, Shape15}) face->Brush()->SetColor(yesno::FaceColor);
}

void TForm1::Test3StartAfterRead()
{
    Label37->SetCaption(QStringLiteral("Ответьте на утверждения:"));
    Label39->SetVisible(true);
    Label40->SetVisible(true);
    Label40->SetCaption(QString::number(EhlersLength));
    EhlersScore = 0;
    TestStep = 0;
}

void TForm1::Test3AbortSteps() { Label60->SetCaption(QStringLiteral("Вопрос")); }

void TForm1::Shape7MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    if (!Timer1->Enabled() || TestStep >= EhlersLength) return;
    const yesno::Pair pair = yesno::PairOf(this, 3);
    yesno::Press(pair, yesno::Pressed(pair, vcl::NameOf(Sender)));
}

void TForm1::Shape7MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    const yesno::Pair pair = yesno::PairOf(this, 3);
    const yesno::Button& button = yesno::Pressed(pair, vcl::NameOf(Sender));
    // Lifted also when the test stopped between press and release, so it never stays sunk.
    yesno::Release(button);
    if (!Timer1->Enabled()) return;
    NextEhlersStatement(button.value);
    if (TestStep < EhlersLength) return;

    FinishSequenceBegin(3);
    Label37->SetCaption(QStringLiteral("Результат тестирования"));
    Label39->SetVisible(false);
    Label40->SetVisible(false);
    ScrollBox6->SetVisible(true);
    Gauge1->SetProgress(EhlersScore);
    ShowResultPage(3, QStringLiteral("МОТИВ"));
    FinishSequenceEnd(3, true);
}

void TForm1::Shape7MouseMove(TObject* Sender, TShiftState, int, int) { yesno::Hover(this, vcl::NameOf(Sender), true); }

void TForm1::Shape7MouseLeave(TObject* Sender) { yesno::Hover(this, vcl::NameOf(Sender), false); }

void TForm1::NextEhlersStatement(int Answer)
{
    EhlersScore += EhlersPoint(TestStep + 1, Answer);
    // A short file leaves its last statement on screen; the answers are still scored by number.
    if (!QuestionFile.Eof()) {
        QuestionFile.ReadLn(QuestionLine);
        Label60->SetCaption(QuestionLine);
    }
    if (TestStep <= EhlersLength - 1) {
        ++TestStep;
        Label40->SetCaption(QString::number(EhlersLength - TestStep));
    }
}

void TForm1::Test3Section()
{
    word::Tables tables = wordexport::WordDocument1().Tables();
    word::Table last = tables.Item(tables.Count());
    for (int i = 1; i <= Gauge1->Progress(); ++i) last.Cell(1, i).Range().Font().SetColor(BarColor);
}
