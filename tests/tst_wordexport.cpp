// The result document written through the main window's "Сохранить в Word", read back from
// the .docx it leaves in ~/VRK.

#include "General/TForm1.h"
#include "General/WordExport.h"
#include "TestSupport.h"
#include "word/DocumentData.h"
#include "word/WordApplication.h"
#include "word/WordDocument.h"
#include "word/WordTestSeam.h"

#include <QtTest>

#include <cerrno>

using namespace testsupport;

namespace {
// Entry k - 1 is the heading of test k. The tests look for these as plain, case-sensitive
// substrings of the document text, so an entry has to follow that text letter for letter.
const QString Headings[] = {QStringLiteral("Тест 1. Дифференциально-диагностический опросник"),
                            QStringLiteral("Тест 2. Опросник профессиональных"),
                            QStringLiteral("Тест 3. Стремление к успеху"),
                            QStringLiteral("Тест 4. Определение темперамента"),
                            QStringLiteral("Тест 5. Определение направленности"),
                            QStringLiteral("Тест 6. Психогеометрический тест")};
// A failure text with its quoted paths left out: nothing of it may be in Latin letters.
bool RussianOutsidePaths(QString text)
{
    // The pattern stops at the first closing mark, so with two quoted paths the words between them
    // are still checked. File names such as ШаблонТ2.docx pass only when they stand inside the
    // quotes.
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    text.remove(QStringLiteral("Word"));  // the product keeps its name
    // An empty text passes too, which is why the callers also check that the message has the
    // expected content.
    return !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// The desktop's application for .docx, as the export hands it a document: the file as it is then.
struct DesktopStandIn {
    // The path and the bytes as read during the call. A later write to the same file does not
    // change them, so a test can compare them with what is on disk in the end.
    QList<QPair<QString, QByteArray>> calls;
    DesktopStandIn()
    {
        // The handler holds this, so the object has to stay in place until its destructor takes
        // the handler away. A file that cannot be opened is recorded with empty bytes.
        word::SetDesktopForTesting([this](const QString& path) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            calls.append({path, f.readAll()});
            return true;
        });
    }
    ~DesktopStandIn() { word::SetDesktopForTesting({}); }
};

// The messages of one logging category while it lives (warnings are on by default).
class CategoryLog {
public:
    // Keeps the pointer and not a copy of the name, so the caller's string must outlive the log.
    // One log may live at a time, because current_ is shared by the whole class.
    explicit CategoryLog(const char* category) : category_(category)
    {
        // Set before the handler goes in, so the first message that arrives already finds its log.
        current_ = this;
        previous_ = qInstallMessageHandler(&CategoryLog::handle);
    }
    ~CategoryLog()
    {
        // The old handler comes back first; while handle() is still installed, current_ has to
        // point at a living log.
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    QStringList messages;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Compared by content, since the category pointer in the context need not be the one given
        // to the constructor. A match of whatever severity is kept here and not passed on; other
        // messages go to the handler that was there before.
        if (current_ && context.category && qstrcmp(context.category, current_->category_) == 0)
            current_->messages << text;
        else if (current_ && current_->previous_)
            current_->previous_(type, context, text);
    }
    // Static because a Qt message handler is a plain function pointer and carries no object with
    // it.
    static inline CategoryLog* current_ = nullptr;
    const char* category_;
    QtMessageHandler previous_ = nullptr;
};

// Gives an empty array when the file cannot be opened.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

// Drives the export the way a user would and checks what it leaves behind. For each test function
// and data row, init() opens the window and begins a respondent born on 5 March 2001. The test
// then sets the shared results through markDone() or the screen, runs the N1 command, and looks at
// the recorded boxes, the file in the VRK folder, the cursor and the window state. Failure tests
// first remove a file or install a fault, and several repeat the export to show that the results
// were kept.
class TestWordExport : public QObject, public WindowFixture {
    Q_OBJECT

