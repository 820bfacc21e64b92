#pragma once
// The objects of the word processor's object model that the result-document export uses:
// documents, the selection, options, tables, cells, ranges and fonts. They are light handles on
// a document held in memory; a document is written to disk only by Save and SaveAs.

#include "vcl/Exception.h"

#include <QString>

#include <memory>

#include <pugixml.hpp>

namespace word {

class DocumentData;
struct ApplicationData;

// Every operation that the word processor refuses raises this.
class EWordError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// Word's wdColorAutomatic.
inline constexpr int wdColorAutomatic = -16777216;

class Font {
public:
    // The colour as $BBGGRR (33023 = $0080FF is orange), or wdColorAutomatic. Applies to every
    // run of the range and to its paragraph marks, so that text typed later takes it too.
    void SetColor(int bgrColor);
    // The colour of the range's first run (or paragraph mark), wdColorAutomatic when unset.
    int Color() const;

private:
    friend class Range;
    Font(std::shared_ptr<DocumentData> doc, pugi::xml_node cell) : doc_(std::move(doc)), cell_(cell) {}
    std::shared_ptr<DocumentData> doc_;
    pugi::xml_node cell_;
};

// The range of one table cell.
class Range {
public:
    // The cell's text, paragraphs joined by "\r" (without Word's end-of-cell mark).
    QString Text() const;
    // Replaces the cell's content; CR or LF starts a new paragraph. The formatting of the cell's
    // first paragraph and run is kept.
    void SetText(const QString& text);
    word::Font Font() const;
    // Puts the picture on the system clipboard into the cell, in place of its content.
    // Throws when the clipboard holds no picture.
    void Paste();

private:
    friend class Cell;
    Range(std::shared_ptr<DocumentData> doc, pugi::xml_node cell) : doc_(std::move(doc)), cell_(cell) {}
    std::shared_ptr<DocumentData> doc_;
    pugi::xml_node cell_;
};

class Cell {
public:
    word::Range Range() const;

private:
    friend class Table;
    Cell(std::shared_ptr<DocumentData> doc, pugi::xml_node cell) : doc_(std::move(doc)), cell_(cell) {}
    std::shared_ptr<DocumentData> doc_;
    pugi::xml_node cell_;
};

class Table {
public:
    // Row and column from 1; a row may have fewer cells than others. Throws when out of range.
    word::Cell Cell(int row, int column) const;
    int RowCount() const;
    int CellCount(int row) const;  // 0 for a row that does not exist

private:
    friend class Tables;
    Table(std::shared_ptr<DocumentData> doc, pugi::xml_node table) : doc_(std::move(doc)), table_(table) {}
    std::shared_ptr<DocumentData> doc_;
    pugi::xml_node table_;
};

// The top-level tables of the document body, in document order (nested tables are not counted).
class Tables {
public:
    int Count() const;
    // From 1; throws when out of range.
    Table Item(int index) const;

private:
    friend class Document;
    explicit Tables(std::shared_ptr<DocumentData> doc) : doc_(std::move(doc)) {}
    std::shared_ptr<DocumentData> doc_;
};

class Document {
public:
    Document() = default;
    bool IsNull() const { return !doc_; }
    word::Tables Tables() const;
    // Writes a .docx; ".docx" is appended when the path does not end in it.
    void SaveAs(const QString& path);
    // Writes the document again under its name; throws when it has never been saved.
    void Save();
    QString FullName() const;  // the saved path, empty before the first save
    bool Saved() const;        // no change since the last save
    // Closes the document without saving it.
    void Close();

    std::shared_ptr<DocumentData> Data() const { return doc_; }
    bool operator==(const Document& other) const { return doc_ == other.doc_; }

private:
    friend class Documents;
    friend class TWordApplication;
    explicit Document(std::shared_ptr<DocumentData> doc) : doc_(std::move(doc)) {}
    std::shared_ptr<DocumentData> doc_;
};

class Documents {
public:
    // A new document from a template (.dotx or .docx); it becomes the active document, with the
    // selection at its start. Throws when the template is missing or unreadable.
    Document Add(const QString& templatePath);
    int Count() const;

private:
    friend class TWordApplication;
    explicit Documents(std::shared_ptr<ApplicationData> app) : app_(std::move(app)) {}
    std::shared_ptr<ApplicationData> app_;
};

// The insertion point of the active document.
class Selection {
public:
    // Word's GoTo with What = wdGoToBookmark: the selection takes the bookmark's place (its
    // content, when it has any, in one paragraph). Throws when there is no such bookmark.
    void GoTo(const QString& bookmarkName);
    // Types at the selection, replacing a selected bookmark content. A CR or LF starts a new
    // paragraph (CR LF and LF CR count once), a tab is a tab, a vertical tab a line break. The new
    // runs take the formatting of the run at the selection; the selection moves on after them.
    void TypeText(const QString& text);
    // Inserts a .docx (body, bookmarks, styles, pictures) or an MHT web page (converted) at the
    // selection; the selection ends up after the inserted content. Throws when the file is
    // missing or cannot be read.
    void InsertFile(const QString& path);

private:
    friend class TWordApplication;
    explicit Selection(std::shared_ptr<DocumentData> doc) : doc_(std::move(doc)) {}
    std::shared_ptr<DocumentData> doc_;
};

// The application's options. Word keeps the two proofing options for the application; here
// they also go into every document's settings as "hide spelling/grammar errors", which is what
// a document can carry.
class Options {
public:
    void SetCheckSpellingAsYouType(bool on);
    void SetCheckGrammarAsYouType(bool on);
    bool CheckSpellingAsYouType() const;
    bool CheckGrammarAsYouType() const;

private:
    friend class TWordApplication;
    explicit Options(std::shared_ptr<ApplicationData> app) : app_(std::move(app)) {}
    std::shared_ptr<ApplicationData> app_;
};

}  // namespace word
