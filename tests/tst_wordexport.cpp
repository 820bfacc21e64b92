// The result document written through the main window's "Сохранить в Word", read back from
// the .docx it leaves in ~/VRK.

#include "General/TForm1.h"
#include "General/WordExport.h"
#include "TestSupport.h"
#include "word/WordApplication.h"

#include <QtTest>

using namespace testsupport;

namespace {
const QString Headings[] = {
    QStringLiteral("Тест 1. Дифференциально-диагностический опросник"), QStringLiteral("Тест 2. Опросник профессиональных"),
    QStringLiteral("Тест 3. Стремление к успеху"), QStringLiteral("Тест 4. Определение темперамента"),
    QStringLiteral("Тест 5. Определение направленности"), QStringLiteral("Тест 6. Психогеометрический тест")};
}  // namespace

class TestWordExport : public QObject, public WindowFixture {
    Q_OBJECT


    QString documentPath() const
    {
        return home.path() + QStringLiteral("/VRK/Петрова_Анна_Сергеевна_05_03_2001 .docx");
    }
    void markDone(std::initializer_list<int> tests)
    {
        for (int k : tests) {
            TestDone[k] = true;
            TestTime[k] = {QStringLiteral("0%1").arg(k), QStringLiteral("1%1").arg(k)};
        }
        KlimovFirst = 1;
        KlimovSecond = 2;
        for (int r = 1; r <= 5; ++r) FigureSlots[r].Figure = 6 - r;  // zigzag first, square last
    }

private Q_SLOTS:
    void init()
    {
        OpenWindow();
        form->N9Click(form->N9);
        form->DateTimePicker1->SetDateTime(QDateTime(QDate(2001, 3, 5), QTime(22, 49, 37)));
        BeginRespondent(form.get());
    }
    void cleanup() { CloseWindow(); }

    void guardWithoutFinishedTest()
    {
        form->N1Click(form->N1);
        QCOMPARE(boxes->texts(), QStringList{"Ни один тест не был пройден!!!"});
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Warning"));
        QVERIFY(!QDir(home.path() + "/VRK").exists());
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
    }

