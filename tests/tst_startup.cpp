// The start-up behind the splash window, and the help and About windows opened from the main window.

#include "General/TForm1.h"
#include "TestSupport.h"
#include "startup/Kalvenor.h"
#include "startup/Oproge.h"
#include "startup/Zastavka.h"
#include "startup/helpp.h"
#include "web/MhtArchive.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using startup::CloseButtonFaces;

namespace {

// The trailing space belongs to the caption. Each tick appends " .", so two spaces stand before
// the first dot.
const QString kLoading = QStringLiteral("Загрузка ");

// How many " ." the loading line has grown by; -1 when it is not the loading line at all.
int LoadingTicks(const QString& caption)
{
    // A tick is two characters, so "Загрузка  . . ." captures six and gives 3. The bare caption
    // captures nothing and gives 0, which keeps it apart from the -1 of a foreign text.
    static const QRegularExpression shape(QStringLiteral("^Загрузка ((?: \\.)*)$"));
    const QRegularExpressionMatch m = shape.match(caption);
    return m.hasMatch() ? int(m.captured(1).size() / 2) : -1;
}

// Watches the start-up from outside: the order in which the windows are made and what the
// splash and the application look like at those moments.
class StartUpWatcher : public QObject {
public:
    QStringList created;
    QStringList titlesDuringWait;
    QString titleAtMainCreation;
    bool splashUpAtMainCreation = false;
    bool splashTimersRunningAtMainCreation = true;
    QRect splashGeometry;
    bool splashFrameless = false;
    QRegion splashMask;
    QStringList loadingLineAtCreations;
    int mainShows = 0;
    bool mainShownWhileSplashExists = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sits on the whole application and sees events of objects that are not widgets
        // too; those are passed over.
        if (!o->isWidgetType()) return false;
        const QString cls = QString::fromLatin1(o->metaObject()->className());
        // Samples the title at each event the splash receives until the first of the three windows
        // appears, so a title set too early would show up in the list.
        if (created.isEmpty() && Form2 && o == Form2) titlesDuringWait << vcl::Application()->Title();
        // A window counts as made at the first event it receives under its own class name. The
        // contains() check keeps later events from adding it again, so the list holds the order of
        // creation.
        if ((cls == QLatin1String("TForm1") || cls == QLatin1String("TForm4") || cls == QLatin1String("TForm5")) && !created.contains(cls)) {
            created << cls;
            // Appended together with the class name, so entry i here belongs to entry i of
            // created.
            loadingLineAtCreations << (Form2 ? Form2->Label2->Caption() : QString());
            if (cls == QLatin1String("TForm1")) {
                titleAtMainCreation = vcl::Application()->Title();
                splashUpAtMainCreation = Form2 && Form2->isVisible();
                // The splash is destroyed before the tests run, so its state has to be copied now.
                if (Form2) {
                    splashTimersRunningAtMainCreation = Form2->Timer1->Enabled() || Form2->Timer2->Enabled();
                    splashGeometry = Form2->geometry();
                    splashFrameless = Form2->windowFlags().testFlag(Qt::FramelessWindowHint);
                    splashMask = Form2->mask();
                }
            }
        }
        if (e->type() == QEvent::Show && cls == QLatin1String("TForm1")) {
            ++mainShows;
            // Form2 is null once the splash is gone, so a non-null pointer here means the main
            // window came up too early.
            if (Form2) mainShownWhileSplashExists = true;
        }
        // Watching must not change the start-up: returning true would swallow the event.
        return false;
    }
};

