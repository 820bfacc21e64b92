// Test 1, the differential-diagnostic questionnaire, driven through its real buttons.

#include "General/KlimovKey.h"
#include "General/TForm1.h"
#include "TestSupport.h"

#include <QtTest>

using namespace testsupport;

namespace {
// Texts expected in Label10: Want heads statements 1 to 35, Can those from 36 on. They are
// compared character for character, so the space before the closing bracket of Can counts.
const QString Want = QStringLiteral("Я хочу (мне нравится, меня привлекает, я предпочитаю...)");
const QString Can = QStringLiteral("Я могу (способен, умею, обладаю навыками... )");
}  // namespace

// Each test writes an item file, starts the run with BitBtn5 and answers through the four speed
// buttons, then compares the form's controls with the globals the run fills: TestStep,
// CurrentTest, TestDone and the Klimov counters. KlimovRaw holds seven desire sums followed by
// seven ability sums, five statements to a sum, and KlimovTotal adds the two halves per scale. The
// window comes from WindowFixture, and message boxes are read back from boxes instead of being
// answered by hand.
class TestTest1 : public QObject, public WindowFixture {
    Q_OBJECT

    void answer(int points, int times = 1)
    {
        // The index is the score: SpeedButton13 gives 0 points, SpeedButton16 gives 3. Nothing
        // checks the index, so points must stay within 0..3.
        vcl::TSpeedButton* buttons[] = {form->SpeedButton13, form->SpeedButton14, form->SpeedButton15, form->SpeedButton16};
        for (int i = 0; i < times; ++i) buttons[points]->Click();
    }
    // Reads the result cells in triples of desire, ability and total. The triples do not follow
    // the scale numbers: scale 0 is in StaticText51 to 53, the second triple, and scale 4 in
    // StaticText59 to 61, the fourth.
    QStringList cellTexts()
    {
        QStringList l;
        for (vcl::TStaticText* c :
             {form->StaticText49, form->StaticText50, form->StaticText45, form->StaticText51, form->StaticText52, form->StaticText53, form->StaticText55,
              form->StaticText56, form->StaticText57, form->StaticText59, form->StaticText60, form->StaticText61, form->StaticText63, form->StaticText64,
              form->StaticText65, form->StaticText67, form->StaticText68, form->StaticText69, form->StaticText71, form->StaticText72, form->StaticText73})
            l << c->Caption();
        return l;
    }
    void start(int lines = 70)
    {
        // The file has to be in place before the click, because the run takes its statements from
        // it.
        folder->writeItemFile("t1.txt", Statements(lines));
        form->BitBtn5->Click();
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function and each data row, so every case
    // gets a window of its own.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void keyOfTheTypes_data()
    {
        QTest::addColumn<QList<int>>("totals");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("page");
        // With nothing above zero both places stay at type 1. That is code 11, which has no page.
        QTest::newRow("all zero") << QList<int>{0, 0, 0, 0, 0} << 1 << 1 << QString();
        QTest::newRow("all equal") << QList<int>{30, 30, 30, 30, 30} << 1 << 2 << "ЧЧЧТ";
        // No second type scored, so the second place falls back to 1 although its total is 0: code
        // 51.
        QTest::newRow("nature alone") << QList<int>{0, 0, 0, 0, 10} << 5 << 1 << "ЧПЧЧ";
        QTest::newRow("nature then art") << QList<int>{1, 2, 3, 9, 12} << 5 << 4 << "ЧПЧХ";
        QTest::newRow("tie for first") << QList<int>{3, 8, 8, 1, 0} << 2 << 3 << "ЧТЧЗ";
        // Types 1, 4 and 5 tie at 5 points behind type 3, and the lowest number wins the second
        // place: code 31.
        QTest::newRow("tie for second") << QList<int>{5, 1, 9, 5, 5} << 3 << 1 << "ЧЗЧЧ";
        // Type 1 leads and the fallback for the second place is also 1, so even a clear single
        // interest in type 1 ends in code 11 without a page.
        QTest::newRow("only person") << QList<int>{12, 0, 0, 0, 0} << 1 << 1 << QString();
    }
    void keyOfTheTypes()
    {
        QFETCH(QList<int>, totals);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, page);
        // The last two scales are set to 7, more than most totals in the table. The zero row would
        // fail if they took part in the choice of leading types.
        const std::array<int, 7> t = {totals[0], totals[1], totals[2], totals[3], totals[4], 7, 7};
        QCOMPARE(klimov::LeadingTypes(t), std::make_pair(first, second));
        // The code puts the first type in the tens and the second in the units: types 5 and 4 give
        // 54.
        QCOMPARE(klimov::CodePage(first * 10 + second), page);
    }

