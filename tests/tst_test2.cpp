// Test 2, the preference questionnaire, driven through its check boxes and "Следующая группа".

#include "General/HollandKey.h"
#include "General/TForm1.h"
#include "TestSupport.h"
#include "vcl/Animate.h"
#include "web/MhtArchive.h"

#include <QtTest>
#include <pugixml.hpp>

using namespace testsupport;

namespace {
// Groups of 11 lines (1..12) and 14 lines (13 on); the text names the group and the line.
QStringList groups(int count)
{
    // Twelve groups make 132 lines and eighteen make 132 + 6 * 14 = 216. The size of groups(g) is
    // therefore also the offset at which group g + 1 begins.
    QStringList l;
    for (int g = 1; g <= count; ++g)
        for (int i = 1; i <= (g <= 12 ? 11 : 14); ++i) l << QStringLiteral("Группа %1, пункт %2").arg(g).arg(i);
    return l;
}

using Ticks = QList<int>;  // boxes to tick in groups 1, 2, ...

// The kept codes as list entries and their pages.
QStringList entries(const hollandkey::Scores& scores, QStringList* pages = nullptr)
{
    // The search fills codes from index 1, so slot 0 is unused and the loop runs from 1 to n. The
    // three type lists are outputs of the search that are not needed here.
    std::array<THollandCode, 21> codes{};
    hollandkey::TypeList f{}, s{}, t{};
    const int n = hollandkey::SearchCodes(scores, codes, f, s, t);
    QStringList l;
    for (int k = 1; k <= n; ++k) {
        l << QStringLiteral("%1. ").arg(k) + hollandkey::Letter(codes[k].A) + hollandkey::Letter(codes[k].B) + hollandkey::Letter(codes[k].C);
        // The page name depends on the set of letters and not on their order, so the entry КРИ
        // leads to the page РИК.
        if (pages) *pages << hollandkey::CodeName(hollandkey::CodeNumber(codes[k]));
    }
    return l;
}

}  // namespace

// Each test writes an item file, opens the test with N22Click, starts it with BitBtn11 and sends
// one group after another with BitBtn10. The ticks of a group are added to the score of one of six
// types, numbered in the order К, Р, И, А, С, П. At the end of the file the scores become a list
// of three-letter codes, shown in ListBox1, as triangles on the hexagon in Image3 and as a page in
// WebBrowser5.
class TestTest2 : public QObject, public WindowFixture {
    Q_OBJECT

