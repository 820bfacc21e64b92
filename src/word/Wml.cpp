/*
 * Builds and reads fragments of WordprocessingML trees through pugixml nodes. The property helpers
 * all funnel into one insertion routine that takes a null-terminated list of element names, looks
 * up ranks in it and places a new child where the schema sequence wants it, because strict
 * consumers reject or ignore children out of order. Text goes into a run through AppendText and
 * comes back out of a paragraph through ParagraphText, which share the same control characters for
 * tabs and line breaks. The remaining code finds the enclosing paragraph, converts a colour number
 * and writes the nested markup of an inline picture.
 */
#include "word/Wml.h"

#include <QList>

#include <utility>

namespace word::wml {

namespace {

// Sequences of the schema's CT_RPr (with the paragraph mark's revision marks first), CT_PPr,
// CT_TblPr and CT_TcPr.
const char* const kRPrOrder[] = {
    "w:ins",     "w:del",        "w:moveFrom",  "w:moveTo",    "w:rStyle",          "w:rFonts",     "w:b",      "w:bCs",       "w:i",
    "w:iCs",     "w:caps",       "w:smallCaps", "w:strike",    "w:dstrike",         "w:outline",    "w:shadow", "w:emboss",    "w:imprint",
    "w:noProof", "w:snapToGrid", "w:vanish",    "w:webHidden", "w:color",           "w:spacing",    "w:w",      "w:kern",      "w:position",
    "w:sz",      "w:szCs",       "w:highlight", "w:u",         "w:effect",          "w:bdr",        "w:shd",    "w:fitText",   "w:vertAlign",
    "w:rtl",     "w:cs",         "w:em",        "w:lang",      "w:eastAsianLayout", "w:specVanish", "w:oMath",  "w:rPrChange", nullptr};
// An element's position in this array is its rank, so a new name has to go in at its place in the
// sequence, not at the end. The closing nullptr is the only end marker the search has.
const char* const kPPrOrder[] = {"w:pStyle",
                                 "w:keepNext",
                                 "w:keepLines",
                                 "w:pageBreakBefore",
                                 "w:framePr",
                                 "w:widowControl",
                                 "w:numPr",
                                 "w:suppressLineNumbers",
                                 "w:pBdr",
                                 "w:shd",
                                 "w:tabs",
                                 "w:suppressAutoHyphens",
                                 "w:kinsoku",
                                 "w:wordWrap",
                                 "w:overflowPunct",
                                 "w:topLinePunct",
                                 "w:autoSpaceDE",
                                 "w:autoSpaceDN",
                                 "w:bidi",
                                 "w:adjustRightInd",
                                 "w:snapToGrid",
                                 "w:spacing",
                                 "w:ind",
                                 "w:contextualSpacing",
                                 "w:mirrorIndents",
                                 "w:suppressOverlap",
                                 "w:jc",
                                 "w:textDirection",
                                 "w:textAlignment",
                                 "w:textboxTightWrap",
                                 "w:outlineLvl",
                                 "w:divId",
                                 "w:cnfStyle",
                                 "w:rPr",
                                 "w:sectPr",
                                 "w:pPrChange",
                                 nullptr};
// The same name can rank differently in each table, which is why the lists can't be merged: w:shd
// is 9 among paragraph properties, 11 among table properties and 6 among cell properties.
const char* const kTblPrOrder[] = {"w:tblStyle",  "w:tblpPr",     "w:tblOverlap",     "w:bidiVisual", "w:tblStyleRowBandSize", "w:tblStyleColBandSize",
                                   "w:tblW",      "w:jc",         "w:tblCellSpacing", "w:tblInd",     "w:tblBorders",          "w:shd",
                                   "w:tblLayout", "w:tblCellMar", "w:tblLook",        "w:tblCaption", "w:tblDescription",      "w:tblPrChange",
                                   nullptr};
const char* const kTcPrOrder[] = {"w:cnfStyle", "w:tcW",     "w:gridSpan",      "w:hMerge",     "w:vMerge", "w:tcBorders", "w:shd",
                                  "w:noWrap",   "w:tcMar",   "w:textDirection", "w:tcFitText",  "w:vAlign", "w:hideMark",  "w:headers",
                                  "w:cellIns",  "w:cellDel", "w:cellMerge",     "w:tcPrChange", nullptr};

// CT_SectPr: the header and footer references, then EG_SectPrContents.
const char* const kSectPrOrder[] = {"w:headerReference",
                                    "w:footerReference",
                                    "w:footnotePr",
                                    "w:endnotePr",
                                    "w:type",
                                    "w:pgSz",
                                    "w:pgMar",
                                    "w:paperSrc",
                                    "w:pgBorders",
                                    "w:lnNumType",
                                    "w:pgNumType",
                                    "w:cols",
                                    "w:formProt",
                                    "w:vAlign",
                                    "w:noEndnote",
                                    "w:titlePg",
                                    "w:textDirection",
                                    "w:bidi",
                                    "w:rtlGutter",
                                    "w:docGrid",
                                    "w:printerSettings",
                                    "w:sectPrChange",
                                    nullptr};
// CT_Settings; the extensions of later versions (w14:, w15:) follow it.
const char* const kSettingsOrder[] = {"w:writeProtection",
                                      "w:view",
                                      "w:zoom",
                                      "w:removePersonalInformation",
                                      "w:removeDateAndTime",
                                      "w:doNotDisplayPageBoundaries",
                                      "w:displayBackgroundShape",
                                      "w:printPostScriptOverText",
                                      "w:printFractionalCharacterWidth",
                                      "w:printFormsData",
                                      "w:embedTrueTypeFonts",
                                      "w:embedSystemFonts",
                                      "w:saveSubsetFonts",
                                      "w:saveFormsData",
                                      "w:mirrorMargins",
                                      "w:alignBordersAndEdges",
                                      "w:bordersDoNotSurroundHeader",
                                      "w:bordersDoNotSurroundFooter",
                                      "w:gutterAtTop",
                                      "w:hideSpellingErrors",
                                      "w:hideGrammaticalErrors",
                                      "w:activeWritingStyle",
                                      "w:proofState",
                                      "w:formsDesign",
                                      "w:attachedTemplate",
                                      "w:linkStyles",
                                      "w:stylePaneFormatFilter",
                                      "w:stylePaneSortMethod",
                                      "w:documentType",
                                      "w:mailMerge",
                                      "w:revisionView",
                                      "w:trackRevisions",
                                      "w:doNotTrackMoves",
                                      "w:doNotTrackFormatting",
                                      "w:documentProtection",
                                      "w:autoFormatOverride",
                                      "w:styleLockTheme",
                                      "w:styleLockQFSet",
                                      "w:defaultTabStop",
                                      "w:autoHyphenation",
                                      "w:consecutiveHyphenLimit",
                                      "w:hyphenationZone",
                                      "w:doNotHyphenateCaps",
                                      "w:showEnvelope",
                                      "w:summaryLength",
                                      "w:clickAndTypeStyle",
                                      "w:defaultTableStyle",
                                      "w:evenAndOddHeaders",
                                      "w:bookFoldRevPrinting",
                                      "w:bookFoldPrinting",
                                      "w:bookFoldPrintingSheets",
                                      "w:drawingGridHorizontalSpacing",
                                      "w:drawingGridVerticalSpacing",
                                      "w:displayHorizontalDrawingGridEvery",
                                      "w:displayVerticalDrawingGridEvery",
                                      "w:doNotUseMarginsForDrawingGridOrigin",
                                      "w:drawingGridHorizontalOrigin",
                                      "w:drawingGridVerticalOrigin",
                                      "w:doNotShadeFormData",
                                      "w:noPunctuationKerning",
                                      "w:characterSpacingControl",
                                      "w:printTwoOnOne",
                                      "w:strictFirstAndLastChars",
                                      "w:noLineBreaksAfter",
                                      "w:noLineBreaksBefore",
                                      "w:savePreviewPicture",
                                      "w:doNotValidateAgainstSchema",
                                      "w:saveInvalidXml",
                                      "w:ignoreMixedContent",
                                      "w:alwaysShowPlaceholderText",
                                      "w:doNotDemarcateInvalidXml",
                                      "w:saveXmlDataOnly",
                                      "w:useXSLTWhenSaving",
                                      "w:saveThroughXslt",
                                      "w:showXMLTags",
                                      "w:alwaysMergeEmptyNamespace",
                                      "w:updateFields",
                                      "w:hdrShapeDefaults",
                                      "w:footnotePr",
                                      "w:endnotePr",
                                      "w:compat",
                                      "w:docVars",
                                      "w:rsids",
                                      "m:mathPr",
                                      "w:attachedSchema",
                                      "w:themeFontLang",
                                      "w:clrSchemeMapping",
                                      "w:doNotIncludeSubdocsInStats",
                                      "w:doNotAutoCompressPictures",
                                      "w:forceUpgrade",
                                      "w:captions",
                                      "w:readModeInkLockDown",
                                      "w:smartTagType",
                                      "sl:schemaLibrary",
                                      "w:shapeDefaults",
                                      "w:doNotEmbedSmartTags",
                                      "w:decimalSymbol",
                                      "w:listSeparator",
                                      nullptr};

// Compares whole qualified names, prefix included, so "m:mathPr" matches only with its "m:". The
// search is linear, which is cheap enough for lists of this length.
int Rank(const char* name, const char* const* order)
{
    // Runs until the null terminator; a list without one would be read past its end.
    for (int i = 0; order[i]; ++i)
        if (std::strcmp(order[i], name) == 0) return i;
    // -1 is below every real rank, so an unlisted element never counts as coming after a listed
    // one.
    return -1;
}

// The Char production of XML 1.0. A document holding a character outside it is not well formed and
// a parser refuses it whole, even when the character is escaped as a numeric reference.
bool ValidXmlChar(char32_t c)
{
    // Of the control characters below 0x20 just tab, line feed and carriage return pass. The gaps
    // after that are the surrogates 0xD800 to 0xDFFF and the noncharacters 0xFFFE and 0xFFFF;
    // nothing above 0x10FFFF is Unicode.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// Walks up through the parents, starting with the node itself. The walk needs an element to start
// from: a null node or a text node ends the loop at once and gives null.
pugi::xml_node ParagraphOf(pugi::xml_node node)
{
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        // Tested before the boundaries, so the innermost paragraph wins when a text box nests one
        // paragraph inside another.
        if (Is(n, "w:p")) return n;
        // Going past one of these would leave the container the node lives in. A table inside a
        // text box, for instance, would otherwise report the paragraph that anchors the box, which
        // does not hold the table as its own content.
        if (Is(n, "w:tc") || Is(n, "w:body") || Is(n, "w:txbxContent") || Is(n, "w:tbl") || Is(n, "w:tr")) return {};
    }
    // Reached when the parents run out, or at the document node, which is not an element.
    return {};
}

// Gets or creates the child, so repeated calls don't add duplicates. For a cell's properties
// holding w:tcW (rank 1) and w:vAlign (rank 11), asking for w:shd (rank 6) passes w:tcW, since 1
// is not above 6, and inserts before w:vAlign. This relies on the children already being in
// sequence.
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name, const char* const* order)
{
    // For an element that may occur several times, this hands back the first one.
    if (pugi::xml_node existing = parent.child(name)) return existing;
    const int rank = Rank(name, order);
    // A name missing from the list has no place to look for, so it skips the scan and is appended.
    if (rank >= 0)
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            // Siblings that are not in the list, and text nodes, whose name is empty, get -1 and
            // are stepped over.
            const int r = Rank(c.name(), order);
            if (r > rank) return parent.insert_child_before(name, c);
        }
    // Also the path for an empty parent and for a child that ranks at or above every sibling.
    return parent.append_child(name);
}

