/*
 * Holds the state and events that the controls share and applies layout properties to them. A
 * control's event() passes a changed dynamic property to applyProperty, which parses the value and
 * calls the matching setter; a setter that alters the look then calls changed, so that the control
 * restyles or repaints. Other events come to handleEvent after Qt has processed them and leave as
 * signals. Each control keeps a pointer to its core in a Qt property, which lets the hint lookups
 * climb the parent chain.
 */
#include "vcl/Control.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QResizeEvent>
#include <QToolTip>

namespace vcl {

Q_LOGGING_CATEGORY(lcLayout, "orvista.layout")

TMouseButton ToMouseButton(Qt::MouseButton b)
{
    switch (b) {
        case Qt::RightButton:
            return TMouseButton::mbRight;
        case Qt::MiddleButton:
            return TMouseButton::mbMiddle;
        // Extra buttons, such as back and forward, count as the left one too.
        default:
            return TMouseButton::mbLeft;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers m, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    // These are the buttons still held, so on a release the button just let go is missing from the
    // state.
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// The pointer carries no ownership. Setting it sends a property change to the widget itself, and
// the leading underscore keeps that from being reported as an unknown layout property.
void RegisterCore(QWidget* w, ControlCore* core) { w->setProperty("_vclcore", QVariant::fromValue<void*>(core)); }

// A widget that was not registered has no such property, and the empty value converts to a null
// pointer.
ControlCore* CoreOf(const QWidget* w) { return w ? static_cast<ControlCore*>(w->property("_vclcore").value<void*>()) : nullptr; }

ControlCore::ControlCore(QWidget* w)
    : w_(w), font_([this] {
          // Looked up at the moment of the call, because the control assigns changed only after
          // this constructor has run.
          if (changed) changed();
      })
{}

void ControlCore::SetColor(TColor c)
{
    color_ = c;
    if (changed) changed();
}

void ControlCore::SetCaption(const QString& c)
{
    caption_ = c;
    if (changed) changed();
}

void ControlCore::SetTransparent(bool t)
{
    transparent_ = t;
    if (changed) changed();
}

void ControlCore::SetHint(const QString& h) { hint_ = h; }

bool ControlCore::ShowHint() const
{
    for (const QWidget* w = w_; w; w = w->parentWidget()) {
        const ControlCore* core = CoreOf(w);
        // The nearest control with a value of its own decides, and a window decides even when none
        // was set. Widgets without a core are passed over. With an unset button on a panel set to
        // true in a window set to false, the button shows hints.
        if (core && (!core->parentShowHint_ || w->isWindow())) return core->showHint_;
        if (w->isWindow()) break;
    }
    return false;
}

void ControlCore::SetShowHint(bool s)
{
    showHint_ = s;
    // From here on the control ignores its parent's setting, even if both are equal.
    parentShowHint_ = false;
}

QString ControlCore::ShownHint() const
{
    // This climb is separate from the one in ShowHint: the text can come from a parent while the
    // control itself has hints switched on.
    for (const QWidget* w = w_; w; w = w->parentWidget()) {
        if (const ControlCore* core = CoreOf(w); core && !core->hint_.isEmpty()) return core->hint_;
        if (w->isWindow()) break;
    }
    return {};
}

void ControlCore::showHintFor(QEvent* e) const
{
    // An empty text also hides a hint that is still open from a neighbouring control.
    const QString text = ShowHint() ? ShownHint() : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text, w_);
}

void ControlCore::SetCursor(TCursor c)
{
    cursor_ = c;
    // Unsetting lets the parent's cursor show through, which an explicit arrow would cover.
    if (c == TCursor::crDefault)
        w_->unsetCursor();
    else
        w_->setCursor(ToQtCursor(c));
}

static TFontStyles parseStyle(const QString& s)
{
    // The words are found anywhere in the text, so "[fsBold,fsItalic]" and "bold italic" give the
    // same two flags.
    TFontStyles st = 0;
    if (s.contains(QLatin1String("bold"), Qt::CaseInsensitive)) st |= fsBold;
    if (s.contains(QLatin1String("italic"), Qt::CaseInsensitive)) st |= fsItalic;
    if (s.contains(QLatin1String("underline"), Qt::CaseInsensitive)) st |= fsUnderline;
    if (s.contains(QLatin1String("strike"), Qt::CaseInsensitive)) st |= fsStrikeOut;
    return st;
}

static TCursor parseCursor(const QString& s)
{
    if (s == QLatin1String("crHandPoint")) return TCursor::crHandPoint;
    if (s == QLatin1String("crHourGlass")) return TCursor::crHourGlass;
    if (s == QLatin1String("crHelp")) return TCursor::crHelp;
    // An unlisted name gives the default cursor without a warning, since the property itself is
    // known.
    return TCursor::crDefault;
}

// Names must match in case. FontHeight is made negative whatever its sign, so 13 and -13 both give
// -13. The result tells only whether the name is known, not whether the value made sense.
bool ControlCore::applyProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "Caption")
        SetCaption(value.toString());
    else if (name == "Color")
        SetColor(ParseColor(value));
    else if (name == "FontName")
        font_.SetName(value.toString());
    else if (name == "FontHeight")
        font_.SetHeight(-qAbs(value.toInt()));
    else if (name == "FontStyle")
        font_.SetStyle(parseStyle(value.toString()));
    else if (name == "FontColor")
        font_.SetColor(ParseColor(value));
    else if (name == "Transparent")
        SetTransparent(value.toBool());
    else if (name == "Visible")
        w_->setVisible(value.toBool());
    else if (name == "Enabled")
        w_->setEnabled(value.toBool());
    else if (name == "Hint")
        SetHint(value.toString());
    else if (name == "ShowHint")
        SetShowHint(value.toBool());
    else if (name == "Cursor")
        SetCursor(parseCursor(value.toString()));
    else
        return false;
    return true;
}

