/*
 * Edits a Word document kept as a package of parts with a parsed main part: it starts from a
 * template, types text, merges other files at a selection, fills table cells and saves.
 * FromTemplate loads the package, and Attach then builds the state the edits share: the bookmark
 * indexes, the id sequences and the selection. InsertFile turns a document or web page into a
 * Fragment, which InsertFragment adapts to this package and SpliceBlocks puts at the selection.
 * The indexes and the selection hold node handles, so code that removes nodes has to keep both in
 * step.
 */
#include "word/DocumentData.h"

#include "word/HtmlToWml.h"
#include "word/Wml.h"
#include "word/WordObjects.h"
#include "word/WordTestSeam.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace word {

using namespace wml;

namespace {

bool IsMarker(const pugi::xml_node& n)
{
    // These mark a place but show nothing. GoTo and SpliceBlocks do not count them as content, and
    // DeleteSelectedContent leaves them where they are.
    static const char* kMarkers[] = {"w:bookmarkStart", "w:bookmarkEnd", "w:proofErr", "w:permStart", "w:permEnd", "w:commentRangeStart", "w:commentRangeEnd"};
    return std::any_of(std::begin(kMarkers), std::end(kMarkers), [&](const char* m) { return Is(n, m); });
}

// The first content place of a paragraph, after its properties.
Position ParagraphStart(pugi::xml_node p)
{
    // In a paragraph without content the second member stays empty, which stands for the end of
    // the container.
    pugi::xml_node first = p.first_child();
    if (Is(first, "w:pPr")) first = first.next_sibling();
    return {p, first};
}

pugi::xml_node NextInDocumentOrder(pugi::xml_node n, pugi::xml_node limit)
{
    // A walk without recursion: first child, else next sibling, else the next sibling of the
    // nearest ancestor that has one. Climbing stops at the limit, so the walk does not leave that
    // subtree.
    if (n.first_child()) return n.first_child();
    while (n && n != limit) {
        if (n.next_sibling()) return n.next_sibling();
        n = n.parent();
    }
    return {};
}

template <typename F>
void ForEachElement(pugi::xml_node root, F&& f)
{
    // The root itself is not visited. The next step starts from the node just handled, so the
    // callback must not remove it, and children it adds would be visited too.
    for (pugi::xml_node n = root.first_child(); n; n = NextInDocumentOrder(n, root))
        if (n.type() == pugi::node_element) f(n);
}

std::vector<pugi::xml_node> Elements(pugi::xml_node root)
{
    // A list in document order, taken beforehand so that callers can change the tree while going
    // through it. InsertFragment relies on the order when it removes nodes backwards.
    std::vector<pugi::xml_node> out;
    ForEachElement(root, [&](pugi::xml_node n) { out.push_back(n); });
    return out;
}

// Text pieces between paragraph breaks; CR LF and LF CR are one break.
QStringList ParagraphPieces(const QString& text)
{
    // There is at least one piece, even for empty text. For example "a", CR LF, "b", LF, LF, "c"
    // gives the four pieces a, b, an empty one and c.
    QStringList pieces{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const QChar pair = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
            if (i + 1 < text.size() && text[i + 1] == pair) ++i;
            pieces.append(QString());
        } else if (c == QChar::ParagraphSeparator) {
            pieces.append(QString());
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

// A copy of run properties fit for new text: revision marks of a paragraph mark dropped.
void AppendRunProperties(pugi::xml_node run, pugi::xml_node rPr)
{
    if (!rPr) return;
    // Put in front, since w:rPr has to be the first child of a run.
    pugi::xml_node copy = run.prepend_copy(rPr);
    for (const char* mark : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
        while (pugi::xml_node m = copy.child(mark)) copy.remove_child(m);
    // If the revision marks were all it held, no empty w:rPr is left behind.
    if (!copy.first_child()) run.remove_child(copy);
}

pugi::xml_node InsertBefore(Position at, const char* name)
{
    // An empty `before` means the end of the container.
    return at.before ? at.container.insert_child_before(name, at.before) : at.container.append_child(name);
}

// Moves `from` and the siblings after it to `to`.
void MoveContent(pugi::xml_node from, Position to)
{
    for (pugi::xml_node n = from; n;) {
        // Taken before the move, as afterwards the sibling would be the one at the new place.
        // Moving keeps node handles valid, so the bookmark indexes still point at the moved
        // markers.
        pugi::xml_node next = n.next_sibling();
        if (to.before)
            to.container.insert_move_before(n, to.before);
        else
            to.container.append_move(n);
        n = next;
    }
}

std::string PrefixFor(pugi::xml_node root, const char* uri)
{
    for (pugi::xml_attribute a : root.attributes()) {
        const char* name = a.name();
        // The prefix is what follows the six characters of "xmlns:", so xmlns:r gives "r". A
        // default namespace without a prefix is not found.
        if (std::strncmp(name, "xmlns:", 6) == 0 && std::strcmp(a.value(), uri) == 0) return name + 6;
    }
    return {};
}

std::string ExtensionOf(const std::string& part)
{
    const auto dot = part.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = part.substr(dot + 1);
    // Through unsigned char, because std::tolower is undefined for negative values. "image1.PNG"
    // gives "png".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// The section properties of the body, its last child by the schema; found without walking a
// body that grows with every inserted page.
pugi::xml_node BodySectPr(pugi::xml_node body)
{
    pugi::xml_node last = body.last_child();
    while (last && last.type() != pugi::node_element) last = last.previous_sibling();
    return Is(last, "w:sectPr") ? last : pugi::xml_node();
}

// Bookmark names are compared without regard to case. QString does the lowering so that Cyrillic
// letters are folded too; GoTo must build its key the same way.
std::string BookmarkKey(const char* name) { return QString::fromUtf8(name).toLower().toStdString(); }

int AttrInt(pugi::xml_node n, const char* name, int fallback)
{
    pugi::xml_attribute a = n.attribute(name);
    return a ? a.as_int(fallback) : fallback;
}

// Empty unless a test sets it. SaveAs asks it before writing, and a result other than 0 is treated
// as the error code of a failed write.
StoreFault g_storeFault;

}  // namespace

void SetStoreFaultForTesting(StoreFault fault) { g_storeFault = std::move(fault); }

std::shared_ptr<DocumentData> DocumentData::FromTemplate(const QString& templatePath)
{
    if (!QFileInfo(templatePath).isFile()) throw EWordError(QStringLiteral("Шаблон документа не найден: %1").arg(QuotedPath(templatePath)));
    std::shared_ptr<DocumentData> doc(new DocumentData);
    try {
        doc->package_ = OoxmlPackage::Load(templatePath);
    } catch (const EWordError&) {
        // The loader's own message is replaced by one that names the file as the template.
        throw EWordError(QStringLiteral("Шаблон документа не читается: %1").arg(QuotedPath(templatePath)));
    }
    doc->mainPart_ = doc->package_->MainPart();
    const std::string type = doc->package_->ContentType(doc->mainPart_);
    // The result is saved as .docx, so a main part typed as a template is relabelled as a
    // document. A part without a content type is accepted too; other types are refused.
    if (type == ct::kTemplateMain || type == ct::kDocumentMain || type.empty())
        doc->package_->SetOverride(doc->mainPart_, ct::kDocumentMain);
    else
        throw EWordError(QStringLiteral("Шаблон документа не поддерживается: %1").arg(QuotedPath(templatePath)));
    doc->Attach();
    // A new document exists in memory only, so it counts as changed from the start.
    doc->modified = true;
    return doc;
}

void DocumentData::Attach()
{
    pugi::xml_document* xml = package_->XmlIfPresent(mainPart_);
    root_ = xml ? xml->document_element() : pugi::xml_node();
    body_ = root_.child("w:body");
    if (!body_) throw EWordError(QStringLiteral("В шаблоне нет текста документа"));

    // The maps hold handles into the tree, so they are built afresh together with root_ and body_.
    bookmarkStarts_.clear();
    bookmarkEnds_.clear();
    IndexBookmarks(body_);
    bookmarkIds_ = IdSequence();
    // Ids of both starts and ends are registered, before RenumberBookmarks draws new ones from the
    // sequence.
    ForEachElement(body_, [&](pugi::xml_node n) {
        if (Is(n, "w:bookmarkStart") || Is(n, "w:bookmarkEnd")) bookmarkIds_.Take(n.attribute("w:id").value());
    });
    // Drawing ids are unique across the main part, headers and footers.
    drawingIds_ = IdSequence();
    auto takeDrawingIds = [&](pugi::xml_node root) {
        ForEachElement(root, [&](pugi::xml_node n) {
            // Compared by local name, since the namespace prefix of docPr can differ between
            // parts.
            if (std::strcmp(LocalName(n.name()), "docPr") == 0) drawingIds_.Take(n.attribute("id").value());
        });
    };
    takeDrawingIds(root_);
    for (const std::string& part : package_->PartNames()) {
        if (part == mainPart_ || part.rfind("word/", 0) != 0 || ExtensionOf(part) != "xml") continue;
        // Read, not kept parsed: a part we do not change is saved as it came.
        pugi::xml_document partXml;
        const std::string bytes = package_->Bytes(part);
        partXml.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal);
        takeDrawingIds(partXml);
    }
    // Cleared so that EnsureSelection does choose a place; it leaves an existing selection alone.
    sel_ = {};
    EnsureSelection();
}

void DocumentData::IndexBookmarks(pugi::xml_node root)
{
    auto add = [&](pugi::xml_node n) {
        // The first of a name or id in document order counts, as Word finds it.
        if (Is(n, "w:bookmarkStart"))
            bookmarkStarts_.emplace(BookmarkKey(n.attribute("w:name").value()), n);
        else if (Is(n, "w:bookmarkEnd"))
            bookmarkEnds_.emplace(n.attribute("w:id").value(), n);
    };
    // ForEachElement starts below the root, but a block handed in by SpliceBlocks may itself be a
    // bookmark marker.
    add(root);
    ForEachElement(root, add);
}

void DocumentData::ForgetBookmarks(pugi::xml_node root)
{
    auto drop = [&](pugi::xml_node n) {
        if (Is(n, "w:bookmarkStart")) {
            auto it = bookmarkStarts_.find(BookmarkKey(n.attribute("w:name").value()));
            // The entry goes only if it points at this very node. Removing a second bookmark of
            // the same name must not unlist the first.
            if (it != bookmarkStarts_.end() && it->second == n) bookmarkStarts_.erase(it);
        } else if (Is(n, "w:bookmarkEnd")) {
            auto it = bookmarkEnds_.find(n.attribute("w:id").value());
            if (it != bookmarkEnds_.end() && it->second == n) bookmarkEnds_.erase(it);
        }
    };
    drop(root);
    ForEachElement(root, drop);
}

void DocumentData::RemoveFromBody(pugi::xml_node node)
{
    // The order matters: once the node is gone, its name and id can no longer be read, and the
    // indexes would keep dead handles.
    ForgetBookmarks(node);
    node.parent().remove_child(node);
}

void DocumentData::RequireOpen() const
{
    if (closed) throw EWordError(QStringLiteral("Документ закрыт"));
}

void DocumentData::EnsureSelection()
{
    if (sel_.container) return;
    selEnd_ = {};
    // The first paragraph in document order, which may be one inside a table cell.
    for (pugi::xml_node n = body_.first_child(); n; n = NextInDocumentOrder(n, body_))
        if (Is(n, "w:p")) {
            sel_ = ParagraphStart(n);
            return;
        }
    // A body without paragraphs gets one, placed ahead of the section properties, which have to
    // stay the last child.
    const pugi::xml_node sect = BodySectPr(body_);
    pugi::xml_node p = sect ? body_.insert_child_before("w:p", sect) : body_.append_child("w:p");
    sel_ = ParagraphStart(p);
}

void DocumentData::GoTo(const QString& bookmark)
{
    RequireOpen();
    const auto found = bookmarkStarts_.find(bookmark.toLower().toStdString());
    if (found == bookmarkStarts_.end()) throw EWordError(QStringLiteral("Закладка «%1» отсутствует в документе").arg(bookmark));
    const pugi::xml_node start = found->second;
    const auto endFound = bookmarkEnds_.find(start.attribute("w:id").value());
    const pugi::xml_node end = endFound == bookmarkEnds_.end() ? pugi::xml_node() : endFound->second;

    selEnd_ = {};
    pugi::xml_node parent = start.parent();
    if (ParagraphOf(parent)) {
        // When the end marker is a later sibling with content between, that content becomes the
        // selection and the next TypeText replaces it inside the bookmark. An empty bookmark gives
        // an insertion point after its end marker, so text lands behind it. When the end is
        // elsewhere or absent, the point is right after the start marker and nothing is selected.
        bool endFollows = false, content = false;
        if (end && end.parent() == parent)
            for (pugi::xml_node n = start.next_sibling(); n && !endFollows; n = n.next_sibling()) {
                if (n == end)
                    endFollows = true;
                else if (!IsMarker(n))
                    content = true;
            }
        if (endFollows) {
            if (content) {
                sel_ = {parent, start.next_sibling()};
                selEnd_ = end;
            } else {
                sel_ = {parent, end.next_sibling()};
            }
        } else {
            sel_ = {parent, start.next_sibling()};
        }
        return;
    }
    // A bookmark between blocks: the paragraph that follows it, else the one before it.
    for (pugi::xml_node n = start; n; n = NextInDocumentOrder(n, body_))
        if (Is(n, "w:p")) {
            sel_ = ParagraphStart(n);
            return;
        }
    // No paragraph follows the bookmark, so a new one is made at the end of the body, ahead of the
    // section properties.
    const pugi::xml_node sect = BodySectPr(body_);
    pugi::xml_node p = sect ? body_.insert_child_before("w:p", sect) : body_.append_child("w:p");
    sel_ = ParagraphStart(p);
}

void DocumentData::DeleteSelectedContent()
{
    // An empty selEnd_ means a plain insertion point with nothing to delete.
    if (!selEnd_) return;
    for (pugi::xml_node n = sel_.before; n && n != selEnd_;) {
        pugi::xml_node next = n.next_sibling();
        // Markers stay, so bookmarks that begin or end inside the selection survive.
        if (!IsMarker(n)) RemoveFromBody(n);
        n = next;
    }
    // The insertion point now sits just before the end marker, so new text falls inside the
    // bookmark.
    sel_.before = selEnd_;
    selEnd_ = {};
}

Position DocumentData::SplitAt(Position at)
{
    // Works upward from the container to the paragraph, cutting each level in two. With a
    // paragraph of A, a hyperlink holding B and C, and D, split before C, the hyperlink is cut
    // first and the paragraph next: A and a hyperlink with B stay, and a hyperlink with C plus D
    // go to the new paragraph. The position must lie inside a paragraph, since that is where the
    // loop ends.
    pugi::xml_node container = at.container;
    pugi::xml_node moveFrom = at.before;
    for (;;) {
        const bool paragraph = Is(container, "w:p");
        pugi::xml_node copy = container.parent().insert_child_after(container.name(), container);
        if (paragraph) {
            if (pugi::xml_node pPr = container.child("w:pPr")) {
                // Copied before the section is taken out of the original, so that the copy keeps
                // it.
                pugi::xml_node pPrCopy = copy.append_copy(pPr);
                // The section, if this paragraph ends one, now ends after the second half.
                if (pugi::xml_node sect = pPr.child("w:sectPr")) pPr.remove_child(sect);
                (void)pPrCopy;
            }
        } else {
            // A new paragraph does not take over attributes, among which w14:paraId has to be
            // unique; inner containers such as hyperlinks need theirs.
            for (pugi::xml_attribute a : container.attributes()) copy.append_copy(a);
        }
        for (pugi::xml_node n = moveFrom; n;) {
            pugi::xml_node next = n.next_sibling();
            copy.append_move(n);
            n = next;
        }
        if (paragraph) return ParagraphStart(copy);
        // One level up, the cut runs just before the copy made here, so the copy moves along with
        // what follows it.
        moveFrom = copy;
        container = container.parent();
    }
}

pugi::xml_node DocumentData::RunPropertiesAt(const Position& at) const
{
    pugi::xml_node p = ParagraphOf(at.container);
    // The last run of the node that belongs to the same paragraph. Runs in nested paragraphs, such
    // as those of a text box, are passed over.
    auto lastRunIn = [](pugi::xml_node n) -> pugi::xml_node {
        if (Is(n, "w:r")) return n;
        pugi::xml_node found;
        ForEachElement(n, [&](pugi::xml_node c) {
            if (Is(c, "w:r") && ParagraphOf(c) == ParagraphOf(n)) found = c;
        });
        return found;
    };
    // Backwards from the position, then forwards, within the paragraph.
    for (pugi::xml_node container = at.container, from = at.before; container;) {
        // Starts left of the position. After climbing a level, `from` is the container just left,
        // so its earlier siblings come next.
        pugi::xml_node n = from ? from.previous_sibling() : container.last_child();
        // The nearest run decides even when it has no w:rPr; the new text is then plain too.
        for (; n; n = n.previous_sibling())
            if (pugi::xml_node r = lastRunIn(n)) return r.child("w:rPr");
        if (container == p) break;
        from = container;
        container = container.parent();
    }
    // Reached only when no run precedes the position in this paragraph.
    for (pugi::xml_node n = at.before ? at.before : pugi::xml_node(); n; n = NextInDocumentOrder(n, p))
        if (Is(n, "w:r") && ParagraphOf(n) == p) return n.child("w:rPr");
    // A paragraph without runs lends the properties of its paragraph mark. These can carry
    // revision marks, which AppendRunProperties strips.
    return p.child("w:pPr").child("w:rPr");
}

void DocumentData::TypeText(const QString& text)
{
    RequireOpen();
    EnsureSelection();
    DeleteSelectedContent();
    // Read after the deletion, so the formatting comes from what remains around the selection, and
    // once before the splits, so that all the pieces look alike.
    const pugi::xml_node rPr = RunPropertiesAt(sel_);
    const QStringList pieces = ParagraphPieces(text);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Typing "a", CR, "b" between x and y gives the paragraphs "xa" and "by". An empty piece
        // adds a break but no run.
        if (i > 0) sel_ = SplitAt(sel_);
        if (pieces[i].isEmpty()) continue;
        // The run goes in ahead of the selection point, which therefore needs no move: the next
        // piece or call continues after it.
        pugi::xml_node run = InsertBefore(sel_, "w:r");
        AppendRunProperties(run, rPr);
        AppendText(run, pieces[i]);
    }
    modified = true;
}

void DocumentData::InsertFile(const QString& path)
{
    RequireOpen();
    QFile file(path);
    if (!QFileInfo(path).isFile()) throw EWordError(QStringLiteral("Файл не найден: %1").arg(QuotedPath(path)));
    if (!file.open(QIODevice::ReadOnly)) throw EWordError(QStringLiteral("Не удаётся открыть файл %1: %2").arg(QuotedPath(path), OpenErrorCause(file)));
    // The content decides, not the extension: a .docx is a ZIP file and starts with these four
    // bytes. The rest goes to InsertMht, whose reader also takes plain HTML.
    const QByteArray head = file.read(4);
    file.close();
    // Done here because the steps below read and adjust sel_ without checking that there is one.
    EnsureSelection();
    if (head.startsWith("PK\x03\x04"))
        InsertDocx(path);
    else
        InsertMht(path);
    modified = true;
}

void DocumentData::InsertDocx(const QString& path)
{
    // Must live until InsertFragment returns: the fragment's body, its styles and the resolver all
    // refer to this package.
    std::unique_ptr<OoxmlPackage> source = OoxmlPackage::Load(path);
    const std::string sourceMain = source->MainPart();
    pugi::xml_document* xml = source->XmlIfPresent(sourceMain);
    Fragment fragment;
    fragment.root = xml ? xml->document_element() : pugi::xml_node();
    fragment.body = fragment.root.child("w:body");
    if (!fragment.body) throw EWordError(QStringLiteral("Файл %1 не является документом Word").arg(QuotedPath(path)));

    std::map<std::string, Relationship> rels;
    for (Relationship& r : source->Relationships(sourceMain)) {
        if (r.type == rt::kStyles) fragment.styles = source->XmlIfPresent(OoxmlPackage::ResolveTarget(sourceMain, r.target));
        rels.emplace(r.id, r);
    }
    // Turns a relationship id of the source into what has to be copied. An external target carries
    // no bytes. An unknown id, or a part that is not in the package, gives nothing, and
    // RemapRelationships then removes the reference.
    fragment.resolve = [&](const std::string& id) -> std::optional<FragmentPart> {
        auto it = rels.find(id);
        if (it == rels.end()) return std::nullopt;
        FragmentPart part;
        part.type = it->second.type;
        part.external = it->second.external;
        part.target = it->second.target;
        if (!part.external) {
            const std::string name = OoxmlPackage::ResolveTarget(sourceMain, it->second.target);
            if (!source->Has(name)) return std::nullopt;
            part.bytes = source->Bytes(name);
            part.contentType = source->ContentType(name);
            part.extension = ExtensionOf(name);
        }
        return part;
    };
    InsertFragment(fragment);
}

void DocumentData::InsertMht(const QString& path)
{
    const web::MhtDocument page = web::ReadMht(path);
    if (!page.ok) throw EWordError(QStringLiteral("Не удаётся прочитать страницу %1: %2").arg(QuotedPath(path), page.error));
    HtmlConversionOptions options;
    options.textWidthTwips = TextWidthTwips();
    std::set<std::string> styleIds;
    if (pugi::xml_document* styles = StylesPart())
        for (pugi::xml_node s : styles->document_element().children("w:style")) styleIds.insert(s.attribute("w:styleId").value());
    // Lets the converter ask which style ids this document has, since no styles part travels with
    // the converted page.
    options.hasStyle = [&](const std::string& id) { return styleIds.count(id) > 0; };
    HtmlConversion converted;
    ConvertMht(page, options, converted);

    Fragment fragment;
    fragment.root = converted.doc.document_element();
    fragment.body = fragment.root.child("w:body");
    // The ids here are keys of the converted images, so what they name is embedded as a picture.
    fragment.resolve = [&](const std::string& id) -> std::optional<FragmentPart> {
        auto it = converted.images.find(id);
        if (it == converted.images.end()) return std::nullopt;
        FragmentPart part;
        part.type = rt::kImage;
        part.bytes = it->second.bytes;
        part.extension = it->second.extension;
        part.contentType = it->second.contentType;
        return part;
    };
    InsertFragment(fragment);
}

pugi::xml_document* DocumentData::StylesPart()
{
    for (const Relationship& r : package_->Relationships(mainPart_))
        if (r.type == rt::kStyles) return package_->XmlIfPresent(OoxmlPackage::ResolveTarget(mainPart_, r.target));
    return nullptr;
}

void DocumentData::EnsureNamespace(const char* prefix, const char* uri)
{
    const std::string attr = std::string("xmlns:") + prefix;
    if (!root_.attribute(attr.c_str())) root_.append_attribute(attr.c_str()) = uri;
}

int DocumentData::TextWidthTwips() const
{
    // The width between the margins of the closing section. With the fallback values it is 11906 -
    // 1134 - 1134 = 9638 twips; narrow or odd settings still give at least 1440, one inch.
    const pugi::xml_node sect = BodySectPr(body_);
    const int page = AttrInt(sect.child("w:pgSz"), "w:w", 11906);
    const int left = AttrInt(sect.child("w:pgMar"), "w:left", 1134);
    const int right = AttrInt(sect.child("w:pgMar"), "w:right", 1134);
    return std::max(1440, page - left - right);
}

void DocumentData::ImportStyle(const std::string& id, pugi::xml_document* from, std::set<std::string>& known)
{
    // A style id the document already has is not imported: its own definition stays in force for
    // the inserted text.
    if (id.empty() || known.count(id) || !from) return;
    pugi::xml_document* target = StylesPart();
    if (!target) return;
    pugi::xml_node style;
    for (pugi::xml_node s : from->document_element().children("w:style"))
        if (id == s.attribute("w:styleId").value()) style = s;
    if (!style) return;
    // Marked before following the links below, since styles can refer to each other in a circle
    // and the recursion would not end.
    known.insert(id);
    pugi::xml_node copy = target->document_element().append_copy(style);
    // Numbering definitions are not copied, so the style must not point at a list number of this
    // document by chance.
    if (pugi::xml_node numPr = copy.child("w:pPr").child("w:numPr")) copy.child("w:pPr").remove_child(numPr);
    for (const char* link : {"w:basedOn", "w:next", "w:link"}) ImportStyle(copy.child(link).attribute("w:val").value(), from, known);
}

std::string DocumentData::AddImagePart(const std::string& bytes, const std::string& extension, const std::string& contentType)
{
    const std::string name = package_->UniquePartName("word/media/", "image", extension);
    package_->SetBytes(name, bytes);
    package_->EnsureDefault(extension, contentType);
    // The target is written relative to the main part's folder, so the five characters of "word/"
    // are cut: "word/media/image3.png" becomes "media/image3.png".
    return package_->AddRelationship(mainPart_, rt::kImage, name.substr(5), false);
}

void DocumentData::InsertFragment(Fragment& f)
{
    // The fragment is made to fit this document first: its section and numbering stay behind,
    // bookmark and drawing ids continue ours, relationships point at parts copied into this package.
    const std::vector<pugi::xml_node> elements = Elements(f.body);
    // Unwanted nodes are only gathered in `drop` and removed together further down. The steps
    // between go through `elements`, where an early removal would leave dead handles.
    std::set<pugi::xml_node> drop = SectionAndNumbering(f.body, elements);
    DropRevisionIds(elements);
    RenumberBookmarks(elements, drop);
    RenumberDrawings(elements);
    RemapRelationships(f, elements, drop);
    const std::set<std::string> styleRefs = StyleReferences(elements);
    // In reverse document order, so that no node goes after its ancestor.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (drop.count(*it)) it->parent().remove_child(*it);
    ImportStyles(f, styleRefs);
    // The inserted blocks use these prefixes, so they have to be declared on our root for the
    // result to be valid.
    AdoptNamespaces(f.root);
    SpliceBlocks(f.body);
}

std::set<pugi::xml_node> DocumentData::SectionAndNumbering(pugi::xml_node body, const std::vector<pugi::xml_node>& elements)
{
    // Page layout remains that of this document. List references go because their definitions are
    // not brought along, and a kept number would pick one of our own lists.
    std::set<pugi::xml_node> out;
    for (pugi::xml_node n : elements)
        if ((Is(n, "w:sectPr") && (n.parent() == body || Is(n.parent(), "w:pPr"))) || (Is(n, "w:numPr") && Is(n.parent(), "w:pPr"))) out.insert(n);
    return out;
}

void DocumentData::DropRevisionIds(const std::vector<pugi::xml_node>& elements)
{
    // Revision-tracking paragraph ids must stay unique; Word makes new ones.
    for (pugi::xml_node n : elements)
        if (Is(n, "w:p") || Is(n, "w:tr")) {
            n.remove_attribute("w14:paraId");
            n.remove_attribute("w14:textId");
        }
}

void DocumentData::RenumberBookmarks(const std::vector<pugi::xml_node>& elements, std::set<pugi::xml_node>& drop)
{
    // An end whose start was dropped or never seen (_GoBack's among them) is dropped with it.
    std::map<std::string, std::string> bookmarkIds;
    for (pugi::xml_node n : elements) {
        if (drop.count(n)) continue;
        if (Is(n, "w:bookmarkStart")) {
            const std::string oldId = n.attribute("w:id").value();
            const QString bookmark = QString::fromUtf8(n.attribute("w:name").value());
            // Word's hidden bookmark for the last editing place; the inserted file's copy has no
            // use here.
            if (bookmark == QLatin1String("_GoBack")) {
                drop.insert(n);
                continue;
            }
            // The inserted bookmark takes the name over, as the newest place of it.
            if (auto it = bookmarkStarts_.find(BookmarkKey(bookmark.toUtf8().constData())); it != bookmarkStarts_.end()) {
                // Our start and end are both looked up before either is removed, because the end
                // is found through the id of the start.
                const pugi::xml_node theirs = it->second;
                const auto endIt = bookmarkEnds_.find(theirs.attribute("w:id").value());
                const pugi::xml_node end = endIt == bookmarkEnds_.end() ? pugi::xml_node() : endIt->second;
                for (pugi::xml_node gone : {end, theirs}) {
                    if (!gone) continue;
                    // The selection may stand at a marker about to vanish. Its start steps on to
                    // the next sibling, and a selection that ended there shrinks to an insertion
                    // point.
                    if (sel_.before == gone) sel_.before = gone.next_sibling();
                    if (selEnd_ == gone) selEnd_ = {};
                    RemoveFromBody(gone);
                }
            }
            // If Next gives "12" for a start whose id was "0", the map turns the matching end from
            // "0" into "12" as well. This relies on the start coming before its end in document
            // order.
            const std::string newId = bookmarkIds_.Next();
            bookmarkIds[oldId] = newId;
            n.attribute("w:id").set_value(newId.c_str());
        } else if (Is(n, "w:bookmarkEnd")) {
            auto it = bookmarkIds.find(n.attribute("w:id").value());
            if (it == bookmarkIds.end())
                drop.insert(n);
            else
                n.attribute("w:id").set_value(it->second.c_str());
        }
    }
}

void DocumentData::RenumberDrawings(const std::vector<pugi::xml_node>& elements)
{
    // From the same sequence PasteImage draws on, so inserted and pasted pictures do not collide.
    for (pugi::xml_node n : elements)
        if (std::strcmp(LocalName(n.name()), "docPr") == 0) n.attribute("id").set_value(drawingIds_.NextNumber());
}

void DocumentData::RemapRelationships(Fragment& f, const std::vector<pugi::xml_node>& elements, const std::set<pugi::xml_node>& drop)
{
    const std::string ourPrefix = RelationshipPrefix();
    const std::string sourcePrefix = PrefixFor(f.root, kNsR);
    // Without a prefix for the relationship namespace on its root, the fragment is taken to hold
    // no references.
    if (sourcePrefix.empty()) return;
    std::map<std::string, std::string> relIds;
    for (pugi::xml_node n : elements) {
        if (drop.count(n)) continue;
        for (pugi::xml_attribute a = n.first_attribute(); a;) {
            // Read first, as the attribute may be removed below.
            pugi::xml_attribute next = a.next_attribute();
            const char* an = a.name();
            if (std::strncmp(an, sourcePrefix.c_str(), sourcePrefix.size()) == 0 && an[sourcePrefix.size()] == ':') {
                const std::string oldId = a.value();
                auto known = relIds.find(oldId);
                // Remembered by old id, so a picture used twice is copied once. An empty result is
                // remembered too.
                const std::string newId = known != relIds.end() ? known->second : (relIds[oldId] = CopyReferencedPart(f, oldId));
                // The id names nothing that could be copied. Kept, it might match an unrelated
                // relationship of ours.
                if (newId.empty())
                    n.remove_attribute(a);
                else {
                    // Only the prefix changes: with "rel" in the source and "r" here, "rel:embed"
                    // becomes "r:embed".
                    const std::string renamed = ourPrefix + ":" + (an + sourcePrefix.size() + 1);
                    if (renamed != an) {
                        n.remove_attribute(a);
                        // Appended at the end, so the loop may meet it again; its prefix is then
                        // no longer the source's, and it is not mapped twice.
                        n.append_attribute(renamed.c_str()) = newId.c_str();
                    } else {
                        a.set_value(newId.c_str());
                    }
                }
            }
            a = next;
        }
    }
}

// The id of our relationship to a copy of what the fragment's id names; empty when it names nothing.
std::string DocumentData::CopyReferencedPart(Fragment& f, const std::string& id)
{
    const std::optional<FragmentPart> part = f.resolve ? f.resolve(id) : std::nullopt;
    if (!part) return {};
    // For an external target, such as a web link, only the relationship is copied.
    if (part->external) return package_->AddRelationship(mainPart_, part->type, part->target, true);
    if (part->type == rt::kImage)
        return AddImagePart(part->bytes, part->extension.empty() ? "png" : part->extension, part->contentType.empty() ? "image/png" : part->contentType);
    const std::string partName = package_->UniquePartName("word/embeddings/", "part", part->extension.empty() ? "bin" : part->extension);
    package_->SetBytes(partName, part->bytes);
    // The type is set for this one part, since an extension such as "bin" does not tell it.
    if (!part->contentType.empty()) package_->SetOverride(partName, part->contentType);
    return package_->AddRelationship(mainPart_, part->type, partName.substr(5), false);
}

std::string DocumentData::RelationshipPrefix()
{
    std::string prefix = PrefixFor(root_, kNsR);
    if (prefix.empty()) {
        EnsureNamespace("r", kNsR);
        prefix = "r";
    }
    return prefix;
}

std::set<std::string> DocumentData::StyleReferences(const std::vector<pugi::xml_node>& elements)
{
    std::set<std::string> out;
    for (pugi::xml_node n : elements)
        if (Is(n, "w:pStyle") || Is(n, "w:rStyle") || Is(n, "w:tblStyle")) out.insert(n.attribute("w:val").value());
    return out;
}

void DocumentData::ImportStyles(const Fragment& f, const std::set<std::string>& styleRefs)
{
    if (!f.styles) return;
    // Starts with the styles this document has and grows during the import, so a style shared by
    // several others is copied once.
    std::set<std::string> known;
    if (pugi::xml_document* ours = StylesPart())
        for (pugi::xml_node s : ours->document_element().children("w:style")) known.insert(s.attribute("w:styleId").value());
    for (const std::string& id : styleRefs) ImportStyle(id, f.styles, known);
}

void DocumentData::AdoptNamespaces(pugi::xml_node fragmentRoot)
{
    for (pugi::xml_attribute a : fragmentRoot.attributes()) {
        const char* an = a.name();
        // A prefix the document already declares keeps its own URI.
        if (std::strncmp(an, "xmlns:", 6) == 0 && !root_.attribute(an)) root_.append_attribute(an) = a.value();
    }
}

// Like Word, the paragraph at the selection is split there; the first inserted paragraph joins
// the text before the split and the last one the text after it.
void DocumentData::SpliceBlocks(pugi::xml_node fragmentBody)
{
    std::vector<pugi::xml_node> blocks;
    for (pugi::xml_node b = fragmentBody.first_child(); b; b = b.next_sibling())
        if (b.type() == pugi::node_element && !Is(b, "w:sectPr")) blocks.push_back(b);
    // Nothing to insert, so the selected content is left alone as well.
    if (blocks.empty()) return;

    DeleteSelectedContent();
    pugi::xml_node p1 = ParagraphOf(sel_.container);
    // From here p1 holds the text before the selection and `after` the start of the text behind
    // it. Inserting X and an empty closing paragraph into "ab|cd" ends as "abX" and "cd";
    // inserting X and Y ends as "abX", "Y" and "cd".
    const Position after = SplitAt(sel_);
    std::vector<pugi::xml_node> inserted;
    pugi::xml_node anchor = p1;
    for (pugi::xml_node b : blocks) {
        // Copies, because the fragment belongs to another XML document that does not outlive the
        // call. The index must therefore take the copy, not the source block.
        anchor = p1.parent().insert_copy_after(b, anchor);
        inserted.push_back(anchor);
        IndexBookmarks(anchor);
    }
    // The joined paragraph takes the formatting of the inserted one. When the first block is a
    // table, p1 stays as a paragraph before it.
    if (Is(inserted.front(), "w:p")) {
        MoveContent(ParagraphStart(p1).before, ParagraphStart(inserted.front()));
        p1.parent().remove_child(p1);
    }
    // An empty last paragraph (a template's closing mark) gives way to the text after the
    // selection; one with content keeps its own formatting and stays a paragraph of its own.
    pugi::xml_node last = inserted.back();
    // Judged after the join above: if one paragraph is both first and last, it already holds the
    // text before the split and is not empty unless that was.
    bool lastEmpty = Is(last, "w:p");
    for (pugi::xml_node n = ParagraphStart(last).before; n && lastEmpty; n = n.next_sibling())
        if (!IsMarker(n)) lastEmpty = false;
    if (lastEmpty) {
        // Its bookmark markers move along, so removing the paragraph loses none of them.
        MoveContent(ParagraphStart(last).before, after);
        last.parent().remove_child(last);
    }
    sel_ = after;
    selEnd_ = {};
}

std::vector<pugi::xml_node> DocumentData::TopLevelTables() const
{
    std::vector<pugi::xml_node> out;
    std::function<void(pugi::xml_node)> scan = [&](pugi::xml_node parent) {
        // Content controls and custom XML wrappers are looked through, but a table is not entered,
        // so tables nested in cells are left out.
        for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
            if (Is(n, "w:tbl"))
                out.push_back(n);
            else if (Is(n, "w:sdt"))
                scan(n.child("w:sdtContent"));
            else if (Is(n, "w:customXml"))
                scan(n);
        }
    };
    scan(body_);
    return out;
}

QString DocumentData::CellText(pugi::xml_node cell) const
{
    QStringList paragraphs;
    // Paragraphs of a table nested in the cell are included, in document order.
    ForEachElement(cell, [&](pugi::xml_node n) {
        if (Is(n, "w:p")) paragraphs.append(ParagraphText(n));
    });
    return paragraphs.join(QLatin1Char('\r'));
}

void DocumentData::ReplaceCellContent(pugi::xml_node cell, const std::function<void(pugi::xml_node)>& fill)
{
    RequireOpen();
    // The old content is listed first and removed only after `fill` has appended the new, so that
    // `fill` can still copy formatting from it. The cell properties are not listed and so stay in
    // front.
    std::vector<pugi::xml_node> old;
    for (pugi::xml_node n = cell.first_child(); n; n = n.next_sibling())
        if (!Is(n, "w:tcPr")) old.push_back(n);
    fill(cell);
    // The selection must not stay in what is removed.
    bool selectionInside = false;
    for (pugi::xml_node n = sel_.container; n; n = n.parent())
        if (std::find(old.begin(), old.end(), n) != old.end()) selectionInside = true;
    for (pugi::xml_node n : old) RemoveFromBody(n);
    // A table cell without a paragraph is not valid, whatever `fill` did.
    if (!cell.child("w:p")) cell.append_child("w:p");
    if (selectionInside) {
        sel_ = ParagraphStart(cell.child("w:p"));
        selEnd_ = {};
    }
    modified = true;
}

void DocumentData::SetCellText(pugi::xml_node cell, const QString& text)
{
    ReplaceCellContent(cell, [&](pugi::xml_node tc) {
        // The first w:p is still the old one here, as new content is appended behind it. Its
        // properties go to each new paragraph.
        const pugi::xml_node pPr = tc.child("w:p").child("w:pPr");
        pugi::xml_node rPr;
        ForEachElement(tc, [&](pugi::xml_node n) {
            // The first run that has properties of its own; with none, the paragraph mark supplies
            // them.
            if (!rPr && Is(n, "w:r") && n.child("w:rPr")) rPr = n.child("w:rPr");
        });
        if (!rPr) rPr = pPr.child("w:rPr");
        for (const QString& piece : ParagraphPieces(text)) {
            pugi::xml_node p = tc.append_child("w:p");
            if (pPr) p.append_copy(pPr);
            // An empty line remains a paragraph without a run, so empty text leaves the cell with
            // one empty paragraph.
            if (piece.isEmpty()) continue;
            pugi::xml_node run = p.append_child("w:r");
            AppendRunProperties(run, rPr);
            AppendText(run, piece);
        }
    });
}

void DocumentData::SetCellColor(pugi::xml_node cell, int bgr)
{
    RequireOpen();
    const QByteArray value = bgr == wdColorAutomatic ? QByteArray("auto") : HexFromBgr(bgr).toLatin1();
    auto paint = [&](pugi::xml_node rPr) {
        pugi::xml_node color = RPrChild(rPr, "w:color");
        // Word prefers a theme colour to w:val, so the new colour would not show while these
        // remain.
        for (const char* theme : {"w:themeColor", "w:themeTint", "w:themeShade"}) color.remove_attribute(theme);
        if (!color.attribute("w:val")) color.append_attribute("w:val");
        color.attribute("w:val").set_value(value.constData());
    };
    // Gathered beforehand, since painting adds property nodes to the tree being walked.
    std::vector<pugi::xml_node> targets;
    ForEachElement(cell, [&](pugi::xml_node n) {
        // Paragraph marks are painted too: in a cell without runs they are what CellColor and
        // SetCellText fall back on.
        if (Is(n, "w:r") || Is(n, "w:p")) targets.push_back(n);
    });
    for (pugi::xml_node n : targets) {
        if (Is(n, "w:r"))
            paint(EnsureRPr(n));
        else
            paint(PPrChild(EnsurePPr(n), "w:rPr"));
    }
    modified = true;
}

int DocumentData::CellColor(pugi::xml_node cell) const
{
    pugi::xml_node color;
    ForEachElement(cell, [&](pugi::xml_node n) {
        // The first run with a colour of its own counts; runs without one are passed over.
        if (!color && Is(n, "w:r")) color = n.child("w:rPr").child("w:color");
    });
    if (!color) color = cell.child("w:p").child("w:pPr").child("w:rPr").child("w:color");
    const QString value = QString::fromUtf8(color.attribute("w:val").value());
    bool ok = false;
    const unsigned rgb = value.toUInt(&ok, 16);
    // A missing colour or the word "auto" does not parse as hexadecimal and counts as automatic.
    if (!ok || value.size() != 6) return wdColorAutomatic;
    // Swaps red and blue: "FF8000" is read as 0xFF8000 and returned as 0x0080FF.
    return int(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

void DocumentData::PasteImage(pugi::xml_node cell, const QImage& image)
{
    RequireOpen();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoding comes first, so a failure leaves the document untouched.
    if (!image.save(&buffer, "PNG")) throw EWordError(QStringLiteral("Рисунок из буфера обмена не вставляется"));

    // Fit the picture into the cell: its width, less the cell margins.
    pugi::xml_node tbl = cell.parent().parent();
    int widthTwips = 0;
    pugi::xml_node tcW = cell.child("w:tcPr").child("w:tcW");
    // Only "dxa" is a width in twips; for a percentage or automatic width the table grid is used
    // below.
    if (std::string(tcW.attribute("w:type").value()) == "dxa") widthTwips = AttrInt(tcW, "w:w", 0);
    if (widthTwips <= 0) {
        // Adds up the grid columns the cell covers. With columns of 2000, 3000 and 4000, a cell of
        // span 2 behind one single cell starts at column 1 and gets 3000 + 4000 = 7000.
        int column = 0;
        for (pugi::xml_node c = cell.parent().child("w:tc"); c && c != cell; c = c.next_sibling("w:tc"))
            column += std::max(1, AttrInt(c.child("w:tcPr").child("w:gridSpan"), "w:val", 1));
        const int span = std::max(1, AttrInt(cell.child("w:tcPr").child("w:gridSpan"), "w:val", 1));
        int i = 0;
        for (pugi::xml_node g : tbl.child("w:tblGrid").children("w:gridCol")) {
            if (i >= column && i < column + span) widthTwips += AttrInt(g, "w:w", 0);
            ++i;
        }
    }
    pugi::xml_node mar = tbl.child("w:tblPr").child("w:tblCellMar");
    const int margins = AttrInt(mar.child("w:left"), "w:w", 108) + AttrInt(mar.child("w:right"), "w:w", 108);
    // Sizes are in EMU: 914400 to the inch makes 9525 per pixel at 96 DPI and 635 per twip.
    long long cx = 9525LL * image.width(), cy = 9525LL * image.height();
    if (widthTwips > margins) {
        const long long room = 635LL * (widthTwips - margins);
        if (cx > room) {
            // Height first, as it needs the old width. A 288 by 96 picture is 2743200 by 914400;
            // in a cell of 2376 twips less 216 of margins the room is 1371600, so it becomes
            // 1371600 by 457200. Smaller pictures are not enlarged.
            cy = cy * room / cx;
            cx = room;
        }
    }
    // Integer division can bring the height of a very flat picture down to 0, so both sides are
    // held at 1 or more.
    cx = std::max(1LL, cx);
    cy = std::max(1LL, cy);

    const std::string rid = AddImagePart(png.toStdString(), "png", "image/png");
    EnsureNamespace("wp", kNsWp);
    const std::string relPrefix = RelationshipPrefix();
    const unsigned long long drawingId = drawingIds_.NextNumber();
    ReplaceCellContent(cell, [&](pugi::xml_node tc) {
        pugi::xml_node p = tc.append_child("w:p");
        // In a cell that had no paragraph this finds the one just added, which has no properties
        // to copy.
        if (pugi::xml_node pPr = tc.child("w:p").child("w:pPr")) p.append_copy(pPr);
        pugi::xml_node run = p.append_child("w:r");
        wml::AppendInlinePicture(run, cx, cy, drawingId, "clipboard.png", relPrefix + ":embed", rid);
    });
}

void DocumentData::SetSetting(const char* element, bool on)
{
    RequireOpen();
    std::string part;
    for (const Relationship& r : package_->Relationships(mainPart_))
        if (r.type == rt::kSettings) part = OoxmlPackage::ResolveTarget(mainPart_, r.target);
    pugi::xml_document* settings = part.empty() ? nullptr : package_->XmlIfPresent(part);
    // A document without a settings part gets one, together with its relationship.
    if (!settings) {
        part = "word/settings.xml";
        settings = &package_->CreateXml(part, ct::kSettings);
        settings->append_child("w:settings").append_attribute("xmlns:w") = kNsW;
        package_->AddRelationship(mainPart_, rt::kSettings, "settings.xml", false);
    }
    pugi::xml_node root = settings->document_element();
    pugi::xml_node current = root.child(element);
    const std::string val = current.attribute("w:val").value();
    // An element without w:val means on; only the values listed here turn it off.
    const bool isOn = current && val != "0" && val != "false" && val != "off";
    // Nothing to do when the state already fits. A setting that is on through an explicit value is
    // still rewritten in the short form.
    if (isOn == on && (!on || val.empty())) return;
    while (pugi::xml_node n = root.child(element)) root.remove_child(n);
    if (on) SettingsChild(root, element);
    modified = true;
}

void DocumentData::SaveAs(const QString& requested)
{
    RequireOpen();
    QString target = requested;
    // "report" becomes "report.docx", and "report.doc" becomes "report.doc.docx".
    if (!target.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive)) target += QLatin1String(".docx");
    target = QFileInfo(target).absoluteFilePath();
    const QFileInfo folder(QFileInfo(target).absolutePath());
    // The folder is checked ahead of writing so that the message can name the exact cause.
    if (folder.exists() && !folder.isDir())
        throw EWordError(StoreFailureText(target, QStringLiteral("на месте папки %1 стоит файл с тем же именем").arg(QuotedPath(folder.filePath()))));
    if (!folder.exists()) throw EWordError(StoreFailureText(target, QStringLiteral("папка %1 не существует").arg(QuotedPath(folder.filePath()))));
    if (g_storeFault)
        if (const int error = g_storeFault(target)) throw EWordError(StoreFailureText(target, FileErrorCause(error)));
    // If this throws, savedPath and modified keep their values and the document still counts as
    // unsaved.
    package_->Save(target);
    savedPath = target;
    modified = false;
    // Called last, so the callback sees the new path and the cleared flag.
    if (afterSave) afterSave(*this);
}

void DocumentData::Save()
{
    RequireOpen();
    if (savedPath.isEmpty()) throw EWordError(QStringLiteral("Документ ещё не сохранялся: задайте ему имя"));
    SaveAs(savedPath);
}

}  // namespace word
