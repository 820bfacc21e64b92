// The caption colours of the bitmap buttons and of the item check boxes under the mouse and
// with the focus.

#include "General/TForm1.h"

namespace {
constexpr vcl::TColor HotColor = 0x0074E8;

template <class Control>
Control* As(TObject* Sender)
{
    // The cast gives null for a sender of another class, and the handlers then do nothing.
    return qobject_cast<Control*>(Sender);
}
}  // namespace

void TForm1::BitBtn1MouseMove(TObject* Sender, TShiftState, int, int)
{
    if (auto* b = As<vcl::TBitBtn>(Sender)) {
        b->Font()->SetColor(HotColor);
        // Hovering also moves the keyboard focus, so key presses go to the button under the mouse.
        b->setFocus(Qt::MouseFocusReason);
    }
}

// Focus gives the same look as the mouse; the handler ignores the shift state and position, so
// zeros will do.
void TForm1::BitBtn5Enter(TObject* Sender) { BitBtn1MouseMove(Sender, 0, 0, 0); }

void TForm1::BitBtn1MouseLeave(TObject* Sender)
{
    if (auto* b = As<vcl::TBitBtn>(Sender)) {
        b->Font()->SetColor(vcl::clWhite);
        b->repaint();
    }
}

void TForm1::BitBtn5Exit(TObject* Sender) { BitBtn1MouseLeave(Sender); }

void TForm1::CheckBox14MouseMove(TObject* Sender, TShiftState, int, int)
{
    // Unlike a button, a check box is only recoloured and does not take the focus on hover.
    if (auto* c = As<vcl::TCheckBox>(Sender)) c->Font()->SetColor(HotColor);
}

void TForm1::CheckBox1Enter(TObject* Sender) { CheckBox14MouseMove(Sender, 0, 0, 0); }

void TForm1::CheckBox13MouseLeave(TObject* Sender)
{
    // Check boxes rest in black, buttons in white, so the two kinds need leave handlers of their
    // own.
    if (auto* c = As<vcl::TCheckBox>(Sender)) c->Font()->SetColor(vcl::clBlack);
}

void TForm1::CheckBox1Exit(TObject* Sender) { CheckBox13MouseLeave(Sender); }