    // Twenty is the number of ordered pairs of two different types out of five, 5 * 4. Scanning 0
    // to 99 also catches a page given to a code outside those pairs.
    void resultCodeTableHasTwentyPages()
    {
        int pages = 0;
        for (int code = 0; code < 100; ++code)
            if (!klimov::CodePage(code).isEmpty()) ++pages;
        QCOMPARE(pages, 20);
        QCOMPARE(klimov::CodePage(54), QStringLiteral("ЧПЧХ"));
        QCOMPARE(klimov::CodePage(12), QStringLiteral("ЧЧЧТ"));
        // Every page of the table is built beside the program.
        for (int code = 0; code < 100; ++code) {
            const QString page = klimov::CodePage(code);
            if (!page.isEmpty()) QVERIFY2(QFile::exists(BuiltFilesDir() + "res/" + page + ".mht"), qPrintable(page));
        }
    }

    void builtItemFileHasSeventyStatements()
    {
        vcl::TextFile f;
        f.Assign(BuiltFilesDir() + "data/t1.txt");
        f.Reset();
        int n = 0;
        while (!f.Eof()) {
            QString l;
            f.ReadLn(l);
            // An empty line would take up a statement's place and move the ones after it into
            // another block.
            QVERIFY(!l.trimmed().isEmpty());
            ++n;
        }
        QCOMPARE(n, 70);
    }

    void everyAnswerFullyTrue()
    {
        start();
        QCOMPARE(form->Label13->Caption(), QStringLiteral("70"));
        // One answer short of the end: the counter shows 1 and the result panel must still be
        // hidden.
        answer(3, 69);
        QCOMPARE(form->Label13->Caption(), QStringLiteral("1"));
        QVERIFY(!form->Panel15->Visible());
        // Taken before the last answer, so that the check below proves the finish loads the result
        // page exactly once.
        const int nav = form->WebBrowser7->NavigationCount();
        answer(3);
        QCOMPARE(CurrentTest, 0);
        QVERIFY(TestDone[1]);
        QCOMPARE(KlimovFirst, 1);
        QCOMPARE(KlimovSecond, 2);
        QStringList expected;
        // Five statements at 3 points make 15 for desire and 15 for ability, 30 together, on all
        // seven scales.
        for (int i = 0; i < 7; ++i)
            expected << "15"
                     << "15"
                     << "30";
        QCOMPARE(cellTexts(), expected);
        QVERIFY(form->WebBrowser7->LocationURL().endsWith("res\\ЧЧЧТ.mht"));
        QCOMPARE(form->WebBrowser7->NavigationCount(), nav + 1);
        QVERIFY(form->Panel15->Visible());
        QVERIFY(form->SpeedButton12->Down());
        QVERIFY(form->Panel19->Visible() && form->StaticText1->Visible());
        QVERIFY(!form->BitBtn5->isEnabled() && !form->BitBtn6->isEnabled());
        QVERIFY(!form->Label12->Visible() && !form->Label13->Visible());
        QCOMPARE(form->Label10->Font()->Color(), vcl::clRed);
        QCOMPARE(form->Panel2->Caption(), QStringLiteral("Тест 1"));
        // VCL colours keep red in the lowest byte, so 0x07A4F8 is red F8, green A4, blue 07, an
        // orange.
        QCOMPARE(form->Panel2->Color(), 0x07A4F8);
        QVERIFY(form->N1->isEnabled());
        QVERIFY(boxes->records.isEmpty());
    }

    void everyAnswerNotAtAll()
    {
        start();
        const int nav = form->WebBrowser7->NavigationCount();
        // Seventy zeros give code 11. The run ends, but without a page there is a message instead
        // of a navigation, and the test is not marked as done.
        answer(0, 70);
        QCOMPARE(boxes->texts(), QStringList{"ERROR(1,1): Необходимо пройти тест сначала!!!"});
        QCOMPARE(boxes->records[0].caption, QStringLiteral("ОРВИСТА"));
        QCOMPARE(form->WebBrowser7->NavigationCount(), nav);
        QVERIFY(!TestDone[1]);
        QVERIFY(form->Panel15->Visible());
        // The finish enables "Сохранить в Word" as after any test; its guard finds nothing done.
        QVERIFY(form->N1->isEnabled());
        form->N1->trigger();
        QVERIFY(QDir(home.path() + "/VRK").entryList({"*.docx"}, QDir::Files).isEmpty());
        // The message from the finish is still first in the list, so the one from N1 is the last.
        QCOMPARE(boxes->texts().last(), QStringLiteral("Ни один тест не был пройден!!!"));
        // The message asks for the test again, so it can be started again; the restart
        // shows the question screen, not the old result.
        QVERIFY(form->BitBtn5->isEnabled());
        start();
        QVERIFY(!form->Panel15->Visible());
        QCOMPARE(CurrentTest, 1);
        QCOMPARE(form->Label13->Caption(), QStringLiteral("70"));
    }

