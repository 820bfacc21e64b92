// Test 2, the preference questionnaire: eighteen groups of check-box items, each group adding
// its ticks to one of six personality types; the result is the hexagon of the types and the
// respondent's three-type codes.

#include "General/HollandKey.h"
#include "General/Scaling.h"
#include "General/TForm1.h"
#include "General/WordExport.h"
#include "word/WordApplication.h"

namespace {
// UTF-8 literals kept as plain char pointers, so they go through QString::fromUtf8 wherever they
// become captions.
const char* const ActivitiesText = "Отметьте виды деятельности, которые Вам подходят, нравятся";
const char* const SkillsText = "Отметьте виды умений и мастерства, которыми Вы обладаете";
const char* const CareersText = "Отметьте виды карьер, которые Вас интересуют, нравятся Вам";
const char* const NextGroupText = "Следующая группа";

// Design size of the drawing surface. The vertices below are coordinates in this 328 by 237 space,
// so changing one means changing the other.
constexpr int HexWidth = 328;
constexpr int HexHeight = 237;
constexpr vcl::TColor CodeColor = 0x008000;
// TColor keeps red in the low byte, so this is orange and CodeColor above is green.
constexpr vcl::TColor SelectedCodeColor = 0x0080FF;

// Vertices of types 1..6 on the hexagon's drawing surface.
const QPoint Vertex[] = {{0, 0}, {20, 118}, {100, 20}, {230, 20}, {310, 118}, {230, 217}, {100, 217}};
}  // namespace

// Creates PopupMenu1 as well as wiring handlers, so a second call would add another menu and a
// second row-change connection.
void TForm1::BindTest2Events()
{
    BitBtn11->OnClick = vcl::Handler(this, &TForm1::BitBtn11Click);
    BitBtn12->OnClick = vcl::Handler(this, &TForm1::BitBtn12Click);
    BitBtn10->OnClick = vcl::Handler(this, &TForm1::BitBtn10Click);
    // Keyboard moves change the selection too, and each change shows its code.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item, for example after it is cleared, and
        // there is then no code to show.
        if (row >= 0) vcl::Dispatch([this] { ListBox1Click(ListBox1); });
    });
    vcl::TStaticText* tiles[] = {StaticText8, StaticText9, StaticText10, StaticText11, StaticText12, StaticText13};
    // The six tiles share one handler, which tells them apart by object name.
    for (vcl::TStaticText* tile : tiles) tile->OnMouseDown = vcl::Handler(this, &TForm1::n);
    Animate2->setCursor(Qt::ForbiddenCursor);

    PopupMenu1 = new vcl::TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu handlers take no type from the menu itself. They read SelectedHollandType, which
    // the tile handler sets before it pops the menu up.
    PopupMenu1->AddItem(QStringLiteral("Описание типа"), vcl::Handler(this, &TForm1::N10Click), QStringLiteral("N10"));
    PopupMenu1->AddItem(QStringLiteral("Способности, которыми обладает тип"), vcl::Handler(this, &TForm1::N12Click), QStringLiteral("N12"));
    PopupMenu1->AddItem(QStringLiteral("Личностные качества и ценности"), vcl::Handler(this, &TForm1::N13Click), QStringLiteral("N13"));
    PopupMenu1->AddItem(QStringLiteral("Предпочитаемое окружение"), vcl::Handler(this, &TForm1::N14Click), QStringLiteral("N14"));
    PopupMenu1->AddItem(QStringLiteral("Предпочитаемые виды деятельности"), vcl::Handler(this, &TForm1::N16Click), QStringLiteral("N16"));
    PopupMenu1->AddItem(QStringLiteral("Типичные виды деятельности на досуге, хобби"), vcl::Handler(this, &TForm1::N15Click), QStringLiteral("N15"));
}

// Numbers the boxes from 1, with a null placeholder at index 0. Callers use the result without a
// null check, so their loops must stay within 1..14.
vcl::TCheckBox* TForm1::HollandBox(int i) const
{
    vcl::TCheckBox* boxes[] = {nullptr,   CheckBox1, CheckBox2,  CheckBox3,  CheckBox4,  CheckBox5,  CheckBox6, CheckBox7,
                               CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14};
    return i >= 1 && i <= 14 ? boxes[i] : nullptr;
}

