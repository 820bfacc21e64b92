#include "startup/helpp.h"

#include "General/TForm1.h"

using startup::CloseButtonFaces;
using vcl::Handler;

TForm5::TForm5(QWidget* parent) : vcl::TForm(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    startup::CentreOnScreen(this);
    closeFaces_.Show(SpeedButton1, CloseButtonFaces::Up);

    SpeedButton1->OnClick = Handler(this, &TForm5::SpeedButton1Click);
    SpeedButton1->OnMouseEnter = Handler(this, &TForm5::SpeedButton1MouseEnter);
    SpeedButton1->OnMouseLeave = Handler(this, &TForm5::SpeedButton1MouseLeave);
    SpeedButton1->OnMouseDown = Handler(this, &TForm5::SpeedButton1MouseDown);
    SpeedButton1->OnMouseUp = Handler(this, &TForm5::SpeedButton1MouseUp);
    OnCreate = Handler(this, &TForm5::FormCreate);
    Created();
}

TForm5::~TForm5()
{
    if (Form5 == this) Form5 = nullptr;
}

void TForm5::FormCreate(vcl::TObject*)
{
    // Loaded once: later openings show whatever the user has navigated to since.
    try {
        WebBrowser1->Navigate(QStringLiteral("file:///") + vcl::Application()->ProgramFolder() + QStringLiteral("help\\help.mht"));
    } catch (const std::exception&) {
        vcl::MessageDlg(QStringLiteral("Error: - Файлы в каталоге help отсутствуют!"), vcl::TMsgDlgType::mtWarning);
    }
}

void TForm5::SpeedButton1Click(vcl::TObject*)
{
    closeFaces_.Show(SpeedButton1, CloseButtonFaces::Up);
    Close();
}

void TForm5::SpeedButton1MouseEnter(vcl::TObject*) { closeFaces_.Show(SpeedButton1, CloseButtonFaces::Hot); }

void TForm5::SpeedButton1MouseLeave(vcl::TObject*) { closeFaces_.Show(SpeedButton1, CloseButtonFaces::Up); }

void TForm5::SpeedButton1MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int)
{
    if (Button == vcl::TMouseButton::mbLeft) closeFaces_.Show(SpeedButton1, CloseButtonFaces::Down);
}

void TForm5::SpeedButton1MouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int X, int Y)
{
    const bool over = SpeedButton1->isVisible() && SpeedButton1->rect().contains(X, Y);
    closeFaces_.Show(SpeedButton1, over ? CloseButtonFaces::Hot : CloseButtonFaces::Up);
}
