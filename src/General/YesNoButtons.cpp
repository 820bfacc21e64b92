/*
 * Finds the parts of two-button groups by component name and makes each group act as one control.
 * A press sinks the button and recolours both faces, and a release lifts it again. The sunk state
 * lives as a property on the overlay widget, so it survives although the Pair and Button values
 * are only sets of pointers that can be looked up anew for each event.
 */
#include "General/YesNoButtons.h"

#include <QWidget>

namespace yesno {

namespace {
struct Names {
    const char* face;
    const char* caption;
    const char* overlay;
};
// Per test: the "ДА" button, then the "НЕТ" button.
constexpr Names TestNames[2][2] = {
    {{"Shape10", "Label44", "Shape7"}, {"Shape15", "Label47", "Shape14"}},
    {{"Shape16", "Label27", "Shape18"}, {"Shape17", "Label11", "Shape19"}},
};
constexpr Names HoverNames[] = {{"Shape10", "", "Shape7"}, {"Shape15", "", "Shape14"}, {"Shape16", "", "Shape18"}, {"Shape17", "", "Shape19"}};

// Kept on the overlay itself, so that a release never lifts a button that its press did not sink.
constexpr const char* SunkProperty = "yesnoSunk";

Button Find(QWidget* window, const Names& n, int value)
{
    return {window->findChild<vcl::TShape*>(QLatin1String(n.face)), window->findChild<vcl::TLabel*>(QLatin1String(n.caption)),
            window->findChild<vcl::TShape*>(QLatin1String(n.overlay)), value};
}

void Shift(const Button& b, int by)
{
    for (QWidget* w : {static_cast<QWidget*>(b.overlay), static_cast<QWidget*>(b.caption)})
        if (w) w->move(w->x() + by, w->y() + by);
}

void Paint(vcl::TShape* face, vcl::TColor c)
{
    if (face) face->Brush()->SetColor(c);
}
}  // namespace

Pair PairOf(QWidget* window, int test)
{
    if (!window || (test != 3 && test != 4)) return {};
    const Names* n = TestNames[test - 3];
    return {Find(window, n[0], Yes), Find(window, n[1], No)};
}

// Returns a reference into the pair, so the pair must outlive the result.
const Button& Pressed(const Pair& pair, const QString& senderName)
{
    const bool yes = pair.yes.overlay && senderName == pair.yes.overlay->objectName();
    return yes ? pair.yes : pair.no;
}

void Press(const Pair& pair, const Button& button)
{
    // A second press without a release would otherwise shift the button by 4 pixels, and Release
    // would take back only 2.
    if (button.overlay && !button.overlay->property(SunkProperty).toBool()) {
        Shift(button, 2);
        button.overlay->setProperty(SunkProperty, true);
    }
    // Compared by address: the button must be a member of this very pair, as Pressed returns it. A
    // copy of the yes button would be lit and then greyed at once.
    const Button& other = &button == &pair.yes ? pair.no : pair.yes;
    Paint(button.face, HotColor);
    Paint(other.face, FaceColor);
}

bool Release(const Button& button)
{
    if (!button.overlay || !button.overlay->property(SunkProperty).toBool()) return false;
    Shift(button, -2);
    button.overlay->setProperty(SunkProperty, false);
    return true;
}

void Hover(QWidget* window, const QString& overlayName, bool over)
{
    if (!window) return;
    for (const Names& n : HoverNames)
        if (overlayName == QLatin1String(n.overlay)) Paint(window->findChild<vcl::TShape*>(QLatin1String(n.face)), over ? HotColor : FaceColor);
}

}  // namespace yesno