    void testOneThroughTheScreen()
    {
        folder->writeItemFile("t1.txt", QStringList(70, QStringLiteral("утверждение")));
        form->BitBtn5->Click();
        for (int i = 0; i < 70; ++i) form->SpeedButton16->Click();
        TestTime[1] = {QStringLiteral("07"), QStringLiteral("42")};
        form->N1->trigger();

        QVERIFY(QFile::exists(documentPath()));
        const QString text = DocumentText(documentPath());
        QVERIFY(text.contains(QStringLiteral("Петрова Анна Сергеевна")));
        QVERIFY(text.contains(QStringLiteral("Высшее")));
        QVERIFY(text.contains(QStringLiteral("Инженер")));
        QVERIFY(text.contains(Headings[0]));
        QVERIFY(text.contains(QStringLiteral("07")) && text.contains(QStringLiteral("42")));
        QVERIFY2(text.contains(QStringLiteral("«Человек — техника»")), "the page ЧЧЧТ is inserted");
        QCOMPARE(text.count(QStringLiteral("\n15\n")), 14);
        QCOMPARE(text.count(QStringLiteral("\n30\n")), 7);
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes->records[0].text, wordexport::SavedText());
        QCOMPARE(form->WindowState(), vcl::TWindowState::wsMinimized);
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
        // Everything is kept: the command can be used again.
        QVERIFY(TestDone[1]);
        QVERIFY(form->N1->isEnabled());
    }

    void slotsInTestOrder_data()
    {
        QTest::addColumn<QList<int>>("done");
        QTest::newRow("6") << QList<int>{6};
        QTest::newRow("2, 5, 6") << QList<int>{2, 5, 6};
        QTest::newRow("all six") << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void slotsInTestOrder()
    {
        QFETCH(QList<int>, done);
        for (int k : done) markDone({k});
        form->N1Click(form->N1);
        const QString text = DocumentText(documentPath());
        int last = -1;
        for (int k = 1; k <= 6; ++k) {
            const int at = text.indexOf(Headings[k - 1]);
            QCOMPARE(at >= 0, done.contains(k));
            if (at < 0) continue;
            QVERIFY2(at > last, qPrintable(QStringLiteral("test %1 out of order").arg(k)));
            last = at;
            const QString time = QStringLiteral("0%1").arg(k);
            QVERIFY(text.indexOf(time, at) > at);
        }
        QCOMPARE(boxes->texts(), QStringList{wordexport::SavedText()});
    }

    void testSixPicturesAndPages()
    {
        markDone({6});
        form->N1Click(form->N1);
        const QString xml = QString::fromUtf8(ZipEntry(documentPath(), "word/document.xml"));
        const QString text = DocumentText(documentPath());
        QCOMPARE(xml.count(QStringLiteral("<w:drawing")), 5);
        QVERIFY2(text.contains(QStringLiteral("Зигзаг")), "the page of rank 1");
        QVERIFY2(text.contains(QStringLiteral("Квадрат")), "the page of rank 5");
        // The clipboard keeps the picture of the figure ranked fifth.
        QCOMPARE(vcl::Clipboard()->Picture().size(), form->Image4->Picture().size());
    }

    void respondentBookmarksAndAge()
    {
        markDone({6});
        TestDate = QStringLiteral("19.12.2026");
        form->N1Click(form->N1);
        const QString text = DocumentText(documentPath());
        QVERIFY(text.contains(QStringLiteral("Петрова Анна Сергеевна")));
        QVERIFY(text.contains(QStringLiteral("25")));  // 5 March 2001 to 19 December 2026
    }

    void documentNames_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Петрова" << "Петрова_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("climbing out") << "../../x" << "______x_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("separator") << "a/b" << "a_b_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("backslash") << "a\\b" << "a_b_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("leading dot") << ".hidden" << "_hidden_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("control") << QString("a") + QChar(9) + "b" << "a_b_Анна_Сергеевна_05_03_2001 ";
    }
    void documentNames()
    {
        QFETCH(QString, surname);
        QFETCH(QString, name);
        QCOMPARE(wordexport::DocumentName(surname, "Анна", "Сергеевна", QDate(2001, 3, 5)), name);
    }

    void unsafeSurnameStaysInFolder()
    {
        markDone({6});
        form->N9Click(form->N9);
        form->DateTimePicker1->SetDateTime(QDateTime(QDate(2001, 3, 5), QTime(12, 0)));
        BeginRespondent(form.get(), true, QStringLiteral("../../x"));
        markDone({6});
        form->N1Click(form->N1);
        QVERIFY(QFile::exists(home.path() + QStringLiteral("/VRK/______x_Анна_Сергеевна_05_03_2001 .docx")));
        QCOMPARE(QDir(home.path()).entryList(QDir::Files).size(), 0);
    }

    void ageText_data()
    {
        QTest::addColumn<QDateTime>("birth");
        QTest::addColumn<QString>("tested");
        QTest::addColumn<QString>("age");
        const QDateTime b(QDate(1975, 1, 1), QTime(22, 49, 37));
        QTest::newRow("day before") << b << "02.01.2025" << "49";
        QTest::newRow("birthday passed") << b << "03.01.2025" << "50";
        QTest::newRow("same day") << QDateTime(QDate(2025, 1, 3), QTime(0, 0)) << "03.01.2025" << "99";
        QTest::newRow("one day less than nothing") << QDateTime(QDate(2025, 1, 3), QTime(12, 0)) << "03.01.2025" << "99";
        QTest::newRow("two days") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << "03.01.2025" << "00";
        QTest::newRow("366 days") << QDateTime(QDate(2024, 1, 3), QTime(0, 0)) << "03.01.2025" << "00";
    }
    void ageText()
    {
        QFETCH(QDateTime, birth);
        QFETCH(QString, tested);
        QFETCH(QString, age);
        QCOMPARE(wordexport::AgeText(tested, birth), age);
        QVERIFY_THROWS_EXCEPTION(vcl::Exception, wordexport::AgeText(QStringLiteral("1/2/25"), birth));
    }

    void savedText()
    {
        const QString t = wordexport::SavedText();
        QVERIFY(t.startsWith(QStringLiteral("Ваши данные сохранены!\n\rСмотри каталог \"")));
        QVERIFY(t.endsWith(QDir::toNativeSeparators(home.path() + "/VRK") + '"'));
    }

    void missingTemplateKeepsEverything()
    {
        markDone({1, 6});
        folder->remove(QStringLiteral("res/shablon/Шаблон.dotx"));
        form->N1Click(form->N1);
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Ошибка соединения"));
        QVERIFY(boxes->records[0].text.contains(QStringLiteral("Шаблон")));
        QVERIFY(!vcl::Application()->Terminated());
        QVERIFY(!QFile::exists(documentPath()));
        QVERIFY(TestDone[1] && TestDone[6]);
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
    }

    void openingFailures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("damaged template") << "template";
        QTest::newRow("folder not writable") << "folder";
        QTest::newRow("name refused") << "name";
    }
    void openingFailures()
    {
        QFETCH(QString, fault);
        markDone({1});
        if (fault == "template") {
            folder->writeBytes(QStringLiteral("res/shablon/Шаблон.dotx"), QByteArray("PK\x03\x04 not a package"));
        } else if (fault == "folder") {
            QFile f(home.path() + "/VRK");
            f.open(QIODevice::WriteOnly);  // a file where the folder should be
        } else {
            form->N9Click(form->N9);
            BeginRespondent(form.get(), true, QString(300, QChar(0x0416)));
            markDone({1});
        }
        form->N1Click(form->N1);
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Ошибка соединения"));
        QVERIFY(boxes->records[0].text.size() > 45);  // says what failed
        QVERIFY(!vcl::Application()->Terminated());
        QVERIFY(TestDone[1]);
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
        if (fault == "folder") QFile::remove(home.path() + "/VRK");
        // Once the cause is gone the export works.
        if (fault == "template") folder->writeBytes(QStringLiteral("res/shablon/Шаблон.dotx"),
                                                    [] {
                                                        QFile f(BuiltFilesDir() + QStringLiteral("res/shablon/Шаблон.dotx"));
                                                        f.open(QIODevice::ReadOnly);
                                                        return f.readAll();
                                                    }());
        if (fault != "name") {
            form->N1Click(form->N1);
            QVERIFY(QFile::exists(documentPath()));
        }
    }

    void wordUnavailable()
    {
        markDone({6});
        word::TWordApplication::SetUnavailableForTesting(true);
        form->N1Click(form->N1);
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Ошибка соединения"));
        QVERIFY(!vcl::Application()->Terminated());
        QVERIFY(!QDir(home.path() + "/VRK").exists() || !QFile::exists(documentPath()));
    }

    void missingSubTemplateSavesWhatWasWritten()
    {
        markDone({1, 2, 3});
        folder->remove(QStringLiteral("res/shablon/ШаблонТ2.docx"));
        form->N1Click(form->N1);
        QVERIFY(boxes->records.isEmpty());
        const QString text = DocumentText(documentPath());
        QVERIFY(text.contains(Headings[0]));
        QVERIFY(!text.contains(Headings[1]));
        QVERIFY(!text.contains(Headings[2]));
        QVERIFY(form->WindowState() != vcl::TWindowState::wsMinimized);
    }

    void unclassifiedTestOneInTheDocument()
    {
        markDone({1});
        KlimovFirst = KlimovSecond = 1;
        form->N1Click(form->N1);
        QCOMPARE(boxes->texts().value(0), QStringLiteral("ERROR: m1 = 1; m2 = 1"));
        QCOMPARE(boxes->records.size(), 2);  // the section goes on to the end
    }
};

QTEST_MAIN(TestWordExport)
#include "tst_wordexport.moc"