// The schema wants w:pPr as the first child of a paragraph, ahead of its runs, hence the prepend
// instead of an append. Calling it again returns the same element.
pugi::xml_node EnsurePPr(pugi::xml_node paragraph)
{
    if (pugi::xml_node pPr = paragraph.child("w:pPr")) return pPr;
    return paragraph.prepend_child("w:pPr");
}

// As with paragraphs, the properties must precede the run's content, so this also works on a run
// that already holds text.
pugi::xml_node EnsureRPr(pugi::xml_node run)
{
    if (pugi::xml_node rPr = run.child("w:rPr")) return rPr;
    return run.prepend_child("w:rPr");
}

// Each of these wrappers binds one parent kind to its list. The parent's own name is not checked,
// so passing a w:pPr here would order its children by the run sequence.
pugi::xml_node RPrChild(pugi::xml_node rPr, const char* name) { return OrderedChild(rPr, name, kRPrOrder); }
pugi::xml_node PPrChild(pugi::xml_node pPr, const char* name) { return OrderedChild(pPr, name, kPPrOrder); }
pugi::xml_node TblPrChild(pugi::xml_node tblPr, const char* name) { return OrderedChild(tblPr, name, kTblPrOrder); }
pugi::xml_node TcPrChild(pugi::xml_node tcPr, const char* name) { return OrderedChild(tcPr, name, kTcPrOrder); }
pugi::xml_node SettingsChild(pugi::xml_node settings, const char* name) { return OrderedChild(settings, name, kSettingsOrder); }