void ControlCore::reportUnknownProperty(const QByteArray& name) const
{
    // Qt's own dynamic properties (and ours) start with an underscore; the layouts' never do.
    if (name.startsWith('_')) return;
    qCWarning(lcLayout).noquote() << "unknown layout property" << name << "of" << w_->metaObject()->className() << w_->objectName();
}

void ControlCore::handleEvent(QEvent* e, bool clickOnRelease)
{
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            pressedInside_ = true;
            // The mouse signals with coordinates are emitted only while a handler is bound; the
            // plain notifications below go out regardless.
            if (OnMouseDown) {
                const QPoint p = me->position().toPoint();
                OnMouseDown(w_, ToMouseButton(me->button()), ToShiftState(me->modifiers(), me->buttons()), p.x(), p.y());
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = me->position().toPoint();
            // A click needs an earlier press on this control and a left release within its bounds,
            // so dragging off before letting go cancels it.
            const bool click = pressedInside_ && me->button() == Qt::LeftButton && w_->rect().contains(p);
            // Cleared before the handlers run, because one that opens a dialog can bring further
            // events here before it returns.
            pressedInside_ = false;
            // Controls whose Qt class reports clicks itself pass false, otherwise they would click
            // twice. OnClick comes before OnMouseUp.
            if (click && clickOnRelease) OnClick(w_);
            if (OnMouseUp) OnMouseUp(w_, ToMouseButton(me->button()), ToShiftState(me->modifiers(), me->buttons()), p.x(), p.y());
            break;
        }
        case QEvent::MouseMove:
            if (OnMouseMove) {
                auto* me = static_cast<QMouseEvent*>(e);
                const QPoint p = me->position().toPoint();
                OnMouseMove(w_, ToShiftState(me->modifiers(), me->buttons()), p.x(), p.y());
            }
            break;
        case QEvent::Enter:
            OnMouseEnter(w_);
            break;
        case QEvent::Leave:
            OnMouseLeave(w_);
            break;
        case QEvent::FocusIn:
            OnEnter(w_);
            break;
        case QEvent::FocusOut:
            OnExit(w_);
            break;
        case QEvent::Resize:
            OnResize(w_);
            break;
        default:
            break;
    }
}

}  // namespace vcl