    vcl::TCheckBox* box(int i) const { return form->HollandBox(i); }
    void start(int groupCount = 18)
    {
        // Written before the start, since BitBtn11 opens the file and reports an error if it is
        // missing.
        folder->writeItemFile("t2.txt", groups(groupCount));
        form->N22Click(form->N22);
        form->BitBtn11->Click();
    }
    // Takes the lines themselves, for files that end inside a group or have few groups.
    void start(const QStringList& lines)
    {
        folder->writeItemFile("t2.txt", lines);
        form->N22Click(form->N22);
        form->BitBtn11->Click();
    }
    // Ticks the first n boxes of the group on screen by clicking them, then presses the button.
    void answer(int n)
    {
        // A click toggles, so this counts on the boxes being empty when a group appears. n may not
        // exceed the boxes shown, 11 or 14. A failed check leaves only this helper, without
        // pressing the button.
        for (int i = 1; i <= n; ++i) {
            QVERIFY(box(i)->isVisibleTo(form->Panel5));
            box(i)->click();
            QVERIFY(box(i)->Checked());
        }
        form->BitBtn10->Click();
    }
    // Entry 0 belongs to group 1. The run finishes here only if the list reaches the last group of
    // the file.
    void run(const Ticks& ticks)
    {
        for (int n : ticks) answer(n);
    }
    // Reads captions whether or not the boxes are visible; the caller passes the size of the
    // group.
    QStringList shownCaptions(int count) const
    {
        QStringList l;
        for (int i = 1; i <= count; ++i) l << box(i)->Caption();
        return l;
    }
    // Slot 0 of HollandScore is not a type, so the list starts at slot 1 and has К at index 0.
    QList<int> scores() const { return QList<int>(HollandScore.begin() + 1, HollandScore.end()); }
    QStringList scoreLabels() const
    {
        QStringList l;
        // Listed in type order, which is not the order of the label numbers, so the result lines
        // up with scores().
        for (vcl::TLabel* x : {form->Label82, form->Label76, form->Label78, form->Label80, form->Label86, form->Label84}) l << x->Caption();
        return l;
    }
    // The state a start must produce, whatever went before: it is also checked after an abort with
    // a box still ticked and after a failed start.
    void verifyFirstGroup()
    {
        QCOMPARE(shownCaptions(11), groups(1));
        // Includes the three hidden boxes, since a tick left over there could not be seen by the
        // user.
        for (int i = 1; i <= 14; ++i) QVERIFY(!box(i)->Checked());
        for (int i = 12; i <= 14; ++i) QVERIFY(!box(i)->isVisibleTo(form->Panel5));
        QCOMPARE(form->Label30->Caption(), QStringLiteral("0"));
        QCOMPARE(form->Label56->Caption(), QStringLiteral("Отметьте виды деятельности, которые Вам подходят, нравятся"));
        QCOMPARE(form->BitBtn10->Caption(), QStringLiteral("Следующая группа"));
        QCOMPARE(scores(), (QList<int>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(TestStep, 0);
        // isVisibleTo asks about visibility up to the given parent, so the answer does not depend
        // on whether the window or the tab itself is on screen.
        QVERIFY(form->Panel5->isVisibleTo(form->TabSheet2));
        QVERIFY(!form->ScrollBox3->isVisibleTo(form->TabSheet2));
    }
    // Р ticked throughout, И three and А two a group, the rest nothing: the single code РИА.
    static Ticks riaTicks()
    {
        Ticks t;
        for (int g = 1; g <= 18; ++g) {
            // Type Р has groups 2, 8 and 14 with all boxes ticked, 11 + 11 + 14 = 36. И gets 3 * 3
            // = 9 and А 3 * 2 = 6.
            const int type = hollandkey::GroupType(g);
            t << (type == 2 ? (g <= 12 ? 11 : 14) : type == 3 ? 3 : type == 4 ? 2 : 0);
        }
        return t;
    }
    // Puts a small page with a known sentence under the given name, so that resultDocument can
    // find it again in the exported text.
    void writePage(const QString& name)
    {
        const QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>Страница %1</p></body></html>").arg(name);
        folder->writeBytes(QStringLiteral("res/") + name + QStringLiteral(".mht"), web::WriteMht(html, {}));
    }
    // Whether the clip in the program folder opens in a player.
    bool clipPlays() const
    {
        // Opening a clip throws if the file is missing or cannot be played. Whether the built clip
        // plays depends on the machine, so clipPanel compares with this probe and does not assume
        // success.
        vcl::TAnimate probe;
        try {
            probe.SetFileName(folder->path() + QStringLiteral("res/vid/filmPrimer.avi"));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private Q_SLOTS:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void groupScoresItsType_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("type");
        // The type repeats every six groups: 7 is type 1 again and 12 is type 6. Groups 19 and 20
        // show that the cycle goes on past the usual eighteen.
        for (auto [g, t] : {std::pair{1, 1}, {2, 2}, {6, 6}, {7, 1}, {12, 6}, {13, 1}, {14, 2}, {18, 6}, {19, 1}, {20, 2}})
            QTest::addRow("group %d", g) << g << t;
    }
    void groupScoresItsType()
    {
        QFETCH(int, group);
        QFETCH(int, type);
        QCOMPARE(hollandkey::GroupType(group), type);
    }

    void codeSearch_data()
    {
        QTest::addColumn<QList<int>>("score");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("pages");
        // Lists are split at spaces, which is why the entries are written without the space after
        // the number. The scores stand in the order К, Р, И, А, С, П.
        const auto row = [](const char* tag, QList<int> s, const char* kept, const char* pages) {
            QTest::newRow(tag) << s << QString::fromUtf8(kept).split(' ') << QString::fromUtf8(pages).split(' ');
        };
        row("descending", {10, 8, 6, 4, 2, 0}, "1.КРИ", "РИК");
        row("two first, one second", {5, 9, 9, 2, 2, 2}, "1.РИК", "РИК");
        row("one first, two second", {9, 5, 5, 1, 1, 1}, "1.КРИ", "РИК");
        // Р leads with 30, and И and П share 25, so РИП is the only candidate. It is kept although
        // its letters are not three neighbours on the hexagon.
        row("spread", {12, 30, 25, 7, 18, 25}, "1.РИП", "РИП");
        row("three first", {3, 3, 1, 1, 1, 3}, "1.КРП", "РКП");
        row("two candidates", {6, 6, 1, 3, 3, 0}, "1.КРА 2.КРС", "РАК РСК");
        // К and Р are fixed and four types tie for the third place. Of КРИ, КРА, КРС and КРП,
        // those made of three neighbours on the hexagon are kept, КРИ and КРП.
        row("four candidates", {8, 8, 3, 3, 3, 3}, "1.КРИ 2.КРП", "РИК РКП");
        row("К and С first", {8, 2, 2, 2, 8, 2}, "1.КСП", "СПК");
        row("four first", {7, 7, 7, 7, 3, 1}, "1.КРИ 2.РИА", "РИК РИА");
        // Four types tie, but none of their four combinations consists of three neighbours, so
        // nothing is sorted out and all four stay.
        row("none on the hexagon", {5, 5, 0, 5, 5, 0}, "1.КРА 2.КРС 3.КАС 4.РАС", "РАК РСК АСК РАС");
        row("four first, one kept", {5, 5, 2, 5, 2, 5}, "1.КРП", "РКП");
        row("five first", {4, 4, 4, 4, 4, 1}, "1.КРИ 2.РИА 3.ИАС", "РИК РИА ИАС");
        row("three second", {9, 5, 5, 5, 2, 2}, "1.КРИ", "РИК");
        // К and А stand opposite each other on the hexagon, so no third letter can make three
        // neighbours. Each type tied at 1 point gives a code; П with 0 is left out.
        row("third list", {9, 1, 1, 7, 1, 0}, "1.КАР 2.КАИ 3.КАС", "РАК ИАК АСК");
        // With all types equal, the six runs of three neighbours around the hexagon remain. This
        // is the longest list in the table.
        row("all zero", {0, 0, 0, 0, 0, 0}, "1.КРИ 2.КРП 3.КСП 4.РИА 5.ИАС 6.АСП", "РИК РКП СПК РИА ИАС АСП");
        row("only К", {5, 0, 0, 0, 0, 0}, "1.КРИ 2.КРП 3.КСП", "РИК РКП СПК");
        row("only Р", {0, 3, 0, 0, 0, 0}, "1.РКИ 2.РКП 3.РИА", "РИК РКП РИА");
        row("К and С tie", {2, 0, 0, 0, 2, 0}, "1.КСП", "СПК");
        row("К and А tie", {4, 0, 0, 4, 0, 0}, "1.КАР 2.КАИ 3.КАС 4.КАП", "РАК ИАК АСК АПК");
        row("К above А", {3, 0, 0, 2, 0, 0}, "1.КАР 2.КАИ 3.КАС 4.КАП", "РАК ИАК АСК АПК");
        // The higher type comes first in the entry, so Р precedes С, while the page keeps its own
        // letter order: the entry РСИ opens РИС.
        row("Р above С", {0, 3, 0, 0, 1, 0}, "1.РСК 2.РСИ 3.РСА 4.РСП", "РСК РИС РАС РСП");
    }
    void codeSearch()
    {
        QFETCH(QList<int>, score);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, pages);
        hollandkey::Scores s{};
        // Shifts the list, which starts at 0, to the type numbers 1 to 6.
        for (int t = 1; t <= 6; ++t) s[t] = score[t - 1];
        QStringList foundPages;
        QStringList found = entries(s, &foundPages);
        // Drops the space after the number so the entries match the form used in the table.
        for (QString& e : found) e.remove(' ');
        QCOMPARE(found, kept);
        QCOMPARE(foundPages, pages);
    }

    // A number that is not three different digits from 1 to 6 leaves the name as it was. The
    // starting text makes that visible, where an empty result could not be told from an unchanged
    // one.
    void codeNames()
    {
        QString name = QStringLiteral("прежнее");
        for (int number : {0, 12, 112, 127, 333, 1234, -123}) {
            form->HollandCodeName(number, name);
            QCOMPARE(name, QStringLiteral("прежнее"));
        }
        // Every order of a set names the same page.
        for (int number : {123, 132, 213, 231, 312, 321}) {
            form->HollandCodeName(number, name);
            QCOMPARE(name, QStringLiteral("РИК"));
        }
        form->HollandCodeName(612, name);
        QCOMPARE(name, QStringLiteral("РКП"));
        QString letter = QStringLiteral("?");
        // There are six types; for 7 the letter passed in has to stay.
        form->HollandLetter(7, letter);
        QCOMPARE(letter, QStringLiteral("?"));
        form->HollandLetter(4, letter);
        QCOMPARE(letter, QStringLiteral("А"));
    }

    void fullRunThroughTheGroups()
    {
        start();
        verifyFirstGroup();
        const Ticks ticks = riaTicks();
        // After the answer to group g, group g + 1 is on screen. The checks in this loop therefore
        // describe the next group, and the last press is made after it.
        for (int g = 1; g <= 17; ++g) {
            answer(ticks[g - 1]);
            QCOMPARE(TestStep, g);
            QCOMPARE(form->Label30->Caption(), QString::number(g));
            // A tick that survived the change of group would be scored for the next type as well.
            for (int i = 1; i <= 14; ++i) QVERIFY(!box(i)->Checked());
            const int lines = g + 1 <= 12 ? 11 : 14;
            QCOMPARE(shownCaptions(lines), groups(g + 1).mid(groups(g).size()));
            QCOMPARE(box(12)->isVisibleTo(form->Panel5), lines == 14);
            // The heading changes with groups 7 and 13. As group g + 1 is on screen, the limits
            // here are 6 and 12.
            const char* text = g < 6    ? "Отметьте виды деятельности, которые Вам подходят, нравятся"
                               : g < 12 ? "Отметьте виды умений и мастерства, которыми Вы обладаете"
                                        : "Отметьте виды карьер, которые Вас интересуют, нравятся Вам";
            QCOMPARE(form->Label56->Caption(), QString::fromUtf8(text));
            // The button announces the end while the eighteenth group is shown, that is after 17
            // answers.
            QCOMPARE(form->BitBtn10->Caption(), QString::fromUtf8(g == 17 ? "Готово" : "Следующая группа"));
        }
        // The fourteenth item stands at the top of the panel.
        QVERIFY(box(14)->y() < box(1)->y());
        QCOMPARE(CurrentTest, 2);
        answer(ticks[17]);

        QCOMPARE(CurrentTest, 0);
        QVERIFY(TestDone[2]);
        QVERIFY(!QuestionFile.IsOpen());
        QCOMPARE(scores(), (QList<int>{0, 36, 9, 6, 0, 0}));
        QCOMPARE(scoreLabels(), (QStringList{"0", "36", "9", "6", "0", "0"}));
        QVERIFY(form->Panel3->isVisibleTo(form->TabSheet2));
        QCOMPARE(form->ListBox1->Items(), QStringList{QStringLiteral("1. РИА")});
        QCOMPARE(form->ListBox1->ItemIndex(), 0);
        QVERIFY(form->WebBrowser5->LocationURL().endsWith(QStringLiteral("res\\РИА.mht")));
        // The caption is put back at the finish, so the next run does not begin with "Готово".
        QCOMPARE(form->BitBtn10->Caption(), QStringLiteral("Следующая группа"));
        QVERIFY(!form->BitBtn10->isEnabled() && !form->BitBtn11->isEnabled() && !form->BitBtn12->isEnabled());
        QCOMPARE(form->Panel4->Caption(), QStringLiteral("Тест 2"));
        QCOMPARE(form->TabSheet2->Caption(), QStringLiteral("Тест №2"));
        QVERIFY(boxes->records.isEmpty());

        // Hexagon outline black, the selected code's triangle orange, on the design surface.
        vcl::TCanvas* c = form->Image3->Canvas();
        QCOMPARE(form->Image3->Picture().size(), QSize(328, 237));
        QCOMPARE(c->Pixel(165, 217), vcl::clBlack);  // С–П
        QCOMPARE(c->Pixel(165, 20), 0x0080FF);       // Р–И
        QCOMPARE(c->Pixel(270, 69), 0x0080FF);       // И–А
        QCOMPARE(c->Pixel(205, 69), 0x0080FF);       // А–Р, inside the hexagon
        QCOMPARE(c->Pixel(100, 100), vcl::clWhite);
        QVERIFY(form->Image3->Transparent());
    }

    void filesOfOtherLengths_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QList<int>>("score");
        // Two boxes ticked in every group.
        QTest::newRow("two groups") << groups(2) << 2 << QList<int>{2, 2, 0, 0, 0, 0};
        // 27 lines are two groups of 11 and 5 lines of the third, so the third press ends the run.
        QTest::newRow("ends inside group 3") << groups(3).mid(0, 27) << 3 << QList<int>{2, 2, 2, 0, 0, 0};
        // 132 + 14 + 6 = 152, so group 14 has 6 lines. К and Р have three groups by then and score
        // 6, the other types have two and score 4.
        QTest::newRow("ends inside group 14") << groups(14).mid(0, 152) << 14 << QList<int>{6, 6, 4, 4, 4, 4};
        // Group 19 counts for type 1 again, giving К a fourth group and 8 points.
        QTest::newRow("nineteen groups") << groups(19) << 19 << QList<int>{8, 6, 6, 6, 6, 6};
    }
    void filesOfOtherLengths()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, presses);
        QFETCH(QList<int>, score);
        start(lines);
        // Stops with the last group on screen, so that its boxes can be inspected before the final
        // press.
        for (int p = 1; p < presses; ++p) answer(2);
        QCOMPARE(CurrentTest, 2);
        // The group the file ends in is filled up with empty boxes.
        const int shown = presses > 12 ? 14 : 11;
        // Lines left for the last group: 27 - 22 = 5, or 152 - 146 = 6. For a full group this
        // equals the number of boxes shown, and then no caption may be empty.
        const int left = lines.size() - (presses <= 12 ? (presses - 1) * 11 : 132 + (presses - 13) * 14);
        for (int i = 1; i <= shown; ++i) QCOMPARE(box(i)->Caption().isEmpty(), i > left);
        // "Готово" depends on the group number and not on the end of the file: a shorter file ends
        // under "Следующая группа", and group 19 still shows "Готово".
        QCOMPARE(form->BitBtn10->Caption(), QString::fromUtf8(presses >= 18 ? "Готово" : "Следующая группа"));
        answer(2);
        QCOMPARE(CurrentTest, 0);
        QVERIFY(TestDone[2]);
        QCOMPARE(form->Label30->Caption(), QString::number(presses));
        QCOMPARE(scores(), score);
        QCOMPARE(form->Label56->Caption().startsWith(QStringLiteral("Отметьте виды карьер")), presses > 12);
        QVERIFY(boxes->records.isEmpty());
    }

    void abortAndStartAgain()
    {
        start();
        for (int g = 1; g <= 17; ++g) answer(1);
        QCOMPARE(form->BitBtn10->Caption(), QStringLiteral("Готово"));
        // Ticks a box in group 18 without sending the group. The tick must neither be scored nor
        // show up in the next run.
        box(3)->click();
        form->BitBtn12->Click();
        QCOMPARE(CurrentTest, 0);
        QVERIFY(!TestDone[2]);
        QVERIFY(!form->Panel5->isVisibleTo(form->TabSheet2));
        QVERIFY(!form->Panel3->isVisibleTo(form->TabSheet2));
        QVERIFY(form->ScrollBox3->isVisibleTo(form->TabSheet2));
        QCOMPARE(form->BitBtn10->Caption(), QStringLiteral("Следующая группа"));
        QVERIFY(form->BitBtn11->isEnabled() && !form->BitBtn10->isEnabled() && !form->BitBtn12->isEnabled());
        // Seventeen groups with one tick each: types 1 to 5 had three groups, type 6 only groups 6
        // and 12.
        QCOMPARE(scores(), (QList<int>{3, 3, 3, 3, 3, 2}));  // kept until the next start
        // A press outside a run changes nothing.
        form->BitBtn10->click();
        QCOMPARE(scores(), (QList<int>{3, 3, 3, 3, 3, 2}));

        // Starts from the screen the abort returned to, without opening the test again, and with
        // the same file.
        form->BitBtn11->Click();
        verifyFirstGroup();
        run(riaTicks());
        QVERIFY(TestDone[2]);
        QCOMPARE(scores(), (QList<int>{0, 36, 9, 6, 0, 0}));
    }

    void itemsByKeyboard()
    {
        start();
        // Keyboard focus needs an active window; without this the hasFocus check below could fail.
        QApplication::setActiveWindow(form.get());
        box(1)->setFocus(Qt::TabFocusReason);
        QVERIFY(box(1)->hasFocus());
        QCOMPARE(box(1)->Font()->Color(), 0x0074E8);
        for (int i = 2; i <= 11; ++i) {
            // The key goes to whichever widget has the focus, so each pass proves both the tab
            // order and the move of the highlight from box i - 1 to box i.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box(i));
            QCOMPARE(box(i)->Font()->Color(), 0x0074E8);
            QCOMPARE(box(i - 1)->Font()->Color(), vcl::clBlack);
        }
        QTest::keyClick(box(11), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Space is pressed twice on box 10, which ticks and clears it again. With boxes 9 and 11
        // ticked, group 1 gives К 2 points.
        QTest::keyClick(box(10), Qt::Key_Space);
        QTest::keyClick(box(10), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(box(9), Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), box(9));
        for (int i = 1; i <= 14; ++i) QCOMPARE(box(i)->Checked(), i == 9 || i == 11);
        form->BitBtn10->Click();
        QCOMPARE(scores(), (QList<int>{2, 0, 0, 0, 0, 0}));
    }

    // A failed start shows one message and leaves no test running. BitBtn11 stays enabled, so the
    // test can be started once the file is there.
    void missingItemFile()
    {
        folder->remove(QStringLiteral("data/t2.txt"));
        form->N22Click(form->N22);
        form->BitBtn11->Click();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("File not found.")});
        QCOMPARE(CurrentTest, 0);
        QVERIFY(form->BitBtn11->isEnabled());
        start();
        verifyFirstGroup();
    }

    void hexagonOnAScaledScreen()
    {
        // The window opened by init has the normal size and is replaced; cleanup then closes the
        // new one.
        CloseWindow();
        OpenWindow(1362, 1022);
        QCOMPARE(ScalePercent, 133);
        start(QStringList(groups(1)));
        answer(0);
        QVERIFY(TestDone[2]);
        // The control grows with the scale, 328 * 133 / 100 = 436 and 237 * 133 / 100 = 315, while
        // the picture keeps its size. The pixel coordinates used in the other tests therefore
        // still hold.
        QCOMPARE(form->Image3->size(), QSize(436, 315));
        QCOMPARE(form->Image3->Picture().size(), QSize(328, 237));
        // All scores are 0, so six codes are listed and the first is selected. АСП is listed but
        // not selected, and its line is green.
        QCOMPARE(form->Image3->Canvas()->Pixel(165, 217), 0x008000);  // С–П, of the code АСП
    }

    void selectingACode()
    {
        start();
        run(Ticks(18, 0));  // all zero: six codes
        QCOMPARE(form->ListBox1->Items(), (QStringList{"1. КРИ", "2. КРП", "3. КСП", "4. РИА", "5. ИАС", "6. АСП"}));
        vcl::TCanvas* c = form->Image3->Canvas();
        QCOMPARE(c->Pixel(60, 69), 0x0080FF);  // К–Р, of КРИ
        form->ListBox1->SetItemIndex(1);       // as by the keyboard
        QVERIFY(form->WebBrowser5->LocationURL().endsWith(QStringLiteral("res\\РКП.mht")));
        QCOMPARE(c->Pixel(60, 168), 0x0080FF);  // К–П, of КРП
        QCOMPARE(c->Pixel(165, 20), 0x008000);  // Р–И, no longer selected
        QCOMPARE(c->Pixel(60, 69), 0x0080FF);   // К–Р is shared and stays on top
        QListWidgetItem* last = form->ListBox1->item(5);
        // An item view receives mouse events on its viewport, so the click goes there, at the
        // centre of the sixth row.
        QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, form->ListBox1->visualItemRect(last).center());
        QVERIFY(form->WebBrowser5->LocationURL().endsWith(QStringLiteral("res\\АСП.mht")));
        // The colours have changed places: the line of КРП is green again and the one of АСП is
        // orange.
        QCOMPARE(c->Pixel(60, 168), 0x008000);
        QCOMPARE(c->Pixel(165, 217), 0x0080FF);
    }

    void tilesOpenTypePages()
    {
        start();
        run(riaTicks());
        QCOMPARE(form->StaticText11->Hint(), QStringLiteral("Артистический тип"));
        const QString before = form->WebBrowser5->LocationURL();
        // The choice is set before the press because the press itself opens the menu. Index 3 is
        // "Предпочитаемое окружение".
        vcl::SetAutoChoice(*form->PopupMenu1, 3);
        QTest::mousePress(form->StaticText11, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(SelectedHollandType, 4);
        QCOMPARE(form->WebBrowser5->LocationURL(), before);  // the item acts after the press
        QVERIFY(!form->Panel20->isVisibleTo(form->Panel3));
        QTRY_VERIFY(form->WebBrowser5->LocationURL().endsWith(QStringLiteral("res\\ПредОкрА.mht")));

        vcl::SetAutoChoice(*form->PopupMenu1, -1);  // closed without a choice
        QTest::mousePress(form->StaticText8, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(SelectedHollandType, 1);
        // Lets anything still queued run, so that a late navigation would be noticed by the next
        // check.
        QCoreApplication::processEvents();
        QVERIFY(form->WebBrowser5->LocationURL().endsWith(QStringLiteral("res\\ПредОкрА.mht")));

        // Index 3 is left out, as it was tested above. The page name is the item's prefix followed
        // by the letter of the tile, here И.
        const std::pair<int, const char*> items[] = {{0, "ОписИ"}, {1, "СпосИ"}, {2, "КачИ"}, {4, "ПВидДИ"}, {5, "ХобИ"}};
        for (const auto& [index, page] : items) {
            vcl::SetAutoChoice(*form->PopupMenu1, index);
            QTest::mousePress(form->StaticText10, Qt::LeftButton, {}, QPoint(10, 10));
            // Waits for the navigation, which follows the press through the event loop. The names
            // differ from one pass to the next, so the page of the previous item cannot satisfy
            // the check.
            QTRY_VERIFY2(form->WebBrowser5->LocationURL().endsWith("res\\" + QString::fromUtf8(page) + ".mht"), page);
        }
        QCOMPARE(form->PopupMenu1->Items().size(), 6);
        QCOMPARE(form->PopupMenu1->Items()[3]->text(), QStringLiteral("Предпочитаемое окружение"));
    }

    // The clip is decoration: with a missing or broken file the test must still finish without a
    // message, just without the panel.
    void clipPanel_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("built") << QString();
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("broken") << QStringLiteral("broken");
    }
    void clipPanel()
    {
        QFETCH(QString, clip);
        if (clip == "missing") folder->remove(QStringLiteral("res/vid/filmPrimer.avi"));
        // The length is given because the data contains zero bytes; without it the array would end
        // after "RIFF".
        if (clip == "broken") folder->writeBytes(QStringLiteral("res/vid/filmPrimer.avi"), QByteArray("RIFF\0\0\0\0AVI garbage", 20));
        // Asked after the file was removed or overwritten, so the answer is for the clip the form
        // will find.
        const bool plays = clipPlays();
        start(QStringList(groups(1)));
        answer(0);
        QVERIFY(TestDone[2]);
        QVERIFY(boxes->records.isEmpty());
        QCOMPARE(form->Panel20->isVisibleTo(form->Panel3), plays);
        if (plays) {
            QVERIFY(form->Animate2->Active());
            QCOMPARE(form->Panel20->size(), form->Animate2->size() + QSize(4, 4));
            // Even a menu closed without a choice hides the clip panel, since the press on the
            // tile does that.
            vcl::SetAutoChoice(*form->PopupMenu1, -1);
            QTest::mousePress(form->StaticText9, Qt::LeftButton, {}, QPoint(10, 10));
            QVERIFY(!form->Panel20->isVisibleTo(form->Panel3));
        }
    }

    void resultDocument_data()
    {
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<QList<int>>("score");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("single code") << riaTicks() << QList<int>{0, 36, 9, 6, 0, 0} << QStringList{"РИА"};
        // Five groups of 11 lines make a file of 55 lines, so the fifth press ends the run. Р has
        // 3 points and С 2, and each of the other four types, all at 0, gives a code.
        QTest::newRow("Р above С") << Ticks{0, 3, 0, 0, 2} << QList<int>{0, 3, 0, 0, 2, 0} << QStringList{"РСК", "РИС", "РАС", "РСП"};
        QTest::newRow("К above А") << Ticks{4, 0, 0, 2} << QList<int>{4, 0, 0, 2, 0, 0} << QStringList{"РАК", "ИАК", "АСК", "АПК"};
    }
    void resultDocument()
    {
        QFETCH(Ticks, ticks);
        QFETCH(QList<int>, score);
        QFETCH(QStringList, pages);
        // Gives each expected page its known sentence before the run and the export.
        for (const QString& p : pages) writePage(p);
        start(QStringList(groups(18).mid(0, 11 * ticks.size())));
        run(ticks);
        QVERIFY(TestDone[2]);
        QCOMPARE(scores(), score);
        QCOMPARE(HollandCodeCount, int(pages.size()));

        const QString doc = exportDocument();
        QVERIFY(!doc.isEmpty());
        const QList<QStringList> table = LastTableTexts(doc);
        QVERIFY(table.size() >= 7);
        // Row 1 is the heading; rows 2 to 7 hold the six types in order, with the score in the
        // second column. Both lists count from 0, hence r - 1 and r - 2.
        for (int r = 2; r <= 7; ++r) QCOMPARE(table[r - 1][1], QString::number(score[r - 2]));
        // Each code name heads its own page, in list order.
        const QStringList lines = DocumentText(doc).split('\n');
        int at = 0;
        for (const QString& p : pages) {
            // Each search starts after the previous hit, so a page that is missing or out of order
            // gives -1. The page's sentence has to follow within three lines of its heading.
            at = int(lines.indexOf(p, at));
            QVERIFY2(at >= 0, qPrintable(p));
            QVERIFY2(lines.mid(at + 1, 3).contains(QStringLiteral("Страница ") + p), qPrintable(p));
            ++at;
        }
    }
};

QTEST_MAIN(TestTest2)
#include "tst_test2.moc"
