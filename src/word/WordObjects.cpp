/*
 * Turns the object-model calls into operations on one shared in-memory document. Handles lead from
 * document to tables, table, cell, range and font, each holding the shared document pointer and,
 * from the table down, an XML node inside it. Row, column and table numbers are looked up in the
 * XML at every call, while the node in a handle is fixed when the handle is made.
 */
#include "word/WordObjects.h"

#include "word/DocumentData.h"
#include "word/Wml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace word {

using wml::Is;

namespace {

std::vector<pugi::xml_node> Rows(pugi::xml_node table)
{
    std::vector<pugi::xml_node> rows;
    // Takes direct children only, so the rows of a table nested in a cell are not counted.
    for (pugi::xml_node r = table.child("w:tr"); r; r = r.next_sibling("w:tr")) rows.push_back(r);
    return rows;
}

// Cells in document order, including those wrapped in a content control (w:sdt) directly in the
// row. A plain cell, a control with two cells and another plain cell make four columns, and column
// 3 is the second wrapped cell.
std::vector<pugi::xml_node> CellsOf(pugi::xml_node row)
{
    std::vector<pugi::xml_node> cells;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (Is(c, "w:tc"))
            cells.push_back(c);
        else if (Is(c, "w:sdt"))
            for (pugi::xml_node inner : c.child("w:sdtContent").children("w:tc")) cells.push_back(inner);
    }
    return cells;
}

}  // namespace

// ---- Font, Range, Cell ----

void Font::SetColor(int bgrColor) { doc_->SetCellColor(cell_, bgrColor); }
int Font::Color() const { return doc_->CellColor(cell_); }

QString Range::Text() const { return doc_->CellText(cell_); }
void Range::SetText(const QString& text) { doc_->SetCellText(cell_, text); }
word::Font Range::Font() const { return word::Font(doc_, cell_); }

void Range::Paste()
{
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    // With no application object there is no clipboard to ask. That case and a clipboard without a
    // picture end in the same error, before the cell is touched.
    const QImage image = clipboard ? clipboard->image() : QImage();
    if (image.isNull()) throw EWordError(QStringLiteral("В буфере обмена нет рисунка для вставки"));
    doc_->PasteImage(cell_, image);
}

word::Range Cell::Range() const { return word::Range(doc_, cell_); }

// ---- Table, Tables ----

word::Cell Table::Cell(int row, int column) const
{
    const std::vector<pugi::xml_node> rows = Rows(table_);
    if (row >= 1 && row <= int(rows.size())) {
        const std::vector<pugi::xml_node> cells = CellsOf(rows[size_t(row - 1)]);
        // The limit is this row's own cell count. A bad row and a bad column both fall through to
        // the one error below.
        if (column >= 1 && column <= int(cells.size())) return word::Cell(doc_, cells[size_t(column - 1)]);
    }
    throw EWordError(QStringLiteral("Ячейка (%1, %2) отсутствует в таблице").arg(row).arg(column));
}

int Table::RowCount() const { return int(Rows(table_).size()); }

int Table::CellCount(int row) const
{
    const std::vector<pugi::xml_node> rows = Rows(table_);
    if (row < 1 || row > int(rows.size())) return 0;
    return int(CellsOf(rows[size_t(row - 1)]).size());
}

int Tables::Count() const { return int(doc_->TopLevelTables().size()); }

Table Tables::Item(int index) const
{
    const std::vector<pugi::xml_node> tables = doc_->TopLevelTables();
    if (index < 1 || index > int(tables.size()))
        throw EWordError(QStringLiteral("Таблица %1 отсутствует в документе (таблиц в нём: %2)").arg(index).arg(tables.size()));
    return Table(doc_, tables[size_t(index - 1)]);
}

// ---- Document, Selection ----

word::Tables Document::Tables() const
{
    if (!doc_) throw EWordError(QStringLiteral("Документ не задан"));
    return word::Tables(doc_);
}

void Document::SaveAs(const QString& path)
{
    if (!doc_) throw EWordError(QStringLiteral("Документ не задан"));
    doc_->SaveAs(path);
}

void Document::Save()
{
    if (!doc_) throw EWordError(QStringLiteral("Документ не задан"));
    doc_->Save();
}

QString Document::FullName() const { return doc_ ? doc_->savedPath : QString(); }
// A null handle counts as not saved and has an empty name, whereas Tables, SaveAs and Save throw
// on it.
bool Document::Saved() const { return doc_ && !doc_->modified; }

void Selection::GoTo(const QString& bookmarkName) { doc_->GoTo(bookmarkName); }
void Selection::TypeText(const QString& text) { doc_->TypeText(text); }
void Selection::InsertFile(const QString& path) { doc_->InsertFile(path); }

}  // namespace word
