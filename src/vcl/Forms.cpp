/*
 * Runs windows, timers and menus on top of Qt's event loop. A window's constructor ends with
 * Created, which settles the layout before OnCreate runs; ShowModal then waits in a local loop
 * that hideEvent ends. A colour key is stored at once but becomes a window mask only while the
 * window is visible, and is rebuilt on show and resize. Menu clicks go through Dispatch, those of
 * a popup only after a return to the event loop.
 */
#include "vcl/Forms.h"

#include "vcl/TestSeam.h"

#include <QApplication>
#include <QBitmap>
#include <QEventLoop>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>

namespace vcl {

TForm::TForm(QWidget* parent) : TControlT<QMainWindow>(parent) { SetColor(clBtnFace); }

TForm::~TForm()
{
    if (modalLoop_) modalLoop_->quit();
}

void TForm::Created()
{
    // The client area takes its size now, as the layout gives it, so that creation code can
    // place controls in it.
    if (layout()) layout()->activate();
    // Needed for OnResize, which eventFilter raises. The central widget must be set by now; one
    // set later would not be watched.
    if (centralWidget()) centralWidget()->installEventFilter(this);
    OnCreate(this);
}

int TForm::ClientWidth() const { return centralWidget() ? centralWidget()->width() : width(); }
int TForm::ClientHeight() const { return centralWidget() ? centralWidget()->height() : height(); }

TWindowState TForm::WindowState() const
{
    // Tested first because a window minimised from the maximised state can carry both flags.
    if (windowState() & Qt::WindowMinimized) return TWindowState::wsMinimized;
    if (windowState() & Qt::WindowMaximized) return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState s)
{
    // Clears just these two flags, so others, such as full screen, survive.
    Qt::WindowStates st = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s == TWindowState::wsMinimized) st |= Qt::WindowMinimized;
    if (s == TWindowState::wsMaximized) st |= Qt::WindowMaximized;
    setWindowState(st);
}

void TForm::ScaleBy(int m, int d)
{
    if (centralWidget()) ScaleChildren(centralWidget(), m, d);
}

int TForm::ShowModal()
{
    // Set before show(), because Qt does not apply a modality change to a window that is already
    // visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // Points to a local, so that hideEvent can end the wait; it is reset after exec because the
    // loop dies with this call.
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    // The result is fixed and does not tell how the window was closed.
    return 1;
}

void TForm::hideEvent(QHideEvent* e)
{
    TControlT<QMainWindow>::hideEvent(e);
    // Closing a window hides it, so this one place serves both Close() and hide().
    if (modalLoop_) modalLoop_->quit();
}

void TForm::showEvent(QShowEvent* e)
{
    TControlT<QMainWindow>::showEvent(e);
    if (hasKey_) updateKeyMask();
}

void TForm::resizeEvent(QResizeEvent* e)
{
    TControlT<QMainWindow>::resizeEvent(e);
    if (hasKey_ && isVisible()) updateKeyMask();
}

bool TForm::eventFilter(QObject* o, QEvent* e)
{
    // The client area's resizes are the window's OnResize.
    if (o == centralWidget() && e->type() == QEvent::Resize) OnResize(this);
    return TControlT<QMainWindow>::eventFilter(o, e);
}

void TForm::SetTransparentColor(TColor key)
{
    key_ = key;
    hasKey_ = true;
    if (isVisible()) updateKeyMask();
}

void TForm::updateKeyMask()
{
    // The old mask must go first: render() honours it here, so areas cut out before would not be
    // drawn and could not return.
    clearMask();
    QImage img(size(), QImage::Format_RGB32);
    // Stands in for the window background, which render() is not asked to draw.
    img.fill(ToQColor(Color()));
    render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // Matches exact colours only: a pixel blended with the key at a smooth edge stays visible.
    const QImage mask = img.createMaskFromColor(ToQColor(key_).rgb(), Qt::MaskInColor);
    setMask(QBitmap::fromImage(mask));
}

bool TForm::applyOwnProperty(const QByteArray& name, const QVariant& value)
{
    if (name == "BorderStyle") {
        if (value.toString() == QLatin1String("bsNone")) setWindowFlag(Qt::FramelessWindowHint, true);
        // Other border styles count as handled too but change nothing.
        return true;
    }
    if (name == "TransparentColorValue") {
        SetTransparentColor(ParseColor(value));
        return true;
    }
    if (name == "Caption") {
        SetCaption(value.toString());
        setWindowTitle(value.toString());
        return true;
    }
    return false;
}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(Color()));
}

TTimer::TTimer(QObject* parent, int interval, bool enabled) : QObject(parent), interval_(interval), enabled_(enabled)
{
    connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(this); });
    restart();
}

void TTimer::SetInterval(int ms)
{
    interval_ = ms;
    restart();
}

void TTimer::SetEnabled(bool e)
{
    // Enabling a running timer again does not restart its countdown, whereas SetInterval does even
    // for the same value.
    if (e == enabled_) return;
    enabled_ = e;
    restart();
}

void TTimer::restart()
{
    timer_.stop();
    // An interval of 0 or less keeps the timer stopped while Enabled() stays true; QTimer itself
    // would fire a zero interval continuously.
    if (enabled_ && interval_ > 0) timer_.start(interval_);
}

void BindMenuClick(QAction* action, TBinding<TObject*> handler)
{
    QObject::connect(action, &QAction::triggered, handler.context ? handler.context : action,
                     [action, call = std::move(handler.call)] { Dispatch([&] { call(action); }); });
}

TPopupMenu::TPopupMenu(QWidget* parent) : QObject(parent), menu_(new QMenu(parent)) {}

QAction* TPopupMenu::AddItem(const QString& caption, TBinding<TObject*> onClick, const QString& name)
{
    QAction* a = menu_->addAction(caption);
    a->setObjectName(name);
    // Deliver the click after the handler that opened the popup has returned, and only while
    // both the item and the handler's window are still there.
    const QPointer<const QObject> scope(onClick.context ? onClick.context : a);
    connect(a, &QAction::triggered, this, [a, scope, call = std::move(onClick.call)] {
        QTimer::singleShot(0, a, [a, scope, call] {
            if (scope) Dispatch([&] { call(a); });
        });
    });
    return a;
}

// Deletes the actions that AddItem made, so pointers it returned become invalid and clicks still
// waiting are dropped.
void TPopupMenu::Clear() { menu_->clear(); }

namespace {
constexpr const char* kAutoChoice = "orvistaAutoChoice";
}

void SetAutoChoice(TPopupMenu& menu, int index) { menu.setProperty(kAutoChoice, index); }

void TPopupMenu::Popup(int x, int y)
{
    const QVariant autoChoice = property(kAutoChoice);
    // Once an index is set, each Popup triggers that item instead of opening the menu. An index
    // out of range, such as -1, picks nothing, like a dismissed menu.
    if (autoChoice.isValid()) {
        const QList<QAction*> items = menu_->actions();
        const int index = autoChoice.toInt();
        if (index >= 0 && index < items.size()) items[index]->trigger();
        return;
    }
    menu_->exec(QPoint(x, y));
}

}  // namespace vcl