    QString documentPath() const { return home.path() + QStringLiteral("/VRK/Петрова_Анна_Сергеевна_05_03_2001 .docx"); }
    // Puts finished tests straight into the shared state without going through their screens.
    // Calls add up: marks from earlier calls are not cleared. The results for the Klimov pair and
    // the figures are written whichever tests are named, so a test that wants other values must
    // set them after this call.
    void markDone(std::initializer_list<int> tests)
    {
        for (int k : tests) {
            TestDone[k] = true;
            // The number makes each test's time recognisable in the document: test 3 gets "03" and
            // "13". This holds for one-digit numbers.
            TestTime[k] = {QStringLiteral("0%1").arg(k), QStringLiteral("1%1").arg(k)};
        }
        // The two differ on purpose: an equal pair brings up an extra error box, as
        // unclassifiedTestOneInTheDocument() shows.
        KlimovFirst = 1;
        KlimovSecond = 2;
        // Slots count from 1 and receive 5, 4, 3, 2, 1.
        for (int r = 1; r <= 5; ++r) FigureSlots[r].Figure = 6 - r;  // zigzag first, square last
    }

private Q_SLOTS:
    void init()
    {
        OpenWindow();
        form->N9Click(form->N9);
        // The date gives the _05_03_2001 part of the file name and the age that
        // respondentBookmarksAndAge() looks for.
        form->DateTimePicker1->SetDateTime(QDateTime(QDate(2001, 3, 5), QTime(22, 49, 37)));
        BeginRespondent(form.get());
    }
    // QtTest runs this after a failed test as well, so the next one starts with a new window.
    void cleanup() { CloseWindow(); }

    void guardWithoutFinishedTest()
    {
        form->N1Click(form->N1);
        QCOMPARE(boxes->texts(), QStringList{"Ни один тест не был пройден!!!"});
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Warning"));
        // A refused export must not even create the folder.
        QVERIFY(!QDir(home.path() + "/VRK").exists());
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
    }

