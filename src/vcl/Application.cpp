#include "vcl/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace vcl {

namespace {
DialogHook& hook()
{
    static DialogHook h;
    return h;
}

void showBox(const DialogRecord& r)
{
    if (hook()) {
        hook()(r);
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (r.type) {
    case TMsgDlgType::mtWarning: icon = QMessageBox::Warning; break;
    case TMsgDlgType::mtError: icon = QMessageBox::Critical; break;
    case TMsgDlgType::mtInformation: icon = QMessageBox::Information; break;
    case TMsgDlgType::mtConfirmation: icon = QMessageBox::Question; break;
    case TMsgDlgType::mtCustom: break;
    }
    QMessageBox box(icon, r.caption, r.text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}
}  // namespace

void SetDialogHook(DialogHook h) { hook() = std::move(h); }

void Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        Application()->ShowException(e);
    } catch (const std::exception& e) {
        Application()->ShowException(Exception(QString::fromUtf8(e.what())));
    }
}

void MessageDlg(const QString& text, TMsgDlgType type)
{
    QString caption;
    switch (type) {
    case TMsgDlgType::mtWarning: caption = QStringLiteral("Warning"); break;
    case TMsgDlgType::mtError: caption = QStringLiteral("Error"); break;
    case TMsgDlgType::mtInformation: caption = QStringLiteral("Information"); break;
    case TMsgDlgType::mtConfirmation: caption = QStringLiteral("Confirm"); break;
    case TMsgDlgType::mtCustom: caption = Application()->Title(); break;
    }
    showBox({type, caption, text});
}

void ShowMessage(const QString& text)
{
    showBox({TMsgDlgType::mtCustom, Application()->Title(), text});
}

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

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

QString ErrorBoxText(const QString& message)
{
    static const QString punctuation = QStringLiteral(".!?…");
    if (message.isEmpty() || punctuation.contains(message.back())) return message;
    return message + '.';
}

void TApplication::ShowException(const Exception& e)
{
    showBox({TMsgDlgType::mtError, title_, ErrorBoxText(e.Message())});
}

void TApplication::MessageBox(const QString& text, const QString& caption)
{
    showBox({TMsgDlgType::mtCustom, caption, text});
}

void TApplication::Terminate()
{
    terminated_ = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QString TApplication::ProgramFolder() const
{
    if (!programFolder_.isEmpty()) return programFolder_.endsWith('/') ? programFolder_ : programFolder_ + '/';
    return QCoreApplication::applicationDirPath() + '/';
}

int TScreen::Width() const
{
    if (width_) return width_;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const
{
    if (height_) return height_;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

int TScreen::PixelsPerInch() const
{
    if (ppi_) return ppi_;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

void TScreen::SetOverride(int width, int height, int ppi)
{
    width_ = width;
    height_ = height;
    ppi_ = ppi;
}

void TScreen::ClearOverride() { width_ = height_ = ppi_ = 0; }

void TScreen::SetCursor(TCursor c)
{
    if (c == cursor_) return;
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

QImage TClipboard::Picture() const { return QGuiApplication::clipboard()->image(); }

TClipboard* Clipboard()
{
    static TClipboard clip;
    return &clip;
}

}  // namespace vcl
