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
    OnCreate = Handler(this, &TForm1::FormCreate);
    Created();
}

TForm1::~TForm1()
{
    if (Form1 == this) Form1 = nullptr;
}

QString TForm1::ProgramFolder() const
{
    return vcl::Application()->ProgramFolder();
}

QString TForm1::PageUrl(const QString& relative) const
{
    return QStringLiteral("file:///") + ProgramFolder() + relative;
}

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
    for (vcl::TPanel* header : {Panel2, Panel4, Panel6, Panel22, Panel23, Panel24})
        header->OnClick = Handler(this, &TForm1::Panel2Click);
    vcl::BindMenuClick(N21, Handler(this, &TForm1::N21Click));
    vcl::BindMenuClick(N22, Handler(this, &TForm1::N22Click));
    vcl::BindMenuClick(N31, Handler(this, &TForm1::N31Click));
    vcl::BindMenuClick(N41, Handler(this, &TForm1::N41Click));
    vcl::BindMenuClick(N51, Handler(this, &TForm1::N51Click));
    vcl::BindMenuClick(N8, Handler(this, &TForm1::N8Click));
}

// Start and abort, answers, looks of the answer buttons, result sections.
void TForm1::BindTest1Events()
{
    BitBtn5->OnClick = Handler(this, &TForm1::BitBtn5Click);
    BitBtn6->OnClick = Handler(this, &TForm1::BitBtn6Click);
    for (vcl::TSpeedButton* b : {SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton16}) {
        b->OnClick = Handler(this, &TForm1::SpeedButton13Click);
        b->OnMouseMove = Handler(this, &TForm1::SpeedButton13MouseMove);
        b->OnMouseLeave = Handler(this, &TForm1::SpeedButton13MouseLeave);
        b->OnMouseDown = Handler(this, &TForm1::SpeedButton13MouseDown);
        b->OnMouseUp = Handler(this, &TForm1::SpeedButton13MouseUp);
    }
    for (vcl::TSpeedButton* b : {SpeedButton10, SpeedButton11, SpeedButton12})
        b->OnClick = Handler(this, &TForm1::SpeedButton10Click);
}

// Start and abort, the figures and the result sections.
void TForm1::BindTest6Events()
{
    BitBtn19->OnClick = Handler(this, &TForm1::BitBtn19Click);
    BitBtn20->OnClick = Handler(this, &TForm1::BitBtn20Click);
    for (vcl::TImage* figure : {Image4, Image5, Image7, Image8, Image9})
        figure->OnMouseDown = Handler(this, &TForm1::Shape23MouseDown);
    for (vcl::TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->OnClick = Handler(this, &TForm1::SpeedButton1Click);
}

// Looks of the bitmap buttons and of the item check boxes of test 2.
void TForm1::BindLookEvents()
{
    for (vcl::TBitBtn* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn11, BitBtn14, BitBtn13, BitBtn16, BitBtn19,
                            BitBtn6, BitBtn12, BitBtn15, BitBtn7, BitBtn17, BitBtn20, BitBtn10, BitBtn18}) {
        b->OnMouseMove = Handler(this, &TForm1::BitBtn1MouseMove);
        b->OnEnter = Handler(this, &TForm1::BitBtn5Enter);
        b->OnMouseLeave = Handler(this, &TForm1::BitBtn1MouseLeave);
        b->OnExit = Handler(this, &TForm1::BitBtn5Exit);
    }
    for (vcl::TCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7,
                              CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14}) {
        c->OnMouseMove = Handler(this, &TForm1::CheckBox14MouseMove);
        c->OnEnter = Handler(this, &TForm1::CheckBox1Enter);
        c->OnMouseLeave = Handler(this, &TForm1::CheckBox13MouseLeave);
        c->OnExit = Handler(this, &TForm1::CheckBox1Exit);
    }
}

void TForm1::BuildTestTable()
{
    frames_[1] = {QStringLiteral("Дифференциально-диагностический опросник"), TabSheet1, Panel2, BitBtn5, BitBtn6, nullptr,
                  QStringLiteral("\\data\\t1.txt"), Label13, QStringLiteral("70"), ScrollBox1, WebBrowser1, Panel15};
    frames_[2] = {QStringLiteral("Опросник профессиональных предпочтений"), TabSheet2, Panel4, BitBtn11, BitBtn12, BitBtn10,
                  QStringLiteral("\\data\\t2.txt"), Label30, QStringLiteral("0"), ScrollBox3, WebBrowser3, Panel3};
    frames_[3] = {QStringLiteral("Стремление к успеху"), TabSheet3, Panel6, BitBtn14, BitBtn15, nullptr,
                  QStringLiteral("\\data\\t3.txt"), Label40, QStringLiteral("41"), ScrollBox4, WebBrowser4, ScrollBox6};
    frames_[4] = {QStringLiteral("Определение темперамента и эмоциональной устойчивости"), TabSheet4, Panel22, BitBtn13, BitBtn7,
                  nullptr, QStringLiteral("\\data\\t4.txt"), Label46, QStringLiteral("57"), ScrollBox8, WebBrowser8, Panel27};
    frames_[5] = {QStringLiteral("Определение направленности личности"), TabSheet5, Panel23, BitBtn16, BitBtn17, BitBtn18,
                  QStringLiteral("\\data\\t5.txt"), Label96, QStringLiteral("27"), ScrollBox10, WebBrowser10, ScrollBox11};
    frames_[6] = {QStringLiteral("Психогеометрический тест"), TabSheet6, Panel24, BitBtn19, BitBtn20, nullptr,
                  QString(), nullptr, QString(), ScrollBox13, WebBrowser11, Panel11};
}

std::array<vcl::TPanel*, 7> TForm1::Headers() const
{
    return {nullptr, Panel2, Panel4, Panel6, Panel22, Panel23, Panel24};
}
