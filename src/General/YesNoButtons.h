#pragma once
// The large "ДА"/"НЕТ" buttons of tests 3 and 4: a face, its caption and a clear overlay on top
// that alone takes the mouse, acting together as one push button.

#include "vcl/Controls.h"

class QWidget;

namespace yesno {

inline constexpr vcl::TColor FaceColor = 0xC4C4C4;
inline constexpr vcl::TColor HotColor = 0x95CAFF;
inline constexpr int Yes = 1;
inline constexpr int No = 2;

struct Button {
    vcl::TShape* face = nullptr;
    vcl::TLabel* caption = nullptr;
    vcl::TShape* overlay = nullptr;
    int value = 0;
};

struct Pair {
    Button yes;
    Button no;
};

// The pair of a test (3 or 4), found by its components' names in the window; a test whose
// buttons the window lacks gives null members.
Pair PairOf(QWidget* window, int test);
// The button of the pair that the sender is: the "ДА" overlay by name, any other the "НЕТ" one.
const Button& Pressed(const Pair& pair, const QString& senderName);

// Press: overlay and caption sink by 2 pixels, the pressed face lights up, the other goes grey.
void Press(const Pair& pair, const Button& button);
// Release: a sunk button comes back up; returns whether it had been pressed.
bool Release(const Button& button);
// Hover on an overlay by its name: its face lights up or goes grey.
void Hover(QWidget* window, const QString& overlayName, bool over);

}  // namespace yesno
