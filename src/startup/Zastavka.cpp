#include "startup/Zastavka.h"

#include "startup/WindowKit.h"

TForm2* Form2 = nullptr;

using vcl::Handler;

TForm2::TForm2(QWidget* parent) : vcl::TForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setupUi(this);
    // Hiding or closing the splash must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The splash stands at least 2200 ms on screen: a coarse timer may fire early, and the time
    // counts from the showing, not from the creation.
    Timer1 = new vcl::TTimer(this, 2200, false);
    Timer1->SetTimerType(Qt::PreciseTimer);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new vcl::TTimer(this, 300, true);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    startup::CentreOnScreen(this);

    Timer1->OnTimer = Handler(this, &TForm2::Timer1Timer);
    Timer2->OnTimer = Handler(this, &TForm2::Timer2Timer);
    OnCreate = Handler(this, &TForm2::FormCreate);
    Created();
}

TForm2::~TForm2()
{
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::showEvent(QShowEvent* e)
{
    vcl::TForm::showEvent(e);
    if (shown_) return;
    shown_ = true;
    Timer1->SetEnabled(true);
}

void TForm2::FormCreate(vcl::TObject*)
{
    // White around the card is left out, so the window's own key colour shows there.
    Image1->SetTransparentColor(vcl::clWhite);
    Image1->SetTransparent(true);
}

void TForm2::Timer1Timer(vcl::TObject*)
{
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
}

void TForm2::Timer2Timer(vcl::TObject*) { Label2->SetCaption(Label2->Caption() + QStringLiteral(" .")); }
