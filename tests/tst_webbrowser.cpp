// The page viewer: what a user sees of local pages, their pictures and links.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TestSupport.h"
#include "vcl/TextFile.h"
#include "web/MhtArchive.h"
#include "web/TWebBrowser.h"

using testsupport::Base64Lines;
using testsupport::QuotedPrintable;

namespace {

// Solid picture of the colour as encoded bytes. The default size of 120 by 90 gives the 10800
// pixels that the tests count on screen. Quality 95 keeps a JPG close to the colour; PNG loses
// nothing at any setting.
QByteArray Picture(QColor colour, const char* format, QSize size = QSize(120, 90))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// Wraps finished parts in a multipart/related message. A delimiter line is two hyphens plus the
// declared boundary, so ----=_NextPart_01 in the header becomes ------=_NextPart_01 before each
// part, and the closing one has two more hyphens at its end.
QByteArray Related(const QByteArray& parts)
{
    return "From: <Saved by a browser>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/related;\r\n\ttype=\"text/html\";\r\n\tboundary=\"----=_NextPart_01\"\r\n\r\n" +
           parts + "------=_NextPart_01--\r\n";
}

// Each header passed in has to end in CR LF already: only the blank line between headers and body
// is added here.
QByteArray Part(const QByteArray& headers, const QByteArray& body) { return "------=_NextPart_01\r\n" + headers + "\r\n" + body + "\r\n"; }

// Creates the missing folders on the way, so tests can write straight to res or help. A failed
// check leaves this function only; the calling test is marked as failed but runs on.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// An absolute path here begins with a slash itself, so the result has four slashes after the
// colon. Nothing is percent-encoded: spaces and Cyrillic letters stay as they are.
QString FileUrl(const QString& path) { return QStringLiteral("file:///") + path; }

// How many pixels of the shown widget are close to the colour.
int PixelsOf(TWebBrowser& browser, QColor colour)
{
    const QImage shot = browser.grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The margin of 40 for each channel takes in the small shifts of JPG coding, yet keeps
            // the test colours apart: red 220, 20, 20 and blue 10, 40, 230 differ by 210 in two
            // channels.
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 && qAbs(c.blue() - colour.blue()) < 40) ++count;
        }
    return count;
}

// Clicks the first occurrence of the text with a mouse event on the viewport. The cursor is set
// one character past the start, so that the point lies within a link and not on its edge.
void ClickText(TWebBrowser& browser, const QString& text)
{
    QTextBrowser* view = browser.view();
    const QTextCursor found = view->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor inside(view->document());
    inside.setPosition(found.selectionStart() + 1);
    view->setTextCursor(inside);
    view->ensureCursorVisible();
    // cursorRect is in viewport coordinates and changes with scrolling, so it is read after
    // ensureCursorVisible.
    const QPoint at = view->cursorRect(inside).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every test starts
// with an empty folder and a viewer that has navigated nowhere.
class TestWebBrowser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsWindows1251ArchiveWithPicture();
    void showsUtf8ArchiveWithCidPicture();
    void showsPlainHtmlWithPictureBesideIt();
    void newPageGetsItsOwnPictures();
    void missingFileShowsErrorPage();
    void damagedArchiveShowsErrorPage_data();
    void damagedArchiveShowsErrorPage();
    void remoteReferencesMakeNoRequest();
    void acceptsProgramStyleUrls_data();
    void acceptsProgramStyleUrls();
    void linksNavigateWithinViewer();
    void followsGeometry();

private:
    QTemporaryDir* dir_ = nullptr;
    TWebBrowser* browser_ = nullptr;
};

void TestWebBrowser::init()
{
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
    browser_ = new TWebBrowser;
    browser_->setGeometry(50, 50, 640, 480);
    browser_->show();
    QVERIFY(QTest::qWaitForWindowExposed(browser_));
}

void TestWebBrowser::cleanup()
{
    delete browser_;
    // Nulled so that, if the next init stops at its folder check, no pointer to a deleted viewer
    // is left behind.
    browser_ = nullptr;
    delete dir_;
    dir_ = nullptr;
}

