// Damaged and hostile files from outside the program: item files, templates and what fuzzing
// of the readers turned up.

#include "General/TForm1.h"
#include "TestSupport.h"
#include "vcl/TextFile.h"
#include "web/MhtArchive.h"
#include "word/DocumentData.h"
#include "word/OoxmlPackage.h"
#include "word/WordObjects.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

#include <glib.h>

using namespace testsupport;

namespace {

quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(QByteArray& out, quint32 v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void Put32(QByteArray& out, quint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void Put64(QByteArray& out, quint64 v)
{
    Put32(out, quint32(v));
    Put32(out, quint32(v >> 32));
}

// A zip of one stored entry whose headers claim `declaredSize` bytes; above 4 GiB the size goes
// into a zip64 field, as a packer would write it.
QByteArray ForgedZip(const QByteArray& name, const QByteArray& data, quint64 declaredSize)
{
    const bool zip64 = declaredSize >= 0xFFFFFFFFull;
    QByteArray extra;
    if (zip64) {
        Put16(extra, 0x0001);
        Put16(extra, 16);
        Put64(extra, declaredSize);
        Put64(extra, quint64(data.size()));
    }
    const quint32 size32 = zip64 ? 0xFFFFFFFFu : quint32(declaredSize);
    const quint32 comp32 = zip64 ? 0xFFFFFFFFu : quint32(data.size());
    const quint32 version = zip64 ? 45 : 20;

    QByteArray zip;
    Put32(zip, 0x04034b50);
    Put16(zip, version);
    Put16(zip, 0);  // flags
    Put16(zip, 0);  // stored
    Put32(zip, 0);  // time and date
    Put32(zip, Crc32(data));
    Put32(zip, comp32);
    Put32(zip, size32);
    Put16(zip, quint32(name.size()));
    Put16(zip, quint32(extra.size()));
    zip += name + extra + data;

    const quint32 central = quint32(zip.size());
    Put32(zip, 0x02014b50);
    Put16(zip, version);
    Put16(zip, version);
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, 0);
    Put32(zip, Crc32(data));
    Put32(zip, comp32);
    Put32(zip, size32);
    Put16(zip, quint32(name.size()));
    Put16(zip, quint32(extra.size()));
    Put16(zip, 0);  // comment
    Put16(zip, 0);  // disk
    Put16(zip, 0);  // internal attributes
    Put32(zip, 0);  // external attributes
    Put32(zip, 0);  // local header offset
    zip += name + extra;
    const quint32 centralSize = quint32(zip.size()) - central;

    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, 1);
    Put16(zip, 1);
    Put32(zip, centralSize);
    Put32(zip, central);
    Put16(zip, 0);
    return zip;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(name));
    return f.fileName();
}

QString LoadError(const QString& path)
{
    try {
        word::OoxmlPackage::Load(path);
    } catch (const word::EWordError& e) {
        return e.Message();
    }
    return {};
}

}  // namespace

class TestBadInput : public QObject, public WindowFixture {
    Q_OBJECT

