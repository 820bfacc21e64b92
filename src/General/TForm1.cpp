/*
 * Builds the main window and connects its widgets to their handlers. The constructor creates the
 * widgets first, then the stopwatch, then the table with one row per test, and binds the events
 * after that, because the later steps use what the earlier ones made. The shared start, finish and
 * abort sequences read the table to learn which tab, buttons, item file and own steps belong to a
 * test. The table and the header list are indexed by test number from 1, and slot 0 stays empty.
 */
#include "General/TForm1.h"

TForm1* Form1 = nullptr;
vcl::TForm* Form4 = nullptr;
vcl::TForm* Form5 = nullptr;

using vcl::Handler;

TForm1::TForm1(QWidget* parent) : vcl::TForm(parent)
{
    setObjectName(QStringLiteral("Form1"));
    SetupLayout();
    Timer1 = new vcl::TTimer(this, 1000, false);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    BuildTestTable();
    BindEvents();
    // The handler must be in place before Created(), and both come last, since FormCreate uses
    // frames_ and the widgets.
    OnCreate = Handler(this, &TForm1::FormCreate);
    Created();
}

TForm1::~TForm1()
{
    // A pointer to another window is left alone; clearing keeps Form1 from pointing at a destroyed
    // object.
    if (Form1 == this) Form1 = nullptr;
}

QString TForm1::ProgramFolder() const { return vcl::Application()->ProgramFolder(); }

// Folder and relative path are joined as they stand; no separator is added between them.
QString TForm1::PageUrl(const QString& relative) const { return QStringLiteral("file:///") + ProgramFolder() + relative; }

// Needs the widgets and Timer1 to exist. OnCreate is not among these events, as the constructor
// sets it itself.
void TForm1::BindEvents()
{
    OnResize = Handler(this, &TForm1::FormResize);
    BindRespondentAndMenuEvents();
    BindTestSelectionEvents();
    // The stopwatch.
    Timer1->OnTimer = Handler(this, &TForm1::Timer1Timer);
    BindTest1Events();
    BindTest2Events();
    BindTest3Events();
    BindTest4Events();
    BindTest5Events();
    BindTest6Events();
    BindLookEvents();
}

void TForm1::BindRespondentAndMenuEvents()
{
    BitBtn1->OnClick = Handler(this, &TForm1::BitBtn1Click);
    BitBtn2->OnClick = Handler(this, &TForm1::BitBtn2Click);
    BitBtn3->OnClick = Handler(this, &TForm1::N5Click);
    BitBtn4->OnClick = Handler(this, &TForm1::BitBtn4Click);
    vcl::BindMenuClick(N5, Handler(this, &TForm1::N5Click));
    vcl::BindMenuClick(N9, Handler(this, &TForm1::N9Click));
    vcl::BindMenuClick(N1, Handler(this, &TForm1::N1Click));
    vcl::BindMenuClick(N4, Handler(this, &TForm1::N4Click));
    vcl::BindMenuClick(N6, Handler(this, &TForm1::N6Click));
}

void TForm1::BindTestSelectionEvents()
{
    // One handler serves the six headers and gets the clicked one as Sender; the menu items below
    // have a handler for each test.
    for (vcl::TPanel* header : {Panel2, Panel4, Panel6, Panel22, Panel23, Panel24}) header->OnClick = Handler(this, &TForm1::Panel2Click);
    vcl::BindMenuClick(N21, Handler(this, &TForm1::N21Click));
    vcl::BindMenuClick(N22, Handler(this, &TForm1::N22Click));
    vcl::BindMenuClick(N31, Handler(this, &TForm1::N31Click));
    vcl::BindMenuClick(N41, Handler(this, &TForm1::N41Click));
    vcl::BindMenuClick(N51, Handler(this, &TForm1::N51Click));
    vcl::BindMenuClick(N8, Handler(this, &TForm1::N8Click));
}

// Looks of the bitmap buttons and of the item check boxes of test 2.
void TForm1::BindLookEvents()
{
    for (vcl::TBitBtn* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn11, BitBtn14, BitBtn13, BitBtn16, BitBtn19, BitBtn6, BitBtn12, BitBtn15, BitBtn7,
                            BitBtn17, BitBtn20, BitBtn10, BitBtn18}) {
        // Pointer and keyboard focus are handled apart: a button can be entered by Tab without the
        // mouse ever touching it.
        b->OnMouseMove = Handler(this, &TForm1::BitBtn1MouseMove);
        b->OnEnter = Handler(this, &TForm1::BitBtn5Enter);
        b->OnMouseLeave = Handler(this, &TForm1::BitBtn1MouseLeave);
        b->OnExit = Handler(this, &TForm1::BitBtn5Exit);
    }
    for (vcl::TCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11,
                              CheckBox12, CheckBox13, CheckBox14}) {
        c->OnMouseMove = Handler(this, &TForm1::CheckBox14MouseMove);
        c->OnEnter = Handler(this, &TForm1::CheckBox1Enter);
        c->OnMouseLeave = Handler(this, &TForm1::CheckBox13MouseLeave);
        c->OnExit = Handler(this, &TForm1::CheckBox1Exit);
    }
}

