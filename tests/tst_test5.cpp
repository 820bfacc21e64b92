// Test 5, the orientation questionnaire, driven through its "Да"/"Нет" buttons and "Следующий".

#include "General/BassKey.h"
#include "General/TForm1.h"
#include "TestSupport.h"
#include "word/WordApplication.h"

#include <QtTest>
#include <pugixml.hpp>

using namespace testsupport;

namespace {
// Ending letters а, б, в as 0, 1, 2.
int EndingIndex(const QString& letter) { return QStringLiteral("абв").indexOf(letter); }

// Builds the lines of an item file at four per statement: the stem, then endings а, б and в.
// linesOfLast trims the final record alone, so records(2, 3) makes 8 lines and keeps 8 - 4 + 3 =
// 7, leaving statement 2 without its third ending.
QStringList records(int n, int linesOfLast = 4)
{
    QStringList l;
    for (int i = 1; i <= n; ++i) {
        l << QStringLiteral("Утверждение %1").arg(i) << QStringLiteral("первое %1").arg(i) << QStringLiteral("второе %1").arg(i)
          << QStringLiteral("третье %1").arg(i);
        if (i == n) l = l.mid(0, l.size() - 4 + linesOfLast);
    }
    return l;
}

// The texts of the cells of the document's last table, row by row.
}  // namespace

// Runs the questionnaire on a real form and checks the widgets against the globals the form works
// on: BassAnswers, TestStep, CurrentTest, TestDone and the three sums. Endings are handled as
// indices 0 to 2 throughout, and statements count from 1, so entry 0 of an answer array stays
// unused. QObject has to remain the first base, because moc requires it when a class has several.
class TestTest5 : public QObject, public WindowFixture {
    Q_OBJECT

