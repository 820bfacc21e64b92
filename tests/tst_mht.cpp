// Reading and writing MHT web archives, and the page tool that makes them at build time.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <iconv.h>

#include "TestSupport.h"
#include "web/MhtArchive.h"

using testsupport::Base64Lines;
using testsupport::QuotedPrintable;

namespace {

// Returns UTF-8 text unchanged and converts anything else through iconv, whose charset names
// callers pass, such as "CP1251" or "KOI8-R". An unknown charset gives an empty array. The text
// must hold only characters that the charset can represent.
QByteArray Encode(const QString& text, const char* charset)
{
    const QByteArray utf8 = text.toUtf8();
    if (qstrcmp(charset, "utf-8") == 0) return utf8;
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == iconv_t(-1)) return {};
    // Four output bytes for each UTF-8 byte, plus four spare, leave ample room for the single-byte
    // charsets used here, so one iconv call is enough.
    QByteArray out(utf8.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv lowers outLeft as it writes, so the difference is the number of bytes produced.
    // "Привет" is 12 bytes in UTF-8: the buffer gets 52, six are written, 46 stay free and the
    // result is cut to 6.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// Makes a real picture of one flat colour, so that tests can decode what comes out of an archive.
// JPEG is lossy, so compare its pixels with a tolerance or compare the encoded bytes.
QByteArray Jpeg(QColor colour)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// A multipart/related archive in the shape that desktop browsers save.
QByteArray Archive(const QByteArray& htmlHeaders, const QByteArray& htmlBody, const QByteArray& extraParts = {}, const QByteArray& rootParameters = {})
{
    // Each delimiter line is the declared boundary with two more dashes in front, and the last one
    // also has two behind. htmlHeaders must end with CRLF, because the CRLF added after it forms
    // the blank line that ends the headers. rootParameters is glued to the closing quote of the
    // boundary, so it has to start with its own semicolon.
    return "From: <Saved by a browser>\r\nSubject: page\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/related;\r\n\ttype=\"text/html\";\r\n\tboundary=\"----=_NextPart_000_0000\"" +
           rootParameters +
           "\r\n\r\nThis is a multi-part message in MIME format.\r\n\r\n"
           "------=_NextPart_000_0000\r\n" +
           htmlHeaders + "\r\n" + htmlBody + "\r\n" + extraParts + "------=_NextPart_000_0000--\r\n";
}

// One more part for the extraParts argument of Archive. It repeats the same boundary, and the two
// must change together. headers must end with CRLF here too.
QByteArray Part(const QByteArray& headers, const QByteArray& body) { return "------=_NextPart_000_0000\r\n" + headers + "\r\n" + body + "\r\n"; }

}  // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// "_data", which supplies its rows. Rename both together, or QFETCH finds no data.
class TestMht : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void writtenArchiveIsWindows1251QuotedPrintable();
    void readsArchives_data();
    void readsArchives();
    void findsResources();
    void readsPlainHtml_data();
    void readsPlainHtml();
    void damagedInputFails_data();
    void damagedInputFails();
    void truncatedArchivesNeverCrash();
    void readsFilesFromDisk();
    void pageToolEmbedsPictures();
};

// Windows-1251 has no emoji, so the writer has to fall back on a numeric reference there: U+1F600
// is 128512 in decimal. In UTF-8 the character itself must survive.
void TestMht::writesAndReadsBack_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("expectedSmile");
    QTest::newRow("windows-1251") << QByteArray("windows-1251") << QStringLiteral("&#128512;");
    QTest::newRow("utf-8") << QByteArray("utf-8") << QStringLiteral("😀");
}