void TForm1::BitBtn11Click(TObject*) { StartSequence(2); }
void TForm1::BitBtn12Click(TObject*) { AbortSequence(2); }

// Clears ticks left by an earlier run, which would otherwise be counted in the first group. Boxes
// 12 to 14 are hidden until the groups of fourteen items begin.
void TForm1::Test2StartBeforeOpen()
{
    Panel5->SetVisible(true);
    for (int i = 1; i <= 14; ++i) HollandBox(i)->SetChecked(false);
    for (int i = 12; i <= 14; ++i) HollandBox(i)->SetVisible(false);
}

void TForm1::Test2StartAfterRead()
{
    Label30->SetCaption(QString::number(TestStep));
    Label56->SetCaption(QString::fromUtf8(ActivitiesText));
    // BitBtn10Click adds to these sums, so they must start from zero or a second run would pile
    // onto the first.
    HollandScore.fill(0);
}

void TForm1::Test2AbortSteps()
{
    Panel5->SetVisible(false);
    BitBtn10->SetCaption(QString::fromUtf8(NextGroupText));
}

// Closes the group on screen and moves to the next one. Ticks are counted first, then the captions
// advance, and then either the results are built or the next group's lines are read.
void TForm1::BitBtn10Click(TObject*)
{
    if (!Timer1->Enabled()) return;
    int ticked = 0;
    for (int i = 1; i <= 14; ++i) {
        if (HollandBox(i)->Checked()) ++ticked;
        // Unticked while counting, because the same boxes serve the next group.
        HollandBox(i)->SetChecked(false);
    }
    // TestStep counts groups from 0 while GroupType is given a number from 1. This must run before
    // TestStep is advanced, or the ticks would go to the following group.
    HollandScore[hollandkey::GroupType(TestStep + 1)] += ticked;

    // Holds the group just answered, while the caption describes the one coming next, so the
    // limits look one short. With g = 4 the next group is 5, still activities; with g = 5 it is 6,
    // the first of the skills.
    const int g = TestStep;
    if (g <= 4)
        Label56->SetCaption(QString::fromUtf8(ActivitiesText));
    else if (g <= 10)
        Label56->SetCaption(QString::fromUtf8(SkillsText));
    else if (g <= 16)
        Label56->SetCaption(QString::fromUtf8(CareersText));
    ++TestStep;
    // Counting from 0, step 17 is the last of the eighteen groups.
    if (TestStep == 17) BitBtn10->SetCaption(QStringLiteral("Готово"));
    Label30->SetCaption(QString::number(TestStep));

    // The end of the file, not the step number, finishes the test. The hexagon must be drawn
    // before the codes, since their triangles go on top of it and use the surface it prepares.
    if (QuestionFile.Eof()) {
        FinishSequenceBegin(2);
        BitBtn10->SetCaption(QString::fromUtf8(NextGroupText));
        Panel3->SetVisible(true);
        // Indexed by type, with slot 0 unused. The label numbers do not follow the type order, so
        // keep the sequence as it is.
        vcl::TLabel* scoreLabels[] = {nullptr, Label82, Label76, Label78, Label80, Label86, Label84};
        for (int t = 1; t <= 6; ++t) scoreLabels[t]->SetCaption(QString::number(HollandScore[t]));
        DrawHexagon();
        BuildHollandCodes();
        StartHollandClip();
        FinishSequenceEnd(2, true);
        return;
    }
    // Steps 12 to 17, the careers groups, take fourteen lines from the file and earlier ones take
    // eleven. A wrong count here would shift the text of the groups that follow.
    const int lines = TestStep >= 12 ? 14 : 11;
    if (lines == 14)
        for (int i = 12; i <= 14; ++i) HollandBox(i)->SetVisible(true);
    for (int i = 1; i <= lines; ++i) {
        QuestionFile.ReadLn(QuestionLine);
        HollandBox(i)->SetCaption(QuestionLine);
    }
}