    QTemporaryDir scratch;

private Q_SLOTS:
    // Found by fuzzing: a plain page read before any archive looked its charset up in GMime's
    // tables before GMime was set up. First in the suite, while GMime is untouched.
    void plainPageBeforeAnyArchive()
    {
        int criticals = 0;
        const guint handler = g_log_set_handler(
            "GLib", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int*>(count); }, &criticals);
        const web::MhtDocument page =
            web::ParseMht("<html><head><meta charset=\"windows-1251\"></head><body>" + vcl::EncodeCp1251(QStringLiteral("Тип личности")) + "</body></html>");
        g_log_remove_handler("GLib", handler);
        QVERIFY(page.ok);
        QVERIFY(page.html.contains(QStringLiteral("Тип личности")));
        QCOMPARE(criticals, 0);
    }

    // A line far longer than any item is cut at the bound and the rest of it skipped, so that the
    // next line is still the next item; the file is generated, since no stored one should be this big.
    void longItemLineIsCutAndTheNextLineFollows()
    {
        const qsizetype bound = vcl::TextFile::kMaxLineLength;
        const QByteArray cyrillic = vcl::EncodeCp1251(QStringLiteral("Ж"));
        QByteArray bytes = vcl::EncodeCp1251(QStringLiteral("Первая")) + "\r\n";
        bytes += cyrillic.repeated(bound - 1) + "\r" + QByteArray(3 * 1024 * 1024, 'x') + "\r\n";
        bytes += QByteArray(bound, 'y') + "\n";
        bytes += vcl::EncodeCp1251(QStringLiteral("После длинной")) + "\n";
        const QString path = WriteFile(scratch, "long.txt", bytes);

        const QStringList lines = ReadAllLines(path);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Первая"));
        QCOMPARE(lines[1].size(), bound);
        QCOMPARE(lines[1], QString(bound - 1, QChar(u'Ж')) + "x");  // the lone CR is no character
        QCOMPARE(lines[2], QString(bound, 'y'));                    // exactly the bound: whole
        QCOMPARE(lines[3], QStringLiteral("После длинной"));
    }

    // The same through the window: test 1 shows the cut statement and then the next one.
    void longStatementInTheRunningTest()
    {
        OpenWindow();
        QStringList items{QString(2 * 1024 * 1024, QChar(u'д')), QStringLiteral("Второе утверждение")};
        for (int i = 3; i <= 70; ++i) items << QStringLiteral("Утверждение %1").arg(i);
        folder->writeItemFile("t1.txt", items);
        form->BitBtn5->Click();
        QCOMPARE(form->Label61->Caption().size(), vcl::TextFile::kMaxLineLength);
        form->SpeedButton13->Click();
        QCOMPARE(form->Label61->Caption(), QStringLiteral("Второе утверждение"));
        CloseWindow();
    }

    // A header may claim any size: nothing is allocated on its word, and a claim over the bound
    // or one that the entry's data do not bear out is refused with the reason in Russian.
    void damagedEntrySizesAreRefused_data()
    {
        QTest::addColumn<quint64>("declared");
        QTest::addColumn<QString>("reason");
        const QString tooBig = QStringLiteral("часть [Content_Types].xml больше 64 МБ");
        const QString mismatch = QStringLiteral("часть [Content_Types].xml повреждена");
        QTest::newRow("3.75 GiB in a 32-bit header") << quint64(0xF0000000u) << tooBig;
        QTest::newRow("1 TiB in a zip64 field") << (quint64(1) << 40) << tooBig;
        QTest::newRow("just over the bound") << quint64(64 * 1024 * 1024 + 1) << tooBig;
        QTest::newRow("more than the data") << quint64(200) << mismatch;
        QTest::newRow("less than the data") << quint64(10) << mismatch;
    }
    void damagedEntrySizesAreRefused()
    {
        QFETCH(quint64, declared);
        QFETCH(QString, reason);
        const QByteArray types =
            "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/"
            "2006/content-types\"/>";
        const QString path = WriteFile(scratch, "forged.docx", ForgedZip("[Content_Types].xml", types, declared));
        QCOMPARE(LoadError(path), QStringLiteral("Файл %1 повреждён: %2").arg(word::QuotedPath(path), reason));
        // The honest package of the same bytes loads.
        const QString honest = WriteFile(scratch, "honest.docx", ForgedZip("[Content_Types].xml", types, types.size()));
        QCOMPARE(LoadError(honest), QString());
        // The export sees a template that cannot be read.
        try {
            word::DocumentData::FromTemplate(path);
            QFAIL("the damaged template was taken");
        } catch (const word::EWordError& e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Шаблон документа не читается")), qPrintable(e.Message()));
        }
    }

    // The next relationship id is counted past the largest, in 64 bits, and never one that is taken.
    void relationshipIdsNeverOverflow_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("next");
        QTest::newRow("ordinary") << QStringList{"rId1", "rId2"} << "rId3";
        QTest::newRow("largest int") << QStringList{"rId1", "rId2147483647"} << "rId2147483648";
        QTest::newRow("beyond 64 bits") << QStringList{"rId99999999999999999999", "rId4"} << "rId5";
        QTest::newRow("largest 64-bit") << QStringList{"rId18446744073709551615", "rId1"} << "rId2";
        QTest::newRow("leading zeros and text") << QStringList{"rId007", "rId8x", "image"} << "rId8";
        QTest::newRow("next one taken as text") << QStringList{"rId0", "rId1", "rId18446744073709551614", "rId18446744073709551615"} << "rId2";
    }
    void relationshipIdsNeverOverflow()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, next);
        QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        for (const QString& id : ids) rels += "<Relationship Id=\"" + id.toUtf8() + "\" Type=\"t\" Target=\"media/a.png\"/>";
        rels += "</Relationships>";
        auto package = word::OoxmlPackage::Load(BuiltFilesDir() + "res/shablon/Шаблон.dotx");
        package->SetBytes("word/_rels/document.xml.rels", rels.toStdString());
        const std::string id = package->AddRelationship("word/document.xml", word::rt::kImage, "media/b.png", false);
        QCOMPARE(QString::fromStdString(id), next);
        std::set<std::string> all;
        for (const word::Relationship& r : package->Relationships("word/document.xml")) all.insert(r.id);
        QCOMPARE(all.size(), size_t(ids.size() + 1));
    }

    // A picture pasted into a document whose template holds the largest int id.
    void pictureAfterTheLargestId()
    {
        const QString templ = BuiltFilesDir() + "res/shablon/ШаблонТ6.docx";
        auto package = word::OoxmlPackage::Load(templ);
        std::string rels = package->Bytes("word/_rels/document.xml.rels");
        const size_t at = rels.find("Id=\"rId");
        QVERIFY(at != std::string::npos);
        rels.replace(at, rels.find('"', at + 4) - at, "Id=\"rId2147483647");
        package->SetBytes("word/_rels/document.xml.rels", rels);
        const QString path = scratch.filePath("largest.docx");
        package->Save(path);

        auto doc = word::DocumentData::FromTemplate(path);
        const auto tables = doc->TopLevelTables();
        QVERIFY(!tables.empty());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        doc->PasteImage(tables.back().child("w:tr").child("w:tc"), picture);
        const QString out = scratch.filePath("out.docx");
        doc->SaveAs(out);
        const QByteArray written = ZipEntry(out, "word/_rels/document.xml.rels");
        QVERIFY2(written.contains("Id=\"rId2147483648\""), written.constData());
        QVERIFY(!written.contains("rId-"));
    }
};

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
