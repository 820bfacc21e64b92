// Test 6, the psychogeometric test, through clicks on its figures.

#include "General/TForm1.h"
#include "TestSupport.h"

#include <QtTest>

using namespace testsupport;

// Plays the ranking of five figures by clicking their images and reads the outcome from the global
// FigureSlots, whose entries 1 to 5 hold figure numbers in order of choice. The numbers are 1
// square (Image4), 2 triangle (Image5), 3 rectangle (Image7), 4 circle (Image8) and 5 zigzag
// (Image9). Slots keep their contents after a finish or an abort; the next start clears them.
class TestTest6 : public QObject, public WindowFixture {
    Q_OBJECT

    void press(vcl::TImage* figure, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(figure, button, {}, QPoint(40, 40));
        QTest::mouseRelease(figure, button, {}, QPoint(40, 40));
    }
    // 0 marks a rank not yet given, so the list also shows how far a run has come.
    QList<int> ranking() const
    {
        QList<int> l;
        for (int r = 1; r <= 5; ++r) l << FigureSlots[r].Figure;
        return l;
    }
    void startTest()
    {
        form->N8Click(form->N8);
        form->BitBtn19->Click();
    }

private Q_SLOTS:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void firstClickTakesTheFigure()
    {
        startTest();
        QCOMPARE(ranking(), (QList<int>{0, 0, 0, 0, 0}));
        press(form->Image8);
        QVERIFY(!form->Image8->Visible());
        QCOMPARE(ranking(), (QList<int>{4, 0, 0, 0, 0}));
        // The remaining figures do not close the gap: the square and the zigzag, at the two ends
        // of the row, keep their starting positions.
        QCOMPARE(form->Image4->Left(), 66);
        QCOMPARE(form->Image9->Left(), 642);
        QCOMPARE(TestStep, 1);
    }

    void fourClicksFinish()
    {
        startTest();
        press(form->Image9);
        press(form->Image8, Qt::RightButton);  // any button ranks
        press(form->Image4);
        // Three choices leave two figures open, so the test must still be running. The fourth
        // decides the last rank as well: the rectangle, never clicked, lands in slot 5.
        QCOMPARE(CurrentTest, 6);
        press(form->Image5);
        QCOMPARE(CurrentTest, 0);
        QCOMPARE(ranking(), (QList<int>{5, 4, 1, 2, 3}));
        // Left to right in the slots: zigzag, circle, square, triangle, rectangle.
        QCOMPARE(form->Image9->Left(), FigureSlots[1].Left);
        QCOMPARE(form->Image8->Left(), FigureSlots[2].Left);
        QCOMPARE(form->Image4->Left(), FigureSlots[3].Left);
        QCOMPARE(form->Image5->Left(), FigureSlots[4].Left);
        QCOMPARE(form->Image7->Left(), FigureSlots[5].Left);
        // The rectangle is taller than the others and sits 10 above its slot's top, while the
        // zigzag is placed exactly at the slot's top.
        QCOMPARE(form->Image7->Top(), FigureSlots[5].Top - 10);
        QCOMPARE(form->Image9->Top(), FigureSlots[1].Top);
        for (vcl::TImage* i : {form->Image4, form->Image5, form->Image7, form->Image8, form->Image9}) QVERIFY(i->Visible());
        for (vcl::TLabel* l : {form->Label117, form->Label118, form->Label119, form->Label120, form->Label121}) QVERIFY(l->Visible());
        QVERIFY(form->Panel11->Visible());
        QVERIFY(TestDone[6]);
        QVERIFY(!form->BitBtn19->isEnabled() && !form->BitBtn20->isEnabled());
        QVERIFY(form->SpeedButton1->Down());
        // The page name joins the rank and the first four letters of the figure's name. Rank 1
        // went to the zigzag, hence "1Зигз", and this page opens without a click on SpeedButton1.
        QVERIFY(form->WebBrowser12->LocationURL().endsWith("res\\1Зигз.mht"));
        QCOMPARE(form->Label122->Font()->Color(), vcl::clWhite);
        QCOMPARE(form->Label123->Font()->Color(), 0x0074E8);
        QCOMPARE(form->Panel24->Caption(), QStringLiteral("Тест 6"));

        form->SpeedButton2->Click();
        QVERIFY(form->WebBrowser12->LocationURL().endsWith("res\\2Круг.mht"));
        QCOMPARE(form->Label123->Font()->Color(), vcl::clWhite);
        QCOMPARE(form->Label122->Font()->Color(), 0x0074E8);
        form->SpeedButton3->Click();
        QVERIFY(form->WebBrowser12->LocationURL().endsWith("res\\3Прям.mht"));
        // The address would be the same after a second click, so the number of navigations is what
        // proves that the page was loaded again.
        const int nav = form->WebBrowser12->NavigationCount();
        form->SpeedButton3->Click();  // the one already down shows its page again
        QCOMPARE(form->WebBrowser12->NavigationCount(), nav + 1);
        QVERIFY(form->SpeedButton3->Down());

        // After the finish the figures take no more clicks, also after another test ran.
        press(form->Image4);
        form->N31Click(form->N31);
        folder->writeItemFile("t3.txt", {QStringLiteral("Утверждение")});
        form->BitBtn14->Click();
        form->BitBtn15->Click();
        press(form->Image5);
        QCOMPARE(ranking(), (QList<int>{5, 4, 1, 2, 3}));
        QVERIFY(boxes->records.isEmpty());
    }

