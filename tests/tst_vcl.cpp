// The window layer on its own: text files, the dispatch point, rounded regions, speed buttons
// and the page control.

#include "TestSupport.h"
#include "vcl/vcl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace vcl;

namespace {

// Counts its handlers' calls, and the calls that come once its own part is destroyed.
int probeCalls = 0;
int lateProbeCalls = 0;
// Set by the probe's destructor. The flag and both counters live outside the class, so a call that
// comes too late can be counted without reading any member of the destroyed probe.
bool probeGone = false;

// Both buttons lead to Handle, so one count covers the focus leaving first and a click on second.
// handlersEndWithTheirWindow binds a timer, a menu item and a popup item to the same method.
class HandlerProbe : public TForm {
public:
    HandlerProbe()
    {
        setCentralWidget(new QWidget);
        first = new TBitBtn(centralWidget());
        second = new TBitBtn(centralWidget());
        second->move(0, 40);
        first->OnExit = Handler(this, &HandlerProbe::Handle);
        second->OnClick = Handler(this, &HandlerProbe::Handle);
        resize(200, 100);
    }
    // This body runs before the base class destructors, which delete the child buttons. An exit
    // event raised while the children go therefore finds the flag set and counts as late.
    ~HandlerProbe() override { probeGone = true; }
    void Handle(TObject*) { ++(probeGone ? lateProbeCalls : probeCalls); }
    TBitBtn* first;
    TBitBtn* second;
};

}  // namespace

class TestVcl : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Opening for writing truncates, so the rows of readsLines can share lines.txt. The bytes are
    // flushed when f goes out of scope, before the caller uses the returned path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.path() + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

