/*
 * Shows a local page in a QTextBrowser child and supplies whatever the rich-text engine asks for
 * while laying it out. Navigate turns the URL into a path and an anchor, Show reads the file, and
 * SetPage builds a new document from its HTML. Resource requests made by that document come back
 * through PageView to Resource, which consults page_, pagePath_ and errorPage_, so these must be
 * set before SetPage runs. Clicked links arrive in FollowLink, which scrolls, ignores the link or
 * starts another Navigate.
 */
#include "web/TWebBrowser.h"

#include "vcl/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QPalette>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <exception>

namespace web {

// Every resource a page asks for comes through the viewer, so nothing is ever fetched
// from the network and nothing is read from the working directory.
class PageView : public QTextBrowser {
public:
    explicit PageView(TWebBrowser* owner) : QTextBrowser(owner), owner_(owner) {}

    QVariant loadResource(int type, const QUrl& name) override { return owner_->Resource(type, name); }

private:
    TWebBrowser* owner_;
};

}  // namespace web

namespace {

Q_LOGGING_CATEGORY(lcWeb, "orvista.web")

QString WhatOf(const std::exception_ptr& error)
{
    // An exception_ptr cannot be inspected directly, so it is rethrown here for the catch clauses
    // to sort by type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an exception that is not std::exception");
    }
}

QFont PageFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    // Pixels rather than points, so the text size does not follow the screen's DPI.
    font.setPixelSize(16);
    return font;
}

// A single letter before the colon is a Windows drive, not a scheme.
bool IsDriveLetter(const QString& scheme) { return scheme.size() == 1 && scheme.at(0).isLetter(); }

bool IsLocalScheme(const QString& scheme)
{
    return scheme.isEmpty() || scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0 || IsDriveLetter(scheme);
}

QVariant Nothing(int type)
{
    // The answer must not be null: QTextDocument takes a null one as "not loaded" and tries to
    // open a relative name as a file itself. For a picture a transparent pixel serves.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource) return QString(QLatin1String(""));
    return QByteArray("");
}

QVariant AsResource(int type, const QByteArray& data)
{
    if (type == QTextDocument::ImageResource) {
        const QImage image = QImage::fromData(data);
        // Bytes that do not decode as a picture get the same blank as a missing one.
        return image.isNull() ? Nothing(type) : QVariant(image);
    }
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource) return QString::fromUtf8(data);
    return data;
}

QVariant DataUrl(int type, const QString& url)
{
    const qsizetype comma = url.indexOf(u',');
    if (comma < 0) return Nothing(type);
    // The header lies between "data:" (5 characters) and the comma: in
    // "data:image/png;base64,iVBO" the comma is at 21, so 16 characters are taken,
    // "image/png;base64".
    const QString header = url.mid(5, comma - 5);
    // Percent decoding comes before Base64, because the Base64 characters +, / and = may
    // themselves be percent-encoded.
    const QByteArray payload = QByteArray::fromPercentEncoding(url.mid(comma + 1).toUtf8());
    const bool base64 = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    return AsResource(type, base64 ? QByteArray::fromBase64(payload) : payload);
}

}  // namespace

TWebBrowser::TWebBrowser(QWidget* parent) : QWidget(parent)
{
    view_ = new web::PageView(this);
    // Left on, this would make QTextBrowser load a clicked link itself; off, a click only emits
    // anchorClicked, which FollowLink handles.
    view_->setOpenLinks(false);
    view_->setOpenExternalLinks(false);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setFont(PageFont());
    // Pages that set no colours of their own stay black on white whatever the desktop theme.
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    view_->setPalette(palette);
    view_->viewport()->setAutoFillBackground(true);
    view_->setDocument(NewDocument());
    view_->setGeometry(rect());
    setFocusProxy(view_);
    connect(view_, &QTextBrowser::anchorClicked, this, &TWebBrowser::FollowLink);
}

TWebBrowser::~TWebBrowser() = default;

QTextBrowser* TWebBrowser::view() const { return view_; }

