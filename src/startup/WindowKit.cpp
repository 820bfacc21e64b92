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
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

CloseButtonFaces::CloseButtonFaces()
    : glyphs_{vcl::LoadPicture(QStringLiteral("img/close_up.png")), vcl::LoadPicture(QStringLiteral("img/close_hot.png")),
              vcl::LoadPicture(QStringLiteral("img/close_down.png")),
              vcl::LoadPicture(QStringLiteral("img/close_disabled.png"))}
{
}

void CloseButtonFaces::Show(vcl::TSpeedButton* button, Face face)
{
    if (!button->isEnabled()) face = Disabled;
    current_ = face;
    button->SetGlyph(glyphs_[face]);
}

}  // namespace startup