// Gives outside callers the lists, which are private to this unit, for use with OrderedChild. The
// returned pointer refers to static storage and is not to be freed. The argument goes straight to
// strcmp, so it must not be null.
const char* const* ChildOrder(const char* parent)
{
    static const std::pair<const char*, const char* const*> kOrders[] = {{"w:settings", kSettingsOrder}, {"w:pPr", kPPrOrder},   {"w:rPr", kRPrOrder},
                                                                         {"w:tblPr", kTblPrOrder},       {"w:tcPr", kTcPrOrder}, {"w:sectPr", kSectPrOrder}};
    for (const auto& [name, order] : kOrders)
        if (std::strcmp(name, parent) == 0) return order;
    return nullptr;
}

// Cuts the text at control characters, which WordprocessingML expresses as elements. " a\tb"
// becomes a w:t holding " a" with xml:space="preserve", then a w:tab, then a w:t holding "b".
// Pieces are appended after whatever the run already has, and an empty text adds nothing.
void AppendText(pugi::xml_node run, const QString& text)
{
    // Collects ordinary characters until a control character or the end of the text forces them
    // out as one w:t.
    QString pending;
    auto flush = [&] {
        // Keeps two control characters in a row, or one at the start, from producing an empty w:t.
        if (pending.isEmpty()) return;
        pugi::xml_node t = run.append_child("w:t");
        // Without this attribute a consumer may strip white space at the ends of the element, and
        // words in neighbouring pieces would run together. Inner spaces need no marking.
        if (pending.front().isSpace() || pending.back().isSpace()) t.append_attribute("xml:space") = "preserve";
        t.text().set(pending.toUtf8().constData());
        pending.clear();
    };
    // Goes by code points, not UTF-16 units, so a character above 0xFFFF is judged as one value
    // and not as two surrogates, which ValidXmlChar would refuse.
    for (char32_t c : text.toUcs4()) {
        if (c == '\t') {
            // The collected text has to go out before the element, here and in the branches below,
            // or it would end up behind the tab or break it precedes.
            flush();
            run.append_child("w:tab");
        } else if (c == '\v' || c == 0x2028) {
            flush();
            run.append_child("w:br");
        } else if (c == '\f') {
            flush();
            // A w:br without a type is a line break; the attribute turns it into a page break.
            run.append_child("w:br").append_attribute("w:type") = "page";
        } else if (c == '\r' || c == '\n') {
            flush();
            run.append_child("w:br");
        } else if (ValidXmlChar(c)) {
            // Writes the code point back as one or two UTF-16 units. A character that fails the
            // test is skipped without ending the current piece.
            pending += QString::fromUcs4(&c, 1);
        }
    }
    // Writes the text after the last control character, or all of it when there is none.
    flush();
}

