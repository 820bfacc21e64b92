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
    closeFaces_.Attach(this, SpeedButton1);

    SpeedButton1->OnClick = Handler(this, &TForm5::SpeedButton1Click);
    OnCreate = Handler(this, &TForm5::FormCreate);
    Created();
}

TForm5::~TForm5()
{
    if (Form5 == this) Form5 = nullptr;
}

void TForm5::FormCreate(vcl::TObject*)
{
    // Loaded once: later openings show whatever the user has navigated to since. A missing help
    // file shows as the viewer's own error page: Navigate never throws.
    WebBrowser1->Navigate(QStringLiteral("file:///") + vcl::Application()->ProgramFolder() + QStringLiteral("help\\help.mht"));
}

void TForm5::SpeedButton1Click(vcl::TObject*)
{
    closeFaces_.Show(SpeedButton1, CloseButtonFaces::Up);
    Close();
}
