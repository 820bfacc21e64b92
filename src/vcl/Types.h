#pragma once
// Basic types of the window layer: colours in the $BBGGRR form of the layouts, fonts,
// mouse and shift states, and the event signatures that handlers are written against.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace vcl {

using TObject = QObject;

// $BBGGRR, blue in the highest byte; values with the top bit set are system colours.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clWindowText = TColor(0x80000008u);
constexpr TColor clBtnFace = TColor(0x8000000Fu);
constexpr TColor clWindow = TColor(0x80000005u);

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
TColor ParseColor(const QVariant& v);  // "$BBGGRR", "clWhite", an int or a QColor

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// A font as the layouts give it: a face name, a height in pixels (negative: character
// height), a style set and a colour. The owner is told of every change.
class TFont {
public:
    explicit TFont(std::function<void()> changed = {}) : changed_(std::move(changed)) {}
    const QString& Name() const { return name_; }
    int Height() const { return height_; }
    TFontStyles Style() const { return style_; }
    TColor Color() const { return color_; }
    void SetName(const QString& n)
    {
        name_ = n;
        notify();
    }
    void SetHeight(int h)
    {
        height_ = h;
        notify();
    }
    void SetStyle(TFontStyles s)
    {
        style_ = s;
        notify();
    }
    void SetColor(TColor c)
    {
        color_ = c;
        notify();
    }
    QFont ToQFont() const;
    void Assign(const TFont& other);

private:
    void notify()
    {
        if (changed_) changed_();
    }
    QString name_ = QStringLiteral("Tahoma");
    int height_ = -11;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    std::function<void()> changed_;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = int;

enum class TCursor { crDefault, crHandPoint, crHourGlass, crHelp, crArrow };
Qt::CursorShape ToQtCursor(TCursor c);

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// The component name a shared handler tells its senders apart by.
QString NameOf(const TObject* Sender);

}  // namespace vcl
