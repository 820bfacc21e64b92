// The result document: one document from the main template, a sub-template for every
// finished test in its slot, each filled with the test's time and results.

#include "General/WordExport.h"

#include "General/TForm1.h"
#include "word/WordApplication.h"
#include "word/WordDocument.h"

#include <QDir>
#include <QTextBoundaryFinder>

#include <array>
#include <cmath>

namespace wordexport {

Q_LOGGING_CATEGORY(lcExport, "orvista.export")

namespace {

// The longest name most Linux file systems take, in bytes of the encoded name, less the
// suffix of the temporary file that a store writes beside the document (".XXXXXX").
constexpr qsizetype kFileNameBytes = 255 - 7;
// The document layer adds the extension of Word's default format.
constexpr qsizetype kExtensionBytes = 5;  // ".docx"

// Cuts the longest part by one character from its end until all of them fit into budget bytes.
void FitParts(std::array<QString, 3>& parts, qsizetype budget)
{
    struct Cut {
        QList<qsizetype> ends;   // character boundaries, the whole text last
        QList<qsizetype> bytes;  // encoded bytes up to each boundary
        qsizetype kept = 0;      // index into ends
    };
    std::array<Cut, 3> cuts;
    qsizetype total = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        Cut& cut = cuts[i];
        cut.ends << 0;
        cut.bytes << 0;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, parts[i]);
        qsizetype last = 0;
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
            cut.bytes << cut.bytes.back() + QStringView(parts[i]).mid(last, at - last).toUtf8().size();
            cut.ends << at;
            last = at;
        }
        cut.kept = cut.ends.size() - 1;
        total += cut.bytes.back();
    }
    while (total > budget) {
        Cut* longest = &cuts[0];
        for (Cut& cut : cuts)
            if (cut.bytes[cut.kept] > longest->bytes[longest->kept]) longest = &cut;
        if (longest->kept == 0) break;
        total -= longest->bytes[longest->kept] - longest->bytes[longest->kept - 1];
        --longest->kept;
    }
    for (size_t i = 0; i < parts.size(); ++i) parts[i].truncate(cuts[i].ends[cuts[i].kept]);
}

}  // namespace

QString DocumentName(const QString& surname, const QString& firstName, const QString& patronymic, const QDate& birth)
{
    const QString tail = '_' + birth.toString(QStringLiteral("dd_MM_yyyy")) + ' ';
    std::array<QString, 3> parts{surname, firstName, patronymic};
    FitParts(parts, kFileNameBytes - kExtensionBytes - tail.toUtf8().size() - 2);
    QString name = parts[0] + '_' + parts[1] + '_' + parts[2] + tail;
    for (QChar& c : name)
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control) c = '_';
    name.replace(QStringLiteral(".."), QStringLiteral("__"));
    if (name.startsWith('.')) name[0] = '_';
    return name;
}

QString AgeText(const QString& testDate, const QDateTime& birth)
{
    const QDate tested = QDate::fromString(testDate, QLatin1String(TestDateFormat));
    if (!tested.isValid()) throw vcl::Exception(QStringLiteral("Дата тестирования не распознана: ") + testDate);
    const QDateTime t(tested, QTime(0, 0));
    const qint64 ms = birth.msecsTo(t);
    // Whole days, cut toward zero, counted from the platform's day zero.
    const qint64 days = ms / 86400000;
    const QDate date = QDate(1899, 12, 30).addDays(days);
    // A birth date after the testing leads before year 1; its year still gives two digits.
    return QStringLiteral("%1").arg((date.year() % 100 + 100) % 100, 2, 10, QLatin1Char('0'));
}

QString OutputFolder() { return QDir::homePath() + QStringLiteral("/VRK/"); }

QString IncompleteText(const QString& cause) { return QStringLiteral("Документ сохранён не полностью.\nНе заполнено: ") + cause; }

QString NotSavedText(const QString& cause)
{
    return QStringLiteral("Документ не сохранён.\n") + cause +
           QStringLiteral("\nРезультаты тестов остались в программе: устраните причину и снова выберите «Сохранить в Word».");
}

QString SavedText()
{
    return QStringLiteral("Ваши данные сохранены!") + QChar(10) + QChar(13) + QStringLiteral("Смотри каталог ") + '"' +
           QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/VRK")) + '"';
}

word::TWordApplication& WordApplication1()
{
    static word::TWordApplication app;
    return app;
}

word::TWordDocument& WordDocument1()
{
    static word::TWordDocument doc;
    return doc;
}

void SetCellText(int fromEnd, int row, int col, const QString& text)
{
    // Tables.Count is read anew for every cell: the sub-template just inserted holds the last ones.
    word::Tables tables = WordDocument1().Tables();
    tables.Item(tables.Count() - fromEnd).Cell(row, col).Range().SetText(text);
}

}  // namespace wordexport

using wordexport::WordApplication1;
using wordexport::WordDocument1;

