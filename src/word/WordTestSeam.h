#pragma once
// What tests set in the word layer and the program never does: included by tests only.
// Each holds for the whole program run.

#include <QList>
#include <QString>
#include <functional>

namespace word {

// While set, Connect fails as when the word processor cannot be started.
void SetUnavailableForTesting(bool unavailable);

// Every showing of a document for "Word visible".
struct ShowRequest {
    QString path;
    bool opened = false;  // handed to the desktop (false without a desktop session)
};
QList<ShowRequest> ShowRequests();

// While set, documents are handed to this stand-in instead of the desktop, even offscreen.
using DesktopOpener = std::function<bool(const QString& path)>;
void SetDesktopForTesting(DesktopOpener standIn);

// While set, every store of a document asks it first; a non-zero errno fails the store as the
// file system would (a full disk: ENOSPC), before anything is written.
using StoreFault = std::function<int(const QString& path)>;
void SetStoreFaultForTesting(StoreFault fault);

// Quits the running word processor and clears the hooks and the records.
void ResetForTesting();

}  // namespace word