QString TWebBrowser::PlainText() const { return view_->toPlainText(); }

void TWebBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // There is no layout, so the child has to be resized by hand.
    view_->setGeometry(rect());
}

QString TWebBrowser::LocalPathOf(const QString& url)
{
    QString s = url.trimmed();
    s.replace(u'\\', u'/');
    if (s.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        s.remove(0, 5);
        // The lookahead leaves the slash in place: "//localhost/C:/a.htm" becomes "/C:/a.htm".
        static const QRegularExpression localhost(QStringLiteral("^//localhost(?=/)"), QRegularExpression::CaseInsensitiveOption);
        s.remove(localhost);
        if (!s.startsWith(u'/')) s.prepend(u'/');
    }
    // A path without a scheme is decoded too, so a literal percent sign has to arrive as %25.
    return vcl::NormalisePath(QUrl::fromPercentEncoding(s.toUtf8()));
}

void TWebBrowser::Navigate(const QString& url)
{
    ++navigationCount_;
    location_ = url;
    try {
        QString path = LocalPathOf(url);
        QString fragment;
        const qsizetype hash = url.lastIndexOf(u'#');
        // A "#" may belong to the file name. The whole text is tried as a file first, and only
        // when there is none is it cut at the last "#" into path and anchor.
        if (hash >= 0 && !QFileInfo(path).isFile()) {
            path = LocalPathOf(url.left(hash));
            fragment = QUrl::fromPercentEncoding(url.mid(hash + 1).toUtf8());
        }
        Show(url, path, fragment);
    } catch (...) {
        // A page that exhausts memory or trips the archive reader must not take the program down;
        // the user sees only that the page did not open.
        qCWarning(lcWeb).noquote() << "the viewer failed on" << url << ':' << WhatOf(std::current_exception());
        ShowError(LocalPathOf(url), QStringLiteral("Не удалось открыть страницу"), QStringLiteral("Внутренняя ошибка просмотрщика."));
    }
    // Sent after an error page as well; a listener can tell the two apart with IsErrorPage.
    Q_EMIT NavigateComplete(url);
}

void TWebBrowser::Show(const QString& url, const QString& path, const QString& fragment)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        ShowError(path.isEmpty() ? url : path, QStringLiteral("Страница не найдена"),
                  QStringLiteral("Файл страницы отсутствует. Проверьте, что программа установлена полностью."));
        return;
    }
    web::MhtDocument page = web::ReadMht(file.absoluteFilePath());
    if (!page.ok) {
        ShowError(path, QStringLiteral("Не удалось открыть страницу"), page.error);
        return;
    }
    page_ = std::move(page);
    pagePath_ = file.absoluteFilePath();
    errorPage_ = false;
    SetPage(page_.html);
    // This has to follow SetPage, which puts both scroll bars back to 0.
    if (!fragment.isEmpty()) view_->scrollToAnchor(fragment);
}

void TWebBrowser::ShowError(const QString& path, const QString& heading, const QString& reason)
{
    page_ = web::MhtDocument();
    pagePath_.clear();
    // With this flag set, Resource answers blanks for everything but data: URLs, so the error page
    // picks up no files.
    errorPage_ = true;
    const QString shownPath = path.isEmpty() ? QStringLiteral("(адрес не указан)") : QDir::toNativeSeparators(path);
    SetPage(QStringLiteral("<html><body>"
                           "<h2 style=\"color:#8b1a1a\">%1</h2>"
                           "<p>%2</p>"
                           "<p style=\"color:#555555\">Файл: %3</p>"
                           "</body></html>")
                .arg(heading.toHtmlEscaped(), reason.toHtmlEscaped(), shownPath.toHtmlEscaped()));
}

QTextDocument* TWebBrowser::NewDocument()
{
    // The parent matters twice: QTextDocument sends its resource requests to a parent text view,
    // and SetPage recognises by it the documents made here.
    auto* doc = new QTextDocument(view_);
    doc->setDefaultFont(PageFont());
    doc->setDocumentMargin(10);
    return doc;
}