    // The first run ends on the ability heading. A restart has to bring back the text, the
    // transparency and the black font, or statement 1 would appear under the wrong heading.
    void retakeAfterCode11StartsUnderTheDesireHeading()
    {
        start();
        answer(0, 70);
        QCOMPARE(form->Label10->Caption(), Can);
        QVERIFY(form->BitBtn5->isEnabled());
        start();
        QCOMPARE(form->Label61->Caption(), QStringLiteral("Утверждение 1"));
        QCOMPARE(form->Label10->Caption(), Want);
        QVERIFY(form->Label10->Transparent());
        QCOMPARE(form->Label10->Font()->Color(), vcl::clBlack);
        answer(1, 34);
        QCOMPARE(form->Label61->Caption(), QStringLiteral("Утверждение 35"));
        QCOMPARE(form->Label10->Caption(), Want);
        answer(1);
        QCOMPARE(form->Label10->Caption(), Can);
    }

    // Answers 56 to 60 are statements 21 to 25 of the ability half, the fifth block, so type 5
    // gets 5 * 2 = 10 from ability and 0 from desire.
    void natureAbilityOnly()
    {
        start();
        answer(0, 55);
        answer(2, 5);
        answer(0, 10);
        QCOMPARE(KlimovFirst, 5);
        QCOMPARE(KlimovSecond, 1);
        QCOMPARE(form->StaticText59->Caption(), QStringLiteral("0"));
        QCOMPARE(form->StaticText60->Caption(), QStringLiteral("10"));
        QCOMPARE(form->StaticText61->Caption(), QStringLiteral("10"));
        QVERIFY(form->WebBrowser7->LocationURL().endsWith("res\\ЧПЧЧ.mht"));
        QVERIFY(TestDone[1]);
    }

