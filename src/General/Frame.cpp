// Window fitting, rounded shapes and the choice of a test by its header panel.

#include "General/Scaling.h"
#include "General/TForm1.h"

// Scales a form from the design screen to the current one. On a screen no wider than the design
// and with the design's dpi the form and ScalePercent stay as they are.
void TForm1::FitToScreen(vcl::TForm* Form)
{
    vcl::TScreen* screen = vcl::Screen();
    const int ppi = screen->PixelsPerInch();
    if (screen->Width() > DesignWidth || ppi != DesignPPI) {
        Form->SetScaled(true);
        ScalePercent = ScalePercentFor(screen->Width());
        // Multiplying before dividing keeps the ratio from being cut to a whole number: a height
        // of 600 on a screen 1080 high becomes 1080 * 600 / 768 = 843.
        Form->resize(Form->width(), screen->Height() * Form->height() / DesignHeight);
        Form->resize(screen->Width() * Form->width() / DesignWidth, Form->height());
        Form->ScaleBy(screen->Width(), DesignWidth);
    }
    if (ppi != DesignPPI) {
        // A whole-number factor: a font height of -22 gives 2, while -16 still gives 1.
        const int factor = Form->Font()->Height() / DesignFontHeight;
        QWidget* client = Form->centralWidget();
        // Just the direct children of the central widget are listed; without a central widget the
        // list is empty and no font changes.
        const QObjectList children = client ? client->children() : QObjectList();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* w = qobject_cast<QWidget*>(*it);
            if (vcl::ControlCore* core = vcl::CoreOf(w)) core->Font()->SetHeight(core->Font()->Height() * factor);
        }
    }
}

void TForm1::RoundCorners(QWidget* Control, int Left, int Top, int Right, int Bottom, int CornerWidth, int CornerHeight)
{
    // The region is in the control's own coordinates, and Right and Bottom are distances from the
    // far edges: with all four at 1, a control of 200 x 40 keeps the area from (1, 1) to (199,
    // 39).
    const QRect r(0, 0, Control->width(), Control->height());
    vcl::SetWindowRegion(Control, vcl::RoundRectRegion(r.left() + Left, r.top() + Top, r.width() - Right, r.height() - Bottom, CornerWidth, CornerHeight));
}

void TForm1::Panel2Click(TObject* Sender)
{
    // Headers do not react while CurrentTest names a test.
    if (CurrentTest != 0) return;
    const auto headers = Headers();
    // The sender is matched by object name. If no header has it, k stays 0 and the looks, heights
    // and page are left alone.
    const QString name = vcl::NameOf(Sender);
    int k = 0;
    for (int i = 1; i <= TestCount; ++i)
        if (headers[i]->objectName() == name) {
            k = i;
            break;
        }
    if (k != 0) {
        vcl::TPanel* chosen = headers[k];
        // A header that is already active must not grow again with each click. For any other, the
        // rest first take its height, which brings the previously active one back down, and then
        // it alone grows by 15.
        if (headerLooks_[k] != HeaderLook::Active) {
            for (int i = 1; i <= TestCount; ++i)
                if (i != k) headers[i]->SetHeight(chosen->Height());
            chosen->SetHeight(chosen->Height() + 15);
        }
        for (int i = 1; i <= TestCount; ++i) SetHeaderLook(i, i == k ? HeaderLook::Active : HeaderLook::Inactive);
        PageControl1->SetActivePage(frames_[k].tab);
    }
    // The rounded region is computed from the current size, so it has to be set again after the
    // heights have changed.
    for (int i = 1; i <= TestCount; ++i) RoundCorners(headers[i], 1, 1, 1, 1, 15, 15);
}

void TForm1::SetHeaderLook(int k, HeaderLook look)
{
    vcl::TPanel* header = frames_[k].header;
    switch (look) {
        case HeaderLook::Inactive:
            header->Font()->SetColor(vcl::clWhite);
            header->SetColor(0xBEBEBE);
            break;
        case HeaderLook::Active:
            header->Font()->SetColor(vcl::clBlack);
            header->SetColor(0x07A4F8);
            break;
        case HeaderLook::Running:
            header->Font()->SetColor(vcl::clWhite);
            header->SetColor(vcl::clSilver);
            break;
    }
    // Panel2Click reads this record to tell whether a header is already raised, so looks should be
    // changed through this method only.
    headerLooks_[k] = look;
}

// The items of the menu "Тесты" select their test as its header panel does.
void TForm1::SelectTestFromMenu(int k)
{
    Panel2Click(frames_[k].header);
    PageControl1->SetActivePage(frames_[k].tab);
}
void TForm1::N21Click(TObject*) { SelectTestFromMenu(1); }
void TForm1::N22Click(TObject*) { SelectTestFromMenu(2); }
void TForm1::N31Click(TObject*) { SelectTestFromMenu(3); }
void TForm1::N41Click(TObject*) { SelectTestFromMenu(4); }
void TForm1::N51Click(TObject*) { SelectTestFromMenu(5); }
void TForm1::N8Click(TObject*) { SelectTestFromMenu(6); }