    void testOneThroughTheScreen()
    {
        // Seventy items to match the seventy clicks below, which carry test 1 to its end.
        folder->writeItemFile("t1.txt", QStringList(70, QStringLiteral("утверждение")));
        form->BitBtn5->Click();
        for (int i = 0; i < 70; ++i) form->SpeedButton16->Click();
        // Overwrites the recorded time with known figures. It has to come after the clicks and
        // before the export.
        TestTime[1] = {QStringLiteral("07"), QStringLiteral("42")};
        // Goes through the menu action instead of calling N1Click, so the connection between the
        // two is covered. A disabled action would do nothing here.
        form->N1->trigger();

        QVERIFY(QFile::exists(documentPath()));
        const QString text = DocumentText(documentPath());
        QVERIFY(text.contains(QStringLiteral("Петрова Анна Сергеевна")));
        QVERIFY(text.contains(QStringLiteral("Высшее")));
        QVERIFY(text.contains(QStringLiteral("Инженер")));
        QVERIFY(text.contains(Headings[0]));
        QVERIFY(text.contains(QStringLiteral("07")) && text.contains(QStringLiteral("42")));
        QVERIFY2(text.contains(QStringLiteral("«Человек — техника»")), "the page ЧЧЧТ is inserted");
        // The line breaks on both sides keep a 15 inside a longer number from counting.
        // QString::count also counts overlapping matches, so two neighbouring lines that share a
        // break are both found.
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
        // One call for each number, because markDone() takes an initializer list and not a QList.
        for (int k : done) markDone({k});
        form->N1Click(form->N1);
        const QString text = DocumentText(documentPath());
        // Starts below zero so that a heading at position 0 would still count as in order.
        int last = -1;
        for (int k = 1; k <= 6; ++k) {
            const int at = text.indexOf(Headings[k - 1]);
            // Works both ways: in the row "2, 5, 6" the headings of tests 1, 3 and 4 must be
            // absent.
            QCOMPARE(at >= 0, done.contains(k));
            if (at < 0) continue;
            QVERIFY2(at > last, qPrintable(QStringLiteral("test %1 out of order").arg(k)));
            last = at;
            const QString time = QStringLiteral("0%1").arg(k);
            // The search starts at the heading, so a time standing earlier in the document does
            // not count; a missing one gives -1 and fails.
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
        // Counted in the raw XML because pictures leave no words in the text. Without the closing
        // bracket the pattern also fits tags with attributes, while end tags stay out.
        QCOMPARE(xml.count(QStringLiteral("<w:drawing")), 5);
        QVERIFY2(text.contains(QStringLiteral("Зигзаг")), "the page of rank 1");
        QVERIFY2(text.contains(QStringLiteral("Квадрат")), "the page of rank 5");
        // The clipboard keeps the picture of the figure ranked fifth.
        QCOMPARE(vcl::Clipboard()->Picture().size(), form->Image4->Picture().size());
    }

    void respondentBookmarksAndAge()
    {
        markDone({6});
        // A fixed test date keeps the expected age from changing with the day the test is run.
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
        QTest::newRow("plain") << "Петрова"
                               << "Петрова_Анна_Сергеевна_05_03_2001 ";
        // Each of the six characters before the x becomes one underscore, so the name keeps its
        // length and has no path left in it.
        QTest::newRow("climbing out") << "../../x"
                                      << "______x_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("separator") << "a/b"
                                   << "a_b_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("backslash") << "a\\b"
                                   << "a_b_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("leading dot") << ".hidden"
                                     << "_hidden_Анна_Сергеевна_05_03_2001 ";
        QTest::newRow("control") << QString("a") + QChar(9) + "b"
                                 << "a_b_Анна_Сергеевна_05_03_2001 ";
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
        // Marked again after the second start, so the export finds test 6 done whatever the
        // restart did to the earlier mark.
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
        // The expected ages fit the two-digit year reached by counting the elapsed days from 30
        // December 1899, the zero day of TDateTime. From this birth to midnight on 2 January 2025
        // is a little over 18263 days, which lands on 31 December 1949 and gives "49"; one day
        // more reaches 1950 and gives "50".
        const QDateTime b(QDate(1975, 1, 1), QTime(22, 49, 37));
        QTest::newRow("day before") << b << "02.01.2025"
                                    << "49";
        QTest::newRow("birthday passed") << b << "03.01.2025"
                                         << "50";
        // No days elapsed stays on 30 December 1899, hence "99" and not "00".
        QTest::newRow("same day") << QDateTime(QDate(2025, 1, 3), QTime(0, 0)) << "03.01.2025"
                                  << "99";
        QTest::newRow("one day less than nothing") << QDateTime(QDate(2025, 1, 3), QTime(12, 0)) << "03.01.2025"
                                                   << "99";
        // Two days reach 1 January 1900, the first day that reads "00".
        QTest::newRow("two days") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << "03.01.2025"
                                  << "00";
        // 366 days reach 31 December 1900, the last day that still reads "00", as 1900 was no leap
        // year.
        QTest::newRow("366 days") << QDateTime(QDate(2024, 1, 3), QTime(0, 0)) << "03.01.2025"
                                  << "00";
    }
    void ageText()
    {
        QFETCH(QDateTime, birth);
        QFETCH(QString, tested);
        QFETCH(QString, age);
        QCOMPARE(wordexport::AgeText(tested, birth), age);
        // A date in another form than dd.mm.yyyy must throw and not yield some age.
        QVERIFY_THROWS_EXCEPTION(vcl::Exception, wordexport::AgeText(QStringLiteral("1/2/25"), birth));
    }

    void savedText()
    {
        const QString t = wordexport::SavedText();
        QVERIFY(t.startsWith(QStringLiteral("Ваши данные сохранены!\n\rСмотри каталог \"")));
        // The last quote closes the one opened before the folder's path.
        QVERIFY(t.endsWith(QDir::toNativeSeparators(home.path() + "/VRK") + '"'));
    }

    void missingTemplateKeepsEverything()
    {
        markDone({1, 6});
        folder->remove(QStringLiteral("res/shablon/Шаблон.dotx"));
        form->N1Click(form->N1);
        QCOMPARE(boxes->records.size(), 1);
        // This caption belongs to failures before there is a document to fill. Those that come
        // later, during filling or saving, are reported under "Warning".
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Ошибка соединения"));
        QVERIFY(boxes->records[0].text.contains(QStringLiteral("Шаблон")));
        QVERIFY(!vcl::Application()->Terminated());
        QVERIFY(!QFile::exists(documentPath()));
        QVERIFY(TestDone[1] && TestDone[6]);
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
    }

    void openingFailures_data()
    {
        // Chooses the branch in openingFailures(); a value other than "template" or "folder" falls
        // through to the disk fault.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("damaged template") << "template"
                                          << "Шаблон документа не читается";
        QTest::newRow("file where the folder should be") << "folder"
                                                         << "стоит файл с тем же именем";
        QTest::newRow("full disk at the first save") << "disk"
                                                     << "на диске не осталось свободного места";
    }
    void openingFailures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        markDone({1});
        if (fault == "template") {
            // Begins with the signature of a ZIP file, so the failure comes from reading the
            // package and not from a wrong first few bytes. The space after \x04 also ends the hex
            // escape.
            folder->writeBytes(QStringLiteral("res/shablon/Шаблон.dotx"), QByteArray("PK\x03\x04 not a package"));
        } else if (fault == "folder") {
            QFile f(home.path() + "/VRK");
            f.open(QIODevice::WriteOnly);  // a file where the folder should be
        } else {
            // The function returns an errno value for a store, and 0 lets it go ahead. Here every
            // store fails, the first included.
            word::SetStoreFaultForTesting([](const QString&) { return ENOSPC; });
        }
        form->N1Click(form->N1);
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Ошибка соединения"));
        QVERIFY2(boxes->records[0].text.contains(cause), qPrintable(boxes->records[0].text));
        QVERIFY2(RussianOutsidePaths(boxes->records[0].text), qPrintable(boxes->records[0].text));
        QVERIFY(!vcl::Application()->Terminated());
        QVERIFY(TestDone[1]);
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
        // Once the cause is gone the export works.
        if (fault == "folder") QFile::remove(home.path() + "/VRK");
        if (fault == "template")
            folder->writeBytes(QStringLiteral("res/shablon/Шаблон.dotx"), FileBytes(BuiltFilesDir() + QStringLiteral("res/shablon/Шаблон.dotx")));
        // Done for each row; where no fault was set it changes nothing.
        word::SetStoreFaultForTesting({});
        form->N1Click(form->N1);
        QVERIFY(QFile::exists(documentPath()));
    }

