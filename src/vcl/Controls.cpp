/*
 * Turns Qt widgets into controls that are set up by named properties and drawn, for panels,
 * labels, buttons, shapes, images and gauges, in a classic bevelled desktop look. A property name
 * and value arrive in applyOwnProperty, which stores the parsed value and returns true, or returns
 * false when the name isn't one the control knows. The painted controls then ask for a repaint,
 * and paintEvent works purely from the stored fields. Edit fields, lists and check boxes instead
 * let Qt draw them and push font and colours into the widget's palette. Scroll boxes and page
 * controls also manage their child widgets, so they depend on Qt's child, show and resize events.
 */
#include "vcl/Controls.h"

#include <QApplication>
#include <QChildEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QWheelEvent>

namespace vcl {

namespace {

// An unknown or empty string falls back to left alignment, so a bad value never blocks the rest of
// the setup.
TAlignment parseAlignment(const QString& s)
{
    if (s == QLatin1String("taCenter")) return TAlignment::taCenter;
    if (s == QLatin1String("taRightJustify")) return TAlignment::taRightJustify;
    return TAlignment::taLeftJustify;
}

// Anything other than bvNone and bvLowered counts as raised, the empty string included.
TBevelCut parseBevel(const QString& s)
{
    if (s == QLatin1String("bvNone")) return TBevelCut::bvNone;
    if (s == QLatin1String("bvLowered")) return TBevelCut::bvLowered;
    return TBevelCut::bvRaised;
}

int horizontalFlag(TAlignment a)
{
    switch (a) {
        case TAlignment::taCenter:
            return Qt::AlignHCenter;
        case TAlignment::taRightJustify:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// The light is taken to come from the upper left: a raised bevel has light top and left edges and
// dark bottom and right ones, and a lowered bevel swaps the two. The bottom and right lines are
// drawn last, so they own the two corner pixels they share with the first pair.
void drawBevel(QPainter& p, QRect r, TBevelCut cut)
{
    if (cut == TBevelCut::bvNone) return;
    const QColor light(255, 255, 255), dark(128, 128, 128);
    const QColor tl = cut == TBevelCut::bvRaised ? light : dark;
    const QColor br = cut == TBevelCut::bvRaised ? dark : light;
    p.setPen(tl);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(br);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A focused button answers Enter as it answers Space, as buttons do on the original platform.
bool ClickedByEnter(QAbstractButton* button, QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is let through. With Ctrl,
    // Shift or Alt held the key is not handled here and goes on to the base class.
    if (!enter || (e->modifiers() & ~Qt::KeypadModifier)) return false;
    e->accept();
    // Auto-repeat events are swallowed without a click, so holding Enter down presses the button
    // once and not many times.
    if (!e->isAutoRepeat()) button->click();
    return true;
}

// Disabled text is a fixed grey, whatever colour the font has.
QColor textColor(ControlCore& core, bool enabled)
{
    if (!enabled) return QColor(128, 128, 128);
    return ToQColor(core.Font()->Color());
}

}  // namespace

// Tries the path as given first, so a relative one is looked up from the working directory, and
// then under the program folder. The two parts are joined as they are, with no separator added. If
// the file is missing or unreadable the result is a null image, which callers detect with
// isNull().
QImage LoadPicture(const QString& path)
{
    QString full = path;
    if (!QFile::exists(full)) full = Application()->ProgramFolder() + path;
    QImage img(full);
    return img;
}

// ---- TPanel ----

TPanel::TPanel(QWidget* parent) : TControlT<QFrame>(parent) { Font()->SetColor(clWindowText); }

bool TPanel::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "BevelOuter")
        bevelOuter_ = parseBevel(value.toString());
    else if (name == "BevelInner")
        bevelInner_ = parseBevel(value.toString());
    else if (name == "BorderStyle")
        singleBorder_ = value.toString() == QLatin1String("bsSingle");
    else if (name == "Alignment")
        alignment_ = parseAlignment(value.toString());
    else
        return false;
    update();
    return true;
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (!Transparent()) p.fillRect(r, ToQColor(Color()));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // without this step the right and bottom border lines would fall outside the widget.
    r.adjust(0, 0, -1, -1);
    if (singleBorder_) {
        p.setPen(Qt::black);
        p.drawRect(r);
        r.adjust(1, 1, -1, -1);
    }
    drawBevel(p, r, bevelOuter_);
    // Each ring that was drawn moves the rectangle in by one pixel, so the inner bevel sits inside
    // the outer one. With bvNone outside, nothing moves and the inner bevel takes the outer place.
    if (bevelOuter_ != TBevelCut::bvNone) r.adjust(1, 1, -1, -1);
    drawBevel(p, r, bevelInner_);
    if (!Caption().isEmpty()) {
        p.setFont(Font()->ToQFont());
        p.setPen(textColor(core_, isEnabled()));
        // The caption is laid out in the full widget area and not in the shrunken one, so changing
        // border or bevels doesn't shift the text.
        p.drawText(rect(), horizontalFlag(alignment_) | Qt::AlignVCenter | Qt::TextWordWrap, Caption());
    }
}

// ---- TLabel ----

TLabel::TLabel(QWidget* parent) : TControlT<QWidget>(parent) { SetTransparent(true); }

bool TLabel::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Alignment")
        alignment_ = parseAlignment(value.toString());
    else if (name == "WordWrap")
        wordWrap_ = value.toBool();
    else if (name == "Layout") {
        const QString s = value.toString();
        // A layout name other than tlCenter and tlBottom means top.
        layout_ = s == QLatin1String("tlCenter") ? TTextLayout::tlCenter : s == QLatin1String("tlBottom") ? TTextLayout::tlBottom : TTextLayout::tlTop;
    } else
        return false;
    update();
    return true;
}

// Combines the three text settings into one Qt flag word, for this class and for TStaticText.
// Centred, bottom layout and word wrap give AlignHCenter | AlignBottom | TextWordWrap.
int TLabel::textFlags() const
{
    int flags = horizontalFlag(alignment_);
    flags |= layout_ == TTextLayout::tlCenter ? Qt::AlignVCenter : layout_ == TTextLayout::tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (wordWrap_) flags |= Qt::TextWordWrap;
    return flags;
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!Transparent()) p.fillRect(rect(), ToQColor(Color()));
    p.setFont(Font()->ToQFont());
    p.setPen(textColor(core_, isEnabled()));
    p.drawText(rect(), textFlags(), Caption());
}

