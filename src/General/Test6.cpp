// Test 6, the psychogeometric test: five figures ranked by four clicks, the fifth taking the
// last place by itself.

#include "General/Scaling.h"
#include "General/TForm1.h"
#include "General/WordExport.h"
#include "word/WordDocument.h"

namespace {
// Indexed by figure number, so the empty entry 0 keeps figures 1 to 5 in direct step with
// FigureImage. The words are parts of result page names, so their order must match the images
// there.
const char* const PageWords[] = {"", "Квад", "Треу", "Прям", "Круг", "Зигз"};
}  // namespace

// Maps figure number to image; the image numbers skip Image6, hence a table rather than
// arithmetic. Any number outside 1 to 5 gives null, and callers use that to recognise a slot still
// holding 0.
vcl::TImage* TForm1::FigureImage(int figure) const
{
    vcl::TImage* images[] = {nullptr, Image4, Image5, Image7, Image8, Image9};
    return figure >= 1 && figure <= 5 ? images[figure] : nullptr;
}

// Start and abort, the figures and the result sections.
void TForm1::BindTest6Events()
{
    BitBtn19->OnClick = vcl::Handler(this, &TForm1::BitBtn19Click);
    BitBtn20->OnClick = vcl::Handler(this, &TForm1::BitBtn20Click);
    for (vcl::TImage* figure : {Image4, Image5, Image7, Image8, Image9}) figure->OnMouseDown = vcl::Handler(this, &TForm1::Shape23MouseDown);
    for (vcl::TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->OnClick = vcl::Handler(this, &TForm1::SpeedButton1Click);
}

void TForm1::BitBtn19Click(TObject*) { StartSequence(6); }
void TForm1::BitBtn20Click(TObject*) { AbortSequence(6); }

void TForm1::Test6StartBeforeOpen()
{
    for (vcl::TPanel* p : {Panel12, Panel13, Panel14}) RoundCorners(p, 1, 1, 1, 1, 20, 20);
}

void TForm1::Test6StartAfterRead()
{
    for (int f = 1; f <= 5; ++f) {
        vcl::TImage* figure = FigureImage(f);
        figure->resize(ScaledSize(95), ScaledSize(f == 3 ? 115 : 95));
    }
    for (vcl::TLabel* l : {Label117, Label118, Label119, Label120, Label121}) l->SetVisible(false);
    // Zero marks a rank as not taken; FigurePageName and ArrangeFigures skip such a slot, while
    // Test6Section throws on it.
    for (int r = 1; r <= 5; ++r) FigureSlots[r].Figure = 0;
    TestStep = 0;
}

void TForm1::Test6AbortSteps()
{
    // The clicks hide figures one by one, so an abort halfway has to bring back those already
    // taken.
    for (int f = 1; f <= 5; ++f) FigureImage(f)->SetVisible(true);
}

// Gives the clicked figure the next rank. The step is raised before the slot is written, so the
// first click fills slot 1. Hiding the image is also what lets Shape23MouseDown find the one
// figure left over.
void TForm1::TakeFigure(TObject* Sender)
{
    auto* image = qobject_cast<vcl::TImage*>(Sender);
    if (!image) return;
    int figure = 0;
    for (int f = 1; f <= 5; ++f)
        if (FigureImage(f)->objectName() == vcl::NameOf(Sender)) figure = f;
    ++TestStep;
    image->SetVisible(false);
    if (TestStep >= 1 && TestStep <= 5) FigureSlots[TestStep].Figure = figure;
}

void TForm1::ArrangeFigures()
{
    for (int r = 1; r <= 5; ++r) {
        const int f = FigureSlots[r].Figure;
        vcl::TImage* image = FigureImage(f);
        if (!image) continue;
        int top = FigureSlots[r].Top;
        // The rectangle is taller: it stands centred on the row of the others.
        if (f == 3) top -= (Image7->Height() - Image4->Height()) / 2;
        image->move(FigureSlots[r].Left, top);
    }
}

void TForm1::FigurePageName(int Rank, QString& PageName)
{
    if (Rank < 1 || Rank > 5) return;
    const int f = FigureSlots[Rank].Figure;
    if (f < 1 || f > 5) return;
    // Ranks 3 to 5 share the prefix 3: figure 4 at rank 5 gives "3Круг", at rank 1 "1Круг". An
    // empty slot or a rank out of range returns earlier and leaves PageName as it was.
    const QString prefix = Rank == 1 ? QStringLiteral("1") : Rank == 2 ? QStringLiteral("2") : QStringLiteral("3");
    PageName = prefix + QString::fromUtf8(PageWords[f]);
}

// The first three clicks, at TestStep 0 to 2, only take a figure. The fourth takes its own, gives
// the remaining visible one rank 5, then lays out all five in ranked order and opens the results.
void TForm1::Shape23MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
    if (!Timer1->Enabled()) return;
    if (TestStep < 3) {
        TakeFigure(Sender);
        return;
    }
    for (vcl::TLabel* l : {Label117, Label118, Label119, Label120, Label121}) l->SetVisible(true);
    TakeFigure(Sender);
    for (int f = 1; f <= 5; ++f)
        if (FigureImage(f)->Visible()) {
            TakeFigure(FigureImage(f));
            break;
        }
    ArrangeFigures();
    // Shown only after ArrangeFigures, so the figures reappear already in their ranked places.
    for (int f = 1; f <= 5; ++f) FigureImage(f)->SetVisible(true);
    Panel11->SetVisible(true);
    FinishSequenceBegin(6);
    SpeedButton1->SetDown(true);
    SpeedButton1Click(SpeedButton1);
    FinishSequenceEnd(6, true);
}

void TForm1::SpeedButton1Click(TObject* Sender)
{
    const QString name = vcl::NameOf(Sender);
    // The third button stands for rank 5, the figure left over; ranks 3 and 4 have no page.
    // Test6Section uses the same three ranks for the document.
    const std::tuple<const char*, vcl::TLabel*, int> sections[] = {{"SpeedButton1", Label122, 1}, {"SpeedButton2", Label123, 2}, {"SpeedButton3", Label124, 5}};
    int rank = 0;
    for (const auto& [button, caption, r] : sections) {
        const bool chosen = name == QLatin1String(button);
        caption->Font()->SetColor(chosen ? vcl::clWhite : 0x0074E8);
        if (chosen) rank = r;
    }
    if (rank) {
        QString page;
        FigurePageName(rank, page);
        ShowResultPage(6, page);
    }
    for (vcl::TPanel* p : {Panel12, Panel13, Panel14}) p->Repaint();
}

void TForm1::Test6Section()
{
    for (int r = 1; r <= 5; ++r) {
        vcl::TImage* figure = FigureImage(FigureSlots[r].Figure);
        // SaveToWord catches this, reports the text as what was not filled and still saves the
        // document.
        if (!figure) throw vcl::Exception(QStringLiteral("Ранг %1 теста 6 не занят фигурой").arg(r));
        vcl::Clipboard()->SetPicture(figure->Picture());
        word::Tables tables = wordexport::WordDocument1().Tables();
        // Rank r goes into column r of the first row of the document's last table, so no table may
        // follow this test's own when the section is filled.
        tables.Item(tables.Count()).Cell(1, r).Range().Paste();
    }
    const std::pair<const char*, int> pages[] = {{"odata1", 1}, {"odata2", 2}, {"odata3", 5}};
    for (const auto& [bookmark, rank] : pages) {
        QString page;
        FigurePageName(rank, page);
        InsertBookmarkPage(QString::fromUtf8(bookmark), page);
    }
}
