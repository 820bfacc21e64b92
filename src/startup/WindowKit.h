#pragma once
// What the splash, About and help windows share: the placement in
// the middle of the screen, and the faces of the close button.

#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <QImage>
#include <array>

namespace startup {

// Puts a window in the middle of the primary screen.
void CentreOnScreen(QWidget* window);

// The close button shows one of four glyphs: up, under the mouse, pressed, disabled.
class CloseButtonFaces {
public:
    enum Face { Up, Hot, Down, Disabled };
    CloseButtonFaces();
    // Shows the up face and follows the mouse over the button while its window lives.
    void Attach(vcl::TForm* owner, vcl::TSpeedButton* button);
    // A disabled button always shows the disabled face.
    void Show(vcl::TSpeedButton* button, Face face);
    Face Current() const { return current_; }

private:
    std::array<QImage, 4> glyphs_;
    Face current_ = Up;
};

}  // namespace startup
