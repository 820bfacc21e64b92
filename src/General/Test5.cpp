// Test 5, the orientation questionnaire: 27 statements with three endings each, one marked
// "Да" and another "Нет", summed by the key into three orientations at the finish.

#include "General/BassKey.h"
#include "General/TForm1.h"
#include "General/WordExport.h"

namespace {
constexpr vcl::TColor HoverColor = 0x0074E8;
const QString NextCaption = QStringLiteral("Следующий");

// The "Да" and "Нет" buttons of the endings а, б, в.
struct AnswerButtons {
    std::array<vcl::TSpeedButton*, 3> yes;
    std::array<vcl::TSpeedButton*, 3> no;
};

AnswerButtons ButtonsOf(TForm1* f) { return {{f->SpeedButton4, f->SpeedButton6, f->SpeedButton8}, {f->SpeedButton5, f->SpeedButton7, f->SpeedButton9}}; }

void PutAllUp(const AnswerButtons& b)
{
    for (const auto& group : {b.yes, b.no})
        for (vcl::TSpeedButton* button : group) {
            button->SetDown(false);
            button->Font()->SetColor(vcl::clWindowText);
        }
}

// The ending 0..2 whose button of the group is down, or -1.
int MarkedEnding(const std::array<vcl::TSpeedButton*, 3>& group)
{
    for (int e = 0; e < 3; ++e)
        if (group[e]->Down()) return e;
    return -1;
}
}  // namespace

void TForm1::BindTest5Events()
{
    BitBtn16->OnClick = vcl::Handler(this, &TForm1::BitBtn16Click);
    BitBtn17->OnClick = vcl::Handler(this, &TForm1::BitBtn17Click);
    BitBtn18->OnClick = vcl::Handler(this, &TForm1::BitBtn18Click);
    for (vcl::TSpeedButton* b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton9}) {
        b->OnClick = vcl::Handler(this, &TForm1::SpeedButton4Click);
        b->OnMouseMove = vcl::Handler(this, &TForm1::SpeedButton4MouseMove);
        b->OnMouseLeave = vcl::Handler(this, &TForm1::SpeedButton4MouseLeave);
    }
}

void TForm1::BitBtn16Click(TObject*) { StartSequence(5); }

void TForm1::BitBtn17Click(TObject*) { AbortSequence(5); }

void TForm1::Test5AbortSteps() { BitBtn18->SetCaption(NextCaption); }

void TForm1::Test5StartBeforeOpen() { BassAnswers.fill({}); }

void TForm1::Test5StartAfterRead()
{
    PutAllUp(ButtonsOf(this));
    Label95->SetVisible(true);
    Label96->SetVisible(true);
    Label96->SetCaption(QStringLiteral("27"));
    TestStep = 0;
}

void TForm1::SpeedButton4Click(TObject* Sender)
{
    // The button has already changed state when this runs; its group mate has gone up.
    const AnswerButtons b = ButtonsOf(this);
    for (int e = 0; e < 3; ++e)
        for (const auto& [group, partner] : {std::pair{b.yes, b.no}, std::pair{b.no, b.yes}}) {
            vcl::TSpeedButton* pressed = group[e];
            if (pressed != Sender) continue;
            if (!pressed->Down()) {
                pressed->Font()->SetColor(vcl::clWindowText);
                return;
            }
            pressed->Font()->SetColor(vcl::clGreen);
            // An ending is never both the most and the least agreed with.
            partner[e]->SetDown(false);
            partner[e]->Font()->SetColor(vcl::clWindowText);
            for (vcl::TSpeedButton* other : group)
                if (other != pressed) other->Font()->SetColor(vcl::clWindowText);
            return;
        }
}

void TForm1::SpeedButton4MouseMove(TObject* Sender, TShiftState, int, int)
{
    auto* button = qobject_cast<vcl::TSpeedButton*>(Sender);
    if (button && !button->Down()) button->Font()->SetColor(HoverColor);
}

void TForm1::SpeedButton4MouseLeave(TObject* Sender)
{
    auto* button = qobject_cast<vcl::TSpeedButton*>(Sender);
    if (button && !button->Down()) button->Font()->SetColor(vcl::clWindowText);
}

void TForm1::BitBtn18Click(TObject*)
{
    if (!Timer1->Enabled()) return;
    const AnswerButtons b = ButtonsOf(this);
    const int yes = MarkedEnding(b.yes);
    const int no = MarkedEnding(b.no);
    if (yes < 0 || no < 0) {
        vcl::MessageDlg(QStringLiteral("Нет выбранного ответа! "), vcl::TMsgDlgType::mtWarning);
        return;
    }

    ++TestStep;
    if (TestStep <= bass::StatementCount) BassAnswers[TestStep] = bass::AnswerOf(yes, no);
    // The 27th answer ends the test even when the file holds more: there is room for 27 only.
    const bool last = QuestionFile.Eof() || TestStep >= bass::StatementCount;
    if (last) {
        FinishSequenceBegin(5);
        BitBtn18->SetCaption(NextCaption);
        ScrollBox11->SetVisible(true);
    } else {
        ReadItem(5);
        PutAllUp(b);
        // Only a test that goes on shows "Готово": a finished one keeps its caption for the next run.
        if (TestStep == bass::StatementCount - 1) BitBtn18->SetCaption(QStringLiteral("Готово"));
    }
    Label96->SetCaption(QString::number(bass::StatementCount - TestStep));
    if (!last) return;

    Label95->SetVisible(false);
    Label96->SetVisible(false);
    ScoreBass();
    StaticText22->SetCaption(QString::number(BassSelf));
    StaticText24->SetCaption(QString::number(BassSocial));
    StaticText30->SetCaption(QString::number(BassTask));
    FinishSequenceEnd(5, true);
}

void TForm1::ScoreBass()
{
    const bass::Sums s = bass::Score(BassAnswers);
    BassSelf = s.self;
    BassSocial = s.social;
    BassTask = s.task;
}

void TForm1::Test5Section()
{
    wordexport::SetCellText(0, 2, 2, StaticText22->Caption());
    wordexport::SetCellText(0, 4, 2, StaticText24->Caption());
    wordexport::SetCellText(0, 6, 2, StaticText30->Caption());
}