    vcl::TSpeedButton* yes(int e) { return std::array{form->SpeedButton4, form->SpeedButton6, form->SpeedButton8}[e]; }
    // "Да" and "Нет" buttons alternate in the form's numbering, so ending e owns SpeedButton(4 +
    // 2e) and SpeedButton(5 + 2e). The index is unchecked: e must be 0, 1 or 2, and the -1 used
    // elsewhere for "no mark" must be filtered out before the call.
    vcl::TSpeedButton* no(int e) { return std::array{form->SpeedButton5, form->SpeedButton7, form->SpeedButton9}[e]; }
    QList<vcl::TSpeedButton*> all()
    {
        return {form->SpeedButton4, form->SpeedButton5, form->SpeedButton6, form->SpeedButton7, form->SpeedButton8, form->SpeedButton9};
    }
    // Opens the test's page and then presses its start button. A test that needs its own t5.txt
    // writes it before calling this.
    void start()
    {
        form->N51Click(form->N51);
        form->BitBtn16->Click();
    }
    // Expects an unmarked statement and two different endings. A click on a button that is down
    // would raise it, and "Нет" on the ending just given "Да" would move the mark, leaving no pair
    // and bringing up the warning instead of the next statement.
    void answer(int yesEnding, int noEnding)
    {
        yes(yesEnding)->Click();
        no(noEnding)->Click();
        form->BitBtn18->Click();
    }
    // The buttons that are down, and the ones with green text, as "Д0", "Н2", ...
    QStringList downButtons()
    {
        // The list is ordered by ending, with "Да" before "Нет", not by the order of clicks.
        // Marking "Да" on в and then "Нет" on а therefore gives Н0, Д2.
        QStringList l;
        for (int e = 0; e < 3; ++e) {
            if (yes(e)->Down()) l << QStringLiteral("Д%1").arg(e);
            if (no(e)->Down()) l << QStringLiteral("Н%1").arg(e);
        }
        return l;
    }
    // Reads the font colour independently of Down(), so that a comparison with downButtons()
    // exposes a button whose text and state have drifted apart.
    QStringList greenButtons()
    {
        QStringList l;
        for (int e = 0; e < 3; ++e) {
            if (yes(e)->Font()->Color() == vcl::clGreen) l << QStringLiteral("Д%1").arg(e);
            if (no(e)->Font()->Color() == vcl::clGreen) l << QStringLiteral("Н%1").arg(e);
        }
        return l;
    }
    void verifyAllUpAndPlain()
    {
        // A failing QVERIFY2 or QCOMPARE returns from this helper alone. The test is marked as
        // failed, but the calling function carries on with its next line.
        for (vcl::TSpeedButton* b : all()) {
            QVERIFY2(!b->Down(), qPrintable(b->objectName()));
            QCOMPARE(b->Font()->Color(), vcl::clWindowText);
        }
    }
    // The order self, social, task is the one used by the expected lists, so the results can be
    // compared as whole lists.
    QList<int> sums() const { return {BassSelf, BassSocial, BassTask}; }

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so a row
    // never inherits the window of the one before.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void keyOfEveryStatement_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<QString>("self");
        QTest::addColumn<QString>("social");
        QTest::addColumn<QString>("task");
        // One string per statement, giving the endings for self, social and task in that order.
        // Statement 1 is "авб": self has а, social has в, task has б. The strings go through
        // fromUtf8 before being cut, because mid() must count letters and a Cyrillic letter takes
        // two bytes in UTF-8.
        const char* const key[] = {"авб", "бва", "авб", "вба", "бав", "ваб", "вба", "абв", "ваб", "авб", "бав", "бав", "ваб", "абв",
                                   "бва", "авб", "авб", "абв", "абв", "вба", "бав", "бав", "ваб", "бва", "авб", "ваб", "бав"};
        for (int n = 1; n <= 27; ++n) {
            const QString row = QString::fromUtf8(key[n - 1]);
            QTest::addRow("%d", n) << n << row.mid(0, 1) << row.mid(1, 1) << row.mid(2, 1);
        }
    }
    void keyOfEveryStatement()
    {
        QFETCH(int, statement);
        QFETCH(QString, self);
        QFETCH(QString, social);
        QFETCH(QString, task);
        const int s = EndingIndex(self), c = EndingIndex(social), t = EndingIndex(task);
        QCOMPARE(bass::EndingOf(statement, bass::Self), s);
        QCOMPARE(bass::EndingOf(statement, bass::Social), c);
        QCOMPARE(bass::EndingOf(statement, bass::Task), t);

        // Only this statement answered: its three endings' points land in their own sums.
        std::array<TBassAnswer, 28> answers{};
        // "Да" goes on the self ending and "Нет" on the task ending, so self gets 2, the untouched
        // social ending 1 and task 0. The second answer below shifts the roles to 0, 2, 1, so an
        // orientation that scored by position instead of by key would be caught.
        answers[statement] = bass::AnswerOf(s, t);
        bass::Sums sums = bass::Score(answers);
        QCOMPARE((QList<int>{sums.self, sums.social, sums.task}), (QList<int>{2, 1, 0}));
        answers[statement] = bass::AnswerOf(c, s);
        sums = bass::Score(answers);
        QCOMPARE((QList<int>{sums.self, sums.social, sums.task}), (QList<int>{0, 2, 1}));
    }

    void keyOutsideTheStatements()
    {
        // 0 and 28 are the nearest numbers on either side of the valid range 1 to 27, and both
        // must give -1.
        QCOMPARE(bass::EndingOf(0, bass::Self), -1);
        QCOMPARE(bass::EndingOf(28, bass::Task), -1);
        std::array<TBassAnswer, 28> answers{};
        // If scoring began at entry 0, these points would show up in the sums, which must all stay
        // 0.
        answers[0] = {2, 2, 2};  // entry 0 is not a statement
        const bass::Sums s = bass::Score(answers);
        QCOMPARE((QList<int>{s.self, s.social, s.task}), (QList<int>{0, 0, 0}));
    }

    void fullRun_data()
    {
        QTest::addColumn<QString>("yesEnding");
        QTest::addColumn<QString>("noEnding");
        QTest::addColumn<QList<int>>("expected");
        // By hand from the key: with "Да" on x and "Нет" on y every orientation gets 2 for each
        // statement whose ending for it is x, 1 where it is the third ending, 0 where it is y.
        QTest::newRow("Да а, Нет б") << "а"
                                     << "б" << QList<int>{28, 31, 22};
        QTest::newRow("Да в, Нет а") << "в"
                                     << "а" << QList<int>{25, 25, 31};
        QTest::newRow("Да б, Нет в") << "б"
                                     << "в" << QList<int>{28, 25, 28};
    }
    void fullRun()
    {
        QFETCH(QString, yesEnding);
        QFETCH(QString, noEnding);
        QFETCH(QList<int>, expected);
        // The item file built beside the program: every record has a stem and three endings.
        start();
        QCOMPARE(CurrentTest, 5);
        // isVisibleTo asks whether the box would show if the tab page did, so the result doesn't
        // depend on the page or window being on screen.
        QVERIFY(!form->ScrollBox10->isVisibleTo(form->TabSheet5));
        for (int n = 1; n <= 27; ++n) {
            // The counter includes the statement on display: it starts at 27 and reads 1 on the
            // last one, where the button caption changes too.
            QCOMPARE(form->Label96->Caption(), QString::number(28 - n));
            QCOMPARE(form->BitBtn18->Caption(), n == 27 ? QStringLiteral("Готово") : QStringLiteral("Следующий"));
            const std::pair<vcl::TLabel*, QString> lines[] = {{form->Label52, "    "}, {form->Label53, "а) "}, {form->Label54, "б) "}, {form->Label55, "в) "}};
            for (const auto& [label, prefix] : lines) {
                // More than ten characters must follow the prefix, so a record whose text is
                // missing or misaligned fails here with its statement number.
                QVERIFY2(label->Caption().startsWith(prefix) && label->Caption().size() > prefix.size() + 10,
                         qPrintable(QStringLiteral("statement %1: %2").arg(n).arg(label->Caption())));
            }
            answer(EndingIndex(yesEnding), EndingIndex(noEnding));
        }
        QCOMPARE(sums(), expected);
        // Each answered statement hands out 2 + 1 + 0 = 3 points whatever the marks, so 27
        // statements must total 81.
        QCOMPARE(BassSelf + BassSocial + BassTask, 81);
        QCOMPARE(form->StaticText22->Caption(), QString::number(expected[0]));
        QCOMPARE(form->StaticText24->Caption(), QString::number(expected[1]));
        QCOMPARE(form->StaticText30->Caption(), QString::number(expected[2]));
        QVERIFY(boxes->records.isEmpty());

        QCOMPARE(CurrentTest, 0);
        // A finish leaves the step at the number of answers given, while an abort sets it back to
        // 0.
        QCOMPARE(TestStep, 27);
        QVERIFY(TestDone[5]);
        QVERIFY(!form->Timer1->Enabled());
        QVERIFY(form->ScrollBox11->Visible());
        QVERIFY(!form->ScrollBox10->Visible());
        QVERIFY(!form->Label95->Visible() && !form->Label96->Visible());
        QVERIFY(!form->BitBtn16->isEnabled() && !form->BitBtn17->isEnabled() && !form->BitBtn18->isEnabled());
        QCOMPARE(form->BitBtn18->Caption(), QStringLiteral("Следующий"));
        QCOMPARE(form->TabSheet5->Caption(), QStringLiteral("Тест №5"));
        QCOMPARE(form->Panel23->Caption(), QStringLiteral("Тест 5"));
        QCOMPARE(form->Panel23->Color(), 0x07A4F8);
        QVERIFY(form->N1->isEnabled());
        QVERIFY(!QuestionFile.IsOpen());
    }

    void marksStayConsistent()
    {
        // Three records keep the test running after the first answer, so the move to statement 2
        // can be checked at the end.
        folder->writeItemFile("t5.txt", records(3));
        start();
        verifyAllUpAndPlain();
        QTest::mouseClick(yes(0), Qt::LeftButton);
        QCOMPARE(downButtons(), QStringList{"Д0"});
        QCOMPARE(greenButtons(), QStringList{"Д0"});
        // "Да" of б takes the mark from а.
        QTest::mouseClick(yes(1), Qt::LeftButton);
        QCOMPARE(downButtons(), QStringList{"Д1"});
        QCOMPARE(greenButtons(), QStringList{"Д1"});
        // "Нет" of the ending marked "Да" moves the mark.
        QTest::mouseClick(no(1), Qt::LeftButton);
        QCOMPARE(downButtons(), QStringList{"Н1"});
        QCOMPARE(greenButtons(), QStringList{"Н1"});
        // "Нет" still sits on б here. Marking "Да" on в leaves it alone, and "Нет" on а then takes
        // it over, which shows that the two kinds of mark move independently while they are on
        // different endings.
        QTest::mouseClick(yes(2), Qt::LeftButton);
        QTest::mouseClick(no(0), Qt::LeftButton);
        QCOMPARE(downButtons(), (QStringList{"Н0", "Д2"}));
        QCOMPARE(greenButtons(), (QStringList{"Н0", "Д2"}));
        // A button that is down goes up again.
        QTest::mouseClick(no(0), Qt::LeftButton);
        QCOMPARE(downButtons(), QStringList{"Д2"});
        QCOMPARE(greenButtons(), QStringList{"Д2"});

        // "Да" on б and "Нет" on в record 1, 2 and 0; the next statement starts unmarked.
        yes(1)->Click();
        no(2)->Click();
        form->BitBtn18->Click();
        QCOMPARE(TestStep, 1);
        // The fields hold points for а, б and в: 2 for "Да", 0 for "Нет" and 1 for the ending left
        // unmarked.
        QCOMPARE((QList<int>{BassAnswers[1].A, BassAnswers[1].B, BassAnswers[1].C}), (QList<int>{1, 2, 0}));
        QCOMPARE(form->Label52->Caption(), QStringLiteral("    Утверждение 2"));
        QCOMPARE(form->Label55->Caption(), QStringLiteral("в) третье 2"));
        verifyAllUpAndPlain();
    }

    void hoverColours()
    {
        folder->writeItemFile("t5.txt", records(2));
        start();
        QTest::mouseMove(no(1), QPoint(20, 20));
        QCOMPARE(no(1)->Font()->Color(), 0x0074E8);
        // The leave event is sent by hand, so the check needs no real pointer movement. sendEvent
        // does not take ownership, which is why one event on the stack can serve twice.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(no(1), &leave);
        QCOMPARE(no(1)->Font()->Color(), vcl::clWindowText);

        // A button that is down keeps its green text under the mouse and after it.
        yes(0)->Click();
        // The handler is called directly with the button as sender, so the colour rule is tested
        // without relying on how mouse moves are delivered.
        form->SpeedButton4MouseMove(yes(0), 0, 10, 10);
        QCOMPARE(yes(0)->Font()->Color(), vcl::clGreen);
        QCoreApplication::sendEvent(yes(0), &leave);
        QCOMPARE(yes(0)->Font()->Color(), vcl::clGreen);
        // Once up again, the mouse over it lights it.
        yes(0)->Click();
        form->SpeedButton4MouseMove(yes(0), 0, 10, 10);
        QCOMPARE(yes(0)->Font()->Color(), 0x0074E8);
    }

    void warningWithoutAPair_data()
    {
        QTest::addColumn<int>("yesEnding");
        QTest::addColumn<int>("noEnding");
        // -1 stands for "leave this kind unmarked"; the test skips the click for it.
        QTest::newRow("nothing marked") << -1 << -1;
        QTest::newRow("only Да") << 2 << -1;
        QTest::newRow("only Нет") << -1 << 0;
    }
    void warningWithoutAPair()
    {
        QFETCH(int, yesEnding);
        QFETCH(int, noEnding);
        folder->writeItemFile("t5.txt", records(2));
        start();
        // Statement 1 is answered properly first. With the step at 1, the checks below can tell a
        // refused answer from both an advance to 2 and a reset to 0.
        answer(0, 1);
        if (yesEnding >= 0) yes(yesEnding)->Click();
        if (noEnding >= 0) no(noEnding)->Click();
        const QStringList marks = downButtons();
        form->BitBtn18->Click();
        QCOMPARE(boxes->texts(), QStringList{"Нет выбранного ответа! "});
        QCOMPARE(boxes->records[0].caption, QStringLiteral("Warning"));
        QCOMPARE(TestStep, 1);
        QCOMPARE(form->Label96->Caption(), QStringLiteral("26"));
        QCOMPARE(form->Label52->Caption(), QStringLiteral("    Утверждение 2"));
        QCOMPARE(downButtons(), marks);
        QCOMPARE(CurrentTest, 5);
        QCOMPARE((QList<int>{BassAnswers[2].A, BassAnswers[2].B, BassAnswers[2].C}), (QList<int>{0, 0, 0}));
    }

    void fileLengths_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("answered");
        QTest::newRow("3 records") << records(3) << 3;
        // The cut record still counts as a statement: 7 lines give 2 answers, the second with an
        // empty ending в. The last row shows the opposite limit, where records beyond 27 are
        // ignored.
        QTest::newRow("last record cut short") << records(2, 3) << 2;
        QTest::newRow("26 records") << records(26) << 26;
        QTest::newRow("30 records") << records(30) << 27;
    }
    void fileLengths()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, answered);
        folder->writeItemFile("t5.txt", lines);
        start();
        for (int n = 1; n <= answered; ++n) {
            QCOMPARE(CurrentTest, 5);
            // The remainder is 3 just for the row with 7 lines; the other rows have 12, 104 and
            // 120 lines, all multiples of four.
            if (n == answered && lines.size() % 4 == 3) QCOMPARE(form->Label55->Caption(), QStringLiteral("в) "));
            // The two indices differ for any n and rotate through the endings: 1 and 2, then 2 and
            // 0, then 0 and 1.
            answer(n % 3, (n + 1) % 3);
        }
        QCOMPARE(CurrentTest, 0);
        QVERIFY(TestDone[5]);
        QCOMPARE(TestStep, answered);
        QCOMPARE(BassSelf + BassSocial + BassTask, 3 * answered);
        // Answers past the end of a short file must stay empty. With 27 answered the loop has
        // nothing to do.
        for (int n = answered + 1; n <= 27; ++n) QCOMPARE(BassAnswers[n].A + BassAnswers[n].B + BassAnswers[n].C, 0);
        QVERIFY(form->ScrollBox11->Visible());
        QVERIFY(!form->Label96->Visible());
        // The caption "Готово" belongs to a running test only.
        QCOMPARE(form->BitBtn18->Caption(), QStringLiteral("Следующий"));
        QVERIFY(boxes->records.isEmpty());

        // The next respondent takes the test afresh.
        form->N9Click(form->N9);
        BeginRespondent(form.get());
        QVERIFY(!form->ScrollBox11->isVisibleTo(form->TabSheet5));
        start();
        QVERIFY(form->Label95->Visible() && form->Label96->Visible());
        // The counter begins at 27 even with a file of 2 or 3 records, since it counts from the
        // full questionnaire and not from the file's length.
        QCOMPARE(form->Label96->Caption(), QStringLiteral("27"));
        QCOMPARE(form->BitBtn18->Caption(), QStringLiteral("Следующий"));
    }

    void abortAndRestart()
    {
        folder->writeItemFile("t5.txt", records(27));
        start();
        // Stops on the last statement, where the button already reads "Готово", so the abort has a
        // changed caption, a counter and a half-made mark to deal with.
        for (int n = 1; n <= 26; ++n) answer(0, 1);
        QCOMPARE(form->BitBtn18->Caption(), QStringLiteral("Готово"));
        QCOMPARE(form->Label96->Caption(), QStringLiteral("1"));
        yes(2)->Click();
        form->BitBtn17->Click();

        QCOMPARE(CurrentTest, 0);
        QCOMPARE(TestStep, 0);
        QVERIFY(!TestDone[5]);
        QCOMPARE(form->BitBtn18->Caption(), QStringLiteral("Следующий"));
        QVERIFY(form->BitBtn16->isEnabled() && !form->BitBtn17->isEnabled() && !form->BitBtn18->isEnabled());
        QVERIFY(form->ScrollBox10->Visible());
        QVERIFY(!form->ScrollBox11->Visible());
        QVERIFY(!form->N1->isEnabled());
        // The abort leaves answers and marks as they were; the next start clears them.
        QCOMPARE(BassAnswers[26].A, 2);
        QVERIFY(yes(2)->Down());
        form->BitBtn18->Click();  // disabled, and nothing runs
        QCOMPARE(TestStep, 0);

        // Taken before the restart, so that the comparison below shows that starting alone does
        // not touch the sums.
        const QList<int> before = sums();
        form->BitBtn16->Click();
        QCOMPARE(CurrentTest, 5);
        for (int n = 1; n <= 27; ++n) QCOMPARE(BassAnswers[n].A + BassAnswers[n].B + BassAnswers[n].C, 0);
        verifyAllUpAndPlain();
        QCOMPARE(form->Label52->Caption(), QStringLiteral("    Утверждение 1"));
        QCOMPARE(form->Label53->Caption(), QStringLiteral("а) первое 1"));
        QCOMPARE(form->Label96->Caption(), QStringLiteral("27"));
        QCOMPARE(form->BitBtn18->Caption(), QStringLiteral("Следующий"));
        QCOMPARE(sums(), before);  // only a finish writes the sums

        // "Да" on в and "Нет" on а throughout, the same marks as the second fullRun row, so the
        // expected sums are the same. Leftovers of the aborted run would change them.
        for (int n = 1; n <= 27; ++n) answer(2, 0);
        QVERIFY(TestDone[5]);
        QCOMPARE(sums(), (QList<int>{25, 25, 31}));
        QVERIFY(boxes->records.isEmpty());
    }

    void resultDocumentCells()
    {
        folder->writeItemFile("t5.txt", records(27));
        start();
        for (int n = 1; n <= 27; ++n) answer(0, 1);
        QCOMPARE(sums(), (QList<int>{28, 31, 22}));
        form->N1Click(form->N1);
        QCOMPARE(boxes->records.size(), 1);
        const QString path = home.path() + QStringLiteral("/VRK/");
        const QStringList docs = QDir(path).entryList({"*.docx"});
        // Exactly one document must exist before docs[0] is used below.
        QCOMPARE(docs.size(), 1);
        const QList<QStringList> table = LastTableTexts(path + docs[0]);
        // The six rows come in pairs, a heading row followed by its value row, for self, social
        // and task. The sums therefore belong in column 1 of rows 1, 3 and 5.
        QCOMPARE(table.size(), 6);
        QCOMPARE(table[1][1], QStringLiteral("28"));
        QCOMPARE(table[3][1], QStringLiteral("31"));
        QCOMPARE(table[5][1], QStringLiteral("22"));
        QVERIFY(table[0][0].contains(QStringLiteral("НА СЕБЯ")));
        QVERIFY(table[4][0].contains(QStringLiteral("НА ДЕЛО")));
        // Nothing else is written: the heading cells keep the sub-template's text.
        for (int r : {0, 2, 4}) QCOMPARE(table[r][1], QStringLiteral("Баллы"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included by hand after
// it. Without that include the class's meta-object code would be missing at link time.
QTEST_MAIN(TestTest5)
#include "tst_test5.moc"