void TestWebBrowser::showsWindows1251ArchiveWithPicture()
{
    const QString html = QStringLiteral(
        "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\"></head>\n"
        "<body><h1>Тип «человек — техника»</h1>\n"
        "<p>Вам подходят профессии, связанные с машинами и механизмами.</p>\n"
        "<p><img width=120 height=90 src=\"ЧЧЧТ.files/image001.jpg\"></p></body></html>\n");
    // The page is encoded in windows-1251 and then as quoted-printable. Its picture link is
    // relative and resolves against the page's Content-Location: the page's folder plus
    // ЧЧЧТ.files/image001.jpg is the location of the second part. The test writes no such picture
    // to disk, so it can only come from the archive.
    const QByteArray archive = Related(Part("Content-Type: text/html;\r\n\tcharset=\"windows-1251\"\r\nContent-Transfer-Encoding: quoted-printable\r\n"
                                            "Content-Location: file:///C:/Program/res/ЧЧЧТ.htm\r\n",
                                            QuotedPrintable(vcl::EncodeCp1251(html))) +
                                       Part("Content-Type: image/jpeg\r\nContent-Transfer-Encoding: base64\r\n"
                                            "Content-Location: file:///C:/Program/res/ЧЧЧТ.files/image001.jpg\r\n",
                                            Base64Lines(Picture(QColor(220, 20, 20), "JPG"))));
    const QString path = dir_->filePath(QStringLiteral("res/ЧЧЧТ.mht"));
    Write(path, archive);

    QSignalSpy complete(browser_, &TWebBrowser::NavigateComplete);
    browser_->Navigate(FileUrl(path));

    QVERIFY(!browser_->IsErrorPage());
    // Checked right after Navigate with no wait, so the signal has to be sent before Navigate
    // returns. missingFileShowsErrorPage asks the same of a page that fails.
    QCOMPARE(complete.count(), 1);
    QCOMPARE(complete.first().first().toString(), FileUrl(path));
    QVERIFY2(browser_->PlainText().contains(QStringLiteral("Тип «человек — техника»")), qPrintable(browser_->PlainText()));
    QVERIFY(browser_->PlainText().contains(QStringLiteral("профессии, связанные с машинами")));
    // That is 9720 of the 10800 pixels: JPG coding may shift some of them out of the margin, so up
    // to a tenth may be missing. The PNG tests ask for all 10800.
    QVERIFY(PixelsOf(*browser_, QColor(220, 20, 20)) > 120 * 90 * 9 / 10);
}

void TestWebBrowser::showsUtf8ArchiveWithCidPicture()
{
    const QByteArray html = QStringLiteral(
                                "<html><body><p>Стремление к успеху: высокий уровень</p>"
                                "<img src=\"cid:logo@orvista\"></body></html>")
                                .toUtf8();
    const QString path = dir_->filePath(QStringLiteral("res/МОТИВ.mht"));
    // The charset is given only in the part's header. The picture is found by its Content-ID,
    // which stands in angle brackets in the header and bare after cid: in the link.
    Write(path, Related(Part("Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n", Base64Lines(html)) +
                        Part("Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\nContent-ID: <logo@orvista>\r\n",
                             Base64Lines(Picture(QColor(10, 40, 230), "PNG")))));

    browser_->Navigate(FileUrl(path));
    QVERIFY(!browser_->IsErrorPage());
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Стремление к успеху: высокий уровень")));
    QVERIFY(PixelsOf(*browser_, QColor(10, 40, 230)) >= 120 * 90);
}

void TestWebBrowser::showsPlainHtmlWithPictureBesideIt()
{
    const QString page = dir_->filePath(QStringLiteral("страница.html"));
    // Nothing in the page names its charset, so the viewer must recognise windows-1251 itself. The
    // UTF-8 page in remoteReferencesMakeNoRequest names none either, so neither encoding can be
    // assumed for all such files.
    Write(page, vcl::EncodeCp1251(QStringLiteral("<html><body><p>Справка без архива</p>"
                                                 "<img src=\"рисунки/зелёный.png\"></body></html>")));
    Write(dir_->filePath(QStringLiteral("рисунки/зелёный.png")), Picture(QColor(0, 170, 0), "PNG"));

    browser_->Navigate(FileUrl(page));
    QVERIFY(!browser_->IsErrorPage());
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Справка без архива")));
    QVERIFY(PixelsOf(*browser_, QColor(0, 170, 0)) >= 120 * 90);
}