    void abortAfterTwoClicks()
    {
        startTest();
        press(form->Image4);
        press(form->Image7);
        form->BitBtn20->Click();
        for (vcl::TImage* i : {form->Image4, form->Image5, form->Image7, form->Image8, form->Image9}) QVERIFY(i->Visible());
        // An abort brings chosen figures back into view at their starting places, but leaves the
        // ranking 1, 3 in the slots until the next start.
        QCOMPARE(form->Image4->Left(), 66);
        QCOMPARE(form->Image7->Top(), 41);
        QVERIFY(form->ScrollBox13->Visible());
        QVERIFY(form->BitBtn19->isEnabled());
        press(form->Image9);  // not running: nothing
        QCOMPARE(ranking(), (QList<int>{1, 3, 0, 0, 0}));
        startTest();
        QCOMPARE(ranking(), (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(TestStep, 0);
    }

    void newRespondentBringsFiguresHome()
    {
        startTest();
        // Four clicks finish the test, which moves the figures into the result slots. That gives
        // the new respondent's reset something to undo.
        for (vcl::TImage* i : {form->Image9, form->Image8, form->Image4, form->Image5}) press(i);
        form->N9Click(form->N9);
        BeginRespondent(form.get());
        QVERIFY(!form->Panel11->isVisibleTo(form->TabSheet6));
        QVERIFY(form->BitBtn19->isEnabled());
        // Starting positions by figure number, 144 apart: 66, 210, 354, 498, 642.
        const int lefts[] = {66, 210, 354, 498, 642};
        for (int f = 1; f <= 5; ++f) QCOMPARE(form->FigureImage(f)->Left(), lefts[f - 1]);
        QVERIFY(!form->Label117->Visible());
    }

    void figuresSizedByScale()
    {
        // init has already opened a window with the default settings, so it is closed before one
        // with other settings is opened. cleanup then closes this second window.
        CloseWindow();
        OpenWindow(1280, 1024, 96);
        startTest();
        QCOMPARE(form->Image4->size(), QSize(118, 118));
        QCOMPARE(form->Image7->size(), QSize(118, 143));
        for (vcl::TImage* i : {form->Image9, form->Image8, form->Image4, form->Image5}) press(i);
        // The rectangle's lift above its slot grows with the figures: 12 here against 10 in the
        // default window.
        QCOMPARE(form->Image7->Top(), FigureSlots[5].Top - 12);
    }

    void pageNames()
    {
        const int figures[] = {3, 1, 2, 5, 4};
        // The slots are filled directly, so naming is tested without playing a run. Every test
        // here that plays one begins with startTest, which clears these values.
        for (int r = 1; r <= 5; ++r) FigureSlots[r].Figure = figures[r - 1];
        QString name = QStringLiteral("unchanged");
        // The leading digit is the rank, but stops at 3: ranks 3, 4 and 5 all give names beginning
        // with "3", as in "3Зигз" for rank 4.
        const std::pair<int, const char*> expected[] = {{1, "1Прям"}, {2, "2Квад"}, {3, "3Треу"}, {4, "3Зигз"}, {5, "3Круг"}};
        for (const auto& [rank, page] : expected) {
            form->FigurePageName(rank, name);
            QCOMPARE(name, QString::fromUtf8(page));
        }
        // An empty slot leaves the caller's string untouched, so the name still holds "3Круг" from
        // the loop's last pass instead of a name beginning with "2".
        FigureSlots[2].Figure = 0;
        form->FigurePageName(2, name);
        QCOMPARE(name, QStringLiteral("3Круг"));
        // Every page a finished test can name is built beside the program.
        for (const char* prefix : {"1", "2", "3"})
            for (const char* word : {"Квад", "Треу", "Прям", "Круг", "Зигз"})
                QVERIFY2(QFile::exists(BuiltFilesDir() + "res/" + prefix + QString::fromUtf8(word) + ".mht"),
                         qPrintable(QString::fromUtf8(prefix) + QString::fromUtf8(word)));
    }
};

// As the test class lives in a .cpp, its moc output must be included here, after the class
// definition it refers to.
QTEST_MAIN(TestTest6)
#include "tst_test6.moc"