void TestMht::writesAndReadsBack()
{
    QFETCH(QByteArray, charset);
    QFETCH(QString, expectedSmile);

    // The text mixes what tends to break: Ё, guillemets and a dash outside ASCII, an emoji outside
    // Windows-1251, and "=", the escape character of quoted-printable. One picture name has
    // Cyrillic letters and a space, which its location header has to carry. The meta tag says
    // utf-8 in both rows, so the writer must rewrite it for windows-1251.
    const QString html = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><title>Тип «человек — природа»</title></head>\n"
        "<body><p>Ёжик, съешь же ещё этих мягких французских булок — 😀 = ok</p>\n"
        "<img src=\"img/рисунок 1.jpg\"><img src=\"data.bin\"></body></html>\n");
    QByteArray binary;
    // All 256 byte values, including zero, CR, LF and "=", so that any text handling of binary
    // data on the way shows up in the comparison.
    for (int i = 0; i < 256; ++i) binary += char(i);
    const QByteArray jpeg = Jpeg(Qt::red);

    const QByteArray archive = web::WriteMht(html,
                                             {{QStringLiteral("img/рисунок 1.jpg"), QStringLiteral("image/jpeg"), jpeg},
                                              {QStringLiteral("data.bin"), QStringLiteral("application/octet-stream"), binary}},
                                             charset);
    const web::MhtDocument doc = web::ParseMht(archive);

    QVERIFY2(doc.ok, qPrintable(doc.error));
    QVERIFY(doc.html.contains(QStringLiteral("Ёжик, съешь же ещё этих мягких французских булок — ")));
    QVERIFY(doc.html.contains(expectedSmile + QStringLiteral(" = ok")));
    QVERIFY(doc.html.contains(QStringLiteral("<title>Тип «человек — природа»</title>")));
    // The page declares the charset it is stored in.
    QVERIFY(doc.html.contains(QStringLiteral("<meta charset=\"%1\">").arg(QString::fromLatin1(charset))));
    QCOMPARE(doc.resources.size(), 2);

    // The lookup uses the reference exactly as it stands in the page's src attribute, which is how
    // a reader of the page would ask for it.
    const web::MhtResource* picture = doc.find(QStringLiteral("img/рисунок 1.jpg"));
    QVERIFY(picture);
    QCOMPARE(picture->contentType, QStringLiteral("image/jpeg"));
    QCOMPARE(picture->data, jpeg);
    QCOMPARE(QImage::fromData(picture->data).pixelColor(5, 5).red() > 200, true);
    const web::MhtResource* data = doc.find(QStringLiteral("data.bin"));
    QVERIFY(data);
    QCOMPARE(data->data, binary);
}

void TestMht::writtenArchiveIsWindows1251QuotedPrintable()
{
    const QString html = QStringLiteral("<p>Привет = мир</p>");
    // No charset is passed, so this also fixes the default as windows-1251. The data is not a real
    // picture: the writer must store it without decoding it.
    const QByteArray archive = web::WriteMht(html, {{QStringLiteral("a.png"), QStringLiteral("image/png"), "PNG!"}});
    QVERIFY(archive.contains("MIME-Version: 1.0"));
    QVERIFY(archive.contains("multipart/related"));
    QVERIFY(archive.contains("charset=windows-1251"));
    QVERIFY(archive.contains("Content-Transfer-Encoding: quoted-printable"));
    QVERIFY(archive.contains("Content-Transfer-Encoding: base64"));
    QVERIFY(archive.contains("Content-Location: a.png"));
    // "Привет" in Windows-1251 is CF F0 E8 E2 E5 F2; "=" itself is escaped.
    QVERIFY(archive.contains("=CF=F0=E8=E2=E5=F2 =3D =EC=E8=F0"));
    // The four bytes become UE5HIQ==.
    QVERIFY(archive.contains(QByteArray("PNG!").toBase64()));
    // The same input gives the same bytes, so that builds are reproducible.
    QCOMPARE(web::WriteMht(html, {{QStringLiteral("a.png"), QStringLiteral("image/png"), "PNG!"}}), archive);
}

