#pragma once
// The application and screen objects, message boxes and the one dispatch point through
// which every event reaches its handler.

#include "vcl/Exception.h"
#include "vcl/Types.h"

#include <QImage>
#include <QString>
#include <functional>

namespace vcl {

// Runs one event handler. An Exception that escapes it is shown by the application's
// default error box and the program goes on; the handler has stopped where it arose.
void Dispatch(const std::function<void()>& handler);

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The platform's message dialogs, captioned after their kind ("Warning", "Information"), one "OK".
void MessageDlg(const QString& text, TMsgDlgType type);
// A plain box under the application title with one OK.
void ShowMessage(const QString& text);

class TApplication {
public:
    const QString& Title() const { return title_; }
    void SetTitle(const QString& t);
    void ProcessMessages();
    // The default error box: the message with a full stop where it lacks final punctuation,
    // the title as caption, an error icon, one OK.
    void ShowException(const Exception& e);
    // The application's own message box with a caption and one OK.
    void MessageBox(const QString& text, const QString& caption);
    // Ends the program once control returns to the message loop.
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ResetTerminated() { terminated_ = false; }

    // The folder of the running program, with a trailing separator.
    QString ProgramFolder() const;

private:
    QString title_;
    bool terminated_ = false;
};
TApplication* Application();

// The message text as the default error box shows it.
QString ErrorBoxText(const QString& message);

class TScreen {
public:
    int Width() const;
    int Height() const;
    int PixelsPerInch() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);

private:
    TCursor cursor_ = TCursor::crDefault;
};
TScreen* Screen();

class TClipboard {
public:
    void SetPicture(const QImage& image);
    QImage Picture() const;
};
TClipboard* Clipboard();

}  // namespace vcl