void TestWebBrowser::newPageGetsItsOwnPictures()
{
    // Two archives whose pictures share one name: the second page must not show the first's.
    for (const auto& [name, colour] : {std::pair{QStringLiteral("a"), QColor(220, 20, 20)}, std::pair{QStringLiteral("b"), QColor(10, 40, 230)}})
        Write(dir_->filePath(name + QStringLiteral(".mht")), web::WriteMht(QStringLiteral("<p>Страница %1</p><img src=\"pic.png\">").arg(name),
                                                                           {{QStringLiteral("pic.png"), QStringLiteral("image/png"), Picture(colour, "PNG")}}));

    browser_->Navigate(FileUrl(dir_->filePath(QStringLiteral("a.mht"))));
    QVERIFY(PixelsOf(*browser_, QColor(220, 20, 20)) >= 120 * 90);
    browser_->Navigate(FileUrl(dir_->filePath(QStringLiteral("b.mht"))));
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Страница b")));
    QCOMPARE(PixelsOf(*browser_, QColor(220, 20, 20)), 0);
    QVERIFY(PixelsOf(*browser_, QColor(10, 40, 230)) >= 120 * 90);
    QCOMPARE(browser_->NavigationCount(), 2);
}

void TestWebBrowser::missingFileShowsErrorPage()
{
    const QString path = dir_->filePath(QStringLiteral("res/1Квад.mht"));
    QSignalSpy complete(browser_, &TWebBrowser::NavigateComplete);
    browser_->Navigate(FileUrl(path));

    QVERIFY(browser_->IsErrorPage());
    QCOMPARE(complete.count(), 1);
    // A failed load counts as a navigation and keeps the requested URL, just as a good one does.
    QCOMPARE(browser_->NavigationCount(), 1);
    QCOMPARE(browser_->LocationURL(), FileUrl(path));
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Страница не найдена")));
    QVERIFY2(browser_->PlainText().contains(path), qPrintable(browser_->PlainText()));

    // A page that exists afterwards shows normally again.
    Write(path, web::WriteMht(QStringLiteral("<p>Квадрат</p>"), {}));
    browser_->Navigate(FileUrl(path));
    QVERIFY(!browser_->IsErrorPage());
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Квадрат")));

    browser_->Navigate(QString());
    QVERIFY(browser_->IsErrorPage());
    browser_->Navigate(FileUrl(dir_->path()));
    QVERIFY(browser_->IsErrorPage());
}

void TestWebBrowser::damagedArchiveShowsErrorPage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no page inside") << Related(Part("Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n", Base64Lines(Picture(Qt::red, "PNG"))));
    // The body uses --a as its delimiter but the header declares no boundary, so the parts cannot
    // be told apart.
    QTest::newRow("no boundary") << QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related\r\n\r\n--a\r\n\r\n<p>x</p>\r\n--a--\r\n");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the data begins with a zero byte, at which a plain string
    // constructor would stop: 3 zeros, 2 control bytes, 7 letters and a final zero make 13.
    QTest::newRow("binary") << QByteArray("\0\0\0\x01\x02garbage\0", 13);
}

void TestWebBrowser::damagedArchiveShowsErrorPage()
{
    QFETCH(QByteArray, bytes);
    const QString path = dir_->filePath(QStringLiteral("help/Test3.mht"));
    Write(path, bytes);
    browser_->Navigate(FileUrl(path));
    QVERIFY(browser_->IsErrorPage());
    // A file that exists but cannot be shown gets a different message from a missing one, which
    // says the page was not found.
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Не удалось открыть страницу")));
    QVERIFY(browser_->PlainText().contains(path));
    QVERIFY(!browser_->grab().isNull());
}

