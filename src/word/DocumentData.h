#pragma once
// One open document: its package in memory, the parsed main part and the selection.

#include "word/OoxmlPackage.h"

#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include <pugixml.hpp>

namespace word {

// A place between two nodes of a run container (a paragraph, or a hyperlink and the like in one):
// before `before`, or at the end of `container` when `before` is null.
struct Position {
    pugi::xml_node container;
    pugi::xml_node before;
};

// A part that an inserted fragment refers to by a relationship id.
struct FragmentPart {
    std::string type;
    std::string target;  // for external targets
    bool external = false;
    std::string bytes;
    std::string contentType;
    std::string extension;
};

// Body content to bring into a document: blocks under `body`, with the namespace declarations
// of `root` and relationship ids that `resolve` explains.
struct Fragment {
    pugi::xml_node root;
    pugi::xml_node body;
    pugi::xml_document* styles = nullptr;
    std::function<std::optional<FragmentPart>(const std::string& id)> resolve;
};

class DocumentData {
public:
    static std::shared_ptr<DocumentData> FromTemplate(const QString& templatePath);

    void GoTo(const QString& bookmark);
    void TypeText(const QString& text);
    void InsertFile(const QString& path);

    std::vector<pugi::xml_node> TopLevelTables() const;
    QString CellText(pugi::xml_node cell) const;
    void SetCellText(pugi::xml_node cell, const QString& text);
    void SetCellColor(pugi::xml_node cell, int bgr);
    int CellColor(pugi::xml_node cell) const;
    void PasteImage(pugi::xml_node cell, const QImage& image);

    // Adds or removes an on/off element of the settings part (w:hideSpellingErrors ...).
    void SetSetting(const char* element, bool on);

    void SaveAs(const QString& path);
    void Save();

    QString savedPath;  // absolute, empty until saved
    bool modified = false;
    bool closed = false;
    std::function<void(DocumentData&)> afterSave;

private:
    DocumentData() = default;
    void Attach();
    void RequireOpen() const;
    void EnsureSelection();
    void DeleteSelectedContent();
    Position SplitAt(Position at);
    pugi::xml_node RunPropertiesAt(const Position& at) const;
    void InsertFragment(Fragment& fragment);
    static std::set<pugi::xml_node> SectionAndNumbering(pugi::xml_node body, const std::vector<pugi::xml_node>& elements);
    static void DropRevisionIds(const std::vector<pugi::xml_node>& elements);
    // Returns the old ids of the bookmarks left out.
    void RenumberBookmarks(const std::vector<pugi::xml_node>& elements, std::set<pugi::xml_node>& drop);
    void RenumberDrawings(const std::vector<pugi::xml_node>& elements);
    void RemapRelationships(Fragment& fragment, const std::vector<pugi::xml_node>& elements, const std::set<pugi::xml_node>& drop);
    std::string CopyReferencedPart(Fragment& fragment, const std::string& id);
    std::string RelationshipPrefix();
    static std::set<std::string> StyleReferences(const std::vector<pugi::xml_node>& elements);
    void ImportStyles(const Fragment& fragment, const std::set<std::string>& styleRefs);
    void AdoptNamespaces(pugi::xml_node fragmentRoot);
    void SpliceBlocks(pugi::xml_node fragmentBody);
    void InsertDocx(const QString& path);
    void InsertMht(const QString& path);
    void ImportStyle(const std::string& id, pugi::xml_document* from, std::set<std::string>& known);
    std::string AddImagePart(const std::string& bytes, const std::string& extension, const std::string& contentType);
    void ReplaceCellContent(pugi::xml_node cell, const std::function<void(pugi::xml_node)>& fill);
    void EnsureNamespace(const char* prefix, const char* uri);
    int TextWidthTwips() const;
    pugi::xml_document* StylesPart();
    // The index of the body's bookmarks, kept as nodes come and go, so that finding one does not
    // walk the whole body.
    void IndexBookmarks(pugi::xml_node root);
    void ForgetBookmarks(pugi::xml_node root);
    void RemoveFromBody(pugi::xml_node node);

    std::unique_ptr<OoxmlPackage> package_;
    std::string mainPart_;
    pugi::xml_node root_;
    pugi::xml_node body_;
    Position sel_;
    pugi::xml_node selEnd_;                                           // bookmarkEnd closing selected content; null when collapsed
    std::unordered_map<std::string, pugi::xml_node> bookmarkStarts_;  // by name in lower case
    std::unordered_map<std::string, pugi::xml_node> bookmarkEnds_;    // by id
    IdSequence bookmarkIds_;
    IdSequence drawingIds_;
};

}  // namespace word
