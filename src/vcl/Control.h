#pragma once
// What every control of the layouts has: position and size, caption, colour, font,
// visibility, the hint and cursor, and the events handlers are bound to. The layouts set
// these as dynamic properties of the promoted widgets ("Caption", "Color", "FontHeight", ...).

#include "vcl/Application.h"
#include "vcl/Types.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace vcl {

Q_DECLARE_LOGGING_CATEGORY(lcLayout)

TMouseButton ToMouseButton(Qt::MouseButton b);
TShiftState ToShiftState(Qt::KeyboardModifiers m, Qt::MouseButtons buttons);

// A handler with the object whose lifetime bounds it: the connection goes when that object
// goes. Without one, the handler lives as long as the component.
template <class... Args>
struct TBinding {
    template <class F>
    TBinding(F f)  // NOLINT: any callable binds
    {
        if constexpr (requires { f.context(); }) context = f.context();
        call = std::move(f);
    }
    const QObject* context = nullptr;
    std::function<void(Args...)> call;
};

// An event of a component: at most one handler, bound through a Qt connection to the
// component's signal, and reached through the dispatch point.
template <class Source, class... Args>
class TEvent {
public:
    using Signal = void (Source::*)(Args...);
    TEvent(Source* source, Signal signal) : source_(source), signal_(signal) {}
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    TEvent& operator=(TBinding<Args...> b)
    {
        *this = nullptr;
        if (!b.call) return *this;
        connection_ =
            QObject::connect(source_, signal_, b.context ? b.context : source_, [call = std::move(b.call)](Args... args) { Dispatch([&] { call(args...); }); });
        return *this;
    }
    TEvent& operator=(std::nullptr_t)
    {
        QObject::disconnect(connection_);
        connection_ = {};
        return *this;
    }
    explicit operator bool() const { return bool(connection_); }
    void operator()(Args... args) const { (source_->*signal_)(args...); }

private:
    Source* source_;
    Signal signal_;
    QMetaObject::Connection connection_;
};

// Common state and behaviour, kept apart from the widget so that one copy serves all.
class ControlCore : public QObject {
    Q_OBJECT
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

    // The layout's ShowHint: the control's own once set, else its parent's (a window's is off
    // until set).
    bool ShowHint() const;
    void SetShowHint(bool s);
    // The hint that shows over the control: its own, or the nearest parent's.
    QString ShownHint() const;

Q_SIGNALS:
    void clicked(TObject* Sender);
    void entered(TObject* Sender);
    void exited(TObject* Sender);
    void resized(TObject* Sender);
    void mouseLeft(TObject* Sender);
    void mouseEntered(TObject* Sender);
    void mousePressed(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void mouseReleased(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void mouseMoved(TObject* Sender, TShiftState Shift, int X, int Y);

public:
    using NotifyEvent = TEvent<ControlCore, TObject*>;
    using MouseEvent = TEvent<ControlCore, TObject*, TMouseButton, TShiftState, int, int>;
    using MouseMoveEvent = TEvent<ControlCore, TObject*, TShiftState, int, int>;
    NotifyEvent OnClick{this, &ControlCore::clicked};
    NotifyEvent OnEnter{this, &ControlCore::entered};
    NotifyEvent OnExit{this, &ControlCore::exited};
    NotifyEvent OnResize{this, &ControlCore::resized};
    NotifyEvent OnMouseLeave{this, &ControlCore::mouseLeft};
    NotifyEvent OnMouseEnter{this, &ControlCore::mouseEntered};
    MouseEvent OnMouseDown{this, &ControlCore::mousePressed};
    MouseEvent OnMouseUp{this, &ControlCore::mouseReleased};
    MouseMoveEvent OnMouseMove{this, &ControlCore::mouseMoved};

    // Returns true when the property name is one of the common ones.
    bool applyProperty(const QByteArray& name, const QVariant& value);
    // A layout property that neither the control nor the common core consumes.
    void reportUnknownProperty(const QByteArray& name) const;
    // Called from the widget's event() after the widget has handled it; raises the matching event.
    void handleEvent(QEvent* e, bool clickOnRelease);
    // Shows the hint for a tooltip request over the control, or none.
    void showHintFor(QEvent* e) const;
    std::function<void()> changed;  // repaint or restyle after a look change

private:
    QWidget* w_;
    TFont font_;
    TColor color_ = clBtnFace;
    QString caption_;
    bool transparent_ = false;
    QString hint_;
    TCursor cursor_ = TCursor::crDefault;
    bool showHint_ = false;
    bool parentShowHint_ = true;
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
    int ClientWidth() const { return this->width(); }
    int ClientHeight() const { return this->height(); }

    // The layout's Visible: the control's own flag, whatever its parent shows.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool v) { this->setVisible(v); }
    bool Enabled() const { return this->isEnabled(); }
    void SetEnabled(bool e)
    {
        this->setEnabled(e);
        lookChanged();
    }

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
    bool ShowHint() const { return core_.ShowHint(); }
    void SetShowHint(bool s) { core_.SetShowHint(s); }
    void Repaint() { this->repaint(); }

    ControlCore::NotifyEvent& OnClick = core_.OnClick;
    ControlCore::NotifyEvent& OnEnter = core_.OnEnter;
    ControlCore::NotifyEvent& OnExit = core_.OnExit;
    ControlCore::NotifyEvent& OnResize = core_.OnResize;
    ControlCore::NotifyEvent& OnMouseLeave = core_.OnMouseLeave;
    ControlCore::NotifyEvent& OnMouseEnter = core_.OnMouseEnter;
    ControlCore::MouseEvent& OnMouseDown = core_.OnMouseDown;
    ControlCore::MouseEvent& OnMouseUp = core_.OnMouseUp;
    ControlCore::MouseMoveEvent& OnMouseMove = core_.OnMouseMove;

protected:
    // A look property changed: restyle or repaint.
    virtual void lookChanged() { this->update(); }
    // A dynamic property of the layout that the common core does not know.
    virtual bool applyOwnProperty(const QByteArray&, const QVariant&) { return false; }
    // Plain controls click on a release inside; buttons report their own clicks.
    virtual bool clickOnRelease() const { return true; }
    // A click the Qt widget reports itself (a button, a list item) reaches OnClick.
    template <class Signal>
    void forwardClicks(Signal clickSignal)
    {
        QObject::connect(this, clickSignal, this, [this] { OnClick(this); });
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
            const QVariant value = this->property(name.constData());
            if (!applyOwnProperty(name, value) && !core_.applyProperty(name, value)) core_.reportUnknownProperty(name);
            return true;
        }
        if (e->type() == QEvent::ToolTip) {
            core_.showHintFor(e);
            return true;
        }
        const bool result = Base::event(e);
        core_.handleEvent(e, clickOnRelease());
        return result;
    }

    ControlCore core_;
};

}  // namespace vcl
