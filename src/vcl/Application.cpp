/*
 * Provides the one application, screen and clipboard object of the program and the common path of
 * its message boxes. Dispatch turns an exception from an event handler into a call of
 * ShowException; that and the other box functions fill a DialogRecord, which showBox passes to the
 * hook or shows as a modal box. The screen and folder getters look for an override first and ask
 * Qt otherwise.
 */
#include "vcl/Application.h"

#include "vcl/TestSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace vcl {

namespace {
// Built on first use, so it is ready even when a static initialiser elsewhere sets the hook.
DialogHook& hook()
{
    static DialogHook h;
    return h;
}

// Set by tests only (vcl/TestSeam.h).
QString g_programFolder;
// Zero means no override, and each value counts on its own: {800, 600, 0} fixes the size but
// leaves the resolution to Qt.
struct {
    int width = 0, height = 0, ppi = 0;
} g_screen;

void showBox(const DialogRecord& r)
{
    // With a hook set no window opens, and the caller goes on as soon as the hook returns.
    if (hook()) {
        hook()(r);
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (r.type) {
        case TMsgDlgType::mtWarning:
            icon = QMessageBox::Warning;
            break;
        case TMsgDlgType::mtError:
            icon = QMessageBox::Critical;
            break;
        case TMsgDlgType::mtInformation:
            icon = QMessageBox::Information;
            break;
        case TMsgDlgType::mtConfirmation:
            icon = QMessageBox::Question;
            break;
        case TMsgDlgType::mtCustom:
            break;
    }
    // The active window becomes the parent, so the box stays above it; without one the box stands
    // alone.
    QMessageBox box(icon, r.caption, r.text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}
}  // namespace

void SetDialogHook(DialogHook h) { hook() = std::move(h); }
void SetProgramFolder(const QString& folder) { g_programFolder = folder; }
void SetScreenOverride(int width, int height, int ppi) { g_screen = {width, height, ppi}; }
void ClearScreenOverride() { g_screen = {}; }

void Dispatch(const std::function<void()>& handler)
{
    // Qt does not support exceptions that pass through its event loop, so they have to end here.
    try {
        handler();
    } catch (const Exception& e) {
        Application()->ShowException(e);
    } catch (const std::exception& e) {
        // Wrapped so that library errors reach the same box, with what() read as UTF-8.
        Application()->ShowException(Exception(QString::fromUtf8(e.what())));
    }
}

void MessageDlg(const QString& text, TMsgDlgType type)
{
    QString caption;
    switch (type) {
        case TMsgDlgType::mtWarning:
            caption = QStringLiteral("Warning");
            break;
        case TMsgDlgType::mtError:
            caption = QStringLiteral("Error");
            break;
        case TMsgDlgType::mtInformation:
            caption = QStringLiteral("Information");
            break;
        case TMsgDlgType::mtConfirmation:
            caption = QStringLiteral("Confirm");
            break;
        case TMsgDlgType::mtCustom:
            caption = Application()->Title();
            break;
    }
    showBox({type, caption, text});
}

void ShowMessage(const QString& text) { showBox({TMsgDlgType::mtCustom, Application()->Title(), text}); }

TApplication* Application()
{
    static TApplication app;
    return &app;
}

void TApplication::SetTitle(const QString& t)
{
    title_ = t;
    QGuiApplication::setApplicationDisplayName(t);
}

// Other handlers may run inside this call, so state the caller read beforehand can have changed
// when it returns.
void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

QString ErrorBoxText(const QString& message)
{
    static const QString punctuation = QStringLiteral(".!?…");
    // An empty message stays empty instead of becoming a lone full stop. "Disk full" becomes "Disk
    // full.", while "Retry?" stays as it is.
    if (message.isEmpty() || punctuation.contains(message.back())) return message;
    return message + '.';
}

void TApplication::ShowException(const Exception& e) { showBox({TMsgDlgType::mtError, title_, ErrorBoxText(e.Message())}); }

void TApplication::MessageBox(const QString& text, const QString& caption) { showBox({TMsgDlgType::mtCustom, caption, text}); }

void TApplication::Terminate()
{
    terminated_ = true;
    // Queued, so the handler that called this still runs to its end, and a call made before the
    // message loop starts takes effect once it does. The flag above is visible at once to loops
    // that poll it.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QString TApplication::ProgramFolder() const
{
    // Callers append file names directly, so a missing slash is added: "/opt/app" gives
    // "/opt/app/".
    if (!g_programFolder.isEmpty()) return g_programFolder.endsWith('/') ? g_programFolder : g_programFolder + '/';
    return QCoreApplication::applicationDirPath() + '/';
}

int TScreen::Width() const
{
    if (g_screen.width) return g_screen.width;
    QScreen* s = QGuiApplication::primaryScreen();
    // The fixed size here and below, like the 96 for the resolution, serves when Qt has no primary
    // screen.
    return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const
{
    if (g_screen.height) return g_screen.height;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

int TScreen::PixelsPerInch() const
{
    if (g_screen.ppi) return g_screen.ppi;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

void TScreen::SetCursor(TCursor c)
{
    if (c == cursor_) return;
    // Qt stacks override cursors. Taking the old one off before the next goes on keeps at most one
    // from here on the stack, so going back to crDefault uncovers the normal cursors.
    if (cursor_ != TCursor::crDefault) QApplication::restoreOverrideCursor();
    cursor_ = c;
    if (c != TCursor::crDefault) QApplication::setOverrideCursor(QCursor(ToQtCursor(c)));
}

TScreen* Screen()
{
    static TScreen screen;
    return &screen;
}

void TClipboard::SetPicture(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

// The image is null when the clipboard holds no picture.
QImage TClipboard::Picture() const { return QGuiApplication::clipboard()->image(); }

TClipboard* Clipboard()
{
    static TClipboard clip;
    return &clip;
}

}  // namespace vcl