void TestMht::readsArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("resourceCount");

    const QString text = QStringLiteral("Ведущий тип — человек–техника");
    const QByteArray body = "<html><body><p>" + text.toUtf8() + "</p></body></html>";
    // Passes the same page through another charset, so the rows differ in encoding and headers
    // while expecting the same text. Both dashes in that text exist in Windows-1251.
    const auto html = [&](const char* charset) { return Encode(QString::fromUtf8(body), charset); };
    const QByteArray image = Part(
        "Content-Type: image/jpeg\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-Location: file:///C:/Temp/page_files/image001.jpg\r\n",
        Base64Lines(Jpeg(Qt::blue)));

    // The charset is quoted and stands on a folded continuation line, so the header has to be
    // unfolded before its parameters are read. The page part does not count as a resource; only
    // the picture does.
    QTest::newRow("windows-1251 quoted-printable")
        << Archive(
               "Content-Type: text/html;\r\n\tcharset=\"windows-1251\"\r\nContent-Transfer-Encoding: quoted-printable\r\n"
               "Content-Location: file:///C:/Temp/page.htm\r\n",
               QuotedPrintable(html("CP1251")), image)
        << text << 1;
    // Here the base64 must be undone before the charset is applied, and the charset value has no
    // quotes.
    QTest::newRow("utf-8 base64") << Archive("Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n", Base64Lines(body), image)
                                  << text << 1;
    // KOI8-R has no dashes.
    QTest::newRow("koi8-r 8bit") << Archive("Content-Type: text/html; charset=koi8-r\r\nContent-Transfer-Encoding: 8bit\r\n",
                                            Encode(QStringLiteral("<p>Ведущий тип: человек, ёлка</p>"), "KOI8-R"))
                                 << QStringLiteral("Ведущий тип: человек, ёлка") << 0;
    // Numeric references are left as they are in the parsed page: the expected text is the first
    // two references, not the letters they stand for.
    QTest::newRow("7bit with entities") << Archive("Content-Type: text/html; charset=us-ascii\r\nContent-Transfer-Encoding: 7bit\r\n",
                                                   "<p>&#1042;&#1077;&#1076;&#1091;&#1097;&#1080;&#1081;</p>")
                                        << QStringLiteral("&#1042;&#1077;") << 0;
    // The part header names no charset, so the parser has to find it in the undecoded body. That
    // works because the tag is plain ASCII, which Windows-1251 keeps unchanged.
    QTest::newRow("charset only in the page's meta")
        << Archive("Content-Type: text/html\r\nContent-Transfer-Encoding: 8bit\r\n",
                   "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head>" + html("CP1251") + "</html>")
        << text << 0;
    // No multipart wrapper at all: the message body is the page, and there are no resources.
    QTest::newRow("single part") << QByteArray(
                                        "MIME-Version: 1.0\r\nContent-Type: text/html; charset=\"windows-1251\"\r\n"
                                        "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                                        QuotedPrintable(html("CP1251")))
                                 << text << 0;
    // The first part is a picture, and the start parameter points to the Content-ID of the second.
    // The page must come from there, and the picture must still be counted as a resource. The page
    // part has no transfer encoding, so its bytes are taken as they stand.
    QTest::newRow("start parameter names the page") << Archive("Content-Type: image/jpeg\r\nContent-Transfer-Encoding: base64\r\nContent-ID: <pic>\r\n",
                                                               Base64Lines(Jpeg(Qt::red)),
                                                               Part("Content-Type: text/html; charset=utf-8\r\nContent-ID: <page@x>\r\n", body),
                                                               ";\r\n\tstart=\"<page@x>\"")
                                                    << text << 1;
}

void TestMht::readsArchives()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, expectedText);
    QFETCH(int, resourceCount);

    const web::MhtDocument doc = web::ParseMht(archive);
    QVERIFY2(doc.ok, qPrintable(doc.error));
    QVERIFY2(doc.html.contains(expectedText), qPrintable(doc.html));
    QCOMPARE(doc.resources.size(), resourceCount);
    // A picture decodes only if its base64 was undone correctly. Rows without resources skip this
    // loop.
    for (const web::MhtResource& r : doc.resources) QVERIFY(!QImage::fromData(r.data).isNull());
}

