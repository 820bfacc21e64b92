#include "startup/Kalvenor.h"

#include "General/TForm1.h"
#include "startup/Oproge.h"
#include "startup/WindowKit.h"
#include "startup/Zastavka.h"
#include "startup/helpp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace {
Q_LOGGING_CATEGORY(lcStartUp, "orvista.startup")
}

StartedWindows::StartedWindows() = default;
StartedWindows::StartedWindows(StartedWindows&&) noexcept = default;
StartedWindows& StartedWindows::operator=(StartedWindows&&) noexcept = default;
StartedWindows::~StartedWindows() = default;

StartedWindows StartUp()
{
    // A plain window without owner: the splash never becomes the main window.
    Form2 = new TForm2();
    Form2->SetTransparentColor(vcl::clSkyBlue);
    Form2->show();
    Form2->repaint();

    // The splash's timers tick through this loop; the 2200 ms tick stops both and ends the wait.
    while (Form2->Timer1->Enabled()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);

    vcl::Application()->SetTitle(QStringLiteral("ОРВИСТА"));

    // No messages are processed while the windows are made, so the splash stands unchanged.
    StartedWindows windows;
    windows.main = std::make_unique<TForm1>();
    Form1 = windows.main.get();
    windows.about = std::make_unique<TForm4>();
    Form4 = windows.about.get();
    windows.help = std::make_unique<TForm5>();
    Form5 = windows.help.get();

    Form2->hide();
    delete Form2;

    Form1->SetWindowState(vcl::TWindowState::wsMaximized);
    Form1->show();
    return windows;
}

bool InstallQtTranslation()
{
    auto* translator = new QTranslator(qApp);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qCWarning(lcStartUp) << "Qt's Russian translation not found in" << folder;
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

int Kalvenor(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallQtTranslation();
    const StartedWindows windows = StartUp();
    return app.exec();
}
