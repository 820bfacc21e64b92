/*
 * Models a word processor inside the process: connections attach to a shared application state,
 * which owns the open documents. Connect either joins the common instance or makes a private one,
 * and the other calls go through Require, which throws unless that instance is running. A document
 * added through Documents gets a save callback, and making the application visible marks the
 * active document so that a later save or Disconnect opens its file on the desktop. Quit kills the
 * shared state for every connection to it, not just the caller's.
 */
#include "word/WordApplication.h"

#include "word/WordTestSeam.h"

#include "word/DocumentData.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace word {

// The running word processor: its documents, the active one, its options and visibility.
struct ApplicationData : std::enable_shared_from_this<ApplicationData> {
    std::vector<std::shared_ptr<DocumentData>> documents;
    std::shared_ptr<DocumentData> active;
    bool checkSpelling = true;
    bool checkGrammar = true;
    bool visible = false;
    bool running = true;  // false once quit: a connection to it is dead
    // Making the application visible shows its active document, but only the file as saved
    // after that: the next save (or the release of the connection) hands it to the desktop.
    DocumentData* showPending = nullptr;
    std::vector<DocumentData*> shown;  // documents already handed to the desktop

    // The options say "check" while the settings say "hide", hence the negation: checkSpelling =
    // false stores w:hideSpellingErrors as true.
    void ApplyOptions(DocumentData& doc)
    {
        doc.SetSetting("w:hideSpellingErrors", !checkSpelling);
        doc.SetSetting("w:hideGrammaticalErrors", !checkGrammar);
    }
    void ShowIfReady(DocumentData& doc);
    // The caller must hold its own share of the document, since erasing it from the list may drop
    // the last other one. The raw pointer also has to leave shown, or a later document allocated
    // at the same address would pass for one already displayed.
    void Forget(DocumentData* doc)
    {
        documents.erase(std::remove_if(documents.begin(), documents.end(), [&](const std::shared_ptr<DocumentData>& d) { return d.get() == doc; }),
                        documents.end());
        shown.erase(std::remove(shown.begin(), shown.end(), doc), shown.end());
        if (showPending == doc) showPending = nullptr;
        // Falls back to the most recently added document that is left.
        if (active.get() == doc) active = documents.empty() ? nullptr : documents.back();
    }
};

