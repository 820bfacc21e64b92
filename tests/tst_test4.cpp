// Test 4, temperament and emotional stability, driven through its yes/no shape buttons.

#include "General/EysenckKey.h"
#include "General/Globals.h"
#include "General/TForm1.h"
#include "General/YesNoButtons.h"
#include "TestSupport.h"
#include "word/WordApplication.h"

#include <QtTest>
#include <pugixml.hpp>

using namespace testsupport;

namespace {
// The published key, written out again here so that a slip in the program's copy shows:
// per scale, the questions that count for "ДА" and those that count for "НЕТ".
struct KeyRows {
    // Question numbers start at 1, here and in the list below.
    QList<int> yes;
    QList<int> no;
};
// Entry 0 is empty so that the index is the scale number, 1 to 3. The scales hold 15 + 9 = 24, 24
// and 3 + 6 = 9 questions, 57 in all with none in two places.
const KeyRows Key[4] = {
    {},
    {{1, 3, 8, 10, 13, 17, 22, 25, 27, 39, 44, 46, 49, 53, 56}, {5, 15, 20, 29, 32, 34, 37, 41, 51}},
    {{2, 4, 7, 9, 11, 14, 16, 19, 21, 23, 26, 28, 31, 33, 35, 38, 40, 43, 45, 47, 50, 52, 55, 57}, {}},
    {{6, 24, 36}, {12, 18, 30, 42, 48, 54}},
};

// The scale of a question and the answer (1 "ДА", 2 "НЕТ") that counts for it.
std::pair<int, int> keyOf(int q)
{
    // The first scale that lists the question wins, which is enough because no question is listed
    // twice. Numbers outside 1 to 57 fall through to {0, 0}.
    for (int s = 1; s <= 3; ++s) {
        if (Key[s].yes.contains(q)) return {s, 1};
        if (Key[s].no.contains(q)) return {s, 2};
    }
    return {0, 0};
}

// Answers (1 "ДА", 2 "НЕТ") that give exactly these three scores: as the key for the first
// questions of each scale, against it for the rest.
QList<int> answersScoring(int e, int n, int l)
{
    // The index is the scale, as in Key. Entry 0 stays 0, so a question without a scale could not
    // use up a point. The useful ranges are 0 to 24 for e and n and 0 to 9 for l; more than that
    // just gives the highest score.
    int left[4] = {0, e, n, l};
    QList<int> answers;
    for (int q = 1; q <= 57; ++q) {
        const auto [scale, keyed] = keyOf(q);
        if (left[scale] > 0) {
            answers << keyed;
            --left[scale];
        } else {
            // Against the key means "НЕТ" where "ДА" counts and the reverse. With e = 1, question
            // 1 gets "ДА" and takes the point, question 3 then gets "НЕТ", and question 5, keyed
            // "НЕТ", gets "ДА".
            answers << (keyed == 1 ? 2 : 1);
        }
    }
    return answers;
}

QStringList questions(int n)
{
    QStringList l;
    // The number in the text tells which line of the file is on screen.
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Вопрос %1").arg(i);
    return l;
}

// The label is compared with this text as a whole and the exported document is searched for it, so
// a change of one character in the program's wording fails both.
const QString Note = QStringLiteral("*** Результаты теста недостоверны, так как Вы проявили склонность давать социально желаемые ответы.");

// The texts of the cells of a row (1-based) of the document's last table.
QStringList lastTableRow(const QString& docx, int row)
{
    // As with a missing table, a document that cannot be read gives an empty list, which then
    // fails the caller's comparison.
    const QByteArray xml = ZipEntry(docx, "word/document.xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()))) return {};
    const pugi::xpath_node_set tables = doc.select_nodes("/w:document/w:body/w:tbl");
    if (tables.empty()) return {};
    pugi::xml_node tr = tables[tables.size() - 1].node().child("w:tr");
    // A row number past the end leaves tr empty. pugixml allows calls on an empty node, so the
    // result is simply a list without cells.
    for (int r = 1; r < row && tr; ++r) tr = tr.next_sibling("w:tr");
    QStringList cells;
    for (pugi::xml_node tc = tr.child("w:tc"); tc; tc = tc.next_sibling("w:tc")) {
        QString text;
        // A cell's text may be split over several text elements, so they are joined before
        // anything is compared.
        for (const pugi::xpath_node& t : tc.select_nodes(".//w:t")) text += QString::fromUtf8(t.node().text().get());
        cells << text;
    }
    return cells;
}

// The order is that of the document pages "тип1" to "тип4", so index 0 belongs to "тип1". The
// heading column of wordSection_data points into this list.
const char* const TypeHeadings[] = {"Ваш темперамент — холерик", "Ваш темперамент — меланхолик", "Ваш темперамент — флегматик", "Ваш темперамент — сангвиник"};
}  // namespace

// The checks work on two levels: the eysenck functions are called directly with tables of values,
// and the window is driven by clicks from start() to the result view. The key above serves both,
// as it gives the expected values and also builds the answers.
class TestTest4 : public QObject, public WindowFixture {
    Q_OBJECT