// ---- TStaticText ----

TStaticText::TStaticText(QWidget* parent) : TLabel(parent) { SetTransparent(false); }

bool TStaticText::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "BorderStyle") {
        const QString s = value.toString();
        border_ = s == QLatin1String("sbsSingle") ? Border::Single : s == QLatin1String("sbsSunken") ? Border::Sunken : Border::None;
        update();
        return true;
    }
    // Names other than BorderStyle go to TLabel, which is how Alignment, WordWrap and Layout work
    // here too.
    return TLabel::applyOwnProperty(name, value);
}

void TStaticText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!Transparent()) p.fillRect(rect(), ToQColor(Color()));
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (border_ == Border::Single) {
        p.setPen(Qt::black);
        p.drawRect(r);
    } else if (border_ == Border::Sunken) {
        drawBevel(p, r, TBevelCut::bvLowered);
    }
    p.setFont(Font()->ToQFont());
    p.setPen(textColor(core_, isEnabled()));
    // The text area is inset by 2 pixels at the sides and 1 at top and bottom to keep the letters
    // off the border. The inset applies without a border as well.
    p.drawText(rect().adjusted(2, 1, -2, -1), textFlags(), Caption());
}

// ---- TBitBtn ----

TBitBtn::TBitBtn(QWidget* parent) : TControlT<QAbstractButton>(parent)
{
    // The button must be able to hold the focus, or keyPressEvent would get no Enter or Space.
    setFocusPolicy(Qt::StrongFocus);
    Font()->SetColor(clWindowText);
    forwardClicks(&QAbstractButton::clicked);
}

bool TBitBtn::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Glyph") {
        glyph_ = LoadPicture(value.toString());
        update();
        return true;
    }
    return false;
}

