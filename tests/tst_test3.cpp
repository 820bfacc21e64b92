// Test 3, striving for success, driven through its yes/no shape buttons.

#include "General/TForm1.h"
#include "General/YesNoButtons.h"
#include "TestSupport.h"
#include "word/WordApplication.h"

#include <QtTest>
#include <pugixml.hpp>

using namespace testsupport;

namespace {
// The published key, written out again here so that a slip in the program's copy shows.
const QList<int> YesKeyed = {2, 3, 4, 5, 7, 8, 9, 10, 14, 15, 16, 17, 21, 22, 25, 26, 27, 28, 29, 30, 32, 37, 41};
// Together with the 23 statements above, these nine make up the 32 keyed ones, the highest score a
// run can reach. The remaining nine of the 41 (1, 11, 12, 19, 23, 33, 34, 35, 40) stand in neither
// list and score nothing for either answer. A statement must not stand in both lists, as YesKeyed
// is looked up first.
const QList<int> NoKeyed = {6, 13, 18, 20, 24, 31, 36, 38, 39};

// Answers (1 "ДА", 2 "НЕТ") that score exactly the given points: as the key for the first keyed
// statements, against it for the rest.
QList<int> answersScoring(int points)
{
    // For 7 points the first seven keyed statements are 2 to 8, so these are answered as keyed,
    // with "НЕТ" for 6 and "ДА" for the other six. From 9 on the answers go against the key.
    // Asking for more than 32 points still gives 41 answers, which score 32.
    QList<int> answers;
    for (int s = 1; s <= 41; ++s) {
        // 0 marks a statement without a key. It falls into the else branch below, gets answer 1
        // and uses up none of the points.
        const int keyed = YesKeyed.contains(s) ? 1 : NoKeyed.contains(s) ? 2 : 0;
        if (keyed && points > 0) {
            answers << keyed;
            --points;
        } else {
            answers << (keyed == 1 ? 2 : 1);
        }
    }
    return answers;
}

// Per cell of the first row of the document's last table: whether its text is the bar colour.
QList<bool> lastTableRowColours(const QString& docx)
{
    // A document that does not load and one without a table both give an empty list, so callers
    // must check the size before they index the cells.
    const QByteArray xml = testsupport::ZipEntry(docx, "word/document.xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()))) return {};
    // The path matches tables directly under the body, so a table nested in a cell is not counted
    // when the last one is picked.
    const pugi::xpath_node_set tables = doc.select_nodes("/w:document/w:body/w:tbl");
    if (tables.empty()) return {};
    QList<bool> cells;
    const pugi::xml_node row = tables[tables.size() - 1].node().child("w:tr");
    for (pugi::xml_node tc = row.child("w:tc"); tc; tc = tc.next_sibling("w:tc")) {
        const pugi::xpath_node_set colours = tc.select_nodes(".//w:color");
        // A cell counts as coloured when it has at least one colour element and all of them are
        // FF8000. Starting from true would make a cell with no colour element pass as part of the
        // bar.
        bool orange = !colours.empty();
        for (const pugi::xpath_node& c : colours) orange = orange && QByteArray(c.node().attribute("w:val").value()) == "FF8000";
        cells << orange;
    }
    return cells;
}
}  // namespace

// Each check drives the real window from WindowFixture: start() opens the test, click() answers,
// and the results are read back from the form and from globals such as EhlersScore and TestStep.
// QObject has to stay the first base class, because moc requires it.
class TestTest3 : public QObject, public WindowFixture {
    Q_OBJECT