    vcl::TShape* overlay(int answer) const { return answer == 1 ? form->Shape18 : form->Shape19; }
    void click(int answer, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(overlay(answer), button, {}, QPoint(70, 35));
        QTest::mouseRelease(overlay(answer), button, {}, QPoint(70, 35));
    }
    // The question file is written first because BitBtn13 starts a run that reads from it.
    // N41Click opens the test's page before that.
    void start(int lines = 57)
    {
        folder->writeItemFile("t4.txt", questions(lines));
        form->N41Click(form->N41);
        form->BitBtn13->Click();
    }
    // Answers without looking at the screen in between, for checks that are about the finished
    // state.
    void run(const QList<int>& answers)
    {
        start();
        for (int a : answers) click(a);
    }
    // The event is sent directly to the widget and handled before the call returns, so the next
    // line of a test can already check the effect.
    static void move(QWidget* w)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
    QString page() const { return form->WebBrowser2->LocationURL(); }
    // The folder is part of the comparison so that the whole file name has to match and not just
    // its ending.
    bool showsPage(const QString& name) const { return page().endsWith(QStringLiteral("res\\") + name + QStringLiteral(".mht")); }
    // The state that must hold after the last answer however the run went; scores and pages differ
    // and are left to the callers. A check that fails in here returns to the caller, which then
    // goes on.
    void verifyFinished()
    {
        QCOMPARE(CurrentTest, 0);
        QVERIFY(!form->Timer1->Enabled());
        QVERIFY(form->Panel27->isVisible());
        QVERIFY(!form->Label45->Visible() && !form->Label46->Visible());
        QVERIFY(TestDone[4]);
        QCOMPARE(form->HoverItem, 0);
        QVERIFY(!form->BitBtn13->isEnabled() && !form->BitBtn7->isEnabled());
        QCOMPARE(form->TabSheet4->Caption(), QStringLiteral("Тест №4"));
        QCOMPARE(form->Panel22->Caption(), QStringLiteral("Тест 4"));
        QVERIFY(!QuestionFile.IsOpen());
        // Here both faces must be grey after the last answer, while in test 3 the button just
        // released stays lit.
        QCOMPARE(form->Shape16->Brush()->Color(), yesno::FaceColor);
        QCOMPARE(form->Shape17->Brush()->Color(), yesno::FaceColor);
    }

private Q_SLOTS:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void keyOfEveryQuestion_data()
    {
        QTest::addColumn<int>("question");
        for (int q = 1; q <= 57; ++q) QTest::addRow("question %d", q) << q;
        // The numbers just outside the test, 0 and 58, belong to no scale, so -1 is expected for
        // all of them.
        QTest::newRow("before the first") << 0;
        QTest::newRow("after the last") << 58;
    }
    void keyOfEveryQuestion()
    {
        QFETCH(int, question);
        const auto [scale, keyed] = keyOf(question);
        // Scales 0 and 4 do not exist and are asked as well, to show that a wrong scale number
        // gives -1.
        for (int s = 0; s <= 4; ++s) {
            // KeyedAnswer gives 1 where "ДА" counts, 0 where "НЕТ" counts and -1 where the
            // question is not on that scale. Question 5 is keyed "НЕТ" on scale 1, so it gives 0
            // there and -1 for the other four scale numbers.
            const int expected = scale == 0 || s != scale ? -1 : keyed == 1 ? 1 : 0;
            QCOMPARE(eysenck::KeyedAnswer(s, question), expected);
        }
        if (question >= 1 && question <= 57) QVERIFY(scale != 0);  // every question counts for one scale
    }