void TBitBtn::keyPressEvent(QKeyEvent* e)
{
    if (!ClickedByEnter(this, e)) TControlT<QAbstractButton>::keyPressEvent(e);
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset leaves room for the smoothed outline, which would otherwise be cut at
    // the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool down = isDown();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (!isEnabled()) {
        g.setColorAt(0, QColor(0xB8, 0xC4, 0xD2));
        g.setColorAt(1, QColor(0x8E, 0x9C, 0xAE));
    } else if (down) {
        g.setColorAt(0, QColor(0x1B, 0x4F, 0x8A));
        g.setColorAt(1, QColor(0x2F, 0x74, 0xC0));
    } else {
        g.setColorAt(0, QColor(0x4A, 0x90, 0xD9));
        g.setColorAt(0.5, QColor(0x2E, 0x6D, 0xB8));
        g.setColorAt(1, QColor(0x1E, 0x52, 0x94));
    }
    QPainterPath path;
    path.addRoundedRect(r, 8, 8);
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0x15, 0x3C, 0x6C), 1));
    p.drawPath(path);
    QRect textRect = rect();
    if (!glyph_.isNull()) {
        // Centred vertically. A glyph taller than the button gets a negative y and is clipped
        // about equally at top and bottom.
        const QPoint at(12, (height() - glyph_.height()) / 2);
        p.drawImage(at, glyph_);
        // Moving only the left edge narrows the rectangle, so the caption is centred in the space
        // beside the glyph. A 16-pixel-wide glyph makes the text area start at 12 + 16 + 4 = 32.
        textRect.setLeft(at.x() + glyph_.width() + 4);
    }
    // While pressed, the caption moves one pixel right and down; the glyph has already been drawn
    // and stays in place.
    if (down) textRect.translate(1, 1);
    p.setFont(Font()->ToQFont());
    p.setPen(isEnabled() ? ToQColor(Font()->Color()) : QColor(0xE8, 0xEC, 0xF0));
    p.drawText(textRect, Qt::AlignCenter, Caption());
}

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(QWidget* parent) : TControlT<QAbstractButton>(parent)
{
    // Clicking or tabbing does not bring the focus here, so an edit field keeps it while the user
    // presses the button.
    setFocusPolicy(Qt::NoFocus);
    Font()->SetColor(clWindowText);
    setCheckable(true);
    forwardClicks(&QAbstractButton::clicked);
}

// Putting a button down releases the others of its group, meaning direct children of the same
// parent with the same non-zero GroupIndex. If A and B are both in group 3 and A is down, B's
// SetDown(true) raises A. Letting a button up touches no sibling, so a group may end with none
// down. The group in force at the call counts: set GroupIndex before Down, since changing it later
// releases nobody.
void TSpeedButton::SetDown(bool d)
{
    if (d && groupIndex_ != 0 && parentWidget()) {
        for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
                other->down_ = false;
                other->update();
            }
    }
    down_ = d;
    update();
}

// Qt calls this in the course of a click before it emits clicked, so click handlers already see
// the new state. The state is kept in down_, and Qt's own checked flag is left alone.
void TSpeedButton::nextCheckState()
{
    // A click on a grouped button puts it down (or up, when all may be up); others only flash.
    if (groupIndex_ == 0) return;
    // With AllowAllUp off, clicking the button that is already down sets it down again, so the
    // user cannot empty the group.
    if (down_ && allowAllUp_)
        SetDown(false);
    else
        SetDown(true);
}

bool TSpeedButton::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "GroupIndex")
        groupIndex_ = value.toInt();
    else if (name == "AllowAllUp")
        allowAllUp_ = value.toBool();
    else if (name == "Down")
        SetDown(value.toBool());
    else if (name == "Flat")
        flat_ = value.toBool();
    else if (name == "Glyph")
        glyph_ = LoadPicture(value.toString());
    else
        return false;
    update();
    return true;
}

void TSpeedButton::keyPressEvent(QKeyEvent* e)
{
    if (!ClickedByEnter(this, e)) TControlT<QAbstractButton>::keyPressEvent(e);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Sunken covers both the lasting down state and the moment the mouse holds the button.
    const bool sunken = down_ || isDown();
    const bool hot = underMouse() && isEnabled();
    QRect r = rect().adjusted(0, 0, -1, -1);
    // A flat button in the standard face colour is left unfilled so that its parent shows through;
    // with another colour it is filled. A transparent button that isn't flat still gets the face
    // colour, as its bevel needs a surface.
    if (!Transparent() && !(flat_ && Color() == clBtnFace))
        p.fillRect(rect(), ToQColor(Color()));
    else if (!flat_)
        p.fillRect(rect(), ToQColor(clBtnFace));
    // A flat button shows its edge only while it is pressed, down, or enabled with the mouse over
    // it.
    if (!flat_ || hot || sunken) drawBevel(p, r, sunken ? TBevelCut::bvLowered : TBevelCut::bvRaised);
    QRect content = rect();
    if (sunken) content.translate(1, 1);
    if (!glyph_.isNull()) {
        // Glyph and caption are both centred in the same area, so a button with both has the text
        // drawn over the picture.
        const QPoint at = content.center() - QPoint(glyph_.width() / 2, glyph_.height() / 2);
        p.drawImage(at, glyph_);
    }
    if (!Caption().isEmpty()) {
        p.setFont(Font()->ToQFont());
        p.setPen(textColor(core_, isEnabled()));
        p.drawText(content, Qt::AlignCenter | Qt::TextWordWrap, Caption());
    }
}

