#pragma once
// The word-processor application as the export drives it. There is one word processor per
// program run ("the running Word"): connecting attaches to it, or starts it when none runs, and
// disconnecting leaves it running with its documents, as Word does with AutoQuit off.

#include "word/WordObjects.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace word {

enum TConnectKind { ckRunningOrNew, ckNewInstance, ckRunningOnly };

class TWordApplication {
public:
    TWordApplication() = default;
    ~TWordApplication();
    TWordApplication(const TWordApplication&) = delete;
    TWordApplication& operator=(const TWordApplication&) = delete;

    bool AutoConnect = false;  // kept for the layout; nothing connects by itself
    TConnectKind ConnectKind = ckRunningOrNew;
    bool AutoQuit = false;

    // Throws EWordError "Не удаётся подключиться к Word" when the word processor cannot be reached.
    void Connect();
    // Releases the connection; the word processor and its documents stay (unless AutoQuit).
    void Disconnect();
    bool Connected() const;
    // Ends the word processor: its documents are closed unsaved.
    void Quit();

    // These throw EWordError when not connected; ActiveDocument and Selection also when no
    // document is open.
    word::Documents Documents();
    word::Document ActiveDocument();
    word::Selection Selection();
    word::Options Options();

    // "Word visible". The active document is shown with the desktop's default application for it
    // once, as the file of its next save (or, failing that, as saved when the connection is
    // released, if nothing is unsaved); without a desktop session nothing is opened. Every
    // showing is recorded (see ShowRequests).
    void SetVisible(bool visible);
    bool Visible() const;

private:
    std::shared_ptr<ApplicationData> Require() const;
    std::shared_ptr<ApplicationData> app_;
};

}  // namespace word