// Fields not named in a row keep their defaults, so a missing button or file is null or empty and
// the sequences skip it. The widget pointers are copied, which is why SetupLayout has to run
// first.
void TForm1::BuildTestTable()
{
    // The four steps go by position: before opening, after the first read, abort, document
    // section. They share one type, so swapped entries would still compile.
    frames_[1] = {.fullName = QStringLiteral("Дифференциально-диагностический опросник"),
                  .tab = TabSheet1,
                  .header = Panel2,
                  .start = BitBtn5,
                  .abort = BitBtn6,
                  .itemFile = QStringLiteral("\\data\\t1.txt"),
                  .itemLines = {{Label61}},
                  .counter = Label13,
                  .counterText = QStringLiteral("70"),
                  .helpBox = ScrollBox1,
                  .helpBrowser = WebBrowser1,
                  .resultBox = Panel15,
                  .steps = {&TForm1::Test1StartBeforeOpen, &TForm1::Test1StartAfterRead, &TForm1::Test1AbortSteps, &TForm1::Test1Section}};
    // One item takes eleven lines of the file, one for each check box in this order.
    frames_[2] = {
        .fullName = QStringLiteral("Опросник профессиональных предпочтений"),
        .tab = TabSheet2,
        .header = Panel4,
        .start = BitBtn11,
        .abort = BitBtn12,
        .next = BitBtn10,
        .itemFile = QStringLiteral("\\data\\t2.txt"),
        .itemLines =
            {{CheckBox1}, {CheckBox2}, {CheckBox3}, {CheckBox4}, {CheckBox5}, {CheckBox6}, {CheckBox7}, {CheckBox8}, {CheckBox9}, {CheckBox10}, {CheckBox11}},
        .counter = Label30,
        .counterText = QStringLiteral("0"),
        .helpBox = ScrollBox3,
        .helpBrowser = WebBrowser3,
        .resultBox = Panel3,
        .steps = {&TForm1::Test2StartBeforeOpen, &TForm1::Test2StartAfterRead, &TForm1::Test2AbortSteps, &TForm1::Test2Section}};
    // The counter text agrees with EhlersLength; the two have to change together.
    frames_[3] = {.fullName = QStringLiteral("Стремление к успеху"),
                  .tab = TabSheet3,
                  .header = Panel6,
                  .start = BitBtn14,
                  .abort = BitBtn15,
                  .itemFile = QStringLiteral("\\data\\t3.txt"),
                  .itemLines = {{Label60}},
                  .counter = Label40,
                  .counterText = QStringLiteral("41"),
                  .helpBox = ScrollBox4,
                  .helpBrowser = WebBrowser4,
                  .resultBox = ScrollBox6,
                  .steps = {&TForm1::Test3StartBeforeOpen, &TForm1::Test3StartAfterRead, &TForm1::Test3AbortSteps, &TForm1::Test3Section}};
    // The counter text 57 likewise agrees with EysenckLength.
    frames_[4] = {.fullName = QStringLiteral("Определение темперамента и эмоциональной устойчивости"),
                  .tab = TabSheet4,
                  .header = Panel22,
                  .start = BitBtn13,
                  .abort = BitBtn7,
                  .itemFile = QStringLiteral("\\data\\t4.txt"),
                  .itemLines = {{Label58}},
                  .counter = Label46,
                  .counterText = QStringLiteral("57"),
                  .helpBox = ScrollBox8,
                  .helpBrowser = WebBrowser8,
                  .resultBox = Panel27,
                  .steps = {&TForm1::Test4StartBeforeOpen, &TForm1::Test4StartAfterRead, &TForm1::Test4AbortSteps, &TForm1::Test4Section}};
    // One item is four lines: the first gets a plain indent, the next three the letters of the
    // answers. ReadItem puts these prefixes in front of the text it reads.
    frames_[5] = {
        .fullName = QStringLiteral("Определение направленности личности"),
        .tab = TabSheet5,
        .header = Panel23,
        .start = BitBtn16,
        .abort = BitBtn17,
        .next = BitBtn18,
        .itemFile = QStringLiteral("\\data\\t5.txt"),
        .itemLines = {{Label52, QStringLiteral("    ")}, {Label53, QStringLiteral("а) ")}, {Label54, QStringLiteral("б) ")}, {Label55, QStringLiteral("в) ")}},
        .counter = Label96,
        .counterText = QStringLiteral("27"),
        .helpBox = ScrollBox10,
        .helpBrowser = WebBrowser10,
        .resultBox = ScrollBox11,
        .steps = {&TForm1::Test5StartBeforeOpen, &TForm1::Test5StartAfterRead, &TForm1::Test5AbortSteps, &TForm1::Test5Section}};
    // Without an item file StartSequence opens and reads nothing and sets no counter, and
    // StopRunning has no file to close.
    frames_[6] = {.fullName = QStringLiteral("Психогеометрический тест"),
                  .tab = TabSheet6,
                  .header = Panel24,
                  .start = BitBtn19,
                  .abort = BitBtn20,
                  .helpBox = ScrollBox13,
                  .helpBrowser = WebBrowser11,
                  .resultBox = Panel11,
                  .steps = {&TForm1::Test6StartBeforeOpen, &TForm1::Test6StartAfterRead, &TForm1::Test6AbortSteps, &TForm1::Test6Section}};
}

// The null in slot 0 makes the index equal the test number; loops over the whole array must skip
// it.
std::array<vcl::TPanel*, 7> TForm1::Headers() const { return {nullptr, Panel2, Panel4, Panel6, Panel22, Panel23, Panel24}; }