// ---- TShape ----

TShape::TShape(QWidget* parent) : TControlT<QWidget>(parent)
{
    // Pen and brush report their own changes, so code that alters them directly also gets a
    // repaint without going through applyOwnProperty.
    pen_.setChanged([this] { update(); });
    brush_.setChanged([this] { update(); });
}

bool TShape::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Shape") {
        static const std::pair<const char*, TShapeType> kinds[] = {{"stRectangle", TShapeType::stRectangle}, {"stSquare", TShapeType::stSquare},
                                                                   {"stRoundRect", TShapeType::stRoundRect}, {"stRoundSquare", TShapeType::stRoundSquare},
                                                                   {"stEllipse", TShapeType::stEllipse},     {"stCircle", TShapeType::stCircle}};
        // An unknown shape name leaves the current shape as it is, though the property still
        // counts as handled.
        for (const auto& [n, k] : kinds)
            if (value.toString() == QLatin1String(n)) shape_ = k;
    } else if (name == "PenColor")
        pen_.SetColor(ParseColor(value));
    else if (name == "PenWidth")
        pen_.SetWidth(value.toInt());
    else if (name == "PenMode")
        pen_.SetMode(value.toString() == QLatin1String("pmNotXor") ? TPenMode::pmNotXor : TPenMode::pmCopy);
    else if (name == "BrushColor")
        brush_.SetColor(ParseColor(value));
    else if (name == "BrushStyle")
        brush_.SetClear(value.toString() == QLatin1String("bsClear"));
    else
        return false;
    update();
    return true;
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Straight edges are drawn without smoothing to stay crisp; only rounded corners and ellipses
    // need it.
    p.setRenderHint(QPainter::Antialiasing, shape_ != TShapeType::stRectangle && shape_ != TShapeType::stSquare);
    // Qt draws a pen of width 0 as a one-pixel line, so the width is raised to 1 here to keep the
    // inset below in step with what is drawn.
    const int pw = qMax(1, pen_.Width());
    QPen pen(ToQColor(pen_.Color()));
    pen.setWidth(pw);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(brush_.Clear() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush_.Color())));
    // The result is NOT (source XOR destination): white leaves the background as it was and black
    // inverts it. The mode is set on the painter, so it governs the fill as well as the outline.
    if (pen_.Mode() == TPenMode::pmNotXor) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // Qt centres a stroke on its path, so half the pen width is taken off at each side to keep the
    // whole line inside the widget. A pen of 4 on a 40 x 20 control gives a 36 x 16 rectangle at
    // (2, 2).
    QRectF r = QRectF(rect()).adjusted(pw / 2.0, pw / 2.0, -pw / 2.0, -pw / 2.0);
    if (shape_ == TShapeType::stSquare || shape_ == TShapeType::stRoundSquare || shape_ == TShapeType::stCircle) {
        // Square kinds use the shorter side and stay centred: from 36 x 16 at (2, 2) comes 16 x 16
        // at (12, 2), and the corner radius below is then 4.
        const qreal s = qMin(r.width(), r.height());
        r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    }
    const qreal corner = qMin(r.width(), r.height()) / 4;
    switch (shape_) {
        case TShapeType::stRectangle:
        case TShapeType::stSquare:
            p.drawRect(r);
            break;
        case TShapeType::stRoundRect:
        case TShapeType::stRoundSquare:
            p.drawRoundedRect(r, corner, corner);
            break;
        case TShapeType::stEllipse:
        case TShapeType::stCircle:
            p.drawEllipse(r);
            break;
    }
}