    vcl::TShape* overlay(int answer) const { return answer == 1 ? form->Shape7 : form->Shape14; }
    // Press and release are sent as two events because the answer is taken on the release, after
    // the press has chosen the button. The point lies inside the overlay and is relative to it.
    void click(int answer, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(overlay(answer), button, {}, QPoint(70, 35));
        QTest::mouseRelease(overlay(answer), button, {}, QPoint(70, 35));
    }
    // The item file has to be in the folder before BitBtn14 starts the run, which reads its
    // statements from it. The line count can differ from 41 to try files that are too short or too
    // long.
    void start(int lines = 41)
    {
        folder->writeItemFile("t3.txt", Statements(lines));
        form->N31Click(form->N31);
        form->BitBtn14->Click();
    }
    // The events go straight to the widget, so the result does not depend on where the real mouse
    // pointer is. sendEvent handles them before it returns, which is why they can live on the
    // stack.
    void hover(QWidget* w, bool over)
    {
        if (over) {
            QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &move);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(w, &leave);
        }
    }
    // The state expected after the last answer, whatever path led there. A failing QCOMPARE or
    // QVERIFY in here leaves this helper but not its caller, so the calling test runs on after the
    // failure is recorded.
    void verifyFinished(int score)
    {
        QCOMPARE(CurrentTest, 0);
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(EhlersScore, score);
        QCOMPARE(form->Gauge1->Progress(), score);
        // The gauge's range is the number of keyed statements, 23 + 9 = 32, and not the 41
        // statements asked.
        QCOMPARE(form->Gauge1->MaxValue(), 32);
        QVERIFY(form->ScrollBox6->isVisible());
        QVERIFY(!form->ScrollBox4->isVisible());
        QCOMPARE(form->Label37->Caption(), QStringLiteral("Результат тестирования"));
        QVERIFY(!form->Label39->Visible() && !form->Label40->Visible());
        QVERIFY(form->WebBrowser6->LocationURL().endsWith(QStringLiteral("res\\МОТИВ.mht")));
        QVERIFY(TestDone[3]);
        QVERIFY(!form->BitBtn14->isEnabled() && !form->BitBtn15->isEnabled());
        QCOMPARE(form->TabSheet3->Caption(), QStringLiteral("Тест №3"));
        QCOMPARE(form->Panel6->Caption(), QStringLiteral("Тест 3"));
        QCOMPARE(form->Panel6->Width(), 134);
        QVERIFY(!QuestionFile.IsOpen());
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around every data row as well as every test function, so no
    // row sees the score or the finished flag of the row before it.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void keyOfEveryStatement_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("yes");
        QTest::addColumn<int>("no");
        // Statement 6, for example, gives the row 6, 0, 1: nothing for "ДА", one point for "НЕТ".
        // An unkeyed statement such as 1 gives 0 for both.
        for (int s = 1; s <= 41; ++s) QTest::addRow("statement %d", s) << s << int(YesKeyed.contains(s)) << int(NoKeyed.contains(s));
        QTest::newRow("before the first") << 0 << 0 << 0;
        QTest::newRow("after the last") << 42 << 0 << 0;
    }
    void keyOfEveryStatement()
    {
        QFETCH(int, statement);
        QFETCH(int, yes);
        QFETCH(int, no);
        QCOMPARE(TForm1::EhlersPoint(statement, 1), yes);
        QCOMPARE(TForm1::EhlersPoint(statement, 2), no);
        // Answers other than 1 and 2 must score nothing even for a keyed statement, so the values
        // on either side of that range are tried too.
        QCOMPARE(TForm1::EhlersPoint(statement, 0), 0);
        QCOMPARE(TForm1::EhlersPoint(statement, 3), 0);
    }

