#pragma once
// What every control of the layouts has: position and size, caption, colour, font,
// visibility, the hint and cursor, and the events handlers are bound to. The layouts set
// these as dynamic properties of the promoted widgets ("Caption", "Color", "FontHeight", ...).

#include "vcl/Application.h"
#include "vcl/Types.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace vcl {

TMouseButton ToMouseButton(Qt::MouseButton b);
TShiftState ToShiftState(Qt::KeyboardModifiers m, Qt::MouseButtons buttons);

// Common state and behaviour, kept apart from the widget so that one copy serves all.
class ControlCore {
public:
    explicit ControlCore(QWidget* w);
    QWidget* widget() const { return w_; }

    TFont* Font() { return &font_; }
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& c);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& h);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

    TNotifyEvent OnClick, OnEnter, OnExit, OnResize, OnMouseLeave, OnMouseEnter;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Unbinds every handler: the window that owns them is going away.
    void ReleaseHandlers();
    // Returns true when the property name is one of the common ones.
    bool applyProperty(const QByteArray& name, const QVariant& value);
    // Called from the widget's event(); returns true when the event was consumed.
    void handleEvent(QEvent* e, bool clickOnRelease);
    std::function<void()> changed;  // repaint or restyle after a look change

private:
    QWidget* w_;
    TFont font_;
    TColor color_ = clBtnFace;
    QString caption_;
    bool transparent_ = false;
    QString hint_;
    TCursor cursor_ = TCursor::crDefault;
    bool pressedInside_ = false;
};

// The common core of a control, or nullptr for a widget that is not one of ours.
void RegisterCore(QWidget* w, ControlCore* core);
ControlCore* CoreOf(const QWidget* w);

// Mixes the common control interface into a Qt widget class.
template <class Base>
class TControlT : public Base {
public:
    explicit TControlT(QWidget* parent = nullptr) : Base(parent), core_(this)
    {
        core_.changed = [this] { lookChanged(); };
        this->setMouseTracking(true);
        RegisterCore(this, &core_);
    }

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int v) { this->move(v, this->y()); }
    void SetTop(int v) { this->move(this->x(), v); }
    void SetWidth(int v) { this->resize(v, this->height()); }
    void SetHeight(int v) { this->resize(this->width(), v); }
    void SetBounds(int l, int t, int w, int h) { this->setGeometry(l, t, w, h); }
    int ClientWidth() const { return this->width(); }
    int ClientHeight() const { return this->height(); }

    // The layout's Visible: the control's own flag, whatever its parent shows.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool v) { this->setVisible(v); }
    bool Enabled() const { return this->isEnabled(); }
    void SetEnabled(bool e) { this->setEnabled(e); lookChanged(); }

    TFont* Font() { return core_.Font(); }
    TColor Color() const { return core_.Color(); }
    void SetColor(TColor c) { core_.SetColor(c); }
    const QString& Caption() const { return core_.Caption(); }
    void SetCaption(const QString& c) { core_.SetCaption(c); }
    bool Transparent() const { return core_.Transparent(); }
    void SetTransparent(bool t) { core_.SetTransparent(t); }
    const QString& Hint() const { return core_.Hint(); }
    void SetHint(const QString& h) { core_.SetHint(h); }
    TCursor Cursor() const { return core_.Cursor(); }
    void SetCursor(TCursor c) { core_.SetCursor(c); }
    void Invalidate() { this->update(); }
    void Repaint() { this->repaint(); }

    TNotifyEvent& OnClick = core_.OnClick;
    TNotifyEvent& OnEnter = core_.OnEnter;
    TNotifyEvent& OnExit = core_.OnExit;
    TNotifyEvent& OnResize = core_.OnResize;
    TNotifyEvent& OnMouseLeave = core_.OnMouseLeave;
    TNotifyEvent& OnMouseEnter = core_.OnMouseEnter;
    TMouseEvent& OnMouseDown = core_.OnMouseDown;
    TMouseEvent& OnMouseUp = core_.OnMouseUp;
    TMouseMoveEvent& OnMouseMove = core_.OnMouseMove;

protected:
    // A look property changed: restyle or repaint.
    virtual void lookChanged() { this->update(); }
    // A dynamic property of the layout that the common core does not know.
    virtual bool applyOwnProperty(const QByteArray&, const QVariant&) { return false; }
    // Plain controls click on a release inside; buttons report their own clicks.
    virtual bool clickOnRelease() const { return true; }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
            const QVariant value = this->property(name.constData());
            if (!applyOwnProperty(name, value)) core_.applyProperty(name, value);
            return true;
        }
        const bool result = Base::event(e);
        core_.handleEvent(e, clickOnRelease());
        return result;
    }

    ControlCore core_;
};

}  // namespace vcl
