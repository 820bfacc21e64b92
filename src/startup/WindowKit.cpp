/*
 * Places a window in the middle of the primary screen and switches the pictures of a close button
 * as the mouse acts on it. Attach wires the mouse events to Show, which sets the glyph and records
 * the face.
 */
#include "startup/WindowKit.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QScreen>

namespace startup {

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // The area's origin is added because a screen need not start at 0: width 1920 and window 800
    // give an offset of 560.
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

CloseButtonFaces::CloseButtonFaces()
    : glyphs_{vcl::LoadPicture(QStringLiteral("img/close_up.png")), vcl::LoadPicture(QStringLiteral("img/close_hot.png")),
              vcl::LoadPicture(QStringLiteral("img/close_down.png")), vcl::LoadPicture(QStringLiteral("img/close_disabled.png"))}
{}

void CloseButtonFaces::Attach(vcl::TForm* owner, vcl::TSpeedButton* button)
{
    Show(button, Up);
    button->OnMouseEnter = vcl::Handler(owner, [this, button](vcl::TObject*) { Show(button, Hot); });
    button->OnMouseLeave = vcl::Handler(owner, [this, button](vcl::TObject*) { Show(button, Up); });
    button->OnMouseDown = vcl::Handler(owner, [this, button](vcl::TObject*, vcl::TMouseButton b, vcl::TShiftState, int, int) {
        if (b == vcl::TMouseButton::mbLeft) Show(button, Down);
    });
    button->OnMouseUp = vcl::Handler(owner, [this, button](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
        Show(button, button->isVisible() && button->rect().contains(x, y) ? Hot : Up);
    });
}

void CloseButtonFaces::Show(vcl::TSpeedButton* button, Face face)
{
    // A disabled button overrides whatever face was asked for, and current_ records the face
    // really shown.
    if (!button->isEnabled()) face = Disabled;
    current_ = face;
    button->SetGlyph(glyphs_[face]);
}

}  // namespace startup
