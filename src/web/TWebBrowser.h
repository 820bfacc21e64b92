#pragma once
// The viewer of the program's local pages: MHT web archives and plain HTML files, rendered
// with Qt's rich text. It never touches the network.

#include <QString>
#include <QWidget>

#include "web/MhtArchive.h"

class QTextBrowser;
class QTextDocument;

namespace web {
class PageView;
}

class TWebBrowser : public QWidget {
    Q_OBJECT

public:
    explicit TWebBrowser(QWidget* parent = nullptr);
    ~TWebBrowser() override;

    // Shows the page at a "file:///" URL (backslashes and doubled separators are accepted).
    // Never throws: a page that cannot be shown gives the viewer's own error page.
    void Navigate(const QString& url);

    QString LocationURL() const { return location_; }
    bool IsErrorPage() const { return errorPage_; }
    QString PlainText() const;
    int NavigationCount() const { return navigationCount_; }

    // The local file a navigation URL names, for the program and for tests.
    static QString LocalPathOf(const QString& url);

    QTextBrowser* view() const;

Q_SIGNALS:
    void NavigateComplete(const QString& url);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class web::PageView;

    void Show(const QString& url, const QString& path, const QString& fragment);
    void ShowError(const QString& path, const QString& heading, const QString& reason);
    void SetPage(const QString& html);
    void FollowLink(const QUrl& link);
    QVariant Resource(int type, const QUrl& name) const;
    QTextDocument* NewDocument();

    web::PageView* view_ = nullptr;
    web::MhtDocument page_;
    QString pagePath_;  // the file shown, empty for the error page
    QString location_;
    bool errorPage_ = false;
    int navigationCount_ = 0;
};