void TWebBrowser::SetPage(const QString& html)
{
    QTextDocument* old = view_->document();
    // A fresh document per page: resources cached under the same name by the previous page
    // must not show up in this one.
    QTextDocument* doc = NewDocument();
    doc->setHtml(html);
    view_->setDocument(doc);
    // Deferred, because a click in the old document may still be on the call stack through
    // FollowLink and Navigate.
    if (old && old->parent() == view_) old->deleteLater();
    view_->horizontalScrollBar()->setValue(0);
    view_->verticalScrollBar()->setValue(0);
}

QVariant TWebBrowser::Resource(int type, const QUrl& name) const
{
    const QString scheme = name.scheme().toLower();
    // A data: URL carries its own content, so it works without a page on disk.
    if (scheme == QLatin1String("data")) return DataUrl(type, name.toString(QUrl::FullyEncoded));
    if (errorPage_ || pagePath_.isEmpty()) return Nothing(type);

    const QString reference = name.toString();
    // Parts of the archive win over files of the same name beside it.
    if (scheme == QLatin1String("cid") || IsLocalScheme(scheme)) {
        if (const web::MhtResource* resource = page_.find(reference)) return AsResource(type, resource->data);
    }
    // Other schemes end here with a blank, and so does a drive-letter path the archive does not
    // contain.
    if (!IsLocalScheme(scheme) || IsDriveLetter(scheme)) return Nothing(type);

    // Pictures beside the page on disk: a plain HTML page has no others.
    QString path;
    if (scheme == QLatin1String("file")) {
        path = LocalPathOf(name.toString(QUrl::RemoveQuery | QUrl::RemoveFragment));
    } else {
        const QString relative = name.path();
        if (relative.isEmpty()) return Nothing(type);
        path = QDir(QFileInfo(pagePath_).absolutePath()).absoluteFilePath(relative);
    }
    QFile file(QDir::cleanPath(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return Nothing(type);
    return AsResource(type, file.readAll());
}

void TWebBrowser::FollowLink(const QUrl& link)
{
    const QString href = link.toString();
    if (href.startsWith(u'#')) {
        view_->scrollToAnchor(link.fragment());
        return;
    }
    const QString scheme = link.scheme().toLower();
    // Links with other schemes, such as http or mailto, are ignored.
    if (!IsLocalScheme(scheme)) return;

    // The error page has no file, so its links are resolved against the folder of the address that
    // failed.
    const QString currentFolder = pagePath_.isEmpty() ? QFileInfo(LocalPathOf(location_)).absolutePath() : QFileInfo(pagePath_).absolutePath();
    QString target;
    if (scheme == QLatin1String("file") || IsDriveLetter(scheme)) {
        target = LocalPathOf(link.toString(QUrl::RemoveQuery | QUrl::RemoveFragment));
        // Pages written on Windows link to absolute paths of that machine; the same
        // file beside the current page is what was meant.
        if (!QFileInfo(target).isFile()) {
            const QString besides = QDir(currentFolder).absoluteFilePath(QFileInfo(target).fileName());
            if (QFileInfo(besides).isFile()) target = besides;
        }
    } else {
        QString relative = link.path();
        relative.replace(u'\\', u'/');
        target = relative.isEmpty() ? pagePath_ : QDir(currentFolder).absoluteFilePath(relative);
    }
    target = QDir::cleanPath(target);

    const QString fragment = link.fragment();
    // A jump inside the shown page only scrolls: nothing is reloaded, and neither the counter nor
    // NavigateComplete takes part.
    if (!pagePath_.isEmpty() && target == pagePath_ && !fragment.isEmpty()) {
        view_->scrollToAnchor(fragment);
        return;
    }
    // The path is encoded so that a "#" in a file name becomes %23 and the one added below is the
    // last in the URL, where Navigate cuts: "a#1.mht" with anchor "top" gives "a%231.mht#top".
    QString url = QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded);
    if (!fragment.isEmpty()) url += u'#' + QString::fromUtf8(QUrl::toPercentEncoding(fragment));
    Navigate(url);
}
