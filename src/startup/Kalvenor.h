#pragma once
// The program block: start-up behind the splash window, then the message loop.

#include <memory>

class TForm1;
class TForm4;
class TForm5;

// The windows that live for the whole run, destroyed with it (help and About before the main window).
struct StartedWindows {
    StartedWindows();
    StartedWindows(StartedWindows&&) noexcept;
    StartedWindows& operator=(StartedWindows&&) noexcept;
    ~StartedWindows();

    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm4> about;
    std::unique_ptr<TForm5> help;
};

// Everything up to the message loop: the splash and its wait, the title, the windows, the
// splash removed and the main window shown. Needs a QApplication.
StartedWindows StartUp();

// Qt's own texts (context menus of the edit fields, the calendar, standard buttons) in Russian,
// whatever the system's language. Returns false when the translation is not installed.
bool InstallQtTranslation();

int Kalvenor(int argc, char* argv[]);
