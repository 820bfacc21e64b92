#pragma once
// What tests set in the window layer and the program never does: included by tests only.

#include "vcl/Application.h"

#include <QString>
#include <functional>

namespace vcl {

class TPopupMenu;

// Every message box the program shows, as a record, so that a test can answer it.
struct DialogRecord {
    TMsgDlgType type;
    QString caption;
    QString text;
};
// With a hook installed no real box opens: the hook sees the record and the box counts as
// answered with OK.
using DialogHook = std::function<void(const DialogRecord&)>;
void SetDialogHook(DialogHook hook);

// The program folder as Application()->ProgramFolder() gives it; empty for the real one.
void SetProgramFolder(const QString& folder);

// The program believes in a screen of this size and density until the override is cleared.
void SetScreenOverride(int width, int height, int ppi);
void ClearScreenOverride();

// The item at this index is taken when the menu's Popup runs, without a real popup;
// -1 closes it without a choice.
void SetAutoChoice(TPopupMenu& menu, int index);

}  // namespace vcl