    void longNamesFit_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("patronymic");
        QTest::newRow("short") << "Петрова"
                               << "Сергеевна";
        // Ж takes two bytes in UTF-8, so this surname alone is 600 bytes and has to be cut.
        QTest::newRow("300 letters") << QString(300, QChar(0x0416)) << "Сергеевна";
        QTest::newRow("two long") << QString(200, QChar(0x0416)) << QString(150, 'x');
        QTest::newRow("surrogate pairs") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(100) << "Сергеевна";
        // Each letter is a base and a combining mark, four bytes together, and a cut may not come
        // between the two.
        QTest::newRow("combining marks") << QString::fromUtf8("\xD0\xB8\xCC\x86").repeated(100) << "Сергеевна";
    }
    void longNamesFit()
    {
        QFETCH(QString, surname);
        QFETCH(QString, patronymic);
        const QString name = wordexport::DocumentName(surname, "Анна", patronymic, QDate(2001, 3, 5));
        const QByteArray bytes = (name + ".docx").toUtf8();
        QVERIFY2(bytes.size() <= 248, qPrintable(QString::number(bytes.size())));
        // Half a surrogate pair would not survive the trip through UTF-8, so the two strings would
        // differ.
        QCOMPARE(QString::fromUtf8(bytes), name + ".docx");  // no character cut in two
        QVERIFY(name.endsWith("_05_03_2001 "));
        // Gives surname, name and patronymic as parts 0 to 2. This relies on none of the names in
        // the rows having an underscore.
        const QStringList parts = name.split('_');
        // A cut may only take letters from the end. The second check is needed because every
        // string starts with an empty one.
        QVERIFY(surname.startsWith(parts[0]) && !parts[0].isEmpty());
        QVERIFY(patronymic.startsWith(parts[2]) && !parts[2].isEmpty());
        QCOMPARE(parts[1], QStringLiteral("Анна"));                                      // the short name is not cut while a longer one is
        QVERIFY(!parts[0].endsWith(QChar(0x0438)) || !surname.contains(QChar(0x0306)));  // no mark left behind
        // Keeps the cut from being too eager: a result under 240 bytes must be the whole name. The
        // short row comes to 59 bytes with its extension; a name that was cut has to use at least
        // 240 of the 248.
        if (bytes.size() < 240) QCOMPARE(name, surname + "_Анна_" + patronymic + "_05_03_2001 ");
    }

