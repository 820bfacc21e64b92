#pragma once
// Pieces of the result document that do not need the window: the document name, the age
// text and the folder.

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>

namespace word {
class TWordApplication;
class TWordDocument;
}  // namespace word

namespace wordexport {

// What the export keeps from the user, or tells only in its own words.
Q_DECLARE_LOGGING_CATEGORY(lcExport)

// The word processor and the result document of the exports; they stay bound between
// exports, as the window's components.
word::TWordApplication& WordApplication1();
word::TWordDocument& WordDocument1();
// Writes a text into a cell of a table counted from the end of the document (0: the last).
void SetCellText(int fromEnd, int row, int col, const QString& text);

// Surname_FirstName_Patronymic_dd_MM_yyyy followed by one blank; characters that would take
// the file elsewhere (separators, control characters, a leading dot, "..") become "_". The
// three names are cut, the longest first, so that the file name with its extension keeps
// within 255 bytes, with room for the suffix of the temporary file that a store writes.
QString DocumentName(const QString& surname, const QString& firstName, const QString& patronymic, const QDate& birth);
// The two-digit age text: the years between birth and the testing date, as a date after
// 30 December 1899 whose year modulo 100 is taken. Throws when testDate is not a date.
QString AgeText(const QString& testDate, const QDateTime& birth);
// The folder the documents go into: VRK in the user's home folder, with a trailing separator.
QString OutputFolder();
// "Ваши данные сохранены!", LF, CR, "Смотри каталог " and the folder in quotes.
QString SavedText();
// The warnings of a document stored with what could be filled, and of one not stored at all.
QString IncompleteText(const QString& cause);
QString NotSavedText(const QString& cause);

}  // namespace wordexport
