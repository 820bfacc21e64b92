// The main window: fitting to the screen, rounded shapes, the respondent-data panel, the
// header selection, and the common start, finish and abort frame of the tests.

#include "General/Scaling.h"
#include "General/TForm1.h"
#include "General/WordExport.h"
#include "TestSupport.h"
#include "word/WordApplication.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtTest>

using namespace testsupport;

namespace {
bool menuVisible(QAction* a) { return a->isVisible(); }
bool menuEnabled(QAction* a) { return a->isEnabled(); }
// Types any text, one key a character (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        vcl::ClearScreenOverride();
        ScalePercent = 100;
    }

    // ---- fitting and shapes ----

    void scalePercent_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("percent");
        const std::pair<int, int> cases[] = {{1152, 112}, {1280, 125}, {1366, 133}, {1408, 138}, {1440, 141}, {1600, 156}, {1664, 162}, {1680, 164},
                                             {1920, 188}, {2048, 200}, {2560, 250}, {896, 88},   {800, 78},   {640, 62},   {1024, 100}};
        for (const auto& [w, p] : cases) QTest::newRow(qPrintable(QString::number(w))) << w << p;
    }
    void scalePercent()
    {
        QFETCH(int, width);
        QFETCH(int, percent);
        QCOMPARE(ScalePercentFor(width), percent);
    }

    void scaledSize_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QList<int>>("sizes");  // 288, 328, 237, 95, 115
        QTest::newRow("125") << 125 << QList<int>{360, 410, 296, 118, 143};
        QTest::newRow("188") << 188 << QList<int>{541, 616, 445, 178, 216};
        QTest::newRow("78") << 78 << QList<int>{225, 256, 185, 75, 90};
    }
    void scaledSize()
    {
        QFETCH(int, percent);
        QFETCH(QList<int>, sizes);
        vcl::SetScreenOverride(1024, 768, 120);
        ScalePercent = percent;
        const int design[] = {288, 328, 237, 95, 115};
        for (int i = 0; i < 5; ++i) QCOMPARE(ScaledSize(design[i]), sizes[i]);
        ScalePercent = 100;
        QCOMPARE(ScaledSize(288), 288);
    }

    void fitsToScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("headerWidth");
        QTest::newRow("1024 at 96") << 1024 << 96 << 100 << 134;
        QTest::newRow("800 at 96: not shrunk") << 800 << 96 << 100 << 134;
        QTest::newRow("1280 at 96") << 1280 << 96 << 125 << 168;
        QTest::newRow("1024 at 120") << 1024 << 120 << 100 << 134;
        QTest::newRow("800 at 120") << 800 << 120 << 78 << 104;
    }
    void fitsToScreen()
    {
        QFETCH(int, width);
        QFETCH(int, ppi);
        QFETCH(int, percent);
        QFETCH(int, headerWidth);
        ProgramFolder folder;
        auto form = MakeMainWindow(width, width * 3 / 4, ppi);
        QCOMPARE(ScalePercent, percent);
        QCOMPARE(form->Panel2->Width(), headerWidth);
        QCOMPARE(form->Scaled(), width > 1024 || ppi != 96);
    }

    void fontFactorAtOtherDensity_data()
    {
        QTest::addColumn<int>("formFont");
        QTest::addColumn<int>("expected");  // Panel1's font height -35 becomes
        QTest::newRow("-13 keeps") << -13 << -35;
        QTest::newRow("-22 doubles") << -22 << -70;
        QTest::newRow("-8 zeroes") << -8 << 0;
    }
    void fontFactorAtOtherDensity()
    {
        QFETCH(int, formFont);
        QFETCH(int, expected);
        ProgramFolder folder;
        auto form = MakeMainWindow();
        vcl::SetScreenOverride(1024, 768, 120);
        form->Font()->SetHeight(formFont);
        form->Panel2->Font()->SetHeight(-35);
        form->FitToScreen(form.get());
        QCOMPARE(form->Panel2->Font()->Height(), expected);
    }

    void roundedShapes()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        // The respondent panel: inset 2 at left and top, 1 px beyond right and bottom.
        const QRegion mask = form->Panel1->mask();
        QVERIFY(!mask.contains(QPoint(1, 250)));
        QVERIFY(mask.contains(QPoint(2, 250)));
        QVERIFY(mask.contains(QPoint(643, 250)));
        QVERIFY(mask.contains(QPoint(320, 499)));
        QVERIFY(!mask.contains(QPoint(3, 3)));
        QVERIFY(!mask.contains(QPoint(643, 499)));

        // A click just outside a rounded corner does not reach the button; one inside does.
        int clicks = 0;
        form->BitBtn3->OnClick = [&](TObject*) { ++clicks; };
        // Clicks go to the window, which routes them by the controls' shapes.
        const auto at = [&](QPoint p) { return form->BitBtn3->mapTo(form.get(), p); };
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at(QPoint(6, 6)));
        QCOMPARE(clicks, 0);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at(QPoint(70, 22)));
        QCOMPARE(clicks, 1);

        // Shapes given to hidden controls at " Далее" are there when they show.
        BeginRespondent(form.get());
        QVERIFY(!form->BitBtn19->isVisible());
        QVERIFY(!form->BitBtn19->mask().isEmpty());
        form->N8Click(form->N8);
        QVERIFY(form->BitBtn19->isVisible());
        QVERIFY(!form->BitBtn19->mask().contains(QPoint(5, 5)));
        QVERIFY(form->BitBtn19->mask().contains(QPoint(100, 23)));
    }

    // ---- respondent data ----

    void validation_data()
    {
        QTest::addColumn<int>("combo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        for (int i = 0; i < 5; ++i) {
            QTest::addRow("combo %d empty", i) << i << QString() << false;
            QTest::addRow("combo %d placeholder", i) << i << QStringLiteral("----(нет данных)----") << false;
        }
        QTest::newRow("blanks pass") << 4 << QStringLiteral("   ") << true;
    }
    void validation()
    {
        QFETCH(int, combo);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        ProgramFolder folder;
        DialogRecorder boxes;
        auto form = MakeMainWindow();
        vcl::TComboBox* combos[] = {form->ComboBox1, form->ComboBox2, form->ComboBox3, form->ComboBox5, form->ComboBox6};
        for (auto* c : combos) c->SetText(QStringLiteral("x"));
        combos[combo]->SetText(text);
        form->DateTimePicker1->SetDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
        form->BitBtn1->Click();
        if (accepted) {
            QVERIFY(boxes.records.isEmpty());
            QVERIFY(form->Panel8->Visible());
        } else {
            QCOMPARE(boxes.texts(), QStringList{"Не корректно внесены данные!"});
            QCOMPARE(boxes.records[0].caption, QStringLiteral("Warning"));
            QVERIFY(form->Panel1->Visible());
            QCOMPARE(combos[combo]->Text(), text);
            QVERIFY(!form->Panel8->Visible());
        }
    }

    void tabOrderOfTheRespondentPanel()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        QApplication::setActiveWindow(form.get());
        form->ComboBox1->setFocus();
        QStringList order;
        for (int i = 0; i < 9; ++i) {
            QWidget* w = QApplication::focusWidget();
            while (w && w->objectName().isEmpty()) w = w->parentWidget();
            order << (w ? w->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"ComboBox1", "ComboBox2", "ComboBox3", "DateTimePicker1", "ComboBox5", "ComboBox6", "BitBtn1", "BitBtn3", "BitBtn2"}));
    }

    void remembersComboTexts()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        const int before = form->ComboBox1->count();
        QCOMPARE(form->ComboBox6->count(), 145);
        QCOMPARE(form->ComboBox6->itemText(144), QString());
        BeginRespondent(form.get(), true, QStringLiteral("Кузнецова"));
        QCOMPARE(form->ComboBox1->count(), before + 1);
        form->N9Click(form->N9);
        QCOMPARE(form->ComboBox1->Text(), QStringLiteral("----(нет данных)----"));
        QCOMPARE(form->ComboBox1->Items().count(QStringLiteral("----(нет данных)----")), 0);
        BeginRespondent(form.get(), true, QStringLiteral("Кузнецова"));  // exact duplicate: not again
        QCOMPARE(form->ComboBox1->count(), before + 1);
        form->N9Click(form->N9);
        BeginRespondent(form.get(), true, QStringLiteral("кузнецова"));  // case differs: added
        QCOMPARE(form->ComboBox1->count(), before + 2);
        form->ComboBox1->SetText(NoDataText);
        form->RememberComboText(form->ComboBox1);
        QCOMPARE(form->ComboBox1->count(), before + 2);
    }

    void typedComboTextIsKept_data()
    {
        QTest::addColumn<int>("combo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");  // a longer item and a case variant of the typed text
        QTest::newRow("surname") << 0 << QStringLiteral("Кузнецов") << QStringList{"Кузнецова", "кузнецов"};
        QTest::newRow("first name") << 1 << QStringLiteral("Пет") << QStringList{"Петр", "ПЕТ"};
        QTest::newRow("patronymic") << 2 << QStringLiteral("иван") << QStringList{"Иван", "Иванна"};
        QTest::newRow("education") << 3 << QStringLiteral("среднее") << QStringList{"Среднее", "Среднее специальное"};
        QTest::newRow("profession") << 4 << QStringLiteral("инженер") << QStringList{"Инженер", "инженер-технолог"};
    }
    void typedComboTextIsKept()
    {
        QFETCH(int, combo);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        ProgramFolder folder;
        DialogRecorder boxes;
        auto form = MakeMainWindow();
        QApplication::setActiveWindow(form.get());
        vcl::TComboBox* combos[] = {form->ComboBox1, form->ComboBox2, form->ComboBox3, form->ComboBox5, form->ComboBox6};
        for (auto* c : combos) c->SetText(QStringLiteral("x"));
        vcl::TComboBox* box = combos[combo];
        for (const QString& item : listed)
            if (!box->Items().contains(item)) box->AddItem(item);
        const QStringList before = box->Items();
        const auto type = [&] {
            box->setFocus(Qt::TabFocusReason);
            box->lineEdit()->selectAll();
            typeText(box->lineEdit(), typed);
        };

        type();
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->Text(), typed);
        type();
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->Text(), typed);
        QCOMPARE(box->Items(), before);

        type();
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton, {}, QPoint(80, 22));
        QVERIFY(boxes.records.isEmpty());
        QVERIFY(form->Panel8->Visible());
        QCOMPARE(box->Text(), typed);
        QCOMPARE(box->Items(), before + QStringList{typed});
    }

    void buttonsAnswerEnterAndSpace()
    {
        ProgramFolder folder;
        DialogRecorder boxes;
        auto form = MakeMainWindow();
        QApplication::setActiveWindow(form.get());
        form->BitBtn1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->BitBtn1, Qt::Key_Return);
        QCOMPARE(boxes.records.size(), 1);
        QTest::keyClick(form->BitBtn1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(boxes.records.size(), 2);
        QTest::keyClick(form->BitBtn1, Qt::Key_Space);
        QCOMPARE(boxes.texts(), QStringList(3, QStringLiteral("Не корректно внесены данные!")));
        QTest::keyClick(form->BitBtn1, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(boxes.records.size(), 3);
    }

    void birthDateOutsideTheRange()
    {
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        ProgramFolder folder;
        DialogRecorder boxes;
        auto form = MakeMainWindow();
        QApplication::setActiveWindow(form.get());
        vcl::TDateTimePicker* picker = form->DateTimePicker1;
        QCOMPARE(picker->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(picker->maximumDate(), QDate(9998, 12, 31));
        const auto typeYear = [&](const char* year) {
            picker->setFocus(Qt::TabFocusReason);
            picker->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(picker, QString::fromLatin1(year));
            QTest::keyClick(picker, Qt::Key_Tab);
        };
        typeYear("9999");
        QCOMPARE(picker->DateTime(), QDateTime(QDate(1975, 1, 1), QTime(22, 49, 37)));
        QCOMPARE(picker->text(), QStringLiteral("1 января 1975 г."));
        typeYear("1899");
        QCOMPARE(picker->text(), QStringLiteral("1 января 1975 г."));
        typeYear("9998");
        QCOMPARE(picker->DateTime(), QDateTime(QDate(9998, 1, 1), QTime(22, 49, 37)));
        QCOMPARE(picker->text(), QStringLiteral("1 января 9998 г."));

        // A value set from outside the range is held at its edge, and the document agrees.
        picker->SetDateTime(QDateTime(QDate(9999, 12, 31), QTime(22, 49, 37)));
        QCOMPARE(picker->DateTime().date(), QDate(9998, 12, 31));
        QCOMPARE(picker->text(), QStringLiteral("31 декабря 9998 г."));
        BeginRespondent(form.get());
        word::ResetForTesting();
        TestDone[6] = true;
        for (int r = 1; r <= 5; ++r) FigureSlots[r].Figure = r;
        form->N1Click(form->N1);
        const QString document = home.path() + QStringLiteral("/VRK/Петрова_Анна_Сергеевна_31_12_9998 .docx");
        QVERIFY2(QFile::exists(document), qPrintable(QDir(home.path() + "/VRK").entryList().join(',')));
        QVERIFY(DocumentText(document).contains(QRegularExpression(QStringLiteral("Возраст, лет:\\d\\d\n"))));

        // The age text has two digits at both edges of the range.
        for (const QDate& d : {QDate(1900, 1, 1), QDate(9998, 12, 31)})
            for (const QTime& t : {QTime(0, 0), QTime(23, 59, 59, 999)})
                QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d$")).match(wordexport::AgeText(TestDate, QDateTime(d, t))).hasMatch());
        TestDone[6] = false;
    }

    void menuStateByView()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        // Per item: "-" hidden, "E" shown and enabled, "D" shown and disabled; N5, N7, N1, N9.
        auto state = [&] {
            QString s;
            for (QAction* a : {form->N5, form->N7->menuAction(), form->N1, form->N9}) s += !menuVisible(a) ? '-' : menuEnabled(a) ? 'E' : 'D';
            return s;
        };
        QCOMPARE(state(), QStringLiteral("E---"));
        BeginRespondent(form.get(), false);
        QCOMPARE(state(), QStringLiteral("-DDD"));
        QCOMPARE(form->N41->text(), QStringLiteral("Определение темперамента и эмоциональной устойчивости"));
        form->BitBtn4->Click();
        QCOMPARE(state(), QStringLiteral("-EDE"));
        form->N8Click(form->N8);
        form->BitBtn19->Click();
        QCOMPARE(state(), QStringLiteral("-DDD"));
        form->BitBtn20->Click();
        QCOMPARE(state(), QStringLiteral("-EDE"));
        form->N9Click(form->N9);
        QCOMPARE(state(), QStringLiteral("E---"));
        QVERIFY(form->N3->menuAction()->isVisible() && form->N3->menuAction()->isEnabled());
    }

    void headersPlacedAndFirstSelected()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        const auto h = form->Headers();
        QCOMPARE(h[1]->Left(), form->PageControl1->Left());
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(h[k]->Top(), form->PageControl1->Top() - 7);
            QVERIFY(h[k]->Visible());
            QVERIFY(!h[k]->mask().isEmpty());
            if (k > 1) QCOMPARE(h[k]->Left(), h[k - 1]->Left() + h[k - 1]->Width() - 3);
        }
        QCOMPARE(h[1]->Color(), 0x07A4F8);
        QCOMPARE(h[1]->Font()->Color(), vcl::clBlack);
        QCOMPARE(h[1]->Height(), 63);
        for (int k = 2; k <= 6; ++k) {
            QCOMPARE(h[k]->Color(), 0xBEBEBE);
            QCOMPARE(h[k]->Font()->Color(), vcl::clWhite);
            QCOMPARE(h[k]->Height(), 48);
        }
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
        QCOMPARE(form->PageControl1->TabWidth(), form->PageControl1->Width() / 6);
    }

    void headerSelection()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        const auto h = form->Headers();
        QTest::mouseClick(h[4], Qt::LeftButton, {}, QPoint(60, 20));
        QCOMPARE(h[4]->Height(), 63);
        QCOMPARE(h[1]->Height(), 48);
        QCOMPARE(h[4]->Color(), 0x07A4F8);
        QCOMPARE(h[1]->Color(), 0xBEBEBE);
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet4);
        form->Panel2Click(h[4]);  // the active one again: no second growth
        QCOMPARE(h[4]->Height(), 63);
        // A menu item has a header's effect.
        form->N22->trigger();
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet2);
        QCOMPARE(h[2]->Height(), 63);
        QCOMPARE(h[4]->Height(), 48);
        // Nothing changes while a test runs.
        form->N8Click(form->N8);
        form->BitBtn19->Click();
        form->Panel2Click(h[1]);
        form->Panel2Click(h[6]);
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet6);
        QCOMPARE(h[6]->Color(), vcl::clSilver);
        QCOMPARE(h[1]->Height(), 48);
    }

    void headerSelectionOnScaledWindow()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow(1280, 1024, 96);
        BeginRespondent(form.get());
        const auto h = form->Headers();
        QCOMPARE(h[2]->Height(), 60);
        QCOMPARE(h[1]->Height(), 75);
    }

    void resizeCentresPanelsButNotHeaders()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        const int headerLeft = form->Panel4->Left();
        form->resize(1200, 900);
        QCoreApplication::processEvents();
        const int cw = form->ClientWidth(), ch = form->ClientHeight();
        QCOMPARE(form->PageControl1->Left(), cw / 2 - form->PageControl1->Width() / 2);
        QCOMPARE(form->PageControl1->Top(), ch / 2 - form->PageControl1->Height() / 2);
        QCOMPARE(form->Panel1->Left(), cw / 2 - form->Panel1->Width() / 2);
        QCOMPARE(form->Panel8->Top(), ch / 2 - form->Panel8->Height() / 2);
        QCOMPARE(form->Panel4->Left(), headerLeft);
    }

    void newRespondentResetsEverything()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        TestDone[3] = true;
        TestTime[2] = {QStringLiteral("01"), QStringLiteral("02")};
        form->BitBtn14->SetEnabled(false);
        form->ListBox1->AddItem(QStringLiteral("РИА"));
        form->N22->trigger();
        form->N9Click(form->N9);
        QVERIFY(form->Panel1->Visible());
        QVERIFY(!form->PageControl1->Visible());
        BeginRespondent(form.get());
        for (int k = 1; k <= 6; ++k) {
            QVERIFY(!TestDone[k]);
            QVERIFY(TestTime[k].Min.isEmpty() && TestTime[k].Sec.isEmpty());
            QVERIFY(form->Frame(k).start->isEnabled());
            QVERIFY(!form->Frame(k).abort->isEnabled());
            QVERIFY(form->Frame(k).helpBox->isVisibleTo(form->Frame(k).tab));
            QVERIFY(!form->Frame(k).resultBox->isVisibleTo(form->Frame(k).tab));
        }
        QCOMPARE(form->ListBox1->count(), 0);
        QCOMPARE(form->Image3->Picture().pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet1);
        QCOMPARE(TestDate, QDate::currentDate().toString("dd.MM.yyyy"));
    }

    // ---- the test frame ----

    void startAndAbortThroughTheFrame()
    {
        ProgramFolder folder;
        folder.writeItemFile("t3.txt", {QStringLiteral("Утверждение один"), QStringLiteral("Два")});
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        form->N31Click(form->N31);
        const int tabWidth = form->PageControl1->TabWidth();
        form->BitBtn14->Click();
        QCOMPARE(CurrentTest, 3);
        QVERIFY(form->Timer1->Enabled());
        QCOMPARE(form->PageControl1->TabWidth(), tabWidth * 6);
        QCOMPARE(form->TabSheet3->Caption(), QStringLiteral("Стремление к успеху"));
        QCOMPARE(form->Label60->Caption(), QStringLiteral("Утверждение один"));
        QCOMPARE(form->Label40->Caption(), QStringLiteral("41"));
        QVERIFY(!form->ScrollBox4->Visible());
        QVERIFY(!form->BitBtn14->isEnabled() && form->BitBtn15->isEnabled());
        for (int k : {1, 2, 4, 5, 6}) QVERIFY(!form->Frame(k).tab->TabVisible());
        QCOMPARE(form->Panel6->Left(), form->Panel2->Left());
        QCOMPARE(form->Panel6->Width(), 790);
        QCOMPARE(form->Panel6->Caption(), QStringLiteral("Стремление к успеху"));
        QCOMPARE(form->Panel6->Color(), vcl::clSilver);
        QVERIFY(!form->Panel2->Visible());
        QCOMPARE(HeaderPos[3].Left, form->Panel2->Left() + 2 * 131);
        QCOMPARE(HeaderPos[3].Width, 134);

        form->BitBtn15->Click();
        QCOMPARE(CurrentTest, 0);
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(form->PageControl1->TabWidth(), tabWidth);
        QCOMPARE(form->TabSheet3->Caption(), QStringLiteral("Тест №3"));
        QCOMPARE(form->Panel6->Left(), HeaderPos[3].Left);
        QCOMPARE(form->Panel6->Width(), 134);
        QCOMPARE(form->Panel6->Caption(), QStringLiteral("Тест 3"));
        QCOMPARE(form->Panel6->Color(), 0x07A4F8);
        QVERIFY(form->Panel2->Visible());
        QVERIFY(form->BitBtn14->isEnabled() && !form->BitBtn15->isEnabled());
        QVERIFY(form->ScrollBox4->Visible());
        QVERIFY(!TestDone[3]);
        QVERIFY(!form->N1->isEnabled());  // no test done
        QVERIFY(!QuestionFile.IsOpen());

        TestDone[1] = true;  // after another test's finish the abort enables the document
        form->BitBtn14->Click();
        form->BitBtn15->Click();
        QVERIFY(form->N1->isEnabled());
    }

    void abortedTestsHeaderIsTheActiveOne()
    {
        ProgramFolder folder;
        folder.writeItemFile("t3.txt", {QStringLiteral("Утверждение")});
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        const auto h = form->Headers();
        form->N31Click(form->N31);
        form->BitBtn14->Click();
        form->BitBtn15->Click();
        form->Panel2Click(h[3]);  // already active again: it does not grow a second time
        QCOMPARE(h[3]->Height(), 63);
        QCOMPARE(h[1]->Height(), 48);
        form->Panel2Click(h[1]);
        QCOMPARE(h[1]->Height(), 63);
        QCOMPARE(h[3]->Height(), 48);
        QCOMPARE(h[3]->Color(), 0xBEBEBE);
        QCOMPARE(h[3]->Font()->Color(), vcl::clWhite);
    }

    void failedStartLeavesTestAsBefore()
    {
        ProgramFolder folder(false);
        DialogRecorder boxes;
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        form->N41Click(form->N41);
        const int tabWidth = form->PageControl1->TabWidth();
        form->BitBtn13->Click();
        QCOMPARE(boxes.texts(), QStringList{"File not found."});
        QCOMPARE(boxes.records[0].caption, QStringLiteral("ОРВИСТА"));
        QCOMPARE(CurrentTest, 0);
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(form->PageControl1->TabWidth(), tabWidth);
        QCOMPARE(form->TabSheet4->Caption(), QStringLiteral("Тест №4"));
        QVERIFY(form->BitBtn13->isEnabled() && !form->BitBtn7->isEnabled());
        QVERIFY(form->ScrollBox8->Visible());
        for (int k = 1; k <= 6; ++k) QVERIFY(form->Frame(k).tab->TabVisible());
        QVERIFY(form->N7->menuAction()->isEnabled() && form->N9->isEnabled() && !form->N1->isEnabled());
        QCOMPARE(form->Panel22->Width(), 134);
        QCOMPARE(form->PageControl1->ActivePage(), form->TabSheet4);
        // Once the file is there the test starts.
        folder.writeItemFile("t4.txt", {QStringLiteral("Вопрос")});
        form->BitBtn13->Click();
        QCOMPARE(CurrentTest, 4);
        QCOMPARE(form->Label58->Caption(), QStringLiteral("Вопрос"));
        form->BitBtn7->Click();
        QCOMPARE(boxes.records.size(), 1);  // the abort itself raised nothing
    }

    void missingFolderIsInvalidFilename()
    {
        ProgramFolder folder(false);
        QDir(folder.path() + "data").removeRecursively();
        DialogRecorder boxes;
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        form->N51Click(form->N51);
        form->BitBtn16->Click();
        QCOMPARE(boxes.texts(), QStringList{"Invalid filename."});
    }

    void stopwatch()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        form->N8Click(form->N8);
        form->BitBtn19->Click();
        const std::tuple<int, const char*, const char*> cases[] = {{9 * 60 + 5, "09", "05"}, {10 * 60, "10", "00"}, {125 * 60 + 59, "125", "59"}};
        for (const auto& [seconds, min, sec] : cases) {
            ElapsedMs = (seconds - 1) * 1000;
            form->Timer1Timer(form->Timer1);
            QCOMPARE(TestTime[6].Min, QString::fromLatin1(min));
            QCOMPARE(TestTime[6].Sec, QString::fromLatin1(sec));
        }
        // Real ticks through the event loop, also while a modal box is open.
        ElapsedMs = 0;
        TestTime[6] = {};
        QTimer::singleShot(2300, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        QMessageBox box(QMessageBox::Information, "Information", "x");
        box.exec();
        QVERIFY(ElapsedMs >= 2000);
        QCOMPARE(TestTime[6].Sec, QStringLiteral("%1").arg(ElapsedMs / 1000, 2, 10, QLatin1Char('0')));
        form->BitBtn20->Click();
        QVERIFY(!TestTime[6].Sec.isEmpty());  // an aborted run keeps its time
        form->N9Click(form->N9);
        BeginRespondent(form.get());
        QVERIFY(TestTime[6].Sec.isEmpty());
    }

    void testFinishedBeforeFirstTickKeepsItsTime()
    {
        ProgramFolder folder;
        DialogRecorder boxes;
        folder.writeItemFile("t1.txt", {QStringLiteral("Одно утверждение")});
        auto form = MakeMainWindow();
        BeginRespondent(form.get());
        form->BitBtn5->Click();
        form->SpeedButton16->Click();
        QCOMPARE(CurrentTest, 0);
        QVERIFY(!form->Timer1->Enabled());
        QTest::qWait(1200);
        QVERIFY(TestTime[1].Min.isEmpty() && TestTime[1].Sec.isEmpty());
    }

    void showResultPageKinds()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        TWebBrowser* browsers[] = {form->WebBrowser5, form->WebBrowser6, form->WebBrowser7, form->WebBrowser2, form->WebBrowser12};
        QList<int> before;
        for (auto* b : browsers) before << b->NavigationCount();
        for (int kind : {0, 1, 7}) form->ShowResultPage(kind, QStringLiteral("ЧЧЧТ"));
        for (int i = 0; i < 5; ++i) QCOMPARE(browsers[i]->NavigationCount(), before[i]);
        form->ShowResultPage(4, QStringLiteral("ЧЧЧТ"));
        QCOMPARE(form->WebBrowser7->LocationURL(), "file:///" + folder.path() + "res\\ЧЧЧТ.mht");
        QVERIFY(!form->WebBrowser7->IsErrorPage());
    }

    void helpPagesOfTheTabs()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        QCOMPARE(form->WebBrowser1->LocationURL(), "file:///" + folder.path() + "help\\Test1.mht");
        QCOMPARE(form->WebBrowser11->LocationURL(), "file:///" + folder.path() + "help\\Test6.mht");
        QVERIFY(!form->WebBrowser1->IsErrorPage());
        ProgramFolder empty(false);
        DialogRecorder boxes;
        auto bare = MakeMainWindow();
        QVERIFY(bare->WebBrowser4->IsErrorPage());
        QVERIFY(boxes.records.isEmpty());
    }

    void figureSlotsAtCreation()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        const int lefts[] = {0, 66, 210, 354, 498, 642};
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(FigureSlots[k].Figure, k);
            QCOMPARE(FigureSlots[k].Left, lefts[k]);
            QCOMPARE(FigureSlots[k].Top, 51);
        }
    }

    void buttonLooks()
    {
        ProgramFolder folder;
        auto form = MakeMainWindow();
        form->activateWindow();
        form->BitBtn3->setFocus();
        QTest::mouseMove(form->BitBtn1, QPoint(80, 22));
        QCOMPARE(form->BitBtn1->Font()->Color(), 0x0074E8);
        QVERIFY(form->BitBtn1->hasFocus());
        QCOMPARE(form->BitBtn3->Font()->Color(), vcl::clWhite);
        form->BitBtn1MouseLeave(form->BitBtn1);
        QCOMPARE(form->BitBtn1->Font()->Color(), vcl::clWhite);
        form->CheckBox1Enter(form->CheckBox5);
        QCOMPARE(form->CheckBox5->Font()->Color(), 0x0074E8);
        form->CheckBox13MouseLeave(form->CheckBox5);
        QCOMPARE(form->CheckBox5->Font()->Color(), vcl::clBlack);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