    void longSurnameExported()
    {
        const QString surname(300, QChar(0x0416));
        form->N9Click(form->N9);
        form->DateTimePicker1->SetDateTime(QDateTime(QDate(2001, 3, 5), QTime(12, 0)));
        BeginRespondent(form.get(), true, surname);
        markDone({3});
        form->N1Click(form->N1);
        QVERIFY2(boxes->texts() == QStringList{wordexport::SavedText()}, qPrintable(boxes->texts().join('|')));
        const QStringList files = QDir(home.path() + "/VRK").entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // 255 bytes is the usual limit for one file name on Linux file systems.
        QVERIFY(files[0].toUtf8().size() <= 255);
        const QString text = DocumentText(home.path() + "/VRK/" + files[0]);
        // Only the file name is shortened; the document carries all 300 letters.
        QVERIFY(text.contains(surname + QStringLiteral(" Анна Сергеевна")));
    }

    void wordUnavailable()
    {
        markDone({6});
        word::SetUnavailableForTesting(true);
        form->N1Click(form->N1);
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Ошибка соединения"));
        QVERIFY(!vcl::Application()->Terminated());
        // Whether the folder was made is left open; what must be missing is the document.
        QVERIFY(!QDir(home.path() + "/VRK").exists() || !QFile::exists(documentPath()));
    }

