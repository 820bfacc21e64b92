// Test 1, the differential-diagnostic questionnaire: four-grade answers to 70 statements,
// counted into seven scales for desire and ability.

#include "General/KlimovKey.h"
#include "General/TForm1.h"
#include "General/WordExport.h"

namespace {
// Heading of the first 35 statements; CanHeading takes over from the 36th.
const QString WantHeading = QStringLiteral("Я хочу (мне нравится, меня привлекает, я предпочитаю...)");
const QString CanHeading = QStringLiteral("Я могу (способен, умею, обладаю навыками... )");
constexpr vcl::TColor ArrowColor = 0x0080FF;

// A name not listed here, SpeedButton13 included, gives 0 points.
int PointsOf(const QString& button)
{
    if (button == QLatin1String("SpeedButton14")) return 1;
    if (button == QLatin1String("SpeedButton15")) return 2;
    if (button == QLatin1String("SpeedButton16")) return 3;
    return 0;
}
}  // namespace

// Start and abort, answers, looks of the answer buttons, result sections.
void TForm1::BindTest1Events()
{
    BitBtn5->OnClick = vcl::Handler(this, &TForm1::BitBtn5Click);
    BitBtn6->OnClick = vcl::Handler(this, &TForm1::BitBtn6Click);
    for (vcl::TSpeedButton* b : {SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton16}) {
        b->OnClick = vcl::Handler(this, &TForm1::SpeedButton13Click);
        b->OnMouseMove = vcl::Handler(this, &TForm1::SpeedButton13MouseMove);
        b->OnMouseLeave = vcl::Handler(this, &TForm1::SpeedButton13MouseLeave);
        b->OnMouseDown = vcl::Handler(this, &TForm1::SpeedButton13MouseDown);
        b->OnMouseUp = vcl::Handler(this, &TForm1::SpeedButton13MouseUp);
    }
    for (vcl::TSpeedButton* b : {SpeedButton10, SpeedButton11, SpeedButton12}) b->OnClick = vcl::Handler(this, &TForm1::SpeedButton10Click);
}

void TForm1::BitBtn5Click(TObject*) { StartSequence(1); }
void TForm1::BitBtn6Click(TObject*) { AbortSequence(1); }

void TForm1::Test1StartBeforeOpen()
{
    // A new run starts from the question screen under the desire heading, whatever an earlier
    // run left showing.
    Panel15->SetVisible(false);
    Label10->SetCaption(WantHeading);
    Label10->SetTransparent(true);
    // The last answer of an earlier run disabled this panel.
    Panel21->SetEnabled(true);
    for (vcl::TPanel* p : {Panel16, Panel17, Panel18}) RoundCorners(p, 1, 1, 1, 1, 20, 20);
    Label12->SetVisible(true);
    Label13->SetVisible(true);
}

void TForm1::Test1StartAfterRead()
{
    Label13->SetCaption(QStringLiteral("70"));
    Label10->Font()->SetColor(vcl::clBlack);
    TestStep = 0;
    // Clicks add to these counters, so a leftover sum would carry into the new run.
    KlimovRaw.fill(0);
}

void TForm1::Test1AbortSteps()
{
    // An abort in the second half would otherwise leave the ability heading on view.
    Label10->SetCaption(WantHeading);
    Label10->SetTransparent(true);
}