// The clip is optional: a standard exception is logged and the panel hidden again, so the caller
// can still complete the results.
void TForm1::StartHollandClip()
{
    try {
        Panel20->SetVisible(true);
        Animate2->SetFileName(ProgramFolder() + QStringLiteral("\\res\\vid\\filmPrimer.avi"));
        Animate2->SetActive(true);
        // The clip keeps its own size; the panel fits around it inside its 2-pixel frame.
        Animate2->move(2, 2);
        Panel20->resize(Animate2->width() + 4, Animate2->height() + 4);
    } catch (const std::exception& e) {
        qCWarning(vcl::lcClip) << "the example clip is not shown:" << e.what();
        Panel20->SetVisible(false);
    }
}

// Leaves Letter untouched for a type outside 1..6, so callers start with an empty string.
void TForm1::HollandLetter(int Type, QString& Letter)
{
    if (Type >= 1 && Type <= 6) Letter = hollandkey::Letter(Type);
}

// Name changes only when the code has a name; otherwise it keeps what the caller put there.
void TForm1::HollandCodeName(int CodeNumber, QString& Name)
{
    const QString name = hollandkey::CodeName(CodeNumber);
    if (!name.isEmpty()) Name = name;
}

// Draws with whatever pen the caller has set. The range checks keep the Vertex index valid; edge 1
// to 2, for instance, runs from (20, 118) to (100, 20).
void TForm1::DrawHexEdge(int FirstType, int SecondType)
{
    vcl::TCanvas* canvas = Image3->Canvas();
    if (FirstType >= 1 && FirstType <= 6) canvas->MoveTo(Vertex[FirstType].x(), Vertex[FirstType].y());
    if (SecondType >= 1 && SecondType <= 6) canvas->LineTo(Vertex[SecondType].x(), Vertex[SecondType].y());
}

void TForm1::DrawHollandTriangle(const THollandCode& Code)
{
    DrawHexEdge(Code.A, Code.B);
    DrawHexEdge(Code.B, Code.C);
    DrawHexEdge(Code.C, Code.A);
}

void TForm1::DrawHexagon()
{
    Image3->resize(ScaledSize(HexWidth), ScaledSize(HexHeight));
    // The surface keeps the design size on every screen; the control shows it stretched.
    if (Image3->Picture().size() != QSize(HexWidth, HexHeight)) {
        QImage surface(HexWidth, HexHeight, QImage::Format_ARGB32);
        surface.fill(Qt::white);
        Image3->SetPicture(surface);
    }
    vcl::TCanvas* canvas = Image3->Canvas();
    canvas->Pen()->SetWidth(4);
    canvas->Pen()->SetColor(vcl::clBlack);
    // The remainder closes the outline: t = 5 gives 6, and t = 6 gives 1.
    for (int t = 1; t <= 6; ++t) DrawHexEdge(t, t % 6 + 1);
    Image3->SetTransparentColor(vcl::clWhite);
    Image3->SetTransparent(true);
    Image3->Repaint();
}

// Needs HollandScore complete and the hexagon surface ready. List row k - 1 stands for code k, an
// offset that ListBox1Click relies on.
void TForm1::BuildHollandCodes()
{
    HollandCodeCount = hollandkey::SearchCodes(HollandScore, HollandCodes, HollandFirst, HollandSecond, HollandThird);
    int kept = 0;
    for (int i = 1; i <= HollandCodeCount; ++i)
        if (hollandkey::OnHexagon(HollandCodes[i])) AdjacentCodes[++kept] = HollandCodes[i];

    vcl::TCanvas* canvas = Image3->Canvas();
    canvas->Pen()->SetWidth(5);
    canvas->Pen()->SetColor(CodeColor);
    for (int k = 1; k <= HollandCodeCount; ++k) {
        const THollandCode& code = HollandCodes[k];
        DrawHollandTriangle(code);
        QString a, b, c;
        HollandLetter(code.A, a);
        HollandLetter(code.B, b);
        HollandLetter(code.C, c);
        ListBox1->AddItem(QString::number(k) + QStringLiteral(". ") + a + b + c);
    }
    // Keeps the selection change below from also reaching ListBox1Click through currentRowChanged;
    // it is called directly instead.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->SetItemIndex(0);
    ListBox1Click(ListBox1);
}