// ---- TImage ----

TImage::TImage(QWidget* parent)
    : TControlT<QWidget>(parent), canvas_(nullptr, [this] {
          // Drawing on the canvas changes the picture's pixels, so the copy with the transparent
          // colour removed must be built anew.
          cache_ = {};
          update();
      })
{
    SetTransparent(false);
}

void TImage::SetPicture(const QImage& img)
{
    // One fixed 32-bit format lets the canvas and the colour keying work on any source image. A
    // null image stays null.
    picture_ = img.convertToFormat(QImage::Format_ARGB32);
    cache_ = {};
    update();
}

// The picture is replaced even when loading fails, so a false result also means the control is now
// empty.
bool TImage::LoadFromFile(const QString& path)
{
    const QImage img = LoadPicture(path);
    SetPicture(img);
    return !img.isNull();
}

// The canvas draws straight into picture_, and the returned pointer belongs to this control.
// Asking for it has an effect of its own: an empty image becomes a white one and is painted from
// then on. The bitmap keeps the size the control had at that moment.
TCanvas* TImage::Canvas()
{
    // The canvas of an empty image is a white bitmap of the control's size.
    if (picture_.isNull()) {
        // A bitmap with a zero side would be a null image that cannot be drawn on, hence at least
        // 1 x 1.
        picture_ = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32);
        picture_.fill(Qt::white);
    }
    canvas_.setTarget(&picture_);
    return &canvas_;
}

// Without an explicitly set colour, the bottom left pixel decides: for a 32 x 16 picture that is
// the one at (0, 15). An empty picture has no such pixel, so the stored colour is returned.
TColor TImage::TransparentColor() const
{
    if (hasTransparentColor_ || picture_.isNull()) return transparentColor_;
    return FromQColor(picture_.pixelColor(0, picture_.height() - 1));
}

bool TImage::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Picture")
        LoadFromFile(value.toString());
    else if (name == "Stretch")
        stretch_ = value.toBool();
    else if (name == "TransparentColor")
        SetTransparentColor(ParseColor(value));
    else
        return false;
    // Both a new picture and a new key colour make the keyed copy stale.
    cache_ = {};
    update();
    return true;
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter p(this);
    const QImage* src = &picture_;
    if (Transparent()) {
        // The keyed copy is built on the first transparent paint and reused until someone clears
        // it. Code that changes picture_ or the transparent colour must therefore reset cache_, or
        // the old image stays on screen.
        if (cache_.isNull()) {
            cache_ = picture_.convertToFormat(QImage::Format_ARGB32);
            // Alpha is masked off on both sides, so a pixel matches by red, green and blue alone.
            // Matches become 0, which is fully transparent. scanLine() detaches the copy, so
            // picture_ itself keeps its pixels.
            const QRgb key = ToQColor(TransparentColor()).rgb() & 0xFFFFFF;
            for (int y = 0; y < cache_.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(cache_.scanLine(y));
                for (int x = 0; x < cache_.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
            }
        }
        src = &cache_;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretching fills the control and ignores the picture's proportions; otherwise the picture
    // sits at the top left in its own size.
    if (stretch_)
        p.drawImage(rect(), *src);
    else
        p.drawImage(0, 0, *src);
}

namespace {
// A text field: the layout's face colour stands for the window colour there.
void ApplyFieldLook(QWidget* w, ControlCore& core)
{
    w->setFont(core.Font()->ToQFont());
    // Starting from the present palette keeps the roles that aren't set here, such as the
    // selection colours.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(core.Color() == clBtnFace ? clWindow : core.Color()));
    pal.setColor(QPalette::Text, ToQColor(core.Font()->Color()));
    w->setPalette(pal);
}
}  // namespace

// ---- TCheckBox ----

TCheckBox::TCheckBox(QWidget* parent) : TControlT<QCheckBox>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    forwardClicks(&QAbstractButton::clicked);
    applyLook();
}

void TCheckBox::applyLook()
{
    setText(Caption());
    setFont(Font()->ToQFont());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(Font()->Color()));
    pal.setColor(QPalette::ButtonText, ToQColor(Font()->Color()));
    setPalette(pal);
    // The standard face colour counts as no colour of its own: the parent's background shows
    // through. Another colour is filled by Qt from the palette's Window role, so that role has to
    // be set too.
    setAutoFillBackground(!Transparent() && Color() != clBtnFace);
    if (autoFillBackground()) {
        pal.setColor(QPalette::Window, ToQColor(Color()));
        setPalette(pal);
    }
    update();
}