    void scalesAndPercent()
    {
        std::array<unsigned char, 57> answers;
        // With "ДА" throughout, each score is the number of "ДА" questions on its scale: 15, 24
        // and 3. With "НЕТ" throughout it is the other column: 9, 0 and 6.
        answers.fill(1);
        QCOMPARE(eysenck::Score(eysenck::Extraversion, answers), 15);
        QCOMPARE(eysenck::Score(eysenck::Neuroticism, answers), 24);
        QCOMPARE(eysenck::Score(eysenck::Sincerity, answers), 3);
        // A scale number outside 1 to 3 scores 0.
        QCOMPARE(eysenck::Score(0, answers), 0);
        QCOMPARE(eysenck::Score(4, answers), 0);
        answers.fill(0);
        QCOMPARE(eysenck::Score(eysenck::Extraversion, answers), 9);
        QCOMPARE(eysenck::Score(eysenck::Neuroticism, answers), 0);
        QCOMPARE(eysenck::Score(eysenck::Sincerity, answers), 6);
        answers.fill(7);  // anything but 1 counts as "НЕТ"
        QCOMPARE(eysenck::Score(eysenck::Extraversion, answers), 9);

        // The percentage is raw * 100 / 24 with the fraction cut off, not rounded: 7 gives 29.17
        // and so 29, 23 gives 95.83 and so 95. The table is written out so that a change to
        // rounding shows.
        const int steps[] = {0, 4, 8, 12, 16, 20, 25, 29, 33, 37, 41, 45, 50, 54, 58, 62, 66, 70, 75, 79, 83, 87, 91, 95, 100};
        for (int raw = 0; raw <= 24; ++raw) QCOMPARE(eysenck::Percent(raw), steps[raw]);
    }

    void pages_data()
    {
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("document");
        // A score of 12 is 50 percent, the middle. The view has pages of its own for the middle
        // and for the four axes, while the document knows four types and counts the middle to the
        // upper half, so this case is "Центр" in one and "тип1" in the other.
        QTest::newRow("centre") << 12 << 12 << "Центр"
                                << "тип1";
        QTest::newRow("E 12, N 13") << 12 << 13 << "тип1_2"
                                    << "тип1";
        QTest::newRow("E 12, N 24") << 12 << 24 << "тип1_2"
                                    << "тип1";
        // Extraversion in the middle counts as high for the document and 11 (45 percent) as low,
        // which makes it "тип4", while the view shows the page between types 3 and 4.
        QTest::newRow("E 12, N 11") << 12 << 11 << "тип3_4"
                                    << "тип4";
        QTest::newRow("E 12, N 0") << 12 << 0 << "тип3_4"
                                   << "тип4";
        QTest::newRow("E 11, N 12") << 11 << 12 << "тип2_3"
                                    << "тип2";
        QTest::newRow("E 13, N 12") << 13 << 12 << "тип4_1"
                                    << "тип1";
        QTest::newRow("E 13, N 13") << 13 << 13 << "тип1"
                                    << "тип1";
        QTest::newRow("E 11, N 13") << 11 << 13 << "тип2"
                                    << "тип2";
        QTest::newRow("E 11, N 11") << 11 << 11 << "тип3"
                                    << "тип3";
        QTest::newRow("E 13, N 11") << 13 << 11 << "тип4"
                                    << "тип4";
        QTest::newRow("E 0, N 0") << 0 << 0 << "тип3"
                                  << "тип3";
        QTest::newRow("E 24, N 24") << 24 << 24 << "тип1"
                                    << "тип1";
    }
    void pages()
    {
        QFETCH(int, e);
        QFETCH(int, n);
        QFETCH(QString, view);
        QFETCH(QString, document);
        // Both functions take the percentage for n first and then the one for e. DrawEysenckChart
        // below takes the raw scores, e first. Both are plain numbers, so the compiler would not
        // notice a swap.
        QCOMPARE(eysenck::TemperamentPage(eysenck::Percent(n), eysenck::Percent(e)), view);
        QCOMPARE(eysenck::DocumentPage(eysenck::Percent(n), eysenck::Percent(e)), document);

        // The same through the window's chart, which places the dot in that quadrant.
        form->Panel27->SetVisible(true);
        form->DrawEysenckChart(e, n);
        QVERIFY2(showsPage(view), qPrintable(page()));
        // QRect's centre is a whole pixel, so the dot may be one pixel off the middle at a score
        // of 12. The checks below allow for that one pixel.
        const QPoint dot = form->Shape9->geometry().center();
        const QPoint centre = form->Image16->geometry().center();
        QCOMPARE(dot.x() > centre.x() + 1, e > 12);
        QCOMPARE(dot.x() < centre.x() - 1, e < 12);
        // Screen rows count downwards, so a high n lies above the centre and has the smaller y.
        QCOMPARE(dot.y() < centre.y() - 1, n > 12);
        QCOMPARE(dot.y() > centre.y() + 1, n < 12);
    }

