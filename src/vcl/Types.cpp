/*
 * Converts the layouts' colours, fonts and cursors to their Qt counterparts, and reads colours
 * back from Qt values or property text. System colours are looked up in the application's palette
 * at each call, so their result follows the palette in force.
 */
#include "vcl/Types.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>

namespace vcl {

QColor ToQColor(TColor c)
{
    if (c < 0) {
        const QPalette pal = QApplication::palette();
        // The low byte selects the system colour: clWindow, 0x80000005, gives 5 and so the
        // palette's Base.
        switch (std::uint32_t(c) & 0xFF) {
            case 0x05:
                return pal.color(QPalette::Base);
            case 0x0F:
                return pal.color(QPalette::Button);
            case 0x08:
            default:
                return pal.color(QPalette::WindowText);
        }
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Red goes into the lowest byte: red 255, green 128, blue 0 gives 0x0080FF. Alpha is lost.
TColor FromQColor(const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); }

TColor ParseColor(const QVariant& v)
{
    // Tested before the text forms, because a QColor turns into "#rrggbb" text, which no branch
    // below reads.
    if (v.typeId() == QMetaType::QColor) return FromQColor(v.value<QColor>());
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::LongLong) return TColor(v.toLongLong());
    const QString s = v.toString().trimmed();
    static const std::pair<const char*, TColor> named[] = {
        {"clBlack", clBlack},     {"clWhite", clWhite},   {"clSilver", clSilver}, {"clGray", clGray}, {"clRed", clRed},         {"clGreen", clGreen},
        {"clBlue", clBlue},       {"clYellow", clYellow}, {"clMaroon", clMaroon}, {"clNavy", clNavy}, {"clSkyBlue", clSkyBlue}, {"clWindowText", clWindowText},
        {"clBtnFace", clBtnFace}, {"clWindow", clWindow}};
    for (const auto& [name, value] : named)
        if (s == QLatin1String(name)) return value;
    // Read as unsigned so that "$80000005" fits; the cast then makes it negative, which marks a
    // system colour.
    if (s.startsWith('$')) return TColor(s.mid(1).toUInt(nullptr, 16));
    // Text that is no number gives 0, which is black.
    return TColor(s.toLongLong());
}

QFont TFont::ToQFont() const
{
    QFont f(name_);
    // Both signs give the same pixel size, -11 becoming 11; the minimum of 1 is there because Qt
    // refuses a size of 0.
    f.setPixelSize(qMax(1, height_ < 0 ? -height_ : height_));
    f.setBold(style_ & fsBold);
    f.setItalic(style_ & fsItalic);
    f.setUnderline(style_ & fsUnderline);
    f.setStrikeOut(style_ & fsStrikeOut);
    return f;
}

void TFont::Assign(const TFont& other)
{
    // changed_ is not copied: this font keeps its own owner, who is told once, after all four
    // values are in place.
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
    notify();
}

Qt::CursorShape ToQtCursor(TCursor c)
{
    switch (c) {
        case TCursor::crHandPoint:
            return Qt::PointingHandCursor;
        case TCursor::crHourGlass:
            return Qt::WaitCursor;
        case TCursor::crHelp:
            return Qt::WhatsThisCursor;
        default:
            return Qt::ArrowCursor;
    }
}

QString NameOf(const TObject* Sender) { return Sender ? Sender->objectName() : QString(); }

}  // namespace vcl