void TestMht::findsResources()
{
    // Each body is a short word that tells which part a lookup returned. The locations cover a
    // file URL with raw Cyrillic letters, a relative path, a Windows path, and two files of one
    // name in different folders.
    const QByteArray archive = Archive("Content-Type: text/html; charset=utf-8\r\nContent-Location: file:///C:/Docs/Отчёт/page.htm\r\n", "<p>page</p>",
                                       Part("Content-Type: image/jpeg\r\nContent-ID: <image001.jpg@01D2>\r\n"
                                            "Content-Location: file:///C:/Docs/Отчёт/page_files/image001.jpg\r\n",
                                            "one") +
                                           Part("Content-Type: image/png\r\nContent-Location: pics/two.png\r\n", "two") +
                                           Part("Content-Type: image/gif\r\nContent-Location: C:\\Other\\Папка\\three.gif\r\n", "three") +
                                           Part("Content-Type: image/gif\r\nContent-Location: a/same.gif\r\n", "same-a") +
                                           Part("Content-Type: image/gif\r\nContent-Location: b/same.gif\r\n", "same-b"));
    const web::MhtDocument doc = web::ParseMht(archive);
    QVERIFY2(doc.ok, qPrintable(doc.error));
    QCOMPARE(doc.resources.size(), 5);
    QCOMPARE(doc.htmlLocation, QStringLiteral("file:///C:/Docs/Отчёт/page.htm"));

    // find returns a null pointer when nothing matches. Turning that into a visible word lets a
    // failed comparison print what was found instead.
    const auto data = [&](const QString& reference) {
        const web::MhtResource* r = doc.find(reference);
        return r ? QString::fromLatin1(r->data) : QStringLiteral("<none>");
    };
    // A cid reference is matched against the Content-ID without its angle brackets.
    QCOMPARE(data(QStringLiteral("cid:image001.jpg@01D2")), QStringLiteral("one"));
    // With the folder of htmlLocation in front, this relative reference is the full location of
    // the first part.
    QCOMPARE(data(QStringLiteral("page_files/image001.jpg")), QStringLiteral("one"));
    // A leading "./" and a difference in letter case must not prevent a match.
    QCOMPARE(data(QStringLiteral("./page_files/IMAGE001.JPG")), QStringLiteral("one"));
    // The percent escapes are UTF-8 bytes: %D0%9E is "О", and the whole run spells the folder name
    // that the archive stores unescaped.
    QCOMPARE(data(QStringLiteral("file:///C:/Docs/%D0%9E%D1%82%D1%87%D1%91%D1%82/page_files/image001.jpg")), QStringLiteral("one"));
    QCOMPARE(data(QStringLiteral("pics/two.png")), QStringLiteral("two"));
    QCOMPARE(data(QStringLiteral("pics\\two.png")), QStringLiteral("two"));
    // Located on another machine: found by its file name.
    QCOMPARE(data(QStringLiteral("three.gif")), QStringLiteral("three"));
    // The folder in the reference decides between two parts with the same file name.
    QCOMPARE(data(QStringLiteral("a/same.gif")), QStringLiteral("same-a"));
    // Two parts carry that name: no guessing.
    QCOMPARE(data(QStringLiteral("same.gif")), QStringLiteral("<none>"));
    QCOMPARE(data(QStringLiteral("cid:unknown")), QStringLiteral("<none>"));
    QCOMPARE(data(QStringLiteral("missing.png")), QStringLiteral("<none>"));
    QCOMPARE(data(QString()), QStringLiteral("<none>"));
}

// The rows differ in how the encoding can be known: from a meta tag, from a byte order mark, or
// only from the bytes. Without a declaration the two charsets can still be told apart, since "Сп"
// in Windows-1251 is D1 EF, which is not valid UTF-8.
void TestMht::readsPlainHtml_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString page = QStringLiteral("<html><body><p>Справка по тесту</p></body></html>");
    QTest::newRow("utf-8 with meta") << ("<meta charset=\"utf-8\">" + page.toUtf8());
    QTest::newRow("utf-8 without meta") << page.toUtf8();
    QTest::newRow("utf-8 with BOM") << ("\xEF\xBB\xBF" + page.toUtf8());
    QTest::newRow("windows-1251 with meta") << ("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">" + Encode(page, "CP1251"));
    QTest::newRow("windows-1251 without meta") << Encode(page, "CP1251");
    QTest::newRow("doctype first") << ("<!DOCTYPE html>\n" + page.toUtf8());
}

// HTML with no MIME headers goes through the same ParseMht call and must give a page with no
// resources.
void TestMht::readsPlainHtml()
{
    QFETCH(QByteArray, bytes);
    const web::MhtDocument doc = web::ParseMht(bytes);
    QVERIFY2(doc.ok, qPrintable(doc.error));
    QVERIFY2(doc.html.contains(QStringLiteral("Справка по тесту")), qPrintable(doc.html));
    QVERIFY(doc.resources.isEmpty());
}

