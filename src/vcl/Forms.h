#pragma once
// Windows, timers and menus.

#include "vcl/Control.h"
#include "vcl/Graphics.h"

#include <QAction>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

namespace vcl {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A window. Its client area is the central widget, where the layouts put the controls.
class TForm : public TControlT<QMainWindow> {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    int ClientWidth() const;
    int ClientHeight() const;
    TWindowState WindowState() const;
    void SetWindowState(TWindowState s);
    // Scales the client area's controls by m / d (positions, sizes, fonts).
    void ScaleBy(int m, int d);
    bool Scaled() const { return scaled_; }
    void SetScaled(bool s) { scaled_ = s; }
    // Shows the window modally; returns when it is closed or hidden.
    int ShowModal();
    void Close() { close(); }
    // Pixels of this colour become see-through (the window's shape leaves them out).
    void SetTransparentColor(TColor key);

    // What the window's handlers are bound to. It goes with the window's own part of the
    // destruction, before the children are torn down, so that the focus and leave events of
    // their teardown reach no handler.
    const QObject* HandlerScope() const { return &handlerScope_; }

Q_SIGNALS:
    void formCreated(TObject* Sender);

public:
    TEvent<TForm, TObject*> OnCreate{this, &TForm::formCreated};

protected:
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent*) override;
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Runs OnCreate once, after the layout is set up; windows call it at the end of their constructor.
    void Created();

private:
    void updateKeyMask();
    bool scaled_ = false;
    bool hasKey_ = false;
    TColor key_ = clSkyBlue;
    QEventLoop* modalLoop_ = nullptr;
    QObject handlerScope_;
};

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* parent = nullptr, int interval = 1000, bool enabled = true);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    Qt::TimerType TimerType() const { return timer_.timerType(); }
    void SetTimerType(Qt::TimerType t)
    {
        timer_.setTimerType(t);
        restart();
    }

Q_SIGNALS:
    void fired(TObject* Sender);

public:
    TEvent<TTimer, TObject*> OnTimer{this, &TTimer::fired};

private:
    void restart();
    QTimer timer_;
    int interval_;
    bool enabled_;
};

// A menu item of a layout: an action, or the action that opens a submenu.
class TMenuItem {
public:
    TMenuItem(QAction* a) : a_(a) {}              // NOLINT: stands for the item
    TMenuItem(QMenu* m) : a_(m->menuAction()) {}  // NOLINT
    bool Visible() const { return a_->isVisible(); }
    void SetVisible(bool v) const { a_->setVisible(v); }
    bool Enabled() const { return a_->isEnabled(); }
    void SetEnabled(bool e) const { a_->setEnabled(e); }
    QString Caption() const { return a_->text(); }
    void SetCaption(const QString& c) const { a_->setText(c); }
    QAction* action() const { return a_; }

private:
    QAction* a_;
};

// A method of a window (or a function that works on it) as the handler of a component's
// event, whatever the event's arguments; bound for as long as the window lives.
template <class Form, class Method>
class TFormHandler {
public:
    TFormHandler(Form* form, Method method) : form_(form), method_(method) {}
    const QObject* context() const
    {
        if constexpr (std::is_base_of_v<TForm, Form>)
            return form_->HandlerScope();
        else
            return form_;
    }
    template <class... Args>
    void operator()(Args... args) const
    {
        if constexpr (std::is_member_function_pointer_v<Method>)
            (form_->*method_)(args...);
        else
            method_(args...);
    }

private:
    Form* form_;
    Method method_;
};

template <class Form, class Method>
TFormHandler<Form, Method> Handler(Form* form, Method method)
{
    return {form, method};
}

// Binds a menu item's click to a handler through the dispatch point.
void BindMenuClick(QAction* action, TBinding<TObject*> handler);

// A popup menu opened at a screen point. It is modal while open; the chosen item's event
// arrives after the handler that opened it has returned.
class TPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent = nullptr);
    QAction* AddItem(const QString& caption, TBinding<TObject*> onClick, const QString& name = {});
    void Clear();
    QList<QAction*> Items() const { return menu_->actions(); }
    void Popup(int x, int y);
    QMenu* menu() const { return menu_; }

private:
    QMenu* menu_;
};

}  // namespace vcl