// ---- TComboBox ----

TComboBox::TComboBox(QWidget* parent) : TControlT<QComboBox>(parent)
{
    setEditable(true);
    // Qt's default completer fills in the rest of a matching item and folds letter case; the
    // text must stay as typed.
    setCompleter(nullptr);
    // Pressing Enter must not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    ApplyFieldLook(this, core_);
}

void TComboBox::SetText(const QString& t) { setEditText(t); }

QStringList TComboBox::Items() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i) l << itemText(i);
    return l;
}

bool TComboBox::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Items") {
        // Filling an emptied combo box makes Qt select the first entry and copy it into the edit
        // line. A Text value has to be applied after Items, or it is overwritten.
        clear();
        addItems(value.toStringList());
        return true;
    }
    if (name == "Text") {
        SetText(value.toString());
        return true;
    }
    return false;
}

void TComboBox::lookChanged() { ApplyFieldLook(this, core_); }

// ---- TListBox ----

TListBox::TListBox(QWidget* parent) : TControlT<QListWidget>(parent)
{
    forwardClicks(&QListWidget::itemClicked);
    applyLook();
}

QStringList TListBox::Items() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i) l << item(i)->text();
    return l;
}

void TListBox::SetItemHeight(int h)
{
    itemHeight_ = h;
    applyLook();
}

bool TListBox::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "ItemHeight")
        SetItemHeight(value.toInt());
    else if (name == "Items") {
        clear();
        addItems(value.toStringList());
    } else
        return false;
    return true;
}

void TListBox::applyLook()
{
    ApplyFieldLook(this, core_);
    // The row height is set through a style sheet; 18 gives "height: 18px". Zero or less leaves
    // the style sheet untouched.
    if (itemHeight_ > 0) setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(itemHeight_));
}

// ---- TMemo ----

TMemo::TMemo(QWidget* parent) : TControlT<QPlainTextEdit>(parent)
{
    // Hidden bars do not stop scrolling: the view still follows the text cursor.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ApplyFieldLook(this, core_);
}

bool TMemo::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Lines") {
        SetLines(value.toStringList());
        return true;
    }
    if (name == "ScrollBars") {
        // Only the vertical bar is governed here, and it appears only when the text is longer than
        // the view.
        const bool vert = value.toString() == QLatin1String("ssVertical") || value.toString() == QLatin1String("ssBoth");
        setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        return true;
    }
    return false;
}

void TMemo::lookChanged() { ApplyFieldLook(this, core_); }

// ---- TScrollBox ----

TScrollBox::TScrollBox(QWidget* parent) : TControlT<QFrame>(parent)
{
    // The bar is itself a child of the scroll box, so the loops over children() have to skip it,
    // or it would scroll away with the content.
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(v); });
}

bool TScrollBox::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "VertScrollBar") {
        vertical_ = value.toBool();
        updateRange();
        return true;
    }
    return false;
}

void TScrollBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!Transparent()) p.fillRect(rect(), ToQColor(Color()));
}

// Moves the children by the difference between the old and new position. Going from 0 to 30 shifts
// them up by 30, and from 30 to 10 down by 20. The rule kept is that a child's y() plus offset_ is
// its unscrolled position. Hidden children move too, so they are in the right place when shown.
void TScrollBox::scrollTo(int pos)
{
    const int dy = offset_ - pos;
    offset_ = pos;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != bar_) w->move(w->x(), w->y() + dy);
    }
}

// Sets the scroll range from the lowest edge of the children that aren't hidden. Adding offset_
// turns their present positions back into unscrolled ones, so the result doesn't depend on how far
// the box is scrolled. Content ending at 500 in a box 300 high gives a range of 200.
void TScrollBox::updateRange()
{
    int bottom = 0;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != bar_ && !w->isHidden()) bottom = qMax(bottom, w->y() + offset_ + w->height());
    }
    const int range = vertical_ ? qMax(0, bottom - height()) : 0;
    if (range > 0) {
        const int bw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        bar_->setGeometry(width() - bw, 0, bw, height());
        // If the range shrinks below the present value, the bar clamps it and emits valueChanged,
        // which scrolls the content along. From position 200 with a new range of 120, the children
        // move down by 80.
        bar_->setRange(0, range);
        bar_->setPageStep(height());
        bar_->setSingleStep(16);
        bar_->show();
        bar_->raise();
    } else {
        // Content that fits is brought back to its unscrolled place before the bar goes away. The
        // setValue that follows may call scrollTo(0) again, which then moves nothing.
        if (offset_) scrollTo(0);
        bar_->setValue(0);
        bar_->hide();
    }
}