void TForm1::N1Click(TObject*)
{
    bool anyDone = false;
    for (int k = 1; k <= TestCount; ++k) anyDone = anyDone || TestDone[k];
    if (!anyDone) {
        vcl::MessageDlg(QStringLiteral("Ни один тест не был пройден!!!"), vcl::TMsgDlgType::mtWarning);
        return;
    }
    SaveToWord();
}

void TForm1::WriteBookmarkText(const QString& Bookmark, const QString& Text)
{
    word::Selection selection = WordApplication1().Selection();
    selection.GoTo(Bookmark);
    selection.TypeText(Text);
}

void TForm1::InsertBookmarkPage(const QString& Bookmark, const QString& PageName)
{
    word::Selection selection = WordApplication1().Selection();
    selection.GoTo(Bookmark);
    selection.InsertFile(ProgramFolder() + QStringLiteral("res/") + PageName + QStringLiteral(".mht"));
}

void TForm1::SaveToWord()
{
    vcl::Screen()->SetCursor(vcl::TCursor::crHourGlass);
    word::TWordApplication& app = WordApplication1();
    word::TWordDocument& doc = WordDocument1();

    try {
        const QString templatePath = ProgramFolder() + QStringLiteral("res/shablon/Шаблон.dotx");
        const QString name = wordexport::DocumentName(ComboBox1->Text(), ComboBox2->Text(), ComboBox3->Text(), DateTimePicker1->DateTime().date());
        app.Connect();
        app.Documents().Add(templatePath);
        // The previous export's document is on disk; kept open it would only hold its memory.
        word::Document previous = doc.Connected() ? doc.Document() : word::Document();
        doc.ConnectTo(app.ActiveDocument());
        if (!previous.IsNull() && !(previous == doc.Document())) previous.Close();
        QDir().mkpath(wordexport::OutputFolder());
        doc.SaveAs(wordexport::OutputFolder() + name);
    } catch (const std::exception& e) {
        // Nothing of the respondent is lost: the results stay and the export can be tried again.
        vcl::Screen()->SetCursor(vcl::TCursor::crDefault);
        if (app.Connected()) app.Disconnect();
        vcl::Application()->MessageBox(QStringLiteral("Не удалось создать документ с результатами.\n") + QString::fromUtf8(e.what()),
                                       QStringLiteral("Ошибка соединения"));
        return;
    }

    QString unfilled;
    try {
        app.Options().SetCheckSpellingAsYouType(false);
        WriteBookmarkText(QStringLiteral("fio"), ComboBox1->Text() + ' ' + ComboBox2->Text() + ' ' + ComboBox3->Text());
        WriteBookmarkText(QStringLiteral("dat"), wordexport::AgeText(TestDate, DateTimePicker1->DateTime()));
        WriteBookmarkText(QStringLiteral("obr"), ComboBox5->Text());
        WriteBookmarkText(QStringLiteral("pro"), ComboBox6->Text());
        int slot = 1;
        for (int k = 1; k <= TestCount; ++k) {
            if (!TestDone[k]) continue;
            app.Selection().GoTo(QStringLiteral("п") + QString::number(slot));
            ++slot;
            app.Selection().InsertFile(ProgramFolder() + QStringLiteral("res/shablon/ШаблонТ%1.docx").arg(k));
            WriteBookmarkText(QStringLiteral("t%1m").arg(k), TestTime[k].Min);
            WriteBookmarkText(QStringLiteral("t%1s").arg(k), TestTime[k].Sec);
            WriteTestSection(k);
        }
    } catch (const std::exception& e) {
        unfilled = QString::fromUtf8(e.what());
        qCWarning(wordexport::lcExport).noquote() << "filling the document stopped:" << unfilled;
    }

    // What was filled goes to disk before any box speaks of it.
    QString notStored;
    try {
        doc.Save();
    } catch (const std::exception& e) {
        notStored = QString::fromUtf8(e.what());
    }
    if (!notStored.isEmpty()) {
        vcl::MessageDlg(wordexport::NotSavedText(notStored), vcl::TMsgDlgType::mtWarning);
    } else if (!unfilled.isEmpty()) {
        vcl::MessageDlg(wordexport::IncompleteText(unfilled), vcl::TMsgDlgType::mtWarning);
    } else {
        try {
            vcl::MessageDlg(wordexport::SavedText(), vcl::TMsgDlgType::mtInformation);
            SetWindowState(vcl::TWindowState::wsMinimized);
            app.SetVisible(true);
        } catch (const std::exception& e) {
            qCWarning(wordexport::lcExport) << "showing the saved document failed:" << e.what();
        }
    }

    try {
        app.Options().SetCheckGrammarAsYouType(false);
        doc.Save();
        app.Disconnect();
    } catch (const std::exception& e) {
        // The document was stored above; this second store only keeps the grammar option.
        qCWarning(wordexport::lcExport) << "closing the export failed:" << e.what();
    }
    // The hourglass goes whatever happened: a cursor stuck on it would hide that the program goes on.
    vcl::Screen()->SetCursor(vcl::TCursor::crDefault);
}

void TForm1::WriteTestSection(int k) { RunOwnStep(frames_[k].steps.section); }
