// The window layouts as the windows load them: every property a layout sets is one that its
// control consumes, and the hints that the layouts give show as the class library shows them.

#include "General/TForm1.h"
#include "TestSupport.h"
#include "startup/Oproge.h"
#include "startup/Zastavka.h"
#include "startup/helpp.h"
#include "vcl/vcl.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using namespace vcl;
using namespace testsupport;

namespace {

QStringList layoutWarnings;
QtMessageHandler previousHandler = nullptr;

void collectLayoutWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category) == lcLayout().categoryName())
        layoutWarnings << message;
    else
        previousHandler(type, context, message);
}

// Dynamic properties that reached a widget that is none of the class library's controls:
// nothing reads those.
QStringList propertiesOutsideControls(const QObject* root)
{
    QStringList found;
    QList<const QObject*> objects{root};
    for (const QObject* o : root->findChildren<QObject*>()) objects << o;
    for (const QObject* o : objects) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && CoreOf(w)) continue;
        for (const QByteArray& name : o->dynamicPropertyNames())
            if (!name.startsWith('_')) found << QStringLiteral("%1 of %2").arg(QString::fromLatin1(name), o->objectName());
    }
    return found;
}

// The tooltip that a request over the widget's centre brings up, empty when none shows.
QString hintOver(QWidget* w)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(a tooltip stays)");
    const QPoint at = w->rect().center();
    QHelpEvent request(QEvent::ToolTip, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &request);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class TestLayouts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        layoutWarnings.clear();
        previousHandler = qInstallMessageHandler(collectLayoutWarnings);
    }
    void cleanup() { qInstallMessageHandler(previousHandler); }

    void everyLayoutPropertyIsConsumed()
    {
        ProgramFolder folder;
        DialogRecorder boxes;
        auto main = MakeMainWindow();
        const std::unique_ptr<TForm> windows[] = {std::make_unique<TForm2>(), std::make_unique<TForm4>(), std::make_unique<TForm5>()};
        QVERIFY2(layoutWarnings.isEmpty(), qPrintable(layoutWarnings.join(QLatin1Char('\n'))));
        QStringList outside = propertiesOutsideControls(main.get());
        for (const auto& w : windows) outside << propertiesOutsideControls(w.get());
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
        main.reset();
        Form1 = nullptr;
        ClearScreenOverride();
    }

    void warnsOfAPropertyNoControlConsumes()
    {
        TLabel label;
        label.setObjectName(QStringLiteral("Label7"));
        label.setProperty("Captoin", QStringLiteral("Тест"));
        label.setProperty("Caption", QStringLiteral("Тест"));
        QCOMPARE(layoutWarnings.size(), 1);
        QVERIFY2(layoutWarnings[0].contains(QLatin1String("Captoin")) && layoutWarnings[0].contains(QLatin1String("Label7")), qPrintable(layoutWarnings[0]));
        QCOMPARE(label.Caption(), QStringLiteral("Тест"));
    }

    // A control with its own ShowHint shows its hint whatever its window says; one without
    // follows its window and, having no hint of its own, shows the window's.
    void hintsFollowShowHint()
    {
        TForm window;
        auto* area = new QWidget;
        window.setCentralWidget(area);
        auto* tile = new TStaticText(area);
        tile->setGeometry(10, 10, 30, 30);
        tile->setProperty("Hint", QStringLiteral("Артистический тип"));
        tile->setProperty("ShowHint", true);
        auto* panel = new TPanel(area);
        panel->setGeometry(50, 10, 100, 100);
        auto* dot = new TShape(panel);
        dot->setGeometry(10, 10, 12, 12);
        window.resize(200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(!window.ShowHint());
        QCOMPARE(hintOver(tile), QStringLiteral("Артистический тип"));
        window.SetHint(QStringLiteral("x = 15, y = 24"));
        QCOMPARE(hintOver(dot), QString());

        window.SetShowHint(true);
        QVERIFY(dot->ShowHint());
        QCOMPARE(hintOver(dot), QStringLiteral("x = 15, y = 24"));
        QCOMPARE(hintOver(tile), QStringLiteral("Артистический тип"));

        window.SetShowHint(false);
        QCOMPARE(hintOver(dot), QString());
        tile->SetShowHint(false);
        QCOMPARE(hintOver(tile), QString());
    }

    // The letter tiles of test 2's result carry their own ShowHint, so their type names show
    // while the main window's hints are off.
    void letterTilesShowTheirNames()
    {
        ProgramFolder folder;
        DialogRecorder boxes;
        auto main = MakeMainWindow();
        QVERIFY(!main->ShowHint());
        for (TStaticText* tile : {main->StaticText8, main->StaticText9, main->StaticText10, main->StaticText11, main->StaticText12, main->StaticText13}) {
            QVERIFY2(tile->ShowHint(), qPrintable(tile->objectName()));
            QVERIFY(!tile->Hint().isEmpty());
        }
        main.reset();
        Form1 = nullptr;
        ClearScreenOverride();
    }
};

QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