void TScrollBox::resizeEvent(QResizeEvent* e)
{
    TControlT<QFrame>::resizeEvent(e);
    // Width places the bar and height decides the range, so a change of either needs a fresh
    // calculation.
    updateRange();
}

void TScrollBox::showEvent(QShowEvent* e)
{
    TControlT<QFrame>::showEvent(e);
    // Children that were never shown explicitly count as hidden until their parent is shown, so a
    // range worked out earlier may have missed them.
    updateRange();
}

void TScrollBox::childEvent(QChildEvent* e)
{
    TControlT<QFrame>::childEvent(e);
    // A new child is stacked on top and would cover the bar. The null test is for the bar's own
    // arrival, which Qt reports before the constructor has stored the pointer.
    if (e->added() && bar_) bar_->raise();
}

void TScrollBox::wheelEvent(QWheelEvent* e)
{
    // One notch of a usual mouse wheel is 120 units, so it scrolls 30 pixels. Turning the wheel
    // away from the user gives a positive delta and moves towards the top.
    if (bar_->isVisible()) bar_->setValue(bar_->value() - e->angleDelta().y() / 4);
}

// ---- TTabSheet / TPageControl ----

TTabSheet::TTabSheet(QWidget* parent) : TControlT<QWidget>(parent)
{
    // The page registers itself, since at the time Qt sends the parent's child-added event this
    // object isn't a TTabSheet yet and could not be recognised there.
    if (auto* pc = qobject_cast<TPageControl*>(parent)) pc->addPage(this);
}

void TTabSheet::SetTabVisible(bool v)
{
    // Stored before the page control is told, because pageVisibilityChanged reads it back.
    tabVisible_ = v;
    if (auto* pc = qobject_cast<TPageControl*>(parentWidget())) pc->pageVisibilityChanged(this);
}

// The index counts pages with hidden tabs too. It is -1 when the parent isn't a page control or
// doesn't list this page.
int TTabSheet::PageIndex() const
{
    auto* pc = qobject_cast<TPageControl*>(parentWidget());
    if (!pc) return -1;
    for (int i = 0; i < pc->PageCount(); ++i)
        if (pc->Pages(i) == this) return i;
    return -1;
}

bool TTabSheet::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "TabVisible") {
        SetTabVisible(value.toBool());
        return true;
    }
    return false;
}

void TTabSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(Color()));
}

TPageControl::TPageControl(QWidget* parent) : TControlT<QWidget>(parent) {}

void TPageControl::addPage(TTabSheet* page)
{
    // Adding a page twice has no effect, so an index always stands for one page.
    if (pages_.contains(page)) return;
    pages_ << page;
    // The first page added becomes the active one; the others wait hidden.
    if (!active_)
        active_ = page;
    else
        page->hide();
}

void TPageControl::childEvent(QChildEvent* e)
{
    TControlT<QWidget>::childEvent(e);
    if (e->removed()) {
        // When a page is being destroyed, its TTabSheet part is already gone by the time this
        // event arrives, so qobject_cast would fail. The pointer is only compared and must not be
        // dereferenced. Other children are simply not found in the list.
        pages_.removeAll(static_cast<TTabSheet*>(e->child()));
        // value(0) gives null for an empty list, so active_ does not keep pointing at a removed
        // page.
        if (active_ == e->child()) active_ = pages_.value(0);
    }
}

// Null and pages of another control are ignored, and the active page stays. Otherwise the given
// page is shown and its siblings are hidden, even if its own tab is hidden.
void TPageControl::SetActivePage(TTabSheet* page)
{
    if (!page || !pages_.contains(page)) return;
    active_ = page;
    for (TTabSheet* p : pages_) p->setVisible(p == page);
    update();
}

