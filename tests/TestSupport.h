#pragma once
// Shared fixtures of the test suites.

#include "vcl/Application.h"
#include "vcl/TestSeam.h"
#include "word/WordTestSeam.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QWidget;
class TForm1;

namespace testsupport {

// The folder of built program files (data/, help/, res/, img/) next to the test executables.
QString BuiltFilesDir();

// A temporary program folder that the window layer treats as the program's own.
class ProgramFolder {
public:
    // With copyBuilt the built files (pictures, pages, item files) are there first, as hard
    // links to the build's own: change them only through writeBytes, writeItemFile and remove.
    explicit ProgramFolder(bool copyBuilt = true);
    ~ProgramFolder();
    QString path() const { return dir_.path() + "/"; }
    // Writes an item file data/<name> in Windows-1251, lines joined by eol.
    void writeItemFile(const QString& name, const QStringList& lines, const QByteArray& eol = "\r\n", bool finalEol = true) const;
    void writeBytes(const QString& relative, const QByteArray& bytes) const;
    void remove(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// Answers every message box with OK and keeps what it said.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    QList<vcl::DialogRecord> records;
    QStringList texts() const;
};

// The main window made as at start-up, on a screen of the given size and density.
std::unique_ptr<TForm1> MakeMainWindow(int width = 1024, int height = 768, int ppi = 96);
// Fills the respondent-data panel and presses " Далее"; with enterArea also "Продолжить".
void BeginRespondent(TForm1* form, bool enterArea = true, const QString& surname = QStringLiteral("Петрова"));

// The window of one test function: a temporary program folder, recorded message boxes and
// the main window with a respondent's testing begun. Suites inherit it and open it in init().
// The home folder is a temporary one, so that result documents land in its VRK.
class WindowFixture {
protected:
    void OpenWindow(int width = 1024, int height = 768, int ppi = 96);
    void CloseWindow();
    // Presses "Сохранить в Word": the path of the one document in the home's VRK, else empty.
    QString exportDocument();
    QTemporaryDir home;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<DialogRecorder> boxes;
    std::unique_ptr<TForm1> form;
};

// Item-file lines "Утверждение 1" … "Утверждение n".
QStringList Statements(int n);

// Every line of a text file as the program reads it, to its end.
QStringList ReadAllLines(const QString& path);

// A widget's rectangle in the coordinates of one of its ancestors.
QRect RectIn(const QWidget* widget, const QWidget* ancestor);

// Body encodings of a MIME part as mail programs write them: lines end in CRLF, a quoted-printable
// line is at most 76 characters with its soft break, base64 lines are 76 characters.
QByteArray QuotedPrintable(const QByteArray& bytes);
QByteArray Base64Lines(const QByteArray& bytes);

// One entry of a zip package (a .docx), empty when missing.
QByteArray ZipEntry(const QString& path, const char* entry);
// The text of a .docx body, one paragraph a line.
QString DocumentText(const QString& path);
// The cell texts of a .docx's last table, row by row.
QList<QStringList> LastTableTexts(const QString& path);

}  // namespace testsupport
