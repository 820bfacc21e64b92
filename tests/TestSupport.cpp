/*
 * Builds the surroundings a window test needs and reads back what the program wrote. OpenWindow
 * prepares the home folder, word layer, program folder and message-box hook before it makes the
 * main window; CloseWindow takes the window down first, because the program folder, the hook, the
 * screen override and Form1 are state of the whole process. The remaining helpers encode MIME
 * bodies and read a saved .docx directly as zip and XML, so that checks do not depend on the word
 * layer.
 */
#include "TestSupport.h"

#include "General/Scaling.h"
#include "General/TForm1.h"
#include "vcl/TextFile.h"
#include "word/WordApplication.h"

#include <unistd.h>
#include <zip.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QWidget>
#include <pugixml.hpp>

namespace testsupport {

QString BuiltFilesDir()
{
    const QByteArray env = qgetenv("ORVISTA_BUILT_FILES");
    // The value is returned as it stands and must end in a slash, since callers append relative
    // names straight to it.
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath() + "/";
}

ProgramFolder::ProgramFolder(bool copyBuilt)
{
    if (copyBuilt) {
        // Hard links: a test function gets its own folder without writing 150 files each time.
        const QString from = BuiltFilesDir();
        for (const QString& sub : {QStringLiteral("data"), QStringLiteral("help"), QStringLiteral("res"), QStringLiteral("img")}) {
            QDirIterator it(from + sub, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                // Cutting off the source prefix keeps the subfolders: with from "/b/", the file
                // "/b/res/vid/a.avi" lands in res/vid/a.avi under this folder.
                const QString target = path() + file.mid(from.size());
                QDir().mkpath(QFileInfo(target).absolutePath());
                // A hard link cannot cross file systems, so a failed link falls back to a real
                // copy.
                if (::link(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) != 0) QFile::copy(file, target);
            }
        }
    }
    // Needed when nothing was copied: the data folder then exists, but empty.
    QDir().mkpath(path() + "data");
    vcl::SetProgramFolder(path());
}

ProgramFolder::~ProgramFolder() { vcl::SetProgramFolder(QString()); }

void ProgramFolder::writeItemFile(const QString& name, const QStringList& lines, const QByteArray& eol, bool finalEol) const
{
    QByteArray bytes;
    for (int i = 0; i < lines.size(); ++i) {
        bytes += vcl::EncodeCp1251(lines[i]);
        // The last line gets its ending only with finalEol: lines a and b give "a\r\nb\r\n" with
        // it and "a\r\nb" without.
        if (i + 1 < lines.size() || finalEol) bytes += eol;
    }
    writeBytes("data/" + name, bytes);
}

void ProgramFolder::writeBytes(const QString& relative, const QByteArray& bytes) const
{
    QDir().mkpath(QFileInfo(path() + relative).absolutePath());
    // Never write through a link into the built file.
    QFile::remove(path() + relative);
    QFile f(path() + relative);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

void ProgramFolder::remove(const QString& relative) const { QFile::remove(path() + relative); }

DialogRecorder::DialogRecorder()
{
    // The hook keeps a pointer to this recorder, so the destructor has to remove it before the
    // list is gone.
    vcl::SetDialogHook([this](const vcl::DialogRecord& r) { records << r; });
}

DialogRecorder::~DialogRecorder() { vcl::SetDialogHook({}); }

QStringList DialogRecorder::texts() const
{
    QStringList l;
    for (const auto& r : records) l << r.text;
    return l;
}

std::unique_ptr<TForm1> MakeMainWindow(int width, int height, int ppi)
{
    // The screen is set before the form is constructed, so the window is built for the requested
    // size and density.
    vcl::SetScreenOverride(width, height, ppi);
    vcl::Application()->SetTitle(QStringLiteral("ОРВИСТА"));
    auto form = std::make_unique<TForm1>();
    // Form1 does not own the window; the returned pointer does, and the caller must keep it for as
    // long as the window is used.
    Form1 = form.get();
    form->show();
    QCoreApplication::processEvents();
    return form;
}

void BeginRespondent(TForm1* form, bool enterArea, const QString& surname)
{
    form->ComboBox1->SetText(surname);
    form->ComboBox2->SetText(QStringLiteral("Анна"));
    form->ComboBox3->SetText(QStringLiteral("Сергеевна"));
    form->ComboBox5->SetText(QStringLiteral("Высшее"));
    form->ComboBox6->SetText(QStringLiteral("Инженер"));
    form->BitBtn1->Click();
    if (enterArea) form->BitBtn4->Click();
}

void WindowFixture::OpenWindow(int width, int height, int ppi)
{
    qputenv("HOME", QFile::encodeName(home.path()));
    // The home folder outlives one test function, so results of an earlier one are deleted;
    // exportDocument relies on finding a single document.
    QDir(home.path() + "/VRK").removeRecursively();
    word::ResetForTesting();
    // The folder and the recorder precede the window, so that its construction already finds the
    // program files and any message box is answered.
    folder = std::make_unique<ProgramFolder>();
    boxes = std::make_unique<DialogRecorder>();
    form = MakeMainWindow(width, height, ppi);
    BeginRespondent(form.get());
}

void WindowFixture::CloseWindow()
{
    // Reverse order of opening: the window is destroyed while its program folder and the
    // message-box hook are still in place.
    form.reset();
    boxes.reset();
    folder.reset();
    word::ResetForTesting();
    vcl::ClearScreenOverride();
    // A global that outlives the window, put back so that the next test starts unscaled.
    ScalePercent = 100;
}

QString WindowFixture::exportDocument()
{
    form->N1Click(form->N1);
    const QStringList docs = QDir(home.path() + "/VRK").entryList({"*.docx"}, QDir::Files);
    // Several documents give an empty path just as none does, so a test cannot pick up the wrong
    // one.
    return docs.size() == 1 ? home.path() + "/VRK/" + docs[0] : QString();
}

QStringList Statements(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Утверждение %1").arg(i);
    return l;
}

// The ancestor must be a parent of the widget at some level, as mapTo requires.
QRect RectIn(const QWidget* widget, const QWidget* ancestor) { return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size()); }

QByteArray QuotedPrintable(const QByteArray& bytes)
{
    QByteArray out;
    int column = 0;
    for (const char c : bytes) {
        if (c == '\n') {
            out += "\r\n";
            column = 0;
            continue;
        }
        // CR is dropped and LF written as CRLF, so input with either line ending comes out the
        // same.
        if (c == '\r') continue;
        const uchar u = uchar(c);
        // Bytes from 0x80, control bytes and "=" become three characters, padded to two hex
        // digits: a tab gives "=09", an equals sign "=3D".
        const QByteArray piece = (u >= 0x80 || u < 0x20 || c == '=') ? "=" + QByteArray::number(u, 16).toUpper().rightJustified(2, '0') : QByteArray(1, c);
        // The limit of 75 leaves room for the "=" of the soft break. At column 73 an escape would
        // reach 76, so it moves whole to the next line and is never split.
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += int(piece.size());
    }
    return out;
}

QByteArray Base64Lines(const QByteArray& bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QByteArray out;
    // The last line may be shorter: 60 bytes make 80 characters, written as lines of 76 and 4.
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray ZipEntry(const QString& path, const char* entry)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray data;
    zip_stat_t st;
    // The size from the entry's record is needed first, to make the buffer that the content is
    // read into.
    if (zip_stat(z, entry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, entry, 0)) {
            data.resize(qsizetype(st.size));
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return data;
}

QString DocumentText(const QString& path)
{
    const QByteArray xml = ZipEntry(path, "word/document.xml");
    pugi::xml_document doc;
    // A missing entry arrives as empty bytes, which do not parse, so an unreadable package gives
    // an empty text.
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()))) return {};
    QString text;
    // The search covers the whole tree, so paragraphs inside table cells are included.
    for (const pugi::xpath_node& p : doc.select_nodes("//w:p")) {
        for (const pugi::xpath_node& t : p.node().select_nodes(".//w:t")) text += QString::fromUtf8(t.node().text().get());
        text += '\n';
    }
    return text;
}

QList<QStringList> LastTableTexts(const QString& path)
{
    const QByteArray xml = ZipEntry(path, "word/document.xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()))) return {};
    const pugi::xpath_node_set tables = doc.select_nodes("//w:tbl");
    if (tables.empty()) return {};
    QList<QStringList> rows;
    // The search above also finds nested tables, so the last one may lie inside a cell of another.
    for (pugi::xml_node tr : tables[tables.size() - 1].node().children("w:tr")) {
        QStringList cells;
        for (pugi::xml_node tc : tr.children("w:tc")) {
            QString text;
            // Paragraphs of one cell are joined without a separator.
            for (const pugi::xpath_node& x : tc.select_nodes(".//w:t")) text += QString::fromUtf8(x.node().text().get());
            cells << text;
        }
        rows << cells;
    }
    return rows;
}

QStringList ReadAllLines(const QString& path)
{
    vcl::TextFile f;
    f.Assign(path);
    f.Reset();
    QStringList lines;
    while (!f.Eof()) {
        QString l;
        f.ReadLn(l);
        lines << l;
    }
    f.Close();
    return lines;
}

}  // namespace testsupport