namespace {

// The instance that connections share. This reference keeps it alive after they all disconnect,
// until Quit or a reset.
std::shared_ptr<ApplicationData> g_running;
bool g_unavailable = false;
// Set by tests only (word/WordTestSeam.h).
QList<ShowRequest> g_showRequests;
DesktopOpener g_desktopStandIn;

bool DesktopSession()
{
    // A console program has no QGuiApplication, so the platform can't be asked.
    if (!qGuiApp) return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

// Called after saves and on disconnect. When a condition fails, the request stays pending for the
// next attempt.
void ApplicationData::ShowIfReady(DocumentData& doc)
{
    // A document is shown once, and only when everything typed into it is on disk.
    if (showPending != &doc || !visible || doc.closed || doc.savedPath.isEmpty() || doc.modified) return;
    // Cleared before the check for repeats, so asking again for a document already shown uses up
    // the request too.
    showPending = nullptr;
    if (std::find(shown.begin(), shown.end(), &doc) != shown.end()) return;
    shown.push_back(&doc);
    ShowRequest request;
    request.path = doc.savedPath;
    if (g_desktopStandIn)
        request.opened = g_desktopStandIn(doc.savedPath);
    else if (DesktopSession())
        request.opened = QDesktopServices::openUrl(QUrl::fromLocalFile(doc.savedPath));
    // Recorded even when there was no desktop to open the file.
    g_showRequests.append(request);
}

TWordApplication::~TWordApplication()
{
    if (app_ && AutoQuit) Quit();
}

void TWordApplication::Connect()
{
    // A live connection is kept even if ConnectKind has changed since; one whose application has
    // quit is replaced.
    if (app_ && app_->running) return;
    app_.reset();
    if (g_unavailable) throw EWordError(QStringLiteral("Не удаётся подключиться к Word"));
    switch (ConnectKind) {
        case ckRunningOnly:
            if (!g_running) throw EWordError(QStringLiteral("Word не запущен"));
            app_ = g_running;
            break;
        case ckNewInstance:
            // Not stored in g_running, so other connections can't find this instance.
            app_ = std::make_shared<ApplicationData>();
            break;
        case ckRunningOrNew:
            if (!g_running) g_running = std::make_shared<ApplicationData>();
            app_ = g_running;
            break;
    }
}

void TWordApplication::Disconnect()
{
    // Quit releases app_, so the next step runs only when the application is left running.
    if (app_ && AutoQuit) Quit();
    if (app_ && app_->active) app_->ShowIfReady(*app_->active);
    app_.reset();
}

// Documents may outlive this through handles held elsewhere, so they are marked closed and lose
// their callback before the list lets go of them.
void TWordApplication::Quit()
{
    if (!app_) return;
    for (auto& doc : app_->documents) {
        doc->closed = true;
        doc->afterSave = nullptr;
    }
    app_->documents.clear();
    app_->active.reset();
    app_->shown.clear();
    app_->showPending = nullptr;
    app_->running = false;
    // Quitting a private instance leaves the common one alone.
    if (g_running == app_) g_running.reset();
    app_.reset();
}

bool TWordApplication::Connected() const { return app_ && app_->running; }

// Returning a shared pointer keeps the application alive for the duration of the caller's work.
std::shared_ptr<ApplicationData> TWordApplication::Require() const
{
    if (!app_) throw EWordError(QStringLiteral("Нет соединения с Word"));
    if (!app_->running) throw EWordError(QStringLiteral("Word закрыт"));
    return app_;
}

// Inside the class the method name hides the type, hence the word:: qualification.
Documents TWordApplication::Documents() { return word::Documents(Require()); }

Document TWordApplication::ActiveDocument()
{
    auto app = Require();
    if (!app->active) throw EWordError(QStringLiteral("В Word нет открытого документа"));
    return word::Document(app->active);
}

Selection TWordApplication::Selection()
{
    auto app = Require();
    if (!app->active) throw EWordError(QStringLiteral("В Word нет открытого документа"));
    return word::Selection(app->active);
}

Options TWordApplication::Options() { return word::Options(Require()); }

// Binds the request to the document active right now; one added later needs another call. Nothing
// opens here, even if the file is already saved. Hiding cancels the request.
void TWordApplication::SetVisible(bool visible)
{
    auto app = Require();
    app->visible = visible;
    app->showPending = visible && app->active ? app->active.get() : nullptr;
}

bool TWordApplication::Visible() const { return app_ && app_->visible; }

void SetUnavailableForTesting(bool unavailable) { g_unavailable = unavailable; }

QList<ShowRequest> ShowRequests() { return g_showRequests; }

void SetDesktopForTesting(DesktopOpener standIn) { g_desktopStandIn = std::move(standIn); }

// Shuts down the common instance as Quit does, but needs no connection, so that one test's state
// can't leak into the next.
void ResetForTesting()
{
    if (g_running) {
        for (auto& doc : g_running->documents) {
            doc->closed = true;
            doc->afterSave = nullptr;
        }
        g_running->running = false;
        g_running.reset();
    }
    g_unavailable = false;
    g_showRequests.clear();
    g_desktopStandIn = {};
}

// ---- Documents, Document, Options ----

Document Documents::Add(const QString& templatePath)
{
    // Comes first, so if loading the template throws, the application is unchanged.
    std::shared_ptr<DocumentData> doc = DocumentData::FromTemplate(templatePath);
    // The application owns the document and the document owns this callback; a shared pointer here
    // would close a cycle and neither would be freed.
    std::weak_ptr<ApplicationData> weak = app_;
    doc->afterSave = [weak](DocumentData& saved) {
        if (auto app = weak.lock()) app->ShowIfReady(saved);
    };
    app_->ApplyOptions(*doc);
    app_->documents.push_back(doc);
    app_->active = doc;
    return Document(doc);
}

int Documents::Count() const { return int(app_->documents.size()); }

void Document::Close()
{
    // Closing twice, or closing an empty handle, does nothing.
    if (!doc_ || doc_->closed) return;
    doc_->closed = true;
    doc_->afterSave = nullptr;
    if (g_running) g_running->Forget(doc_.get());
}

// Stored for documents added later and pushed at once into those already open.
void Options::SetCheckSpellingAsYouType(bool on)
{
    app_->checkSpelling = on;
    for (auto& doc : app_->documents) doc->SetSetting("w:hideSpellingErrors", !on);
}

void Options::SetCheckGrammarAsYouType(bool on)
{
    app_->checkGrammar = on;
    for (auto& doc : app_->documents) doc->SetSetting("w:hideGrammaticalErrors", !on);
}

bool Options::CheckSpellingAsYouType() const { return app_->checkSpelling; }
bool Options::CheckGrammarAsYouType() const { return app_->checkGrammar; }

}  // namespace word