    // The shipped item file: 41 statements, none empty.
    void builtItemFile()
    {
        QFile f(BuiltFilesDir() + "data/t3.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // Splitting at the line feeds gives one part more than there are lines when the last line
        // is ended too: 41 statements make 42 parts, the last of them empty. A missing final line
        // feed would give 41.
        QCOMPARE(lines.size(), 42);
        QVERIFY(lines.last().isEmpty());
        // The length is counted in bytes after trimming, so a carriage return or blanks at the
        // ends do not help a line to pass.
        for (int i = 0; i < 41; ++i) QVERIFY2(lines[i].trimmed().size() > 20, qPrintable(QString::number(i + 1)));
        QVERIFY(QFile::exists(BuiltFilesDir() + QStringLiteral("res/МОТИВ.mht")));
    }

    void fullRun_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("score");
        // Answering all with "ДА" earns the 23 points of YesKeyed, and answering all with "НЕТ"
        // the nine of NoKeyed.
        QTest::newRow("all yes") << QList<int>(41, 1) << 23;
        QTest::newRow("all no") << QList<int>(41, 2) << 9;
        QTest::newRow("as the key") << answersScoring(32) << 32;
        QTest::newRow("against the key") << answersScoring(0) << 0;
        for (int points : {10, 11, 24, 25}) QTest::addRow("%d points", points) << answersScoring(points) << points;
        QList<int> unkeyedFlipped = answersScoring(32);
        // These are the statements without a key, which answersScoring answers with "ДА". Turning
        // them to "НЕТ" must leave the score at 32. The list starts at 0, so statement s is at s -
        // 1.
        for (int s : {1, 11, 12, 19, 23, 33, 34, 35, 40}) unkeyedFlipped[s - 1] = 2;
        QTest::newRow("unkeyed answered no") << unkeyedFlipped << 32;
    }
    void fullRun()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, score);
        start();
        QCOMPARE(form->Label60->Caption(), QStringLiteral("Утверждение 1"));
        QCOMPARE(form->Label40->Caption(), QStringLiteral("41"));
        // Before answer i the window shows statement i + 1 and the count of statements still open,
        // this one included: 41 at the first and 1 at the last.
        for (int i = 0; i < 41; ++i) {
            QCOMPARE(CurrentTest, 3);
            QCOMPARE(form->Label60->Caption(), QStringLiteral("Утверждение %1").arg(i + 1));
            QCOMPARE(form->Label40->Caption(), QString::number(41 - i));
            click(answers[i], i % 2 ? Qt::RightButton : Qt::LeftButton);  // any mouse button answers
        }
        verifyFinished(score);
        QVERIFY(boxes->records.isEmpty());

        // The bar: empty at 0, up to the right edge at 32.
        const QImage bar = form->Gauge1->grab().toImage();
        const QColor orange = QColor(0xFF, 0x80, 0x00);
        // Three pixels in from the left edge the fill must show for any score above 0, and three
        // pixels in from the right edge for the full 32 alone. The small inset keeps clear of the
        // edge itself.
        QCOMPARE(bar.pixelColor(3, 8) == orange, score > 0);
        QCOMPARE(bar.pixelColor(bar.width() - 3, 8) == orange, score == 32);

        // Finished: the buttons take no further answer.
        click(1);
        QCOMPARE(EhlersScore, score);
    }

    void lengthOfTheFile_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("lastShown");
        // The file ends before the test does. The run still asks for 41 answers, and the last line
        // read stays on screen for the rest.
        QTest::newRow("40 lines") << 40 << "Утверждение 40";
        QTest::newRow("3 lines") << 3 << "Утверждение 3";
        QTest::newRow("1 line") << 1 << "Утверждение 1";
        // Lines past 41 are never shown: the run ends by the number of answers, not at the end of
        // the file.
        QTest::newRow("45 lines") << 45 << "Утверждение 41";
    }
    void lengthOfTheFile()
    {
        QFETCH(int, lines);
        QFETCH(QString, lastShown);
        start(lines);
        // Forty times "НЕТ" collects all nine points of NoKeyed, whose highest statement is 39, so
        // the score stands at 9 here and one answer is still open.
        for (int i = 0; i < 40; ++i) click(2);
        QCOMPARE(form->Label60->Caption(), lastShown);
        QCOMPARE(form->Label40->Caption(), QStringLiteral("1"));
        QCOMPARE(CurrentTest, 3);
        const int before = EhlersScore;
        click(1);  // statement 41 is keyed "ДА", whatever line is on screen
        verifyFinished(before + 1);
        // Nine points from the "НЕТ" answers and one from statement 41. This pins the total, where
        // the check before it compares just the last step.
        QCOMPARE(EhlersScore, 10);
    }

    void abortAndRestart()
    {
        start();
        click(1);
        click(1);
        click(1);
        // Statement 1 has no key, while 2 and 3 are keyed "ДА", so three "ДА" answers make two
        // points.
        QCOMPARE(EhlersScore, 2);
        QCOMPARE(form->Label40->Caption(), QStringLiteral("38"));
        form->BitBtn15->Click();
        QCOMPARE(CurrentTest, 0);
        QCOMPARE(TestStep, 0);
        QCOMPARE(form->Label60->Caption(), QStringLiteral("Вопрос"));
        QVERIFY(form->ScrollBox4->isVisible());
        QVERIFY(!form->ScrollBox6->isVisible());
        QVERIFY(form->BitBtn14->isEnabled() && !form->BitBtn15->isEnabled());
        // An aborted run must not count as done, and the start button has to be usable again.
        QVERIFY(!TestDone[3]);
        QVERIFY(!form->N1->isEnabled());
        QCOMPARE(EhlersScore, 2);  // the partial count stays until the next start
        QCOMPARE(form->Label40->Caption(), QStringLiteral("38"));

        // Not running: press and release move nothing and score nothing.
        hover(form->Shape7, false);
        const QPoint at = form->Shape7->pos();
        QTest::mousePress(form->Shape7, Qt::LeftButton, {}, QPoint(70, 35));
        QCOMPARE(form->Shape7->pos(), at);
        QCOMPARE(form->Shape10->Brush()->Color(), yesno::FaceColor);
        QTest::mouseRelease(form->Shape7, Qt::LeftButton, {}, QPoint(70, 35));
        QCOMPARE(EhlersScore, 2);

        form->BitBtn14->Click();
        // The start clears the two points kept from the aborted run. Without that the full run
        // below would end at 34 instead of 32.
        QCOMPARE(EhlersScore, 0);
        QCOMPARE(TestStep, 0);
        QCOMPARE(form->Label60->Caption(), QStringLiteral("Утверждение 1"));
        QCOMPARE(form->Label40->Caption(), QStringLiteral("41"));
        QCOMPARE(form->Label37->Caption(), QStringLiteral("Ответьте на утверждения:"));
        for (int a : answersScoring(32)) click(a);
        verifyFinished(32);
    }

    void startAfterFinishResetsTheScreen()
    {
        start();
        for (int i = 0; i < 41; ++i) click(1);
        // Finishing has disabled the start button, so the way to a second run leads through
        // N9Click and a new respondent before start() is called again.
        form->N9Click(form->N9);
        BeginRespondent(form.get());
        start();
        // The finish has changed the heading, hidden the two counter labels and shown the result
        // box; the new start has to undo all three.
        QCOMPARE(form->Label37->Caption(), QStringLiteral("Ответьте на утверждения:"));
        QVERIFY(form->Label39->isVisible() && form->Label40->isVisible());
        QCOMPARE(form->Label40->Caption(), QStringLiteral("41"));
        QVERIFY(!form->ScrollBox6->isVisible());
        QCOMPARE(EhlersScore, 0);
        QCOMPARE(form->Shape10->Brush()->Color(), yesno::FaceColor);
    }

    void pressAndRelease()
    {
        start();
        const QPoint overlayAt = form->Shape14->pos(), captionAt = form->Label47->pos();
        // The other button's face is lit by hand, so that the press has something to put back:
        // pressing "НЕТ" must return the "ДА" face to FaceColor.
        form->Shape10->Brush()->SetColor(yesno::HotColor);
        QTest::mousePress(form->Shape14, Qt::LeftButton, {}, QPoint(70, 35));
        // Overlay and caption sink together by two pixels each way. If just one moved, the text
        // would slide against the button's outline.
        QCOMPARE(form->Shape14->pos(), overlayAt + QPoint(2, 2));
        QCOMPARE(form->Label47->pos(), captionAt + QPoint(2, 2));
        // The button that was not pressed stays at its place.
        QCOMPARE(form->Shape7->pos(), QPoint(166, 240));
        QCOMPARE(form->Shape15->Brush()->Color(), yesno::HotColor);
        QCOMPARE(form->Shape10->Brush()->Color(), yesno::FaceColor);
        QCOMPARE(TestStep, 0);  // the answer comes with the release

        // Released far away from the button: still the answer the press began.
        QTest::mouseRelease(form->Shape14, Qt::LeftButton, {}, QPoint(-300, 200));
        QCOMPARE(form->Shape14->pos(), overlayAt);
        QCOMPARE(form->Label47->pos(), captionAt);
        QCOMPARE(TestStep, 1);
        QCOMPARE(EhlersScore, 0);                                    // "НЕТ" to statement 1 scores nothing
        QCOMPARE(form->Shape15->Brush()->Color(), yesno::HotColor);  // stays lit under the mouse

        // The caption lies under the overlay and never gets the mouse.
        QCOMPARE(form->TabSheet3->childAt(form->Label44->geometry().center()), form->Shape7);
        QCOMPARE(form->TabSheet3->childAt(form->Label47->geometry().center()), form->Shape14);
    }

    void hoverLook()
    {
        // Hover follows the mouse whether a test runs or not.
        form->N31Click(form->N31);
        // Overlay first, then the face it lights: the mouse is over the one, the colour changes on
        // the other.
        const std::pair<vcl::TShape*, vcl::TShape*> pairs[] = {{form->Shape7, form->Shape10}, {form->Shape14, form->Shape15}};
        for (const auto& [over, face] : pairs) {
            hover(over, true);
            QCOMPARE(face->Brush()->Color(), yesno::HotColor);
            hover(over, false);
            QCOMPARE(face->Brush()->Color(), yesno::FaceColor);
        }
        start();
        hover(form->Shape7, true);
        QCOMPARE(form->Shape10->Brush()->Color(), yesno::HotColor);
        // Lighting one button must leave the other one grey.
        QCOMPARE(form->Shape15->Brush()->Color(), yesno::FaceColor);
    }

    void buttonLooks_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("text");
        // The widgets are given by object name, so the test also depends on the names set in the
        // form. A wrong name makes findChild return null, which is checked before the pointers are
        // used.
        QTest::newRow("ДА") << "Shape10"
                            << "Label44"
                            << "Shape7"
                            << "ДА";
        QTest::newRow("НЕТ") << "Shape15"
                             << "Label47"
                             << "Shape14"
                             << "НЕТ";
    }
    void buttonLooks()
    {
        QFETCH(QString, face);
        QFETCH(QString, caption);
        QFETCH(QString, cover);
        QFETCH(QString, text);
        auto* f = form->TabSheet3->findChild<vcl::TShape*>(face);
        auto* c = form->TabSheet3->findChild<vcl::TLabel*>(caption);
        auto* o = form->TabSheet3->findChild<vcl::TShape*>(cover);
        QVERIFY(f && c && o);
        QVERIFY(f->geometry().contains(c->geometry()));
        QVERIFY(f->geometry().contains(o->geometry()));
        QVERIFY(form->Shape10->geometry().right() < form->Shape15->geometry().left());  // "ДА" left of "НЕТ"
        QCOMPARE(f->Shape(), vcl::TShapeType::stRoundRect);
        QCOMPARE(f->Brush()->Color(), yesno::FaceColor);
        QCOMPARE(f->Pen()->Color(), vcl::clBlack);
        QCOMPARE(f->Pen()->Width(), 2);
        QCOMPARE(c->Caption(), text);
        QCOMPARE(c->Font()->Name(), QStringLiteral("Arial"));
        QCOMPARE(c->Font()->Height(), -40);
        QVERIFY(c->Font()->Style() & vcl::fsBold);
        QCOMPARE(c->Font()->Color(), 0x0074E8);
        QVERIFY(c->Transparent());
        QCOMPARE(c->Alignment(), vcl::TAlignment::taCenter);
        QCOMPARE(o->Shape(), vcl::TShapeType::stRoundRect);
        QVERIFY(o->Brush()->Clear());
        QCOMPARE(o->Pen()->Mode(), vcl::TPenMode::pmNotXor);
        QCOMPARE(o->Pen()->Width(), 2);
        QCOMPARE(o->Cursor(), vcl::TCursor::crHandPoint);
        // Bottom to top: face, caption, overlay.
        const QObjectList kids = form->TabSheet3->children();
        // Qt keeps siblings in the order in which they are stacked, so a later index lies on top.
        // The overlay has to come last, or the caption would take the mouse.
        QVERIFY(kids.indexOf(f) < kids.indexOf(c) && kids.indexOf(c) < kids.indexOf(o));
        // While the test runs, the mouse over the face or its caption is over the cover.
        start();
        QCOMPARE(form->TabSheet3->childAt(f->geometry().center()), o);
        QCOMPARE(form->TabSheet3->childAt(c->geometry().center()), o);
    }

    void resultBand()
    {
        QWidget* page = form->TabSheet3;
        // The result box lies where the help box is, below the heading.
        QVERIFY(form->ScrollBox4->geometry().contains(form->ScrollBox6->geometry()));
        QVERIFY(page->rect().contains(form->ScrollBox6->geometry()));
        // The colour value holds blue in its high byte and red in its low one: 0x0080FF is red FF,
        // green 80, blue 00. It is the orange that fullRun looks for as pixels and wordSection as
        // FF8000.
        QCOMPARE(form->Gauge1->ForeColor(), 0x0080FF);
        QVERIFY(!form->Gauge1->ShowText());
        QCOMPARE(form->Label65->Caption(), QStringLiteral("Стремление к успеху "));
        // In the band: the heading above the gauge; the two ticks cross the gauge and part the
        // three level captions below it, left to right.
        const QRect band = form->Panel7->rect();
        const QRect gauge = form->Gauge1->geometry();
        QVERIFY(band.contains(gauge));
        QVERIFY(form->Label65->geometry().bottom() < gauge.top());
        const std::pair<vcl::TLabel*, const char*> marks[] = {{form->Label48, "низкое"}, {form->Label49, "среднее"}, {form->Label50, "высокое"}};
        const vcl::TShape* ticks[] = {form->Shape20, form->Shape21};
        // There are three captions but two ticks, so tick i stands between caption i and caption i
        // + 1, and the tick checks stop after i = 1.
        for (int i = 0; i < 3; ++i) {
            vcl::TLabel* l = marks[i].first;
            QCOMPARE(l->Caption(), QString::fromUtf8(marks[i].second));
            QCOMPARE(l->Top(), form->Label48->Top());
            QVERIFY(l->geometry().top() > gauge.bottom());
            QVERIFY(band.contains(l->geometry()));
            if (i < 2) {
                const QRect tick = ticks[i]->geometry();
                QVERIFY(tick.intersects(gauge) && tick.bottom() > gauge.bottom());
                QVERIFY(l->geometry().right() < tick.left() && tick.right() < marks[i + 1].first->geometry().left());
            }
        }
        // The result page below the band, with its margin.
        QCOMPARE(form->WebBrowser6->parentWidget(), form->ScrollBox6);
        QCOMPARE(form->Panel7->parentWidget(), form->ScrollBox6);
        QCOMPARE(form->Panel7->geometry().top(), 0);
        // QRect's bottom() is the last row inside the rectangle, so 1 is added to reach the first
        // row below the band, then 3 for the margin. A band 60 high at the top has bottom() 59 and
        // puts the page at 63.
        QCOMPARE(form->WebBrowser6->y(), form->Panel7->geometry().bottom() + 1 + 3);
    }

    void wordSection_data()
    {
        QTest::addColumn<int>("score");
        QTest::newRow("0") << 0;
        QTest::newRow("7") << 7;
        QTest::newRow("32") << 32;
    }
    void wordSection()
    {
        QFETCH(int, score);
        start();
        for (int a : answersScoring(score)) click(a);
        QCOMPARE(form->Gauge1->Progress(), score);
        const QString docx = exportDocument();
        QVERIFY(!docx.isEmpty());
        const QList<bool> cells = lastTableRowColours(docx);
        // The size is checked before the cells are read, because the helper returns an empty list
        // when it finds no table.
        QCOMPARE(cells.size(), 32);
        // The bar fills from the left, one cell per point: with 7 points cells 0 to 6 are coloured
        // and 7 to 31 are not. The message counts from 1.
        for (int i = 0; i < 32; ++i) QVERIFY2(cells[i] == (i < score), qPrintable(QString::number(i + 1)));
    }
};

// The class is declared in this source file, so the moc output has to be included here as well,
// after the class.
QTEST_MAIN(TestTest3)
#include "tst_test3.moc"