private Q_SLOTS:
    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        // A CR is deleted wherever it stands and only the LF breaks a line: the bytes a, CR, b,
        // CR, LF, c give "ab" and "c", not three lines.
        QTest::newRow("lone CR dropped") << QByteArray("a\rb\r\nc") << QStringList{"ab", "c"};
        QTest::newRow("no final line end") << QByteArray("one\ntwo") << QStringList{"one", "two"};
        QTest::newRow("empty lines") << QByteArray("\n\nx\n") << QStringList{"", "", "x"};
        // The literal is in two pieces because b is a hexadecimal digit: written together, \x1Ab
        // would be read as one escape. The b after code 26 must not show up among the lines.
        QTest::newRow("code 26 ends the file") << QByteArray(
                                                      "a\n\x1A"
                                                      "b\n")
                                               << QStringList{"a"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void readsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(testsupport::ReadAllLines(write("lines.txt", bytes)), lines);
    }

    void decodesWindows1251AndLongLines()
    {
        const QString cyr = QStringLiteral("Я хочу помогать людям — ёжик");
        QByteArray bytes = EncodeCp1251(cyr) + "\r\n";
        QCOMPARE(bytes.size(), cyr.size() + 2);  // one byte a character
        const QByteArray longLine(TextFile::kMaxLineLength, 'x');
        bytes += longLine + "\n";
        const QStringList lines = testsupport::ReadAllLines(write("cyr.txt", bytes));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], cyr);
        QCOMPARE(lines[1].size(), TextFile::kMaxLineLength);
    }

    void readingPastTheEndGivesEmptyText()
    {
        TextFile f;
        f.Assign(write("one.txt", "x\n"));
        f.Reset();
        QString l;
        f.ReadLn(l);
        QVERIFY(f.Eof());
        // l still holds x from the first read, so the comparison shows that a read at the end
        // clears the variable and throws nothing.
        f.ReadLn(l);
        QCOMPARE(l, QString());
        f.Close();
    }

    void errors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // The folder decides the message: a name missing from an existing folder is not found,
        // while a path through a folder that does not exist is an invalid file name.
        QTest::newRow("missing file") << dir.path() + "/nope.txt"
                                      << "File not found";
        QTest::newRow("missing folder") << dir.path() + "/nofolder/t1.txt"
                                        << "Invalid filename";
        QTest::newRow("doubled separators") << dir.path() + "\\\\nofolder\\t1.txt"
                                            << "Invalid filename";
    }
    void errors()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        TextFile f;
        f.Assign(path);
        try {
            f.Reset();
            QFAIL("no error");
        } catch (const EInOutError& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    void accessDeniedAndNotOpen()
    {
        TextFile f;
        // Root can open a file whatever its permission bits say, so this half would fail when the
        // tests run as root and is skipped there.
        if (getuid() != 0) {
            const QString p = write("locked.txt", "x");
            QFile::setPermissions(p, QFileDevice::Permissions());
            f.Assign(p);
            QVERIFY_THROWS_EXCEPTION(EInOutError, f.Reset());
        }
        // A folder opened as a file is refused as well.
        f.Assign(dir.path());
        try {
            f.Reset();
            QFAIL("no error");
        } catch (const EInOutError& e) {
            QCOMPARE(e.Message(), QStringLiteral("File access denied"));
        }
        TextFile closed;
        QString l;
        // Runs one operation and returns its error code and message, or 0 and an empty text if
        // nothing was thrown.
        const auto code = [&](auto op) {
            try {
                op();
            } catch (const EInOutError& e) {
                return std::make_pair(e.ErrorCode, e.Message());
            }
            return std::make_pair(0, QString());
        };
        QCOMPARE(code([&] { closed.Close(); }), std::make_pair(103, QStringLiteral("I/O error 103")));
        QCOMPARE(code([&] { closed.ReadLn(l); }), std::make_pair(104, QStringLiteral("I/O error 104")));
        QCOMPARE(code([&] { closed.Eof(); }), std::make_pair(104, QStringLiteral("I/O error 104")));
    }

    void exceptionInHandlerReachesDefaultErrorBox()
    {
        testsupport::DialogRecorder boxes;
        Application()->SetTitle(QStringLiteral("ОРВИСТА"));
        TBitBtn button;
        bool after = false;
        button.OnClick = [&](TObject*) {
            throw EInOutError(2, QStringLiteral("File not found"));
            after = true;
        };
        // Both calls must return normally although the handler throws. The second one shows that
        // the first error left the button working.
        button.Click();
        button.Click();
        QVERIFY(!after);
        QCOMPARE(boxes.records.size(), 2);
        QCOMPARE(boxes.records[0].text, QStringLiteral("File not found."));
        QCOMPARE(boxes.records[0].caption, QStringLiteral("ОРВИСТА"));
        QCOMPARE(boxes.records[0].type, TMsgDlgType::mtError);
        // Text already ending in punctuation gets no second stop.
        QCOMPARE(ErrorBoxText(QStringLiteral("Готово!")), QStringLiteral("Готово!"));
        QCOMPARE(ErrorBoxText(QStringLiteral("I/O error 103")), QStringLiteral("I/O error 103."));
    }

    void realErrorBoxHasCaptionIconAndOneOk()
    {
        Application()->SetTitle(QStringLiteral("ОРВИСТА"));
        QString caption, text;
        int buttons = 0;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Dispatch does not return while the modal box is open, so the code that inspects and
        // closes the box is queued first and runs from the box's own event loop.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        Dispatch([] { throw Exception(QStringLiteral("I/O error 104")); });
        QCOMPARE(caption, QStringLiteral("ОРВИСТА"));
        QCOMPARE(text, QStringLiteral("I/O error 104."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
    }

    void roundRegionFollowsCorners()
    {
        const QRegion r = RoundRectRegion(0, 0, 100, 50, 20, 20);
        QVERIFY(!r.contains(QPoint(0, 0)));
        QVERIFY(!r.contains(QPoint(99, 49)));
        QVERIFY(r.contains(QPoint(50, 0)));
        QVERIFY(r.contains(QPoint(0, 25)));
        QVERIFY(r.contains(QPoint(99, 25)));
        QVERIFY(!r.contains(QPoint(100, 25)));  // the right edge itself is outside
        // Shows that the last two arguments are full corner widths, not radii. With a width of 20
        // the arc has radius 10 around (10, 10), and (5, 5) is about 7 away, inside. With radius
        // 20 around (20, 20) it would be about 21 away, outside.
        QVERIFY(r.contains(QPoint(5, 5)));
    }

    void speedButtonGroups()
    {
        // Declared first so that it is destroyed last: the buttons are on the stack, and a parent
        // that went before them would try to delete them.
        QWidget parent;
        TSpeedButton a(&parent), b(&parent), solo(&parent);
        a.SetGroupIndex(4);
        b.SetGroupIndex(4);
        a.SetDown(true);
        b.Click();
        QVERIFY(b.Down());
        QVERIFY(!a.Down());
        b.Click();  // the one already down stays down
        QVERIFY(b.Down());
        b.SetAllowAllUp(true);
        b.Click();
        QVERIFY(!b.Down());
        solo.Click();
        QVERIFY(!solo.Down());
    }

    void focusedButtonsClickByEnterAndSpace_data()
    {
        QTest::addColumn<bool>("speed");
        QTest::newRow("bitmap button") << false;
        QTest::newRow("speed button") << true;
    }
    void focusedButtonsClickByEnterAndSpace()
    {
        QFETCH(bool, speed);
        QWidget window;
        QAbstractButton* button = nullptr;
        int clicks = 0;
        const auto count = [&clicks](TObject*) { ++clicks; };
        if (speed) {
            auto* b = new TSpeedButton(&window);
            b->setFocusPolicy(Qt::StrongFocus);  // one that may take the focus
            // A group of one that may be all up makes Down flip at each click, which gives the
            // checks below a second sign, besides the count, that the key really clicked.
            b->SetGroupIndex(1);
            b->SetAllowAllUp(true);
            b->OnClick = count;
            button = b;
        } else {
            auto* b = new TBitBtn(&window);
            b->OnClick = count;
            button = b;
        }
        button->resize(100, 30);
        window.show();
        QApplication::setActiveWindow(&window);
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());

        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        if (speed) QVERIFY(static_cast<TSpeedButton*>(button)->Down());
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks, 2);
        if (speed) QVERIFY(!static_cast<TSpeedButton*>(button)->Down());
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicks, 3);
        // Held down, Enter repeats nothing; with a modifier it is no press of the button.
        QTest::keyPress(button, Qt::Key_Return);
        // The last argument marks the event as an auto-repeat. Press, repeat and release together
        // must add one click, taking the count from 3 to 4.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(button, &repeat);
        QTest::keyRelease(button, Qt::Key_Return);
        QCOMPARE(clicks, 4);
        QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicks, 4);
    }

    void pageControlHidesTabsAndKeepsActivePage()
    {
        TPageControl pc;
        auto* p1 = new TTabSheet(&pc);
        auto* p2 = new TTabSheet(&pc);
        QCOMPARE(pc.PageCount(), 2);
        QCOMPARE(pc.ActivePage(), p1);
        pc.SetActivePage(p2);
        QVERIFY(p2->Visible() && !p1->Visible());
        p1->SetTabVisible(false);
        QCOMPARE(pc.ActivePage(), p2);
        // p1 needs its tab back before p2 loses its own, so that the control has a page to switch
        // to when the active one is hidden.
        p1->SetTabVisible(true);
        p2->SetTabVisible(false);
        QCOMPARE(pc.ActivePage(), p1);
    }

    void gaugeClampsProgress()
    {
        TGauge g;
        g.SetMaxValue(32);
        g.SetProgress(40);
        QCOMPARE(g.Progress(), 32);
        g.SetProgress(8);
        QCOMPARE(g.PercentDone(), 25);
    }

    // The focus that leaves a control as its window is torn down, and the events of a timer,
    // a menu item and a popup item that outlive the window, reach none of its handlers.
    void handlersEndWithTheirWindow()
    {
        probeCalls = lateProbeCalls = 0;
        probeGone = false;
        auto* probe = new HandlerProbe;
        // The timer, the menu item and the popup are locals that the probe does not own, so they
        // are still alive after it is deleted.
        TTimer timer(nullptr, 10, false);
        timer.OnTimer = Handler(probe, &HandlerProbe::Handle);
        QAction item;
        BindMenuClick(&item, Handler(probe, &HandlerProbe::Handle));
        TPopupMenu popup;
        popup.AddItem(QStringLiteral("РИА"), Handler(probe, &HandlerProbe::Handle));
        probe->show();
        QApplication::setActiveWindow(probe);
        QVERIFY(QTest::qWaitForWindowActive(probe));
        probe->first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), probe->first);

        probe->second->Click();
        QCOMPARE(probeCalls, 1);
        probe->first->setFocus();
        // Now the focus leaves first, whose exit handler makes the count 2. The return to first
        // below adds nothing, because second has no exit handler.
        probe->second->setFocus();
        QTRY_COMPARE(probeCalls, 2);
        probe->first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), probe->first);

        // first must hold the focus at this point, or tearing the window down would not take the
        // focus from it and that case would go untested.
        delete probe;
        QVERIFY(probeGone);
        QCOMPARE(lateProbeCalls, 0);
        timer.SetEnabled(true);
        item.trigger();
        vcl::SetAutoChoice(popup, 0);
        popup.Popup(0, 0);
        // Lets the event loop run, since the timer and the popup choice arrive through it; without
        // the wait the zero below would prove little.
        QTest::qWait(50);
        QCOMPARE(lateProbeCalls, 0);
        QCOMPARE(probeCalls, 2);
    }

    void popupItemArrivesAfterOpenerReturns()
    {
        TPopupMenu menu;
        QStringList order;
        menu.AddItem(QStringLiteral("РИА"), [&](TObject*) { order << "item"; });
        vcl::SetAutoChoice(menu, 0);
        // The choice is made without a user, but its handler runs later from the event loop, which
        // QTRY_COMPARE keeps turning until both entries are there.
        menu.Popup(10, 10);
        order << "returned";
        QTRY_COMPARE(order, (QStringList{"returned", "item"}));
    }
};

QTEST_MAIN(TestVcl)
#include "tst_vcl.moc"