void TPageControl::pageVisibilityChanged(TTabSheet* page)
{
    // A page whose tab is hidden cannot stay the active one if another is left.
    if (page == active_ && !page->TabVisible()) {
        // The first page in order with a visible tab takes over. If there is none, the active page
        // stays as it is.
        for (TTabSheet* p : pages_)
            if (p->TabVisible()) {
                SetActivePage(p);
                break;
            }
    }
    update();
}

bool TPageControl::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "TabWidth")
        SetTabWidth(value.toInt());
    else if (name == "TabHeight")
        tabHeight_ = value.toInt();
    else
        return false;
    return true;
}

void TPageControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!Transparent()) p.fillRect(rect(), ToQColor(Color()));
    // The tab strip itself stays blank; only the page frame is drawn.
    QRect frame = rect().adjusted(0, tabHeight_, -1, -1);
    drawBevel(p, frame, TBevelCut::bvRaised);
}

// ---- TDateTimePicker ----

TDateTimePicker::TDateTimePicker(QWidget* parent) : TControlT<QDateTimeEdit>(parent)
{
    setCalendarPopup(true);
    setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // The quotes mark the ending as literal text, so its characters aren't read as format codes.
    setDisplayFormat(QStringLiteral("d MMMM yyyy 'г.'"));
    // One range for what the picker shows and holds and for what the result document makes of it.
    setDateRange(MinDate, MaxDate);
    setDateTime(QDateTime(QDate(1975, 1, 1), QTime(22, 49, 37)));
    ApplyFieldLook(this, core_);
}

bool TDateTimePicker::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "DateTime") {
        // Expects ISO text such as 2001-02-03T04:05:06. Text that doesn't parse gives an invalid
        // value, which QDateTimeEdit ignores, so the earlier date stays.
        setDateTime(QDateTime::fromString(value.toString(), Qt::ISODate));
        return true;
    }
    return false;
}

void TDateTimePicker::lookChanged() { ApplyFieldLook(this, core_); }

// ---- TGauge ----

TGauge::TGauge(QWidget* parent) : TControlT<QWidget>(parent) {}

int TGauge::PercentDone() const
{
    // An empty range would divide by zero, so it counts as 0 percent.
    if (max_ == min_) return 0;
    // The product is formed in 64 bits: a progress of 30,000,000 times 100 would already overflow
    // an int. The division drops the fraction, so 2 of 3 gives 66.
    return int(static_cast<long long>(progress_ - min_) * 100 / (max_ - min_));
}

bool TGauge::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Kind")
        kind_ = value.toString() == QLatin1String("gkVerticalBar") ? TGaugeKind::gkVerticalBar : TGaugeKind::gkHorizontalBar;
    else if (name == "MaxValue")
        SetMaxValue(value.toInt());
    else if (name == "MinValue")
        SetMinValue(value.toInt());
    else if (name == "Progress")
        SetProgress(value.toInt());
    else if (name == "ForeColor")
        fore_ = ParseColor(value);
    else if (name == "BackColor")
        back_ = ParseColor(value);
    else if (name == "ShowText")
        showText_ = value.toBool();
    else if (name == "BorderStyle")
        border_ = value.toString() != QLatin1String("bsNone");
    else
        return false;
    update();
    return true;
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, ToQColor(back_));
    const int span = max_ - min_;
    // An empty or reversed range draws no bar, which also keeps the divisions below from dividing
    // by zero.
    if (span > 0) {
        QRect bar = r;
        if (kind_ == TGaugeKind::gkHorizontalBar)
            bar.setWidth(int(static_cast<long long>(r.width()) * (progress_ - min_) / span));
        else {
            const int h = int(static_cast<long long>(r.height()) * (progress_ - min_) / span);
            // The vertical bar grows from the bottom. QRect's bottom() is the last row inside,
            // hence the + 1: with rows 0 to 99 and h = 25 the top becomes 75, and rows 75 to 99
            // are filled.
            bar.setTop(r.bottom() - h + 1);
        }
        p.fillRect(bar, ToQColor(fore_));
    }
    if (showText_) {
        p.setFont(Font()->ToQFont());
        p.setPen(ToQColor(Font()->Color()));
        // Drawn last so that the percentage stays readable on top of the bar.
        p.drawText(r, Qt::AlignCenter, QStringLiteral("%1%").arg(PercentDone()));
    }
}

}  // namespace vcl