    void blocksCountForTheirScale()
    {
        start();
        // One point in statement 1 of each block: desire 1..35, then ability 36..70.
        for (int s = 1; s <= 70; ++s) answer(s % 5 == 1 ? (s <= 35 ? 1 : 2) : 0);
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(KlimovRaw[k], 1);
            QCOMPARE(KlimovRaw[7 + k], 2);
            QCOMPARE(KlimovTotal[k], 3);
        }
    }

    // The label is opaque and coloured at statement 36 alone, to draw attention to the change of
    // question. At 37 the text stays and the background is transparent again.
    void headingChangesAtStatement36()
    {
        start();
        answer(1, 34);
        QCOMPARE(form->Label61->Caption(), QStringLiteral("Утверждение 35"));
        QCOMPARE(form->Label10->Caption(), Want);
        QVERIFY(form->Label10->Transparent());
        answer(1);
        QCOMPARE(form->Label61->Caption(), QStringLiteral("Утверждение 36"));
        QCOMPARE(form->Label10->Caption(), Can);
        QVERIFY(!form->Label10->Transparent());
        QCOMPARE(form->Label10->Color(), 0x0074E8);
        answer(1);
        QCOMPARE(form->Label61->Caption(), QStringLiteral("Утверждение 37"));
        QCOMPARE(form->Label10->Caption(), Can);
        QVERIFY(form->Label10->Transparent());
    }

    void abortAtStatement36AndRestart()
    {
        start();
        // Thirty-five answers bring up statement 36, so the abort comes while the heading is
        // highlighted and has to undo that too.
        answer(3, 35);
        form->BitBtn6->Click();
        QCOMPARE(form->Label10->Caption(), Want);
        QVERIFY(form->Label10->Transparent());
        QVERIFY(form->ScrollBox1->Visible());
        QVERIFY(form->BitBtn5->isEnabled());
        QVERIFY(!TestDone[1]);
        start();
        // The first run left 15 in each desire sum; a start that did not clear them would add to
        // the old answers.
        QVERIFY(std::all_of(KlimovRaw.begin(), KlimovRaw.end(), [](int v) { return v == 0; }));
        QCOMPARE(form->Label61->Caption(), QStringLiteral("Утверждение 1"));
        QCOMPARE(TestStep, 0);
    }

    // The end of the file ends the run. Two points for type 1 alone give first 1 and second 1,
    // code 11, hence the message although something was scored.
    void oneLineFile()
    {
        start(1);
        answer(2);
        QCOMPARE(CurrentTest, 0);
        QCOMPARE(KlimovRaw[0], 2);
        QCOMPARE(form->StaticText51->Caption(), QStringLiteral("2"));
        QCOMPARE(boxes->texts(), QStringList{"ERROR(1,1): Необходимо пройти тест сначала!!!"});
    }

    // The run goes on to the end of the file, but answers after the seventieth are not scored. The
    // counter is 70 minus the answers given, so it reaches -1 and -2.
    void longerFileCountsOnlySeventy()
    {
        start(72);
        answer(3, 70);
        QCOMPARE(CurrentTest, 1);
        // A copy of the array, so later answers can be compared with the state after statement 70.
        const auto counters = KlimovRaw;
        answer(3);
        QCOMPARE(form->Label13->Caption(), QStringLiteral("-1"));
        QCOMPARE(KlimovRaw, counters);
        answer(3);
        QCOMPARE(CurrentTest, 0);
        QCOMPARE(form->Label13->Caption(), QStringLiteral("-2"));
        QCOMPARE(KlimovRaw, counters);
        QCOMPARE(KlimovTotal[0], 30);
    }

    void twoRespondentsInARow()
    {
        start();
        answer(3, 70);
        form->N9Click(form->N9);
        QCOMPARE(form->Label10->Caption(), Want);
        // The completed test had disabled BitBtn5; a new respondent makes it available again.
        BeginRespondent(form.get(), true, QStringLiteral("Смирнов"));
        QVERIFY(form->BitBtn5->isEnabled());
        start();
        answer(0, 55);
        answer(2, 5);
        answer(0, 10);
        // Scale 0 stood at 30 for the first respondent, so a 0 here shows that totals are rebuilt
        // and not added up.
        QCOMPARE(KlimovTotal[0], 0);
        QCOMPARE(KlimovTotal[4], 10);
        QCOMPARE(form->StaticText53->Caption(), QStringLiteral("0"));
    }

    void sectionButtons()
    {
        start();
        answer(3, 70);
        form->SpeedButton10->Click();
        QVERIFY(form->SpeedButton10->Down() && !form->SpeedButton12->Down());
        QVERIFY(form->Panel19->Visible());
        QVERIFY(!form->StaticText1->Visible() && !form->StaticText16->Visible());
        QCOMPARE(form->Label6->Font()->Color(), 0x0480E3);
        QCOMPARE(form->Label125->Font()->Color(), vcl::clWhite);
        // SpeedButton11 loads its page on each press, also when it is already down: two presses,
        // two navigations.
        const int nav = form->WebBrowser7->NavigationCount();
        form->SpeedButton11->Click();
        form->SpeedButton11->Click();
        QCOMPARE(form->WebBrowser7->NavigationCount(), nav + 2);
        QVERIFY(!form->Panel19->Visible());
        QCOMPARE(form->Label25->Font()->Color(), 0x0480E3);
        form->SpeedButton12->Click();
        QVERIFY(form->Panel19->Visible() && form->StaticText14->Visible());
    }

    // One message comes from the finish and one from each of the two presses, three in all.
    void middleSectionRepeatsTheMessage()
    {
        start();
        answer(0, 70);
        form->SpeedButton11->Click();
        form->SpeedButton11->Click();
        QCOMPARE(boxes->records.size(), 3);
    }

    void answerButtonLooks()
    {
        start();
        // Hovering shows the two labels of the button under the mouse; Label14 must stay hidden.
        QTest::mouseMove(form->SpeedButton14, QPoint(20, 20));
        QCOMPARE(form->SpeedButton14->Font()->Color(), 0x0080FF);
        QVERIFY(form->Label15->Visible() && form->Label31->Visible());
        QVERIFY(!form->Label14->Visible());
        QTest::mousePress(form->SpeedButton14, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(form->SpeedButton14->Font()->Color(), vcl::clGreen);
        QCOMPARE(form->Label31->Font()->Color(), vcl::clGreen);
        QTest::mouseRelease(form->SpeedButton14, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(form->SpeedButton14->Font()->Color(), vcl::clWindowText);
        // The label is hidden by now, but its colour is already back to the hover colour for the
        // next time.
        QCOMPARE(form->Label31->Font()->Color(), 0x0080FF);
        QVERIFY(!form->Label15->Visible() && !form->Label31->Visible());
        QCOMPARE(KlimovRaw[0], 1);  // the release was a click: one answer
        // The handlers are called directly with SpeedButton16 as sender, and must restore that
        // button and not the one in their name.
        form->SpeedButton13MouseMove(form->SpeedButton16, 0, 1, 1);
        form->SpeedButton13MouseLeave(form->SpeedButton16);
        QVERIFY(!form->Label18->Visible());
        QCOMPARE(form->SpeedButton16->Font()->Color(), vcl::clWindowText);
    }

    void answersIgnoredWhenNotRunning()
    {
        // No run has been started. Comparing with the values found here keeps the test free of
        // assumptions about what they are.
        const int step = TestStep;
        const auto counters = KlimovRaw;
        answer(3);
        QCOMPARE(TestStep, step);
        QCOMPARE(KlimovRaw, counters);
    }
};

QTEST_MAIN(TestTest1)
#include "tst_test1.moc"