namespace {

// Depth-first in document order, appending to out. Runs have no branch of their own: they and
// other wrappers, such as hyperlinks and insertions, fall through to the recursion, so their text
// is found at any depth.
void CollectText(pugi::xml_node node, QString& out)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        // Skips text nodes, such as indentation between elements; the wanted characters are read
        // from w:t alone.
        if (c.type() != pugi::node_element) continue;
        const char* name = c.name();
        if (std::strcmp(name, "w:t") == 0)
            out += QString::fromUtf8(c.text().get());
        else if (std::strcmp(name, "w:tab") == 0)
            out += QLatin1Char('\t');
        else if (std::strcmp(name, "w:br") == 0 || std::strcmp(name, "w:cr") == 0)
            out += QLatin1Char('\v');
        else if (std::strcmp(name, "w:pPr") == 0 || std::strcmp(name, "w:rPr") == 0 || std::strcmp(name, "w:del") == 0 || std::strcmp(name, "w:instrText") == 0)
            continue;
        else
            CollectText(c, out);
    }
}

}  // namespace

// Not an exact inverse of AppendText: w:br is read without looking at its type, so a form feed
// written there as a page break comes back as '\v', as do '\r' and '\n'. Property elements are
// skipped, which also keeps the w:tab entries that define tab stops inside w:pPr from being taken
// for typed tabs.
QString ParagraphText(pugi::xml_node paragraph)
{
    QString out;
    CollectText(paragraph, out);
    return out;
}