// The path is taken from the parent of the test's source directory. A file that cannot be opened
// gives an empty list, which the callers' size checks then report.
QStringList SourceLines(const QString& relative)
{
    QFile f(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../") + relative);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Dropping carriage returns makes files with either line ending compare equal.
    QStringList lines = QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // The final newline leaves one empty entry after the split, and just that one is removed.
    // "a\n\n" becomes "a", "", "" and then "a", "", so intended blank lines at the end survive.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// The marker is the text the tests later look for in PlainText() to tell which page is loaded.
QByteArray TinyPage(const QString& marker)
{
    return web::WriteMht(QStringLiteral("<html><body><h1>%1</h1><p>Страница справки.</p></body></html>").arg(marker), {}, "utf-8");
}

// Runs while a window is shown modally, then closes it with its own close button.
void WhileModal(int afterMs, vcl::TSpeedButton* closeButton, std::function<void()> check)
{
    // With the button as context object, the timer is dropped if the button is destroyed first.
    QTimer::singleShot(afterMs, closeButton, [closeButton, check] {
        check();
        QTest::mouseClick(closeButton, Qt::LeftButton, {}, QPoint(16, 16));
    });
}

// The offscreen platform cannot shape windows and says so at every showing; the shape itself
// is checked on the window's mask.
QtMessageHandler g_previousHandler = nullptr;
// Just messages with this prefix are dropped; the rest go on to the handler that was installed
// before.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

// The glyph colour near the top of the close button's circle.
QColor GlyphTop(vcl::TSpeedButton* button) { return button->grab().toImage().pixelColor(16, 8); }

}  // namespace

// Qt Test runs the slots in the order they are declared. One start-up is performed in
// initTestCase() and its windows are shared by the cases after it, so windowsGoWithTheRun(), which
// destroys them, has to stay last. Cases that need a fresh splash, help or About window build
// their own.
class TestStartUp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        g_previousHandler = qInstallMessageHandler(QuietPlatformNotes);
        folder_ = std::make_unique<testsupport::ProgramFolder>(true);
        // The pages must exist before StartUp(), because the help window loads its page while it
        // is being constructed.
        folder_->writeBytes(QStringLiteral("help/help.mht"), TinyPage(QStringLiteral("Главная справка")));
        folder_->writeBytes(QStringLiteral("help/other.mht"), TinyPage(QStringLiteral("Другая страница")));
        dialogs_ = std::make_unique<testsupport::DialogRecorder>();
        vcl::SetScreenOverride(1024, 768, 96);
        // Emptied so that startUpOrder() can tell the time before the title is set from the time
        // after it.
        vcl::Application()->SetTitle(QString());

        // The filter is in place for StartUp() alone; windows made or shown by later cases must
        // not add to what it recorded.
        qApp->installEventFilter(&watcher_);
        elapsed_.start();
        // Returns after the splash's wait is over and hands over the windows, which live as long
        // as windows_ holds them.
        windows_ = StartUp();
        startUpMs_ = elapsed_.elapsed();
        qApp->removeEventFilter(&watcher_);
    }

    void startUpOrder()
    {
        // The windows are made in order after the splash's wait, while the splash still stands.
        QCOMPARE(watcher_.created, (QStringList{"TForm1", "TForm4", "TForm5"}));
        QVERIFY(watcher_.splashUpAtMainCreation);
        QVERIFY(!watcher_.splashTimersRunningAtMainCreation);
        // The wait is 2200 ms by the splash's Timer1; the lower bound leaves some slack.
        QVERIFY2(startUpMs_ >= 2000, qPrintable(QString::number(startUpMs_)));

        // The title is set after the wait and before the main window exists.
        QVERIFY(!watcher_.titlesDuringWait.isEmpty());
        for (const QString& t : watcher_.titlesDuringWait) QVERIFY(t.isEmpty());
        QCOMPARE(watcher_.titleAtMainCreation, QStringLiteral("ОРВИСТА"));
        QCOMPARE(vcl::Application()->Title(), QStringLiteral("ОРВИСТА"));

        // The loading line grew by its ticks during the wait and no further while the windows were made.
        const QStringList lines = watcher_.loadingLineAtCreations;
        // One entry for each of the three windows; the size is checked before the entries are
        // indexed.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], lines[0]);
        QCOMPARE(lines[2], lines[0]);
        const int ticks = LoadingTicks(lines[0]);
        // At 300 ms a tick, 2200 ms hold seven, the last at 2100 ms. The range allows one more,
        // and fewer on a slow machine.
        QVERIFY2(ticks >= 3 && ticks <= 8, qPrintable(lines[0]));

        // The main window shows only once the splash has been hidden and destroyed.
        QCOMPARE(Form2, nullptr);
        QVERIFY(watcher_.mainShows >= 1);
        QVERIFY(!watcher_.mainShownWhileSplashExists);
        QCOMPARE(Form1, windows_.main.get());
        // QCOMPARE needs both sides of one type, hence the cast to the base form class.
        QCOMPARE(Form4, static_cast<vcl::TForm*>(windows_.about.get()));
        QCOMPARE(Form5, static_cast<vcl::TForm*>(windows_.help.get()));
        QVERIFY(Form1->isVisible());
        QCOMPARE(Form1->WindowState(), vcl::TWindowState::wsMaximized);
        QVERIFY(!Form4->isVisible());
        QVERIFY(!Form5->isVisible());
        QVERIFY(dialogs_->records.isEmpty());
    }

    void splashShape()
    {
        // Borderless, centred, and see-through outside the card: white of the picture and the
        // window's key colour both drop out, the card and its title stay.
        QVERIFY(watcher_.splashFrameless);
        QCOMPARE(watcher_.splashGeometry.size(), QSize(413, 297));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // QRect::center() works in whole pixels, and a window of odd width cannot sit exactly in
        // the middle of a screen of even width, so one pixel of difference is accepted.
        QVERIFY(qAbs(watcher_.splashGeometry.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(watcher_.splashGeometry.center().y() - screen.center().y()) <= 1);
        const QRegion& mask = watcher_.splashMask;
        QVERIFY(!mask.isEmpty());
        QVERIFY(!mask.contains(QPoint(0, 0)));
        // The last pixel of a 413 by 297 window; with the origin above, two opposite corners are
        // cut away.
        QVERIFY(!mask.contains(QPoint(412, 296)));
        QVERIFY(mask.contains(QPoint(206, 148)));
        QVERIFY(mask.contains(QPoint(100, 30)));
        QVERIFY(mask.contains(QPoint(50, 275)));
    }

    void splashTimerIsPreciseAndStartsWhenShown()
    {
        TForm2 splash;
        QCOMPARE(splash.Timer1->TimerType(), Qt::PreciseTimer);
        // Timer2, which grows the line, runs from construction, while Timer1, which ends the wait,
        // starts at the first showing. The wait is thus counted from the moment the splash is
        // shown.
        QVERIFY(!splash.Timer1->Enabled());
        QVERIFY(splash.Timer2->Enabled());
        splash.show();
        QVERIFY(splash.Timer1->Enabled());
        QCOMPARE(splash.Timer1->TimerType(), Qt::PreciseTimer);

        // Its tick ends the wait for good: showing the splash again starts nothing.
        splash.Timer1Timer(splash.Timer1);
        splash.hide();
        splash.show();
        QVERIFY(!splash.Timer1->Enabled());
        QVERIFY(!splash.Timer2->Enabled());
    }

    void splashLineByHandlers()
    {
        TForm2 splash;
        splash.show();
        QCOMPARE(splash.Timer1->Interval(), 2200);
        QCOMPARE(splash.Timer2->Interval(), 300);
        QVERIFY(splash.Timer1->Enabled());
        QVERIFY(splash.Timer2->Enabled());
        QVERIFY(splash.Image1->Transparent());
        QCOMPARE(splash.Image1->TransparentColor(), vcl::clWhite);
        QCOMPARE(splash.Label2->Caption(), kLoading);

        // No event loop runs in this case, so the real timer cannot add ticks of its own and the
        // count is exactly three.
        for (int i = 0; i < 3; ++i) splash.Timer2Timer(splash.Timer2);
        QCOMPARE(splash.Label2->Caption(), QStringLiteral("Загрузка  . . ."));
        splash.Timer1Timer(splash.Timer1);
        QVERIFY(!splash.Timer1->Enabled());
        QVERIFY(!splash.Timer2->Enabled());
    }

    void splashLineThroughEventLoop()
    {
        TForm2 splash;
        splash.show();
        QTest::qWait(1000);
        const int early = LoadingTicks(splash.Label2->Caption());
        // Ticks are due at 300, 600 and 900 ms, so three are expected; the range absorbs late or
        // early delivery.
        QVERIFY2(early >= 1 && early <= 4, qPrintable(splash.Label2->Caption()));
        QTRY_VERIFY_WITH_TIMEOUT(!splash.Timer1->Enabled(), 5000);
        QVERIFY(!splash.Timer2->Enabled());
        const QString atEnd = splash.Label2->Caption();
        QVERIFY2(LoadingTicks(atEnd) >= early && LoadingTicks(atEnd) <= 8, qPrintable(atEnd));
        // Longer than two tick intervals, so a Timer2 that was still running would have changed
        // the line by now.
        QTest::qWait(700);
        QCOMPARE(splash.Label2->Caption(), atEnd);
    }

    void helpKeepsNavigatedPage()
    {
        auto* help = windows_.help.get();
        // The backslash is kept on purpose of the comparison below: LocationURL() has to return
        // this very string.
        const QString otherUrl = QStringLiteral("file:///") + folder_->path() + QStringLiteral("help\\other.mht");
        bool modal = false;
        QString firstPage;
        WhileModal(100, help->SpeedButton1, [&] {
            modal = QApplication::activeModalWidget() == help && help->isVisible();
            firstPage = help->WebBrowser1->PlainText();
            // Leaves the viewer on another page before the window closes, so that the second
            // opening can show whether it was kept.
            help->WebBrowser1->Navigate(otherUrl);
        });
        Form1->BitBtn2->Click();  // "Помощь" of the respondent-data panel
        // Click() returned only after the window closed, so the flag is final here. It would still
        // be false had the check not run at all.
        QVERIFY(modal);
        QVERIFY(firstPage.contains(QStringLiteral("Главная справка")));
        QVERIFY(!help->isVisible());

        // Taken after the first visit, so it already includes the move to the other page. The same
        // number during the second visit proves that showing the window loads nothing again.
        const int navigations = help->WebBrowser1->NavigationCount();
        QString secondPage;
        // No count of navigations is negative, so the comparison below fails if the check did not
        // run.
        int navigationsWhileOpen = -1;
        WhileModal(100, help->SpeedButton1, [&] {
            secondPage = help->WebBrowser1->PlainText();
            navigationsWhileOpen = help->WebBrowser1->NavigationCount();
        });
        Form1->N4->trigger();  // "Справка"
        QVERIFY(secondPage.contains(QStringLiteral("Другая страница")));
        QCOMPARE(navigationsWhileOpen, navigations);
        QCOMPARE(help->WebBrowser1->LocationURL(), otherUrl);
        QVERIFY(dialogs_->records.isEmpty());
    }

    void aboutShowsDescriptionAndContacts()
    {
        auto* about = windows_.about.get();
        // The expected text is read from the content files themselves, so an edit there needs a
        // change here only when the number of lines changes.
        const QStringList description = SourceLines(QStringLiteral("content/about/description.txt"));
        const QStringList contact = SourceLines(QStringLiteral("content/about/contact.txt"));
        QCOMPARE(description.size(), 32);
        QCOMPARE(contact.size(), 3);

        QStringList memo;
        bool modal = false;
        WhileModal(100, about->SpeedButton1, [&] {
            modal = QApplication::activeModalWidget() == about && about->isVisible();
            memo = about->Memo1->Lines();
        });
        Form1->N6->trigger();  // "О программе"
        QVERIFY(modal);
        QVERIFY(!about->isVisible());

        QCOMPARE(memo.size(), 32);
        QCOMPARE(memo, description);
        // The two blank lines at the end are part of the text; SourceLines() keeps them because it
        // drops a single empty entry.
        QVERIFY(memo[30].isEmpty() && memo[31].isEmpty());
        QCOMPARE(about->Label2->Caption(), contact[0].trimmed());
        QCOMPARE(about->Label3->Caption(), QStringLiteral("Разработчик:"));
        // Has to be checked separately, since endsWith() is true for an empty string.
        QVERIFY(!about->Label4->Caption().isEmpty());
        // The window splits a contact line into a heading label and a value label, so the value is
        // compared with the end of the line.
        QVERIFY(contact[1].endsWith(about->Label4->Caption()));
        QCOMPARE(about->Label5->Caption(), QStringLiteral("E-mail: "));
        QVERIFY(about->Label6->Caption().contains(QLatin1Char('@')));
        QVERIFY(contact[2].endsWith(about->Label6->Caption()));
        QCOMPARE(about->Label1->Caption(), QStringLiteral("Версия 1.0"));
        QVERIFY(dialogs_->records.isEmpty());
    }

    void closeButtonFollowsMouse()
    {
        TForm4 about;
        about.show();
        vcl::TSpeedButton* button = about.SpeedButton1;
        QCOMPARE(about.CloseFace(), CloseButtonFaces::Up);
        const QColor up = GlyphTop(button);

        // Enter and Leave are sent by hand, so the result does not depend on where the real
        // pointer is.
        QEnterEvent enter(QPointF(16, 16), QPointF(16, 16), QPointF(16, 16));
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(about.CloseFace(), CloseButtonFaces::Hot);
        const QColor hot = GlyphTop(button);
        // The glyph is bluish at rest and reddish under the mouse. Comparing the channels avoids
        // tying the test to exact shades.
        QVERIFY(up.blue() > up.red());
        QVERIFY(hot.red() > hot.blue());

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(about.CloseFace(), CloseButtonFaces::Down);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(16, 16));
        QVERIFY(!about.isVisible());  // the click closed the window
        // The test has sent no Leave, yet the face must be back at rest, or the window would
        // reopen with its button still pressed or lit.
        QCOMPARE(about.CloseFace(), CloseButtonFaces::Up);

        about.show();
        QCoreApplication::sendEvent(button, &enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCOMPARE(about.CloseFace(), CloseButtonFaces::Up);
        button->SetEnabled(false);
        // Disabled takes precedence: entering the button must not light it.
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(about.CloseFace(), CloseButtonFaces::Disabled);
    }

    void aboutDescriptionScrollsToItsEnd()
    {
        TForm4 about;
        about.show();
        vcl::TScrollBox* box = about.ScrollBox1;
        vcl::TMemo* memo = about.Memo1;
        // Direct children only, because the memo inside the box is a scroll area with scroll bars
        // of its own.
        auto* bar = box->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->orientation(), Qt::Vertical);
        // QRect::right() is left + width - 1, so a bar flush with the edge ends at width() - 1.
        QCOMPARE(bar->geometry().right(), box->width() - 1);
        QVERIFY(memo->geometry().right() < bar->geometry().left());  // no line runs under the bar
        const QPoint designPlace = memo->pos();
        // The overflow below the frame. For example, a memo at y 0 and 500 high has bottom() 499;
        // in a box 200 high that gives 499 + 1 - 200 = 300.
        const int range = memo->geometry().bottom() + 1 - box->height();
        QVERIFY(range > 0);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), range);

        // The wheel over the text moves it up; the bar's end shows its last line at the bottom.
        const QPointF over(memo->viewport()->rect().center());
        // An angle delta of -120 is one wheel notch towards the user, which scrolls down.
        QWheelEvent wheel(over, memo->viewport()->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the window system, so that the text, which does not scroll itself, passes it on.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        // Passed to notify() directly because sendEvent() would clear the spontaneous flag again.
        qApp->notify(memo->viewport(), &wheel);
        QVERIFY(memo->y() < designPlace.y());
        // The box scrolls by moving its child, so the position equals the distance the memo has
        // travelled upwards.
        QCOMPARE(box->VertScrollPosition(), designPlace.y() - memo->y());
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(box->VertScrollPosition(), range);
        QCOMPARE(memo->geometry().bottom() + 1, box->height());
        QCOMPARE(memo->x(), designPlace.x());
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(memo->pos(), designPlace);

        // The help page fits its frame, so that frame has no bar.
        vcl::TScrollBox* helpBox = windows_.help->ScrollBox1;
        auto* helpBar = helpBox->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        // The help window is hidden now, so isVisible() would be false in either case.
        // isVisibleTo() tells whether the bar would show once its box does.
        QVERIFY(helpBar && !helpBar->isVisibleTo(helpBox));
    }

    void helpDuringRunningTest()
    {
        // Test 6 has no item file: it runs on the stopwatch alone.
        testsupport::BeginRespondent(Form1);
        Form1->BitBtn19->Click();
        QCOMPARE(CurrentTest, 6);
        // The stopwatch is already running, so the time with help open is measured as a
        // difference.
        const int before = ElapsedMs;

        int testWhileOpen = 0;
        bool modal = false;
        // Open for 2600 ms against the 2000 ms required below, which leaves room for coarse
        // stopwatch steps.
        WhileModal(2600, windows_.help->SpeedButton1, [&] {
            testWhileOpen = CurrentTest;
            modal = QApplication::activeModalWidget() == windows_.help.get();
        });
        Form1->N4->trigger();
        QVERIFY(modal);
        QCOMPARE(testWhileOpen, 6);
        QCOMPARE(CurrentTest, 6);
        // The modal window runs an event loop of its own, and the test's timer has to keep being
        // served from it.
        QVERIFY2(ElapsedMs - before >= 2000, qPrintable(QString::number(ElapsedMs - before)));
        QVERIFY(Form1->Timer1->Enabled());
        QVERIFY(!TestTime[6].Sec.isEmpty());

        // Ends the test, so that later cases find the main window with no test running.
        Form1->BitBtn20->Click();
        QCOMPARE(CurrentTest, 0);
        QVERIFY(dialogs_->records.isEmpty());
    }

    void helpPageAtCreation_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("help.mht present") << true;
        QTest::newRow("help.mht missing") << false;
    }

    void helpPageAtCreation()
    {
        QFETCH(bool, present);
        QTemporaryDir dir;
        // Made for both rows, so in the missing case it is the page alone that is absent.
        QDir().mkpath(dir.path() + QStringLiteral("/help"));
        if (present) {
            // The file object closes at the end of this block, so the page is fully written before
            // the window reads it.
            QFile f(dir.path() + QStringLiteral("/help/help.mht"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(TinyPage(QStringLiteral("Главная справка")));
        }
        // Has to precede the construction of TForm5, which looks for its page at that point.
        vcl::SetProgramFolder(dir.path());
        // Earlier entries are dropped so that the check below sees just what this construction
        // causes.
        dialogs_->records.clear();
        {
            TForm5 help;
            // A missing page is the viewer's own error page, never a message box.
            QVERIFY(dialogs_->records.isEmpty());
            QCOMPARE(help.WebBrowser1->IsErrorPage(), !present);
            // Holds for both rows: even on the error page the viewer reports the address it was
            // asked for.
            QCOMPARE(TWebBrowser::LocalPathOf(help.WebBrowser1->LocationURL()), dir.path() + QStringLiteral("/help/help.mht"));
            QCOMPARE(help.WebBrowser1->PlainText().contains(QStringLiteral("Главная справка")), present);
        }
        // The temporary folder disappears when this case ends, and the cases after it need the
        // shared one.
        vcl::SetProgramFolder(folder_->path());
    }

    void qtTextsInRussian()
    {
        QVERIFY(InstallQtTranslation());
        // One Cyrillic letter is enough, since a menu text may also carry a Latin shortcut such as
        // Ctrl+Z.
        const auto cyrillic = [](const QString& t) { return std::any_of(t.begin(), t.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; }); };
        // The context menu of an edit field, as the right mouse button opens it in the surname field.
        std::unique_ptr<QMenu> menu(Form1->ComboBox1->lineEdit()->createStandardContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        // Undo, redo, cut, copy, paste, delete and select all, with separators left out.
        QCOMPARE(texts.size(), 7);
        for (const QString& t : texts) QVERIFY2(cyrillic(t), qPrintable(t));
        QVERIFY(!texts.contains(QStringLiteral("&Undo")));

        // The picker's calendar: month names come from its Russian locale, its buttons' tips from the translation.
        QCalendarWidget* calendar = Form1->DateTimePicker1->calendarWidget();
        QVERIFY(calendar);
        QCOMPARE(calendar->locale().language(), QLocale::Russian);
        for (auto* b : calendar->findChildren<QToolButton*>())
            if (!b->toolTip().isEmpty()) QVERIFY2(cyrillic(b->toolTip()), qPrintable(b->toolTip()));
    }

    void windowsGoWithTheRun()
    {
        // Assigning an empty set destroys the windows held so far, and each global pointer has to
        // be cleared with its window.
        windows_ = StartedWindows();
        QCOMPARE(Form1, nullptr);
        QCOMPARE(Form4, nullptr);
        QCOMPARE(Form5, nullptr);
    }

    void cleanupTestCase()
    {
        // Repeated for runs in which the case above was not selected; on an empty set it does
        // nothing. The windows go first, while the program folder and the dialog recorder they
        // were started with still exist.
        windows_ = StartedWindows();
        dialogs_.reset();
        folder_.reset();
        vcl::ClearScreenOverride();
        qInstallMessageHandler(g_previousHandler);
    }

private:
    std::unique_ptr<testsupport::ProgramFolder> folder_;
    std::unique_ptr<testsupport::DialogRecorder> dialogs_;
    StartUpWatcher watcher_;
    QElapsedTimer elapsed_;
    qint64 startUpMs_ = 0;
    // Declared last and so destroyed first, before the folder and the recorder, should cleanup not
    // have emptied it.
    StartedWindows windows_;
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