void TestMht::damagedInputFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << QByteArray("\r\n\r\n  ");
    // The body does contain delimiter lines, but the header names no boundary. The parser must
    // report an error instead of working one out from the body.
    QTest::newRow("multipart without boundary") << QByteArray(
        "MIME-Version: 1.0\r\nContent-Type: multipart/related\r\n\r\n--x\r\nContent-Type: text/html\r\n\r\n<p>a</p>\r\n--x--\r\n");
    QTest::newRow("no page inside") << Archive("Content-Type: image/jpeg\r\nContent-Transfer-Encoding: base64\r\n", Base64Lines(Jpeg(Qt::red)));
    QTest::newRow("boundary never met") << QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"zz\"\r\n\r\nrubbish only\r\n");
    // The explicit length is needed because the literal contains zero bytes; without it the array
    // would end after seven. The literal is split after \x7F because the E that follows would be
    // read as another hex digit.
    QTest::newRow("binary") << QByteArray(
        "\x7F"
        "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
        20);
}

void TestMht::damagedInputFails()
{
    QFETCH(QByteArray, bytes);
    const web::MhtDocument doc = web::ParseMht(bytes);
    QVERIFY(!doc.ok);
    QVERIFY(!doc.error.isEmpty());
}

// A cut archive may still parse, for instance when only picture data is lost, so success is not
// ruled out. What must hold for each input is that the parser returns, and that a failure comes
// with a message.
void TestMht::truncatedArchivesNeverCrash()
{
    const QByteArray archive =
        web::WriteMht(QStringLiteral("<p>Текст страницы</p><img src=\"a.jpg\">"), {{QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"), Jpeg(Qt::green)}});
    for (qsizetype length = 0; length < archive.size(); length += 3) {
        const web::MhtDocument doc = web::ParseMht(archive.left(length));
        QVERIFY(doc.ok || !doc.error.isEmpty());
    }
    QByteArray flipped = archive;
    // XOR with a non-zero value changes each byte it touches, so the damage is spread over
    // headers, delimiters and encoded data alike.
    for (qsizetype i = 0; i < flipped.size(); i += 5) flipped[i] = char(flipped[i] ^ 0x5A);
    const web::MhtDocument doc = web::ParseMht(flipped);
    QVERIFY(doc.ok || !doc.error.isEmpty());
}

void TestMht::readsFilesFromDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Папка/ЧЧЧТ.mht"));
    // Opening a file for writing does not create its folder, so the Cyrillic folder has to be made
    // first.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(web::WriteMht(QStringLiteral("<p>Человек — техника</p>"), {}));
    // Closing flushes the buffered bytes; ReadMht opens the path separately and could otherwise
    // see an incomplete file.
    file.close();

    const web::MhtDocument doc = web::ReadMht(path);
    QVERIFY2(doc.ok, qPrintable(doc.error));
    QVERIFY(doc.html.contains(QStringLiteral("Человек — техника")));

    const web::MhtDocument missing = web::ReadMht(dir.filePath(QStringLiteral("нет.mht")));
    QVERIFY(!missing.ok);
    QVERIFY(!missing.error.isEmpty());
    // A folder exists but cannot be opened as a file, which takes a different route to failure
    // than a missing path.
    const web::MhtDocument folder = web::ReadMht(dir.path());
    QVERIFY(!folder.ok);
    // The cause can reach the export's warning: it must be the user's language, not Qt's.
    QCOMPARE(folder.error, QStringLiteral("Файл не удалось прочитать: файл не открывается."));
}

// Runs the built mkmht program as a separate process on copies of the fixture pages, then checks
// its archives with the same parser as the other tests. The tool must therefore be built before
// this test runs.
void TestMht::pageToolEmbedsPictures()
{
    const QString tool = testsupport::BuiltFilesDir() + QStringLiteral("mkmht");
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    for (const QString& page : {QStringLiteral("help/Пример.html"), QStringLiteral("res/ЧЧЧТ.html")}) {
        const QString source = QFINDTESTDATA(QStringLiteral("fixtures/pages/") + page);
        QVERIFY2(!source.isEmpty(), qPrintable(page));
        QVERIFY(root.mkpath(QStringLiteral("pages/") + QFileInfo(page).path()));
        // The pages are copied so that the generated picture can lie beside them: from pages/help
        // or pages/res, "../img/круг.png" leads to pages/img.
        QVERIFY(QFile::copy(source, root.filePath(QStringLiteral("pages/") + page)));
    }
    QVERIFY(root.mkpath(QStringLiteral("pages/img")));
    QImage circle(40, 40, QImage::Format_RGB32);
    circle.fill(QColor(0, 160, 0));
    // PNG is lossless, so the exact colour can be compared after the round trip.
    QVERIFY(circle.save(root.filePath(QStringLiteral("pages/img/круг.png"))));

    struct Run {
        QString page, archive;
    };
    for (const Run& run :
         {Run{QStringLiteral("help/Пример"), QStringLiteral("bin/help/Пример.mht")}, Run{QStringLiteral("res/ЧЧЧТ"), QStringLiteral("bin/res/ЧЧЧТ.mht")}}) {
        QProcess process;
        // Neither the bin folders nor the folders for the dependency files exist yet, so the tool
        // has to create them for its output to be readable below.
        process.start(tool, {root.filePath(QStringLiteral("pages/") + run.page + QStringLiteral(".html")), root.filePath(run.archive),
                             QStringLiteral("--depfile"), root.filePath(run.page + QStringLiteral(".d"))});
        // The wait returns false after 30 seconds, so a hanging tool fails the test instead of
        // blocking the run.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);

        QFile raw(root.filePath(run.archive));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.contains("charset=windows-1251"));
        QVERIFY(bytes.contains("quoted-printable"));

        const web::MhtDocument doc = web::ParseMht(bytes);
        QVERIFY2(doc.ok, qPrintable(doc.error));
        // Every local picture travels inside; the remote one stays a reference.
        QCOMPARE(doc.resources.size(), 1);
        const web::MhtResource* picture = doc.find(QStringLiteral("../img/круг.png"));
        QVERIFY(picture);
        QCOMPARE(picture->contentType, QStringLiteral("image/png"));
        QCOMPARE(QImage::fromData(picture->data).pixelColor(3, 3), QColor(0, 160, 0));

        QFile dep(root.filePath(run.page + QStringLiteral(".d")));
        QVERIFY(dep.open(QIODevice::ReadOnly));
        const QString rules = QString::fromUtf8(dep.readAll());
        // The dependency file has to name both the picture and the source page, so that a build
        // can remake the archive when either changes.
        QVERIFY(rules.contains(QStringLiteral("круг.png")));
        QVERIFY(rules.contains(QFileInfo(run.page).fileName() + QStringLiteral(".html")));
    }

    const web::MhtDocument help = web::ReadMht(root.filePath(QStringLiteral("bin/help/Пример.mht")));
    // The emoji U+1F642 is not in Windows-1251 and arrives as decimal 128578, while the dash,
    // which the charset has, stays a character.
    QVERIFY(help.html.contains(QStringLiteral("внимательно — и отвечайте честно &#128578;.")));
    QVERIFY(help.html.contains(QStringLiteral("<meta charset=\"windows-1251\">")));
    const web::MhtDocument result = web::ReadMht(root.filePath(QStringLiteral("bin/res/ЧЧЧТ.mht")));
    // This page declares its charset at the end of a quoted attribute value, not as an attribute
    // of its own, and that form must be rewritten as well.
    QVERIFY(result.html.contains(QStringLiteral("charset=windows-1251\"")));
    QVERIFY(result.html.contains(QStringLiteral("Ведущий тип: человек — человек")));

    // A page the tool cannot read stops the build with a message.
    QProcess failing;
    failing.start(tool, {root.filePath(QStringLiteral("нет.html")), root.filePath(QStringLiteral("нет.mht"))});
    QVERIFY(failing.waitForFinished(30000));
    QVERIFY(failing.exitCode() != 0);
    // A failed run must leave no output behind, or a later build step could take it for a finished
    // archive.
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("нет.mht"))));
}

// Supplies main, which creates the application object and runs the slots. The moc include after it
// is needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestMht)
#include "tst_mht.moc"