    void fillingFailureWarns_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("named");
        QTest::newRow("sub-template") << "res/shablon/ШаблонТ2.docx"
                                      << "ШаблонТ2.docx";
        QTest::newRow("result page") << "res/ЧЧЧТ.mht"
                                     << "ЧЧЧТ.mht";
    }
    void fillingFailureWarns()
    {
        QFETCH(QString, missing);
        QFETCH(QString, named);
        DesktopStandIn desktop;
        // Test 3 is there to show where filling stops. The missing file belongs to test 1 or 2, so
        // heading 1 is already in the document and heading 3 must never be reached.
        markDone({1, 2, 3});
        folder->remove(missing);
        // Created after the setup, so the single message expected below comes from the export.
        CategoryLog log("orvista.export");
        form->N1Click(form->N1);
        // The box gives the user's words; the log keeps the cause for whoever looks into it.
        QCOMPARE(log.messages.size(), 1);
        QVERIFY2(log.messages[0].contains(named), qPrintable(log.messages[0]));
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Warning"));
        QCOMPARE(boxes->records[0].type, vcl::TMsgDlgType::mtWarning);
        const QString warning = boxes->records[0].text;
        QVERIFY2(warning.startsWith(QStringLiteral("Документ сохранён не полностью.")), qPrintable(warning));
        QVERIFY2(warning.contains(named), qPrintable(warning));
        QVERIFY2(RussianOutsidePaths(warning), qPrintable(warning));
        const QString text = DocumentText(documentPath());
        QVERIFY(text.contains(QStringLiteral("Петрова Анна Сергеевна")));
        QVERIFY(text.contains(Headings[0]));
        QVERIFY(!text.contains(Headings[2]));
        // A document with gaps is not treated as a success: the window stays up and the file is
        // not handed to the desktop.
        QVERIFY(form->WindowState() != vcl::TWindowState::wsMinimized);
        QVERIFY(desktop.calls.isEmpty());
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
    }

    void viewerGetsTheFinalFileOfEachExport()
    {
        DesktopStandIn desktop;
        markDone({1, 6});
        form->N1Click(form->N1);
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(desktop.calls[0].first, documentPath());
        // The bytes read at the moment of the call equal the file as it stands now, so nothing was
        // written after the hand-over.
        QVERIFY(desktop.calls[0].second == FileBytes(documentPath()));

        // The second export of the run, with one more test done.
        form->SetWindowState(vcl::TWindowState::wsNormal);
        // Adds to tests 1 and 6 from the first export, so the second document must hold all three.
        markDone({3});
        form->N1Click(form->N1);
        QCOMPARE(desktop.calls.size(), 2);
        QVERIFY(desktop.calls[1].second == FileBytes(documentPath()));
        QVERIFY(ZipEntry(documentPath(), "word/settings.xml").contains("hideGrammaticalErrors"));
        const QString text = DocumentText(documentPath());
        for (int k : {1, 3, 6}) QVERIFY(text.contains(Headings[k - 1]));
        QVERIFY(text.contains(QStringLiteral("Петрова Анна Сергеевна")));
    }

    void filledDocumentOnDiskWhileTheBoxStands()
    {
        markDone({1, 2, 3, 4, 5, 6});
        QString onDisk;
        // The hook appends each record to boxes itself, since the check after the export reads
        // them from there. Reading the file inside the hook shows what is on disk while the box is
        // still open.
        vcl::SetDialogHook([&](const vcl::DialogRecord& r) {
            boxes->records << r;
            if (r.type == vcl::TMsgDlgType::mtInformation) onDisk = DocumentText(documentPath());
        });
        form->N1Click(form->N1);
        QCOMPARE(boxes->texts(), QStringList{wordexport::SavedText()});
        QVERIFY(onDisk.contains(QStringLiteral("Петрова Анна Сергеевна")));
        for (const QString& heading : Headings) QVERIFY2(onDisk.contains(heading), qPrintable(heading));
    }

    void failedStoreSaysNotSaved()
    {
        DesktopStandIn desktop;
        markDone({1, 6});
        // The template fits on the disk; nothing after it does.
        int stores = 0;
        // The first call counts to 1 and returns 0; from the second on the store fails with
        // ENOSPC. The counter is captured by reference, so the function is taken out again before
        // it goes out of scope.
        word::SetStoreFaultForTesting([&](const QString&) { return ++stores > 1 ? ENOSPC : 0; });
        form->N1Click(form->N1);
        word::SetStoreFaultForTesting({});
        QCOMPARE(boxes->records.size(), 1);
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Warning"));
        const QString warning = boxes->records[0].text;
        // Differs from the text for a document saved with gaps, which begins "Документ сохранён не
        // полностью."
        QVERIFY2(warning.startsWith(QStringLiteral("Документ не сохранён.")), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("на диске не осталось свободного места")), qPrintable(warning));
        QVERIFY2(RussianOutsidePaths(warning), qPrintable(warning));
        QVERIFY(form->WindowState() != vcl::TWindowState::wsMinimized);
        QVERIFY(desktop.calls.isEmpty());
        QCOMPARE(vcl::Screen()->Cursor(), vcl::TCursor::crDefault);
        // The results stay: once there is room the export goes through.
        QVERIFY(TestDone[1] && TestDone[6]);
        // Cleared so that the comparison below sees the boxes of the second export alone.
        boxes->records.clear();
        form->N1Click(form->N1);
        QCOMPARE(boxes->texts(), QStringList{wordexport::SavedText()});
        QVERIFY(DocumentText(documentPath()).contains(Headings[5]));
        // One call in total: the failed export made none.
        QCOMPARE(desktop.calls.size(), 1);
    }

    void previousDocumentReleased()
    {
        markDone({6});
        form->N1Click(form->N1);
        // A weak pointer watches the data without keeping it alive; a shared one would make the
        // check for release below fail.
        const std::weak_ptr<word::DocumentData> first = wordexport::WordDocument1().Document().Data();
        QVERIFY(!first.expired());
        form->N1Click(form->N1);
        QCOMPARE(boxes->texts(), QStringList(2, wordexport::SavedText()));
        // Once the second export is done nothing may still hold the first document, or each export
        // would leave one more in memory.
        QVERIFY(first.expired());
        QVERIFY(!wordexport::WordDocument1().Document().IsNull());
    }

    void unclassifiedTestOneInTheDocument()
    {
        markDone({1});
        // Has to follow markDone(), which sets the pair to 1 and 2.
        KlimovFirst = KlimovSecond = 1;
        form->N1Click(form->N1);
        // value(0) gives an empty string when no box came up, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(boxes->texts().value(0), QStringLiteral("ERROR: m1 = 1; m2 = 1"));
        QCOMPARE(boxes->records.size(), 2);  // the section goes on to the end
    }
};

// The test class with Q_OBJECT is declared in this source file, so its moc output has to be
// included here after the class.
QTEST_MAIN(TestWordExport)
#include "tst_wordexport.moc"