    void builtFiles()
    {
        QFile f(BuiltFilesDir() + "data/t4.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // 57 lines, each ended by a line feed, split into 58 parts with an empty last one.
        QCOMPARE(lines.size(), 58);
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i < 57; ++i) QVERIFY2(lines[i].trimmed().size() > 20, qPrintable(QString::number(i + 1)));
        // Nine pages for the results, the middle included, and four that appear while the mouse is
        // over a gauge caption. A missing file would leave one of these views without its page.
        for (const char* name : {"тип1", "тип2", "тип3", "тип4", "тип1_2", "тип2_3", "тип3_4", "тип4_1", "Центр", "Интро", "Экстра", "Стабил", "Нестабил"})
            QVERIFY2(QFile::exists(BuiltFilesDir() + "res/" + QString::fromUtf8(name) + ".mht"), name);
    }

    void fullRun_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("n");
        // The four values are for Gauge2 to Gauge5: the rest up to 100 for e, the percentage for
        // e, then the same two for n. For e = 15 that is 1500 / 24 = 62 and 100 - 62 = 38.
        QTest::addColumn<QList<int>>("gauges");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QString>("page");
        QTest::newRow("all yes") << QList<int>(57, 1) << 15 << 24 << QList<int>{38, 62, 0, 100} << false << "тип1";
        QTest::newRow("all no") << QList<int>(57, 2) << 9 << 0 << QList<int>{63, 37, 100, 0} << true << "тип3";
        // Sincerity 5 is the highest value without the note; the next row has 6, the lowest value
        // with it.
        QTest::newRow("centre, sincerity 5") << answersScoring(12, 12, 5) << 12 << 12 << QList<int>{50, 50, 50, 50} << false << "Центр";
        QTest::newRow("sincerity 6") << answersScoring(13, 11, 6) << 13 << 11 << QList<int>{46, 54, 55, 45} << true << "тип4";
        QTest::newRow("sincerity 9") << answersScoring(24, 24, 9) << 24 << 24 << QList<int>{0, 100, 0, 100} << true << "тип1";
        QTest::newRow("lowest") << answersScoring(0, 0, 0) << 0 << 0 << QList<int>{100, 0, 100, 0} << false << "тип3";
    }
    void fullRun()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, e);
        QFETCH(int, n);
        QFETCH(QList<int>, gauges);
        QFETCH(bool, note);
        QFETCH(QString, page);
        start();
        QCOMPARE(form->Label38->Caption(), QStringLiteral("Ответьте на вопрос:"));
        for (int i = 0; i < 57; ++i) {
            QCOMPARE(CurrentTest, 4);
            QCOMPARE(form->Label58->Caption(), QStringLiteral("Вопрос %1").arg(i + 1));
            QCOMPARE(form->Label46->Caption(), QString::number(57 - i));
            click(answers[i], i % 2 ? Qt::RightButton : Qt::LeftButton);  // any mouse button answers
            // After the last answer the run is over and verifyFinished checks the faces.
            if (i < 56) {
                QCOMPARE(form->Shape16->Brush()->Color(), yesno::FaceColor);  // both faces grey after every answer
                QCOMPARE(form->Shape17->Brush()->Color(), yesno::FaceColor);
            }
        }
        verifyFinished();
        // The button for "НЕТ" is answer 2, but it is stored as 0; "ДА" is stored as 1.
        for (int q = 0; q < 57; ++q) QCOMPARE(int(EysenckAnswers[q]), answers[q] == 1 ? 1 : 0);
        QCOMPARE(ExtraversionScore, e);
        QCOMPARE(NeuroticismScore, n);
        QCOMPARE(form->ExtraversionPercent, e * 100 / 24);
        QCOMPARE(form->NeuroticismPercent, n * 100 / 24);
        // Collected into one list so that a failure compares all four gauges at once, in the order
        // of the gauges column.
        const QList<int> shown = {form->Gauge2->Progress(), form->Gauge3->Progress(), form->Gauge4->Progress(), form->Gauge5->Progress()};
        QCOMPARE(shown, gauges);
        QCOMPARE(form->Label63->Caption(), note ? Note : QString());
        // The local variable page hides the member function of that name, so the function needs
        // this-> here.
        QVERIFY2(showsPage(page), qPrintable(this->page()));

        // The dot's centre, in the result view's coordinates.
        const QRect chart = form->Image16->geometry();
        QCOMPARE(chart, QRect(68, 119, 288, 288));
        // The chart is 288 wide and starts at 68. With 62 percent the dot's centre is at 68 + 288
        // * 62 / 100 = 68 + 178 = 246, the fraction being cut off after the multiplication.
        QCOMPARE(form->Shape9->Left() + form->Shape9->Width() / 2, 68 + 288 * form->ExtraversionPercent / 100);
        // Measured up from the lower edge: 0 percent lies at 119 + 288 = 407 and 100 percent at
        // 119, the upper edge.
        QCOMPARE(form->Shape9->Top() + form->Shape9->Height() / 2, 119 + 288 - 288 * form->NeuroticismPercent / 100);

        // The chart picture: the two axes through its centre, everything else see-through white.
        const QImage& pic = form->Image16->Picture();
        QCOMPARE(pic.size(), QSize(288, 288));
        // The first point lies on the horizontal axis, the second on the vertical one and the
        // third on neither.
        QCOMPARE(QColor(pic.pixel(10, 144)), QColor(Qt::black));
        QCOMPARE(QColor(pic.pixel(144, 10)), QColor(Qt::black));
        QCOMPARE(QColor(pic.pixel(40, 40)), QColor(Qt::white));
        QVERIFY(form->Image16->Transparent());
        QCOMPARE(form->Image16->TransparentColor(), vcl::clWhite);

        // Finished: the buttons take no further answer.
        const auto stored = EysenckAnswers;
        click(answers[0] == 1 ? 2 : 1);
        QCOMPARE(EysenckAnswers, stored);
        QVERIFY(boxes->records.isEmpty());
    }

    void lengthOfTheFile_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("lastShown");
        // One line too few: question 57 is still asked, with the text of 56 left on screen.
        QTest::newRow("56 lines") << 56 << "Вопрос 56";
        QTest::newRow("3 lines") << 3 << "Вопрос 3";
        QTest::newRow("57 lines") << 57 << "Вопрос 57";
        QTest::newRow("60 lines") << 60 << "Вопрос 57";
    }
    void lengthOfTheFile()
    {
        QFETCH(int, lines);
        QFETCH(QString, lastShown);
        start(lines);
        // These 56 "НЕТ" answers already give the nine "НЕТ" points of extraversion, whose last
        // such question is 51, and nothing for neuroticism.
        for (int i = 0; i < 56; ++i) click(2);
        QCOMPARE(form->Label58->Caption(), lastShown);
        QCOMPARE(form->Label46->Caption(), QStringLiteral("1"));
        QCOMPARE(CurrentTest, 4);
        click(1);  // question 57 counts for neuroticism on "ДА", whatever line is on screen
        verifyFinished();
        QCOMPARE(int(EysenckAnswers[56]), 1);
        // The one point comes from the last answer alone, which shows that it was scored as
        // question 57 even when the file had three lines.
        QCOMPARE(NeuroticismScore, 1);
        QCOMPARE(ExtraversionScore, 9);
    }

    void abortAndRestart()
    {
        start();
        for (int i = 0; i < 10; ++i) click(1);
        QCOMPARE(form->Label46->Caption(), QStringLiteral("47"));
        form->BitBtn7->Click();
        QCOMPARE(CurrentTest, 0);
        QCOMPARE(TestStep, 0);
        QCOMPARE(form->Label58->Caption(), QStringLiteral("Вопрос"));
        QVERIFY(form->ScrollBox8->isVisible());
        QVERIFY(!form->Panel27->isVisible());
        QVERIFY(form->BitBtn13->isEnabled() && !form->BitBtn7->isEnabled());
        QVERIFY(!TestDone[4]);
        // The counter keeps its value after the abort, 57 - 10 = 47.
        QCOMPARE(form->Label46->Caption(), QStringLiteral("47"));          // the next start resets it
        for (int q = 0; q < 10; ++q) QCOMPARE(int(EysenckAnswers[q]), 1);  // kept until overwritten

        // Not running: a press neither sinks the button nor stores an answer.
        const QPoint at = form->Shape18->pos();
        QTest::mousePress(form->Shape18, Qt::LeftButton, {}, QPoint(70, 35));
        QCOMPARE(form->Shape18->pos(), at);
        QTest::mouseRelease(form->Shape18, Qt::LeftButton, {}, QPoint(70, 35));
        QCOMPARE(TestStep, 0);

        // The next run overwrites every answer: none of the aborted run reaches the result.
        form->BitBtn13->Click();
        QCOMPARE(form->Label46->Caption(), QStringLiteral("57"));
        QCOMPARE(form->Label58->Caption(), QStringLiteral("Вопрос 1"));
        // "НЕТ" throughout would leave n at 0. If the "ДА" answers of the aborted run to questions
        // 2, 4, 7 and 9 were still there, n would be 4.
        for (int i = 0; i < 57; ++i) click(2);
        verifyFinished();
        QCOMPARE(ExtraversionScore, 9);
        QCOMPARE(NeuroticismScore, 0);
        // "НЕТ" throughout gives sincerity 6, enough for the note.
        QCOMPARE(form->Label63->Caption(), Note);
    }

    void startAfterFinishResetsTheScreen()
    {
        run(QList<int>(57, 1));
        // After a finished run the start button is disabled, so a new respondent is begun before
        // the second start.
        form->N9Click(form->N9);
        BeginRespondent(form.get());
        start();
        QCOMPARE(form->Label38->Caption(), QStringLiteral("Ответьте на вопрос:"));
        QVERIFY(form->Label45->isVisible() && form->Label46->isVisible());
        QCOMPARE(form->Label46->Caption(), QStringLiteral("57"));
        QVERIFY(!form->Panel27->isVisible());
        QCOMPARE(TestStep, 0);
    }

    void pressAndRelease()
    {
        start();
        const QPoint overlayAt = form->Shape19->pos(), captionAt = form->Label11->pos();
        // No mouse move comes before it, so the lit face checked below comes from the press
        // itself.
        QTest::mousePress(form->Shape19, Qt::LeftButton, {}, QPoint(70, 35));
        QCOMPARE(form->Shape19->pos(), overlayAt + QPoint(2, 2));
        QCOMPARE(form->Label11->pos(), captionAt + QPoint(2, 2));
        QCOMPARE(form->Shape17->Brush()->Color(), yesno::HotColor);
        QCOMPARE(form->Shape16->Brush()->Color(), yesno::FaceColor);
        QCOMPARE(TestStep, 0);
        // The release goes to the button that was pressed, wherever the pointer is by then, so it
        // still counts as "НЕТ".
        QTest::mouseRelease(form->Shape19, Qt::LeftButton, {}, QPoint(-300, 200));  // away from the button
        QCOMPARE(form->Shape19->pos(), overlayAt);
        QCOMPARE(form->Label11->pos(), captionAt);
        QCOMPARE(TestStep, 1);
        QCOMPARE(int(EysenckAnswers[0]), 0);
        // Differs from test 3: here the release puts the face back to grey, and a new mouse move
        // is needed to light it.
        QCOMPARE(form->Shape17->Brush()->Color(), yesno::FaceColor);

        // Hover lights the face of test 4's overlays through the shared handlers.
        move(form->Shape18);
        QCOMPARE(form->Shape16->Brush()->Color(), yesno::HotColor);
        leave(form->Shape18);
        QCOMPARE(form->Shape16->Brush()->Color(), yesno::FaceColor);
        QCOMPARE(form->TabSheet4->childAt(form->Label27->geometry().center()), form->Shape18);
        QCOMPARE(form->TabSheet4->childAt(form->Label11->geometry().center()), form->Shape19);
    }

    void layout()
    {
        QWidget* page = form->TabSheet4;
        // The widgets compared here do not all have the same parent, so their rectangles are first
        // brought into the coordinates of the page.
        const auto in = [page](const QWidget* w) { return RectIn(w, page); };
        // Each answer button: face and caption inside its frame; "ДА" left of "НЕТ".
        for (const auto& [frame, face, caption] :
             {std::tuple<QWidget*, QWidget*, QWidget*>{form->Shape16, form->Shape18, form->Label27}, {form->Shape17, form->Shape19, form->Label11}}) {
            QVERIFY2(in(frame).contains(in(face)), qPrintable(face->objectName()));
            QVERIFY2(in(frame).contains(in(caption)), qPrintable(caption->objectName()));
        }
        QVERIFY(in(form->Shape16).right() < in(form->Shape17).left());
        // The help box hides the question; the result view covers the page.
        QVERIFY(in(form->ScrollBox8).contains(in(form->Label58)));
        QCOMPARE(in(form->Panel27), page->rect());
        // The chart: the quadrants meet at the centre of the axes picture, which lies on the circle,
        // with the small circle of "12" over the meeting point.
        const QPoint meeting = in(form->Shape22).topLeft();
        // QRect's right and bottom are the last pixels inside, so 1 is added in the direction in
        // which the next quadrant begins: both ways for the upper left one, down for the upper
        // right one, to the right for the lower left one.
        QCOMPARE(in(form->Shape11).bottomRight() + QPoint(1, 1), meeting);
        QCOMPARE(in(form->Shape13).bottomLeft() + QPoint(0, 1), meeting);
        QCOMPARE(in(form->Shape12).topRight() + QPoint(1, 0), meeting);
        // QRectF gives the exact centre. For a picture 288 wide starting at 68 that is 212, while
        // QRect would cut it down to 211 and miss the meeting point.
        QCOMPARE(QRectF(in(form->Image16)).center(), QPointF(meeting));
        QVERIFY(in(form->Shape8).contains(in(form->Image16)));
        QVERIFY(in(form->Shape23).contains(meeting));
        // Gauges and pages right of the chart; the note below both, inside the view.
        const QRect chart = in(form->Shape11) | in(form->Shape22);
        QVERIFY(chart.right() < in(form->ScrollBox2).left());
        QVERIFY(page->rect().contains(in(form->ScrollBox2)));
        QVERIFY(chart.bottom() < in(form->Label63).top() && in(form->ScrollBox2).bottom() < in(form->Label63).top());
        QVERIFY(page->rect().contains(in(form->Label63)));
        // Each gauge under its caption, side by side.
        const std::pair<QWidget*, QWidget*> gauges[] = {
            {form->Label87, form->Gauge2}, {form->Label88, form->Gauge3}, {form->Label89, form->Gauge4}, {form->Label90, form->Gauge5}};
        for (int i = 0; i < 4; ++i) {
            // The gauge lies within the area of its caption label, so the label can take the mouse
            // for both, as the childAt check at the end shows.
            QVERIFY2(gauges[i].first->geometry().contains(gauges[i].second->geometry()), qPrintable(gauges[i].second->objectName()));
            if (i > 0) QVERIFY(gauges[i - 1].first->geometry().right() < gauges[i].first->geometry().left());
        }
        // Unlike the overlays of test 3, which show the hand.
        QCOMPARE(form->Shape18->Cursor(), vcl::TCursor::crDefault);
        QCOMPARE(form->Label126->Cursor(), vcl::TCursor::crHelp);
        QCOMPARE(form->Label87->Cursor(), vcl::TCursor::crHelp);
        QCOMPARE(form->Shape9->Width(), 14);
        QCOMPARE(form->Gauge3->Kind(), vcl::TGaugeKind::gkVerticalBar);
        QCOMPARE(form->Gauge3->ForeColor(), 0xF0CAA6);
        // The result view covers the whole page, so it has to stay hidden until there is a result.
        QVERIFY(!form->Panel27->Visible());
        // The mouse over a gauge is over its caption.
        QCOMPARE(form->Panel9->childAt(form->Gauge4->geometry().center()), form->Label89);
    }

    void hover()
    {
        // 15 and 20 are 62 and 83 percent, both above the middle, hence "тип1". This is the page
        // that has to come back whenever the mouse leaves an item.
        run(answersScoring(15, 20, 0));
        QVERIFY(showsPage("тип1"));

        move(form->Label89);
        // The captions have the numbers 1 to 4 from left to right, and 0 means that the mouse is
        // over none.
        QCOMPARE(form->HoverItem, 3);
        QVERIFY(showsPage("Стабил"));
        QCOMPARE(form->Label89->Font()->Color(), 0x0057AE);
        QCOMPARE(form->Gauge4->ForeColor(), 0x139FFD);
        for (vcl::TGauge* g : {form->Gauge2, form->Gauge3, form->Gauge5}) QCOMPARE(g->ForeColor(), 0xF0CAA6);
        // The mouse goes from one caption to the next without a leave event in between, so the
        // move itself has to put the previous caption and gauge back to their normal colours.
        move(form->Label90);
        QCOMPARE(form->HoverItem, 4);
        QVERIFY(showsPage("Нестабил"));
        QCOMPARE(form->Label89->Font()->Color(), vcl::clBlack);
        QCOMPARE(form->Gauge4->ForeColor(), 0xF0CAA6);
        QCOMPARE(form->Gauge5->ForeColor(), 0x139FFD);
        leave(form->Label90);
        QCOMPARE(form->HoverItem, 0);
        QVERIFY(showsPage("тип1"));
        for (vcl::TLabel* l : {form->Label87, form->Label88, form->Label89, form->Label90}) QCOMPARE(l->Font()->Color(), vcl::clBlack);
        for (vcl::TGauge* g : {form->Gauge2, form->Gauge3, form->Gauge4, form->Gauge5}) QCOMPARE(g->ForeColor(), 0xF0CAA6);
        move(form->Label87);
        QVERIFY(showsPage("Интро"));
        move(form->Label88);
        QVERIFY(showsPage("Экстра"));
        leave(form->Label88);

        // The small circle in the middle and Label126 share number 5 and the same page, so going
        // from one to the other changes nothing.
        move(form->Shape23);
        QCOMPARE(form->HoverItem, 5);
        QVERIFY(showsPage("Центр"));
        move(form->Label126);
        QCOMPARE(form->HoverItem, 5);
        leave(form->Label126);
        QCOMPARE(form->HoverItem, 0);
        QVERIFY(showsPage("тип1"));

        // The dot tells the raw scores, not the percentages.
        move(form->Shape9);
        // The text goes to the window's hint, with 15 and 20 as scored and not 62 and 83. The
        // dot's own hint stays empty.
        QCOMPARE(form->Hint(), QStringLiteral("x = 15, y = 20"));
        QVERIFY(form->ShowHint());
        QVERIFY(form->Shape9->Hint().isEmpty());
        leave(form->Shape9);
        QVERIFY(!form->ShowHint());
        QVERIFY(!form->Shape9->ShowHint());  // no tooltip over the dot, nor over the window
    }

    void chartAtScale125()
    {
        // init() has already opened a window at the usual size, so it is closed before one with
        // another size is opened. cleanup() then closes the new one.
        CloseWindow();
        OpenWindow(1280, 960);
        QCOMPARE(ScalePercent, 125);
        run(answersScoring(12, 12, 0));
        // 288 * 125 / 100 = 360. The widget grows and the picture inside keeps its 288 pixels, so
        // drawing into it needs no scaling.
        QCOMPARE(form->Image16->Width(), 360);
        QCOMPARE(form->Image16->Height(), 360);
        QCOMPARE(form->Image16->Picture().size(), QSize(288, 288));  // the picture keeps its coordinates
        // With both scores at 12 the dot must sit exactly on the middle of the enlarged chart.
        QCOMPARE(form->Shape9->geometry().center(), form->Image16->geometry().center());
        QVERIFY(showsPage("Центр"));
    }

    void wordSection_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("heading");  // index into TypeHeadings; -1 the note and no page
        // Sincerity is 6 here, so the document carries the note instead of a temperament, although
        // the percentages are still written.
        QTest::newRow("all no") << QList<int>(57, 2) << QStringList{"63%", "37%", "100%", "0%"} << -1;
        QTest::newRow("N 50, E 50") << answersScoring(12, 12, 5) << QStringList{"50%", "50%", "50%", "50%"} << 0;
        // 50 percent counts as high and 45 as low: n high with e low gives index 1, and the row
        // below, with the two exchanged, gives index 3.
        QTest::newRow("N 50, E 45") << answersScoring(11, 12, 0) << QStringList{"55%", "45%", "50%", "50%"} << 1;
        QTest::newRow("N 45, E 50") << answersScoring(12, 11, 0) << QStringList{"50%", "50%", "55%", "45%"} << 3;
        QTest::newRow("N 45, E 45") << answersScoring(11, 11, 0) << QStringList{"55%", "45%", "55%", "45%"} << 2;
        QTest::newRow("sincerity 6") << answersScoring(20, 20, 6) << QStringList{"17%", "83%", "17%", "83%"} << -1;
    }
    void wordSection()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, row);
        QFETCH(int, heading);
        run(answers);
        QVERIFY(TestDone[4]);
        const QString docx = exportDocument();
        QVERIFY(!docx.isEmpty());
        // The percentages are in the second row. Taking the first four cells leaves any further
        // ones out of the comparison.
        QCOMPARE(lastTableRow(docx, 2).mid(0, 4), row);
        const QString text = DocumentText(docx);
        QCOMPARE(text.contains(Note), heading < 0);
        // Looks for all four headings and not just the expected one, so a second heading would
        // fail too. With heading -1 no h matches and none may be present.
        for (int h = 0; h < 4; ++h) QVERIFY2(text.contains(QString::fromUtf8(TypeHeadings[h])) == (h == heading), TypeHeadings[h]);
    }
};

// The checks need real widgets, which this macro provides for by creating the application object
// before it runs them. The moc output for the class above follows it.
QTEST_MAIN(TestTest4)
#include "tst_test4.moc"