// Repaints every triangle in the ordinary colour to wipe the previous highlight, then draws the
// chosen one last so that edges it shares with others show the highlight.
void TForm1::ListBox1Click(TObject*)
{
    const int index = ListBox1->ItemIndex();
    // Rows count from 0 and codes from 1, so the last valid row is HollandCodeCount - 1. No
    // selection gives a negative index.
    if (index < 0 || index >= HollandCodeCount) return;
    vcl::TCanvas* canvas = Image3->Canvas();
    canvas->Pen()->SetWidth(5);
    canvas->Pen()->SetColor(CodeColor);
    for (int k = 1; k <= HollandCodeCount; ++k) DrawHollandTriangle(HollandCodes[k]);
    canvas->Pen()->SetColor(SelectedCodeColor);
    const THollandCode& code = HollandCodes[index + 1];
    DrawHollandTriangle(code);

    QString page;
    HollandCodeName(hollandkey::CodeNumber(code), page);
    ShowResultPage(2, page);
}

// Turns the clicked tile into a type, StaticText8 being 1 and StaticText13 being 6, and opens the
// menu at the tile's lower right corner. A sender with another name leaves the selected type alone
// and opens nothing.
void TForm1::n(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    const QString name = vcl::NameOf(Sender);
    const char* const tiles[] = {"", "StaticText8", "StaticText9", "StaticText10", "StaticText11", "StaticText12", "StaticText13"};
    QWidget* tile = nullptr;
    for (int t = 1; t <= 6; ++t)
        if (name == QLatin1String(tiles[t])) {
            SelectedHollandType = t;
            tile = findChild<QWidget*>(name);
        }
    if (!tile) return;
    // The popup is placed in screen coordinates, hence the mapping from the tile's own.
    const QPoint corner = tile->mapToGlobal(QPoint(tile->width(), tile->height()));
    PopupMenu1->Popup(corner.x(), corner.y());
    Panel20->SetVisible(false);
}

// Joins prefix and type letter into a page name under res, so the prefixes passed below must match
// the file names exactly.
void TForm1::ShowTypePage(const char* Prefix)
{
    QString letter;
    HollandLetter(SelectedHollandType, letter);
    WebBrowser5->Navigate(PageUrl(QStringLiteral("res\\") + QString::fromUtf8(Prefix) + letter + QStringLiteral(".mht")));
}

void TForm1::N10Click(TObject*) { ShowTypePage("Опис"); }
void TForm1::N12Click(TObject*) { ShowTypePage("Спос"); }
void TForm1::N13Click(TObject*) { ShowTypePage("Кач"); }
void TForm1::N14Click(TObject*) { ShowTypePage("ПредОкр"); }
void TForm1::N15Click(TObject*) { ShowTypePage("Хоб"); }
void TForm1::N16Click(TObject*) { ShowTypePage("ПВидД"); }

void TForm1::Test2Section()
{
    // Row r holds type r - 1: rows 2 to 7 take the sums of types 1 to 6, and row 1 is left alone.
    for (int r = 2; r <= 7; ++r) wordexport::SetCellText(0, r, 2, QString::number(HollandScore[r - 1]));
    word::Selection selection = wordexport::WordApplication1().Selection();
    selection.GoTo(QStringLiteral("odat2"));
    QString page;
    for (int k = 1; k <= HollandCodeCount; ++k) {
        HollandCodeName(hollandkey::CodeNumber(HollandCodes[k]), page);
        // Puts the code's name on a line of its own ahead of the inserted page, whose file bears
        // the same name.
        selection.TypeText(QChar(10) + page + QChar(13));
        selection.InsertFile(ProgramFolder() + QStringLiteral("res/") + page + QStringLiteral(".mht"));
    }
}