// Books the answer to the statement on view and shows the next one. StartSequence has already read
// statement 1, so the file is one line ahead of the answers. The click on the last statement also
// ends the run, scores it and shows the result.
void TForm1::SpeedButton13Click(TObject* Sender)
{
    // The stopwatch serves as the running flag: before a start and after the end it is off, and
    // clicks do nothing.
    if (!Timer1->Enabled()) return;
    const int points = PointsOf(vcl::NameOf(Sender));
    // The file's end, not a count, ends the test. With 70 lines, answers 1 to 69 each read another
    // line and answer 70 finds the end.
    const bool last = QuestionFile.Eof();
    if (last) {
        Panel21->SetEnabled(false);
        FinishSequenceBegin(1);
    } else {
        QuestionFile.ReadLn(QuestionLine);
        Label61->SetCaption(QuestionLine);
    }

    // TestStep still counts the answers before this one, so the statement's number is TestStep +
    // 1. A negative counter means the answer is not added anywhere. Counters 0 to 6 hold desire, 7
    // to 13 ability.
    const int counter = klimov::CounterOf(TestStep + 1);
    if (counter >= 0) KlimovRaw[counter] += points;
    ++TestStep;
    // After answer 35 statement 36 is already on view, so the heading changes and is highlighted;
    // after the next answer the highlight goes.
    if (TestStep == 35) {
        Label10->SetCaption(CanHeading);
        Label10->SetColor(0x0074E8);
        Label10->SetTransparent(false);
    } else if (TestStep == 36) {
        Label10->SetTransparent(true);
    }
    Label13->SetCaption(QString::number(klimov::StatementCount - TestStep));
    if (!last) return;

    Label12->SetVisible(false);
    Label13->SetVisible(false);
    Label10->Font()->SetColor(vcl::clRed);
    // Rows follow the order of the counters; columns are desire, ability and their sum.
    const std::array<std::array<vcl::TStaticText*, 3>, 7> cells = {{
        {StaticText51, StaticText52, StaticText53},
        {StaticText49, StaticText50, StaticText45},
        {StaticText55, StaticText56, StaticText57},
        {StaticText63, StaticText64, StaticText65},
        {StaticText59, StaticText60, StaticText61},
        {StaticText67, StaticText68, StaticText69},
        {StaticText71, StaticText72, StaticText73},
    }};
    for (int k = 0; k < 7; ++k) {
        KlimovTotal[k] = KlimovRaw[k] + KlimovRaw[7 + k];
        cells[k][0]->SetCaption(QString::number(KlimovRaw[k]));
        cells[k][1]->SetCaption(QString::number(KlimovRaw[7 + k]));
        cells[k][2]->SetCaption(QString::number(KlimovTotal[k]));
    }
    // Only the first five totals compete, and the result counts from 1.
    KlimovFirst = MaxIndex5(KlimovTotal[0], KlimovTotal[1], KlimovTotal[2], KlimovTotal[3], KlimovTotal[4]);
    std::array<int, 5> others = {KlimovTotal[0], KlimovTotal[1], KlimovTotal[2], KlimovTotal[3], KlimovTotal[4]};
    // Zeroing the winner lets the same search find the runner-up: totals 12, 20, 7, 15, 9 give 2,
    // then 12, 0, 7, 15, 9 give 4.
    others[KlimovFirst - 1] = 0;
    KlimovSecond = MaxIndex5(others[0], others[1], others[2], others[3], others[4]);
    ShowKlimovResult();
    const bool done = !klimov::CodePage(KlimovFirst * 10 + KlimovSecond).isEmpty();

    Panel15->SetVisible(true);
    SpeedButton12->SetDown(true);
    SpeedButton10Click(SpeedButton12);

    // A result without a page asks for the test again, so the test must be startable.
    if (!done) BitBtn5->SetEnabled(true);
    // Comes after ShowKlimovResult, which clears TestDone[1] when there is no page; a false done
    // then leaves it cleared.
    FinishSequenceEnd(1, done);
}

int TForm1::MaxIndex5(int a, int b, int c, int d, int e) { return klimov::MaxIndex5(a, b, c, d, e); }

void TForm1::ShowKlimovResult()
{
    // First 2 and second 4 make code 24; an empty page name means the pair has no page.
    const QString page = klimov::CodePage(KlimovFirst * 10 + KlimovSecond);
    if (!page.isEmpty()) {
        ShowResultPage(4, page);
        return;
    }
    vcl::ShowMessage(QStringLiteral("ERROR(%1,%2): Необходимо пройти тест сначала!!!").arg(KlimovFirst).arg(KlimovSecond));
    TestDone[1] = false;
}