void TestWebBrowser::remoteReferencesMakeNoRequest()
{
    // A listener on the loopback interface that a fetch of the page's pictures would reach.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero, so the system picks a free one; getsockname below reads back which,
    // and the page's references are built from it.
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(listener, 8), 0);
    socklen_t length = sizeof address;
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::fcntl(listener, F_SETFL, O_NONBLOCK);
    const QString remote = QStringLiteral("http://127.0.0.1:%1/").arg(ntohs(address.sin_port));

    // arg puts the listener's address in all three places marked %1: the style sheet, the
    // background and the first picture. The two other pictures try the https and ftp schemes.
    const QString html = QStringLiteral(
                             "<html><head><link rel=stylesheet href=\"%1style.css\"></head>"
                             "<body background=\"%1back.png\"><p>Страница без сети</p>"
                             "<img src=\"%1picture.png\" width=50 height=50><img src=\"https://127.0.0.1/x.jpg\">"
                             "<img src=\"ftp://127.0.0.1/y.gif\"></body></html>")
                             .arg(remote);
    Write(dir_->filePath(QStringLiteral("plain.html")), html.toUtf8());
    Write(dir_->filePath(QStringLiteral("archive.mht")), web::WriteMht(html, {}));

    for (const QString& name : {QStringLiteral("plain.html"), QStringLiteral("archive.mht")}) {
        browser_->Navigate(FileUrl(dir_->filePath(name)));
        QVERIFY(!browser_->IsErrorPage());
        QVERIFY(browser_->PlainText().contains(QStringLiteral("Страница без сети")));
        // Nothing stands in for the missing pictures: the page stays white.
        const QImage shot = browser_->grab().toImage();
        QVERIFY(!shot.isNull());
        // Runs the event loop for a while, so that a fetch started late could still reach the
        // listener before the check.
        QTest::qWait(100);
        // The listener does not block, so with no connection waiting accept returns -1 at once;
        // errno then tells this case from a real failure.
        QCOMPARE(::accept(listener, nullptr, nullptr), -1);
        QVERIFY(errno == EAGAIN || errno == EWOULDBLOCK);
    }
    ::close(listener);

    for (QObject* child : browser_->findChildren<QObject*>()) QVERIFY(qstrcmp(child->metaObject()->className(), "QNetworkAccessManager") != 0);
}

void TestWebBrowser::acceptsProgramStyleUrls_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<int>("form");
    // Two folder names, one with a space and Cyrillic letters and one in plain ASCII, with four
    // URL forms each, make eight rows.
    for (const QString& folder : {QStringLiteral("Программа ОРВИСТА"), QStringLiteral("plain")}) {
        const QByteArray tag = folder.toUtf8();
        QTest::newRow(tag + ": backslash before the name") << folder << 0;
        QTest::newRow(tag + ": doubled separator") << folder << 1;
        QTest::newRow(tag + ": backslashes throughout") << folder << 2;
        QTest::newRow(tag + ": percent-encoded") << folder << 3;
    }
}

void TestWebBrowser::acceptsProgramStyleUrls()
{
    QFETCH(QString, folderName);
    QFETCH(int, form);
    // The program folder with its trailing separator, as the program builds it.
    const QString programFolder = dir_->filePath(folderName) + u'/';
    Write(programFolder + QStringLiteral("res/ЧЧЧТ.mht"), web::WriteMht(QStringLiteral("<p>Человек — техника</p>"), {}));

    QString url;
    switch (form) {
        case 0:
            url = QStringLiteral("file:///") + programFolder + QStringLiteral("res\\ЧЧЧТ.mht");
            break;
        case 1:
            url = QStringLiteral("file:///") + programFolder + QStringLiteral("/res\\ЧЧЧТ.mht");
            break;
        case 2:
            url = QStringLiteral("file:///") + QString(programFolder).replace(u'/', u'\\') + QStringLiteral("res\\ЧЧЧТ.mht");
            break;
        default:
            // A space becomes %20 and each Cyrillic letter two encoded bytes, so the viewer has to
            // decode the path before it opens the file.
            url = QUrl::fromLocalFile(programFolder + QStringLiteral("res/ЧЧЧТ.mht")).toString(QUrl::FullyEncoded);
            break;
    }
    browser_->Navigate(url);
    QVERIFY2(!browser_->IsErrorPage(), qPrintable(url + u'\n' + browser_->PlainText()));
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Человек — техника")));
    // The URL is kept as it was given, not in the cleaned form needed to find the file.
    QCOMPARE(browser_->LocationURL(), url);
}