// The lowest byte is red, so the bytes are reversed on output: 0x336699 has r = 0x99, g = 0x66 and
// b = 0x33 and gives "996633".
QString HexFromBgr(int bgr)
{
    // Unsigned, so that the shifts are well defined for negative numbers. The top byte is masked
    // away: -16777216 is 0xFF000000 and yields "000000".
    const unsigned v = unsigned(bgr);
    const unsigned r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    // Width 2 with '0' as the fill keeps every channel at two digits; a channel of 5 gives "05",
    // so the result is always six characters.
    return QStringLiteral("%1%2%3").arg(r, 2, 16, QLatin1Char('0')).arg(g, 2, 16, QLatin1Char('0')).arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

// Elements are appended in the order the DrawingML schema demands, so statements can't be swapped
// freely. The root must already declare the prefixes w, wp and that of embedAttribute; a and pic
// are declared here. The picture part and its relationship are not created here, so rid has to
// name an existing one.
void AppendInlinePicture(pugi::xml_node run, long long cx, long long cy, unsigned long long drawingId, const char* fileName, const std::string& embedAttribute,
                         const std::string& rid)
{
    pugi::xml_node inl = run.append_child("w:drawing").append_child("wp:inline");
    for (const char* d : {"distT", "distB", "distL", "distR"}) inl.append_attribute(d) = "0";
    pugi::xml_node extent = inl.append_child("wp:extent");
    // The size of the space reserved in the line. It is repeated in the a:ext below, which sizes
    // the picture itself, and the two should stay equal.
    extent.append_attribute("cx") = cx;
    extent.append_attribute("cy") = cy;
    pugi::xml_node effect = inl.append_child("wp:effectExtent");
    for (const char* d : {"l", "t", "r", "b"}) effect.append_attribute(d) = "0";
    pugi::xml_node docPr = inl.append_child("wp:docPr");
    // Drawing ids are expected to be unique within a document; the caller has to see to that.
    docPr.append_attribute("id") = drawingId;
    // The temporary string lives until the end of this statement, and pugixml copies the value
    // during the assignment.
    docPr.append_attribute("name") = ("Рисунок " + std::to_string(drawingId)).c_str();
    pugi::xml_node locks = inl.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks");
    // This element sits outside a:graphic, so the declaration made there does not reach it and it
    // needs its own.
    locks.append_attribute("xmlns:a") = kNsA;
    locks.append_attribute("noChangeAspect") = "1";
    pugi::xml_node graphic = inl.append_child("a:graphic");
    graphic.append_attribute("xmlns:a") = kNsA;
    pugi::xml_node data = graphic.append_child("a:graphicData");
    // The uri tells the consumer what kind of graphic follows and has to match the namespace of
    // the pic:pic child.
    data.append_attribute("uri") = kNsPic;
    pugi::xml_node pic = data.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = kNsPic;
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = 0;
    cNvPr.append_attribute("name") = fileName;
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    // The attribute name is chosen by the caller, which lets the same markup refer to an embedded
    // or a linked picture.
    fill.append_child("a:blip").append_attribute(embedAttribute.c_str()) = rid.c_str();
    // An empty a:fillRect means no insets: the image is stretched over the whole shape, whatever
    // its pixel size.
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node sp = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = sp.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node ext = xfrm.append_child("a:ext");
    ext.append_attribute("cx") = cx;
    ext.append_attribute("cy") = cy;
    pugi::xml_node geom = sp.append_child("a:prstGeom");
    geom.append_attribute("prst") = "rect";
    geom.append_child("a:avLst");
}

}  // namespace word::wml