// Switches the result between three views by the button's name: SpeedButton12 shows the panel with
// the descriptions, SpeedButton11 hides both and loads the page again, SpeedButton10 shows the
// panel alone.
void TForm1::SpeedButton10Click(TObject* Sender)
{
    const QString name = vcl::NameOf(Sender);
    const std::pair<const char*, vcl::TLabel*> captions[] = {{"SpeedButton12", Label125}, {"SpeedButton11", Label25}, {"SpeedButton10", Label6}};
    for (const auto& [button, caption] : captions) caption->Font()->SetColor(name == QLatin1String(button) ? 0x0480E3 : vcl::clWhite);

    vcl::TStaticText* descriptions[] = {StaticText1, StaticText14, StaticText15, StaticText16};
    if (name == QLatin1String("SpeedButton12")) {
        for (auto* d : descriptions) d->SetVisible(true);
        Panel19->SetVisible(true);
    } else if (name == QLatin1String("SpeedButton11")) {
        ShowKlimovResult();
        for (auto* d : descriptions) d->SetVisible(false);
        Panel19->SetVisible(false);
    } else if (name == QLatin1String("SpeedButton10")) {
        for (auto* d : descriptions) d->SetVisible(false);
        Panel19->SetVisible(true);
    }
}

namespace {
struct AnswerLook {
    vcl::TSpeedButton* button;
    vcl::TLabel* left;
    vcl::TLabel* right;
};

// Returns null pointers for a sender that is none of the four buttons, so callers test button
// first.
AnswerLook LookOf(TForm1* f, TObject* sender)
{
    const AnswerLook looks[] = {{f->SpeedButton13, f->Label14, f->Label26},
                                {f->SpeedButton14, f->Label15, f->Label31},
                                {f->SpeedButton15, f->Label16, f->Label32},
                                {f->SpeedButton16, f->Label18, f->Label33}};
    for (const AnswerLook& l : looks)
        if (l.button == sender) return l;
    return {nullptr, nullptr, nullptr};
}
}  // namespace

void TForm1::SpeedButton13MouseMove(TObject* Sender, TShiftState, int, int)
{
    const AnswerLook l = LookOf(this, Sender);
    if (!l.button) return;
    l.button->Font()->SetColor(ArrowColor);
    l.left->SetVisible(true);
    l.right->SetVisible(true);
}

void TForm1::SpeedButton13MouseLeave(TObject* Sender)
{
    const AnswerLook l = LookOf(this, Sender);
    if (!l.button) return;
    l.button->Font()->SetColor(vcl::clWindowText);
    l.left->SetVisible(false);
    l.right->SetVisible(false);
}

void TForm1::SpeedButton13MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    const AnswerLook l = LookOf(this, Sender);
    if (!l.button) return;
    l.button->Font()->SetColor(vcl::clGreen);
    // Green lasts while the button is held; MouseUp sets the labels back to ArrowColor for the
    // next hover.
    l.left->Font()->SetColor(vcl::clGreen);
    l.right->Font()->SetColor(vcl::clGreen);
}

void TForm1::SpeedButton13MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    const AnswerLook l = LookOf(this, Sender);
    if (!l.button) return;
    l.button->Font()->SetColor(vcl::clWindowText);
    l.left->Font()->SetColor(ArrowColor);
    l.right->Font()->SetColor(ArrowColor);
    // Hidden even with the pointer still over the button; the next mouse move shows them again.
    l.left->SetVisible(false);
    l.right->SetVisible(false);
}

void TForm1::Test1Section()
{
    // The document's rows have an order of their own: counters 1, 0, 2, 4, 3. The texts are read
    // back from the screen, so the finished run must have filled them first.
    const std::array<std::array<vcl::TStaticText*, 3>, 5> types = {{
        {StaticText49, StaticText50, StaticText45},
        {StaticText51, StaticText52, StaticText53},
        {StaticText55, StaticText56, StaticText57},
        {StaticText59, StaticText60, StaticText61},
        {StaticText63, StaticText64, StaticText65},
    }};
    // Texts start at row 2, column 2; the first row and column are left alone.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) wordexport::SetCellText(1, r + 2, c + 2, types[r][c]->Caption());
    const QString page = klimov::CodePage(KlimovFirst * 10 + KlimovSecond);
    if (!page.isEmpty())
        InsertBookmarkPage(QStringLiteral("odat"), page);
    else
        vcl::ShowMessage(QStringLiteral("ERROR: m1 = %1; m2 = %2").arg(KlimovFirst).arg(KlimovSecond));
    // Counters 5 and 6, which take no part in choosing the first and second type, go to another
    // table.
    const std::array<std::array<vcl::TStaticText*, 3>, 2> kinds = {{
        {StaticText67, StaticText68, StaticText69},
        {StaticText71, StaticText72, StaticText73},
    }};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) wordexport::SetCellText(0, r + 2, c + 2, kinds[r][c]->Caption());
}