void TestWebBrowser::linksNavigateWithinViewer()
{
    QString filler;
    // 80 paragraphs make the page much taller than the 200 pixels of the viewer, so that the jump
    // to the anchor at the end has to scroll.
    for (int i = 0; i < 80; ++i) filler += QStringLiteral("<p>Строка %1</p>").arg(i);
    Write(dir_->filePath(QStringLiteral("help/Test1.mht")),
          web::WriteMht(QStringLiteral("<p><a href=\"#конец\">К выводам</a> <a href=\"http://127.0.0.1:9/\">Сайт</a> "
                                       "<a href=\"../res/ЧЧЧТ.mht#итог\">Пример результата</a></p>%1"
                                       "<p><a name=\"конец\"></a>Выводы</p>")
                            .arg(filler),
                        {}));
    Write(dir_->filePath(QStringLiteral("res/ЧЧЧТ.mht")), web::WriteMht(QStringLiteral("<p>Результат</p><p><a href=\"простая.html\">Подробнее</a></p>"), {}));
    Write(dir_->filePath(QStringLiteral("res/простая.html")), QByteArray("<p>Подробное описание</p>"));

    browser_->resize(400, 200);
    browser_->Navigate(FileUrl(dir_->filePath(QStringLiteral("help/Test1.mht"))));
    QCOMPARE(browser_->NavigationCount(), 1);
    QScrollBar* scroll = browser_->view()->verticalScrollBar();
    QCOMPARE(scroll->value(), 0);

    ClickText(*browser_, QStringLiteral("Сайт"));
    QCOMPARE(browser_->NavigationCount(), 1);
    QVERIFY(browser_->PlainText().contains(QStringLiteral("К выводам")));

    scroll->setValue(0);
    ClickText(*browser_, QStringLiteral("К выводам"));
    QCOMPARE(browser_->NavigationCount(), 1);
    QVERIFY(scroll->value() > 0);

    scroll->setValue(0);
    QSignalSpy complete(browser_, &TWebBrowser::NavigateComplete);
    // The link goes up from help and into res, so it is resolved against the folder of the current
    // archive. Its fragment names no anchor in the target page, which must open all the same.
    ClickText(*browser_, QStringLiteral("Пример результата"));
    QCOMPARE(browser_->NavigationCount(), 2);
    QCOMPARE(complete.count(), 1);
    QVERIFY(!browser_->IsErrorPage());
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Результат")));
    QCOMPARE(TWebBrowser::LocalPathOf(browser_->LocationURL().section(u'#', 0, 0)), QDir::cleanPath(dir_->filePath(QStringLiteral("res/ЧЧЧТ.mht"))));

    // Leads from an archive to a plain page beside it, so a link inside an archive resolves
    // against the archive's own place on disk.
    ClickText(*browser_, QStringLiteral("Подробнее"));
    QCOMPARE(browser_->NavigationCount(), 3);
    QVERIFY(browser_->PlainText().contains(QStringLiteral("Подробное описание")));
}

void TestWebBrowser::followsGeometry()
{
    // As a promoted widget of a layout: created empty, placed by setGeometry.
    QWidget form;
    auto* browser = new TWebBrowser(&form);
    browser->setGeometry(30, 56, 743, 513);
    form.resize(800, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(browser->view()->geometry(), QRect(0, 0, 743, 513));
    QVERIFY(browser->PlainText().isEmpty());
    QCOMPARE(browser->NavigationCount(), 0);
    QCOMPARE(browser->grab().toImage().pixelColor(300, 200), QColor(Qt::white));

    browser->setGeometry(3, 3, 300, 200);
    // Checked with no wait for events: the view has to be resized together with the viewer, and it
    // fills it from the corner with no margin.
    QCOMPARE(browser->view()->geometry(), QRect(0, 0, 300, 200));
}

QTEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
