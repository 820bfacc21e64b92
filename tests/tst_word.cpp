// The word-processor layer on its own: documents from templates, the selection, inserted files,
// tables and cells, options, saving, and the built templates of the result document.

#include "TestSupport.h"

#include "General/HollandKey.h"
#include "General/TForm1.h"
#include "web/MhtArchive.h"
#include "word/HtmlToWml.h"
#include "word/Wml.h"
#include "word/WordApplication.h"
#include "word/WordDocument.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <zip.h>
#include <pugixml.hpp>

using namespace word;

namespace {

const char* const kNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";

// A package read back with libzip: entries in zip order.
struct Zip {
    bool ok = false;
    std::vector<std::string> order;
    std::map<std::string, std::string> parts;

    static Zip Read(const QString& path)
    {
        Zip z;
        int err = 0;
        zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!archive) return z;
        const zip_int64_t n = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_stat_t st;
            zip_stat_index(archive, zip_uint64_t(i), 0, &st);
            zip_file_t* f = zip_fopen_index(archive, zip_uint64_t(i), 0);
            std::string data(size_t(st.size), '\0');
            if (!f || zip_fread(f, data.data(), st.size) != zip_int64_t(st.size)) {
                if (f) zip_fclose(f);
                zip_close(archive);
                return z;
            }
            zip_fclose(f);
            z.order.push_back(st.name);
            z.parts[st.name] = std::move(data);
        }
        zip_close(archive);
        z.ok = true;
        return z;
    }

    bool Xml(const std::string& part, pugi::xml_document& doc) const
    {
        auto it = parts.find(part);
        return it != parts.end() && doc.load_buffer(it->second.data(), it->second.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    }
};

void WriteZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int err = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(archive);
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(archive, data.data(), data.size(), 0);
        QVERIFY(zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8) >= 0);
    }
    QCOMPARE(zip_close(archive), 0);
}

// A minimal package around a body; extra parts and relationships of the main part may be added.
void WriteDocx(const QString& path, const std::string& body, const std::string& mainType = "document",
               const std::vector<std::pair<std::string, std::string>>& extra = {}, const std::string& extraRels = "", const std::string& styles = "")
{
    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." +
        mainType +
        ".main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        "</Types>";
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>";
    std::string docRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>" +
        extraRels + "</Relationships>";
    std::string stylesXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles " + std::string(kNs) +
                            ">"
                            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>" +
                            styles + "</w:styles>";
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + std::string(kNs) + "><w:body>" + body +
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"1134\" w:left=\"1701\"/></w:sectPr>"
        "</w:body></w:document>";
    std::vector<std::pair<std::string, std::string>> entries = {{"[Content_Types].xml", types},
                                                                {"_rels/.rels", rels},
                                                                {"word/document.xml", document},
                                                                {"word/_rels/document.xml.rels", docRels},
                                                                {"word/styles.xml", stylesXml}};
    entries.insert(entries.end(), extra.begin(), extra.end());
    WriteZip(path, entries);
}

std::string Bookmark(const std::string& name, int id)
{
    return "<w:bookmarkStart w:id=\"" + std::to_string(id) + "\" w:name=\"" + name + "\"/><w:bookmarkEnd w:id=\"" + std::to_string(id) + "\"/>";
}

std::string Run(const std::string& text, const std::string& rPr = "")
{
    return "<w:r>" + (rPr.empty() ? "" : "<w:rPr>" + rPr + "</w:rPr>") + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string TableXml(int rows, int cols, const std::string& prefix = "")
{
    std::string t = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>";
    for (int c = 0; c < cols; ++c) t += "<w:gridCol w:w=\"1500\"/>";
    t += "</w:tblGrid>";
    for (int r = 1; r <= rows; ++r) {
        t += "<w:tr>";
        for (int c = 1; c <= cols; ++c)
            t += "<w:tc><w:tcPr><w:tcW w:w=\"1500\" w:type=\"dxa\"/></w:tcPr><w:p>" + Run(prefix + std::to_string(r) + "." + std::to_string(c)) +
                 "</w:p></w:tc>";
        t += "</w:tr>";
    }
    return t + "</w:tbl>";
}

QString TextOf(pugi::xml_node node)
{
    QString out;
    // Document order walk: texts and tabs.
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node n) {
        for (pugi::xml_node c : n.children()) {
            if (std::string(c.name()) == "w:t")
                out += QString::fromUtf8(c.text().get());
            else if (std::string(c.name()) == "w:tab")
                out += QLatin1Char('\t');
            else
                walk(c);
        }
    };
    walk(node);
    return out;
}

QStringList BodyParagraphs(const pugi::xml_document& doc)
{
    QStringList out;
    for (pugi::xml_node p : doc.document_element().child("w:body").children("w:p")) out << TextOf(p);
    return out;
}

// Every part parses, [Content_Types].xml comes first, the main part is a document, every
// internal relationship target exists, and ids that must be unique are.
void VerifyPackage(const QString& path)
{
    const Zip z = Zip::Read(path);
    QVERIFY2(z.ok, qPrintable(path));
    QVERIFY(!z.order.empty());
    QCOMPARE(QString::fromStdString(z.order.front()), QStringLiteral("[Content_Types].xml"));
    for (const auto& [name, data] : z.parts) {
        if (name.size() < 4 || (name.substr(name.size() - 4) != ".xml" && name.substr(name.size() - 5) != ".rels")) continue;
        pugi::xml_document doc;
        QVERIFY2(doc.load_buffer(data.data(), data.size()), name.c_str());
    }
    pugi::xml_document types;
    QVERIFY(z.Xml("[Content_Types].xml", types));
    QVERIFY(
        types.select_node("//*[@PartName='/word/document.xml' and "
                          "@ContentType='application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml']"));
    pugi::xml_document rels;
    QVERIFY(z.Xml("word/_rels/document.xml.rels", rels));
    std::set<std::string> relIds;
    for (pugi::xml_node r : rels.document_element().children("Relationship")) {
        QVERIFY(relIds.insert(r.attribute("Id").value()).second);
        if (std::string(r.attribute("TargetMode").value()) == "External") continue;
        const std::string target = std::string("word/") + r.attribute("Target").value();
        QVERIFY2(z.parts.count(target), target.c_str());
        // Media parts need a content type.
        const std::string ext = target.substr(target.rfind('.') + 1);
        QVERIFY2(types.select_node(("//*[@Extension='" + ext + "'] | //*[@PartName='/" + target + "']").c_str()), target.c_str());
    }
    pugi::xml_document doc;
    QVERIFY(z.Xml("word/document.xml", doc));
    std::set<std::string> starts, ends, drawings;
    for (pugi::xpath_node n : doc.select_nodes("//w:bookmarkStart")) QVERIFY2(starts.insert(n.node().attribute("w:id").value()).second, "bookmark ids repeat");
    for (pugi::xpath_node n : doc.select_nodes("//w:bookmarkEnd")) ends.insert(n.node().attribute("w:id").value());
    QVERIFY(starts == ends);
    for (pugi::xpath_node n : doc.select_nodes("//wp:docPr")) QVERIFY2(drawings.insert(n.node().attribute("id").value()).second, "drawing ids repeat");
    for (pugi::xpath_node n : doc.select_nodes("//a:blip")) QVERIFY(relIds.count(n.node().attribute("r:embed").value()));
}

QByteArray Png(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// The schema's child sequences of the parts' property elements, as written out in the
// WordprocessingML schema (transitional).
const std::map<std::string, QStringList>& SchemaSequences()
{
    static const std::map<std::string, QStringList> kSequences = {
        {"w:settings",
         {"w:writeProtection",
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
          "w:listSeparator"}},
        {"w:pPr",
         {"w:pStyle",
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
          "w:pPrChange"}},
        // With the revision marks that only a paragraph mark's properties open with.
        {"w:rPr", {"w:ins",     "w:del",        "w:moveFrom",  "w:moveTo",    "w:rStyle",          "w:rFonts",     "w:b",      "w:bCs",      "w:i",
                   "w:iCs",     "w:caps",       "w:smallCaps", "w:strike",    "w:dstrike",         "w:outline",    "w:shadow", "w:emboss",   "w:imprint",
                   "w:noProof", "w:snapToGrid", "w:vanish",    "w:webHidden", "w:color",           "w:spacing",    "w:w",      "w:kern",     "w:position",
                   "w:sz",      "w:szCs",       "w:highlight", "w:u",         "w:effect",          "w:bdr",        "w:shd",    "w:fitText",  "w:vertAlign",
                   "w:rtl",     "w:cs",         "w:em",        "w:lang",      "w:eastAsianLayout", "w:specVanish", "w:oMath",  "w:rPrChange"}},
        {"w:tblPr",
         {"w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize", "w:tblStyleColBandSize", "w:tblW", "w:jc", "w:tblCellSpacing",
          "w:tblInd", "w:tblBorders", "w:shd", "w:tblLayout", "w:tblCellMar", "w:tblLook", "w:tblCaption", "w:tblDescription", "w:tblPrChange"}},
        {"w:tcPr",
         {"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd", "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText",
          "w:vAlign", "w:hideMark", "w:headers", "w:cellIns", "w:cellDel", "w:cellMerge", "w:tcPrChange"}},
        {"w:sectPr", {"w:headerReference", "w:footerReference", "w:footnotePr",      "w:endnotePr",   "w:type",          "w:pgSz",
                      "w:pgMar",           "w:paperSrc",        "w:pgBorders",       "w:lnNumType",   "w:pgNumType",     "w:cols",
                      "w:formProt",        "w:vAlign",          "w:noEndnote",       "w:titlePg",     "w:textDirection", "w:bidi",
                      "w:rtlGutter",       "w:docGrid",         "w:printerSettings", "w:sectPrChange"}},
    };
    return kSequences;
}

// The children of every property element under root that break its sequence, as
// "parent: child after later".
QStringList SchemaOrderBreaks(pugi::xml_node root)
{
    QStringList breaks;
    for (pugi::xpath_node x : root.select_nodes("descendant-or-self::*")) {
        const pugi::xml_node n = x.node();
        const auto seq = SchemaSequences().find(n.name());
        if (seq == SchemaSequences().end()) continue;
        int last = -1;
        QString lastName;
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            const QString name = QString::fromUtf8(c.name());
            const int rank = int(seq->second.indexOf(name));
            // Elements of later versions' namespaces extend the sequence at its end.
            if (rank < 0 && !name.startsWith(QLatin1String("w:"))) continue;
            if (rank < 0 || rank < last)
                breaks << QStringLiteral("%1: %2 after %3").arg(n.name(), name, lastName);
            else {
                last = rank;
                lastName = name;
            }
        }
    }
    return breaks;
}

class TestWord : public QObject, public testsupport::WindowFixture {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    TWordApplication app_;
    TWordDocument doc_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // A new document from a template made of `body`, with the selection at `bookmark`.
    void Open(const std::string& body, const QString& bookmark = {})
    {
        const QString tpl = Path(QStringLiteral("template.dotx"));
        WriteDocx(tpl, body, "template");
        app_.Connect();
        app_.Documents().Add(tpl);
        doc_.ConnectTo(app_.ActiveDocument());
        if (!bookmark.isEmpty()) app_.Selection().GoTo(bookmark);
    }

    pugi::xml_document SaveAndRead(const QString& name = QStringLiteral("out"))
    {
        doc_.SaveAs(Path(name));
        VerifyPackage(Path(name + ".docx"));
        pugi::xml_document doc;
        Zip::Read(Path(name + ".docx")).Xml("word/document.xml", doc);
        return doc;
    }

    QString MakePage(const QString& name)
    {
        const QString html = QStringLiteral(
            "<html><head><meta charset=\"windows-1251\"><title>Страница</title></head><body>"
            "<h1>Человек — человек</h1>"
            "<p>Профессии, связанные с <b>обучением</b>, <i>воспитанием</i> и "
            "<span style=\"color:#ff0000\">обслуживанием</span> людей.</p>"
            "<ul><li>педагог</li><li>врач</li></ul>"
            "<ol><li>первый</li><li>второй</li></ol>"
            "<table border=\"1\"><tr><td>Учитель</td><td>Психолог</td></tr><tr><td>Врач</td><td>Продавец</td></tr></table>"
            "<p><img src=\"picture.png\" width=\"80\" height=\"60\"></p>"
            "</body></html>");
        const QByteArray mht = web::WriteMht(html, {{QStringLiteral("picture.png"), QStringLiteral("image/png"), Png(80, 60, Qt::blue)}});
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly);
        f.write(mht);
        return Path(name);
    }

private Q_SLOTS:
    void init()
    {
        word::ResetForTesting();
        doc_.Disconnect();
    }
    void cleanup()
    {
        app_.Disconnect();
        word::ResetForTesting();
    }

    void typeTextSplitsParagraphAtBookmark()
    {
        Open("<w:p><w:pPr><w:pStyle w:val=\"Normal\"/><w:jc w:val=\"center\"/></w:pPr>" + Run("Имя: ", "<w:b/>") + Bookmark("x", 0) + Run(" конец.") + "</w:p>",
             QStringLiteral("x"));
        app_.Selection().TypeText(QStringLiteral("Анна\r\nПетрова"));
        app_.Selection().TypeText(QStringLiteral("!"));
        const pugi::xml_document doc = SaveAndRead();
        QCOMPARE(BodyParagraphs(doc), QStringList({QStringLiteral("Имя: Анна"), QStringLiteral("Петрова! конец.")}));
        for (pugi::xml_node p : doc.document_element().child("w:body").children("w:p"))
            QCOMPARE(QString(p.child("w:pPr").child("w:jc").attribute("w:val").value()), QStringLiteral("center"));
        // The typed runs are bold like the run before the bookmark; the text after it keeps its own.
        pugi::xml_node second = doc.document_element().child("w:body").child("w:p").next_sibling("w:p");
        QVERIFY(second.child("w:r").child("w:rPr").child("w:b"));
        QVERIFY(!second.last_child().child("w:rPr").child("w:b"));
        // The bookmark stays in the first paragraph.
        QVERIFY(doc.document_element().child("w:body").child("w:p").child("w:bookmarkStart"));
    }

    void paragraphBreaks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QStringList{"[a", "b]"};
        QTest::newRow("LF") << QStringLiteral("a\nb") << QStringList{"[a", "b]"};
        QTest::newRow("CR LF once") << QStringLiteral("a\r\nb") << QStringList{"[a", "b]"};
        QTest::newRow("LF CR once") << QStringLiteral("a\n\rb") << QStringList{"[a", "b]"};
        QTest::newRow("CR CR twice") << QStringLiteral("a\r\rb") << QStringList{"[a", "", "b]"};
        QTest::newRow("code heading") << QStringLiteral("\nРИА\r") << QStringList{"[", "РИА", "]"};
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringList{"[a\tb]"};
        QTest::newRow("empty") << QString() << QStringList{"[]"};
    }
    void paragraphBreaks()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, paragraphs);
        Open("<w:p>" + Run("[") + Bookmark("b", 3) + Run("]") + "</w:p>", QStringLiteral("b"));
        app_.Selection().TypeText(typed);
        QCOMPARE(BodyParagraphs(SaveAndRead()), paragraphs);
    }

    void selectedBookmarkContentIsReplaced()
    {
        Open("<w:p>" + Run("Возраст: ") + "<w:bookmarkStart w:id=\"1\" w:name=\"dat\"/>" + Run("__") + "<w:bookmarkEnd w:id=\"1\"/>" + Run(" лет") + "</w:p>",
             QStringLiteral("DAT"));  // bookmark names are matched regardless of case
        app_.Selection().TypeText(QStringLiteral("49"));
        QCOMPARE(BodyParagraphs(SaveAndRead()), QStringList{QStringLiteral("Возраст: 49 лет")});
    }

    void insertDocxWithTableBookmarksStylesAndPicture()
    {
        // The inserted file reuses bookmark id 0, drawing id 1 and relationship ids of ours.
        const std::string drawing =
            "<w:r><w:drawing><wp:inline><wp:extent cx=\"952500\" cy=\"952500\"/><wp:docPr id=\"1\" name=\"p\"/>"
            "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
            "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic "
            "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:blipFill><a:blip r:embed=\"rId1\"/>"
            "</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
        const QString insert = Path(QStringLiteral("part.docx"));
        WriteDocx(insert,
                  "<w:p><w:pPr><w:pStyle w:val=\"Special\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/></w:numPr></w:pPr>" + Run("Вставка") +
                      Bookmark("inner", 0) + "</w:p>" + TableXml(2, 2, "в") + "<w:p>" + drawing + "</w:p>" + "<w:p>" + Run("хвост") + "</w:p>",
                  "document", {{"word/media/pic.png", Png(10, 10, Qt::red).toStdString()}},
                  // rId1 is the styles part there; the picture is rId1 in the body: give it its own id.
                  "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"media/pic.png\"/>",
                  "<w:style w:type=\"paragraph\" w:styleId=\"Special\"><w:name w:val=\"Особый\"/><w:basedOn w:val=\"Base\"/>"
                  "<w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr></w:pPr></w:style>"
                  "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:name w:val=\"База\"/></w:style>");
        // Point the picture at rId9.
        {
            Zip z = Zip::Read(insert);
            std::string& d = z.parts["word/document.xml"];
            d.replace(d.find("r:embed=\"rId1\""), 14, "r:embed=\"rId9\"");
            std::vector<std::pair<std::string, std::string>> entries;
            for (const std::string& name : z.order) entries.emplace_back(name, z.parts[name]);
            WriteZip(insert, entries);
        }
        Open(TableXml(1, 1) + "<w:p>" + Run("До") + Bookmark("slot", 0) + Run("После") + "</w:p>" +
                 "<w:p><w:r><w:drawing><wp:inline><wp:docPr id=\"1\" name=\"ours\"/></wp:inline></w:drawing></w:r></w:p>",
             QStringLiteral("slot"));
        app_.Selection().InsertFile(insert);
        QCOMPARE(doc_.Tables().Count(), 2);
        QCOMPARE(doc_.Tables().Item(2).Cell(2, 2).Range().Text(), QStringLiteral("в2.2"));
        // The selection stands after the inserted content.
        app_.Selection().TypeText(QStringLiteral("|"));
        app_.Selection().GoTo(QStringLiteral("inner"));
        app_.Selection().TypeText(QStringLiteral("*"));

        const pugi::xml_document doc = SaveAndRead();
        const QStringList paragraphs = BodyParagraphs(doc);
        QCOMPARE(paragraphs.first(), QStringLiteral("ДоВставка*"));
        // The last inserted paragraph has content, so it stays apart from the text after the split.
        QCOMPARE(paragraphs.mid(paragraphs.indexOf(QStringLiteral("хвост")), 2), QStringList({"хвост", "|После"}));
        pugi::xml_node first = doc.document_element().child("w:body").child("w:p");
        QCOMPARE(QString(first.child("w:pPr").child("w:pStyle").attribute("w:val").value()), QStringLiteral("Special"));
        QVERIFY(!first.child("w:pPr").child("w:numPr"));
        const Zip z = Zip::Read(Path(QStringLiteral("out.docx")));
        pugi::xml_document styles;
        QVERIFY(z.Xml("word/styles.xml", styles));
        pugi::xml_node special = styles.select_node("//w:style[@w:styleId='Special']").node();
        QVERIFY(special);
        QVERIFY(!special.child("w:pPr").child("w:numPr"));
        QVERIFY(styles.select_node("//w:style[@w:styleId='Base']"));
        // The picture came with its media part (checked by VerifyPackage) and a new drawing id.
        QCOMPARE(int(doc.select_nodes("//a:blip").size()), 1);
        QCOMPARE(int(doc.select_nodes("//wp:docPr").size()), 2);
    }

    void insertedBookmarkKeepsItsEndBesideGoBack()
    {
        // The inserted file's _GoBack goes; a bookmark renumbered to _GoBack's old id keeps its end.
        const QString insert = Path(QStringLiteral("goback.docx"));
        WriteDocx(insert, "<w:p>" + Bookmark("_GoBack", 1) + Run("x") + "<w:bookmarkStart w:id=\"7\" w:name=\"inner\"/>" + Run("y") +
                              "<w:bookmarkEnd w:id=\"7\"/></w:p>");
        Open("<w:p>" + Run("До") + Bookmark("slot", 0) + "</w:p>", QStringLiteral("slot"));
        app_.Selection().InsertFile(insert);
        const pugi::xml_document doc = SaveAndRead();
        QVERIFY(!doc.select_node("//w:bookmarkStart[@w:name='_GoBack']"));
        const pugi::xml_node inner = doc.select_node("//w:bookmarkStart[@w:name='inner']").node();
        QVERIFY(inner);
        const std::string id = inner.attribute("w:id").value();
        QCOMPARE(doc.select_nodes(("//w:bookmarkStart[@w:id='" + id + "']").c_str()).size(), size_t(1));
        QCOMPARE(doc.select_nodes(("//w:bookmarkEnd[@w:id='" + id + "']").c_str()).size(), size_t(1));
    }

    void insertMhtPage()
    {
        const QString page = MakePage(QStringLiteral("ЧЧЧТ.mht"));
        Open("<w:p>" + Run("Страница:") + "</w:p><w:p>" + Bookmark("odat", 5) + "</w:p><w:p>" + Run("Конец") + "</w:p>", QStringLiteral("odat"));
        app_.Selection().InsertFile(page);
        QCOMPARE(doc_.Tables().Count(), 1);
        word::Table table = doc_.Tables().Item(1);
        QCOMPARE(table.RowCount(), 2);
        QCOMPARE(table.Cell(1, 2).Range().Text(), QStringLiteral("Психолог"));
        QCOMPARE(table.Cell(2, 1).Range().Text(), QStringLiteral("Врач"));

        const pugi::xml_document doc = SaveAndRead();
        const QStringList paragraphs = BodyParagraphs(doc);
        QVERIFY(paragraphs.contains(QStringLiteral("Человек — человек")));
        QVERIFY(paragraphs.contains(QStringLiteral("Профессии, связанные с обучением, воспитанием и обслуживанием людей.")));
        QVERIFY(paragraphs.contains(QStringLiteral("•\tпедагог")));
        QVERIFY(paragraphs.contains(QStringLiteral("2.\tвторой")));
        QCOMPARE(paragraphs.last(), QStringLiteral("Конец"));
        auto runWith = [&](const char* text) {
            for (pugi::xpath_node n : doc.select_nodes("//w:r[w:t]"))
                if (TextOf(n.node()) == QString::fromUtf8(text)) return n.node();
            return pugi::xml_node();
        };
        QVERIFY(runWith("обучением").child("w:rPr").child("w:b"));
        QVERIFY(runWith("воспитанием").child("w:rPr").child("w:i"));
        QCOMPARE(QString(runWith("обслуживанием").child("w:rPr").child("w:color").attribute("w:val").value()), QStringLiteral("FF0000"));
        pugi::xml_node extent = doc.select_node("//wp:extent").node();
        QCOMPARE(extent.attribute("cx").as_llong(), 80LL * 9525);
        QCOMPARE(extent.attribute("cy").as_llong(), 60LL * 9525);
    }

    void pageHeadingsTakeTheLevelsBelowTheSection_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("styles");
        QTest::newRow("h1 and h2") << QStringLiteral("<h1>А</h1><p>т</p><h2>Б</h2>") << QStringList{"Heading2", "Heading3"};
        QTest::newRow("h3 and h4") << QStringLiteral("<h3>А</h3><p>т</p><h4>Б</h4><h4>В</h4>") << QStringList{"Heading2", "Heading3", "Heading3"};
        QTest::newRow("deep") << QStringLiteral("<h2>А</h2><h6>Б</h6>") << QStringList{"Heading2", "Heading6"};
    }

    void pageHeadingsTakeTheLevelsBelowTheSection()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, styles);
        web::MhtDocument page;
        page.ok = true;
        page.html = QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>");
        word::HtmlConversionOptions options;
        options.hasStyle = [](const std::string&) { return true; };
        word::HtmlConversion out;
        word::ConvertMht(page, options, out);
        QStringList found;
        for (pugi::xpath_node n : out.doc.select_nodes("//w:pStyle")) found << QString::fromUtf8(n.node().attribute("w:val").value());
        QCOMPARE(found, styles);
    }

    void pastePictureIntoCell()
    {
        Open(TableXml(2, 3) + "<w:p/>");
        QGuiApplication::clipboard()->setImage(QImage::fromData(Png(400, 200, Qt::green)));
        doc_.Tables().Item(1).Cell(1, 2).Range().Paste();
        const pugi::xml_document doc = SaveAndRead();
        pugi::xml_node cell = doc.select_node("//w:tr[1]/w:tc[2]").node();
        QVERIFY(cell.select_node(".//w:drawing"));
        QCOMPARE(TextOf(cell), QString());
        // Scaled into the cell: 1500 twips less the default margins, aspect kept.
        pugi::xml_node extent = cell.select_node(".//wp:extent").node();
        QCOMPARE(extent.attribute("cx").as_llong(), (1500LL - 216) * 635);
        QCOMPARE(extent.attribute("cy").as_llong(), (1500LL - 216) * 635 / 2);

        QGuiApplication::clipboard()->clear();
        QVERIFY_THROWS_EXCEPTION(EWordError, doc_.Tables().Item(1).Cell(1, 1).Range().Paste());
    }

    // Ids in a template are text: however large, the next one is counted without overflow and
    // is none that the template already holds, in the body or in a header.
    void hugeIdsInTheTemplate_data()
    {
        QTest::addColumn<QStringList>("bodyIds");
        QTest::addColumn<QString>("headerId");
        QTest::addColumn<QString>("nextBookmark");
        QTest::addColumn<QString>("nextDrawing");
        QTest::newRow("beyond int") << QStringList{"99999999999"} << QString() << "100000000000"
                                    << "100000000000";
        QTest::newRow("largest in 64 bits") << QStringList{"18446744073709551615", "1", "2"} << QString() << "3"
                                            << "3";
        QTest::newRow("beyond 64 bits") << QStringList{"99999999999999999999999"} << QString() << "1"
                                        << "1";
        QTest::newRow("in a header") << QStringList{"7"} << QStringLiteral("5000000000") << "8"
                                     << "5000000001";
    }
    void hugeIdsInTheTemplate()
    {
        QFETCH(QStringList, bodyIds);
        QFETCH(QString, headerId);
        QFETCH(QString, nextBookmark);
        QFETCH(QString, nextDrawing);
        const auto drawing = [](const std::string& id, const std::string& name = "p") {
            return "<w:p><w:r><w:drawing><wp:inline><wp:docPr id=\"" + id + "\" name=\"" + name + "\"/></wp:inline></w:drawing></w:r></w:p>";
        };
        std::string body = "<w:p>" + Run("Начало") + "</w:p>";
        for (const QString& id : bodyIds) {
            const std::string n = id.toStdString();
            body += "<w:p><w:bookmarkStart w:id=\"" + n + "\" w:name=\"m" + n + "\"/>" + Run("x") + "<w:bookmarkEnd w:id=\"" + n + "\"/></w:p>" + drawing(n);
        }
        std::vector<std::pair<std::string, std::string>> extra;
        if (!headerId.isEmpty())
            extra.emplace_back("word/header1.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:hdr " + std::string(kNs) + ">" + drawing(headerId.toStdString()) + "</w:hdr>");
        const QString tpl = Path(QStringLiteral("ids.dotx"));
        WriteDocx(tpl, body, "template", extra);
        const QString insert = Path(QStringLiteral("ids-part.docx"));
        WriteDocx(insert, "<w:p>" + Run("Вставка") + Bookmark("inner", 0) + "</w:p>" + drawing("1", "inner"));
        app_.Connect();
        app_.Documents().Add(tpl);
        doc_.ConnectTo(app_.ActiveDocument());
        app_.Selection().InsertFile(insert);

        const pugi::xml_document doc = SaveAndRead();
        QCOMPARE(QString(doc.select_node("//w:bookmarkStart[@w:name='inner']").node().attribute("w:id").value()), nextBookmark);
        QCOMPARE(QString(doc.select_node("//wp:docPr[@name='inner']").node().attribute("id").value()), nextDrawing);
    }

    void fontColorOfCell()
    {
        Open(TableXml(1, 32) + "<w:p/>");
        word::Range range = doc_.Tables().Item(1).Cell(1, 3).Range();
        QCOMPARE(range.Font().Color(), wdColorAutomatic);
        range.Font().SetColor(33023);
        QCOMPARE(range.Font().Color(), 33023);
        range.SetText(QStringLiteral("новый"));  // the cell's formatting stays with new text
        const pugi::xml_document doc = SaveAndRead();
        pugi::xml_node cell = doc.select_node("//w:tc[3]").node();
        QCOMPARE(QString(cell.select_node(".//w:r/w:rPr/w:color").node().attribute("w:val").value()), QStringLiteral("FF8000"));
        QCOMPARE(QString(cell.select_node(".//w:pPr/w:rPr/w:color").node().attribute("w:val").value()), QStringLiteral("FF8000"));
        QCOMPARE(TextOf(cell), QStringLiteral("новый"));
        QVERIFY(!doc.select_node("//w:tc[4]//w:color"));
    }

    void refusalsThrow_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("table 0") << 0 << QString();
        QTest::newRow("table after last") << 1 << QString();
        QTest::newRow("row 0") << 2 << QStringLiteral("(0, 1)");
        QTest::newRow("column 0") << 3 << QString();
        QTest::newRow("row after last") << 4 << QString();
        QTest::newRow("short row") << 5 << QStringLiteral("(2, 3)");
        QTest::newRow("missing bookmark") << 6 << QStringLiteral("Закладка «odat» отсутствует в документе");
        QTest::newRow("missing file") << 7 << QStringLiteral("Файл не найден");
        QTest::newRow("missing template") << 8 << QStringLiteral("Шаблон документа не найден");
        QTest::newRow("save unnamed") << 9 << QString();
        QTest::newRow("save into missing folder") << 10 << QString();
    }
    void refusalsThrow()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        // Row 2 has two cells only.
        Open(
            "<w:tbl><w:tblGrid><w:gridCol/><w:gridCol/><w:gridCol/></w:tblGrid><w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>"
            "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>");
        QCOMPARE(doc_.Tables().Item(1).Cell(2, 2).Range().Text(), QString());
        try {
            switch (which) {
                case 0:
                    doc_.Tables().Item(0);
                    break;
                case 1:
                    doc_.Tables().Item(2);
                    break;
                case 2:
                    doc_.Tables().Item(1).Cell(0, 1);
                    break;
                case 3:
                    doc_.Tables().Item(1).Cell(1, 0);
                    break;
                case 4:
                    doc_.Tables().Item(1).Cell(3, 1);
                    break;
                case 5:
                    doc_.Tables().Item(1).Cell(2, 3);
                    break;
                case 6:
                    app_.Selection().GoTo(QStringLiteral("odat"));
                    break;
                case 7:
                    app_.Selection().InsertFile(Path(QStringLiteral("нет.mht")));
                    break;
                case 8:
                    app_.Documents().Add(Path(QStringLiteral("нет.dotx")));
                    break;
                case 9:
                    doc_.Save();
                    break;
                case 10:
                    doc_.SaveAs(Path(QStringLiteral("нет/документ")));
                    break;
            }
            QFAIL("no exception");
        } catch (const vcl::Exception& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
    }

    void connectionAndBinding()
    {
        QVERIFY_THROWS_EXCEPTION(EWordError, app_.Documents());
        word::SetUnavailableForTesting(true);
        QVERIFY_THROWS_EXCEPTION(EWordError, app_.Connect());
        QVERIFY(!app_.Connected());
        word::SetUnavailableForTesting(false);
        app_.Connect();
        QVERIFY_THROWS_EXCEPTION(EWordError, app_.ActiveDocument());
        QVERIFY_THROWS_EXCEPTION(EWordError, doc_.Tables());
        QVERIFY_THROWS_EXCEPTION(EWordError, doc_.ConnectTo(word::Document()));

        // Word keeps running with its document after a disconnect; the bound document stays usable.
        Open(TableXml(1, 1) + "<w:p/>");
        app_.Disconnect();
        QCOMPARE(doc_.Tables().Count(), 1);
        app_.Connect();
        QCOMPARE(app_.Documents().Count(), 1);
        QVERIFY(app_.ActiveDocument() == doc_.Document());
    }

    void proofingOptionsGoIntoSettings()
    {
        Open("<w:p/>");
        app_.Options().SetCheckSpellingAsYouType(false);
        doc_.SaveAs(Path(QStringLiteral("a")));
        app_.Options().SetCheckGrammarAsYouType(false);
        doc_.Save();
        const Zip z = Zip::Read(Path(QStringLiteral("a.docx")));
        pugi::xml_document settings;
        QVERIFY(z.Xml("word/settings.xml", settings));
        pugi::xml_node spelling = settings.document_element().child("w:hideSpellingErrors");
        QVERIFY(spelling);
        QCOMPARE(std::string(spelling.next_sibling().name()), std::string("w:hideGrammaticalErrors"));
        pugi::xml_document rels;
        QVERIFY(z.Xml("word/_rels/document.xml.rels", rels));
        QVERIFY(rels.select_node("//*[@Target='settings.xml']"));
        VerifyPackage(Path(QStringLiteral("a.docx")));

        // The options belong to the application: a later document gets them too, and they can be undone.
        Open("<w:p/>");
        doc_.SaveAs(Path(QStringLiteral("b")));
        QVERIFY(Zip::Read(Path(QStringLiteral("b.docx"))).parts["word/settings.xml"].find("hideGrammaticalErrors") != std::string::npos);
        app_.Options().SetCheckSpellingAsYouType(true);
        app_.Options().SetCheckGrammarAsYouType(true);
        doc_.Save();
        QVERIFY(Zip::Read(Path(QStringLiteral("b.docx"))).parts["word/settings.xml"].find("hide") == std::string::npos);
    }

    void templateSettingsKeepSchemaOrder()
    {
        // An existing settings part: the new elements go before proofState, after zoom.
        const QString tpl = Path(QStringLiteral("s.dotx"));
        WriteDocx(tpl, "<w:p/>", "template",
                  {{"word/settings.xml", std::string("<?xml version=\"1.0\"?><w:settings ") + kNs +
                                             "><w:zoom w:percent=\"100\"/><w:proofState w:spelling=\"clean\"/><w:defaultTabStop w:val=\"708\"/></w:settings>"}},
                  "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml\"/>");
        app_.Connect();
        app_.Options().SetCheckSpellingAsYouType(false);
        app_.Options().SetCheckGrammarAsYouType(false);
        app_.Documents().Add(tpl).SaveAs(Path(QStringLiteral("s")));
        pugi::xml_document settings;
        QVERIFY(Zip::Read(Path(QStringLiteral("s.docx"))).Xml("word/settings.xml", settings));
        QStringList names;
        for (pugi::xml_node n : settings.document_element().children()) names << n.name();
        QCOMPARE(names, QStringList({"w:zoom", "w:hideSpellingErrors", "w:hideGrammaticalErrors", "w:proofState", "w:defaultTabStop"}));
    }

    void saveAsAndVisibility()
    {
        Open("<w:p>" + Bookmark("fio", 0) + "</w:p>", QStringLiteral("fio"));
        doc_.SaveAs(Path(QStringLiteral("Петрова_Анна_Сергеевна_05_03_2001 ")));
        const QString saved = Path(QStringLiteral("Петрова_Анна_Сергеевна_05_03_2001 .docx"));
        QVERIFY(QFile::exists(saved));
        QCOMPARE(doc_.Document().FullName(), saved);
        VerifyPackage(saved);

        // Shown only once what was typed is saved, and never handed to a desktop offscreen.
        app_.Selection().TypeText(QStringLiteral("Петрова Анна Сергеевна"));
        app_.SetVisible(true);
        QVERIFY(app_.Visible());
        QVERIFY(word::ShowRequests().isEmpty());
        doc_.Save();
        QCOMPARE(word::ShowRequests().size(), 1);
        QCOMPARE(word::ShowRequests().front().path, saved);
        QVERIFY(!word::ShowRequests().front().opened);
        doc_.Save();
        QCOMPARE(word::ShowRequests().size(), 1);
        QCOMPARE(BodyParagraphs(SaveAndRead(QStringLiteral("copy"))), QStringList{QStringLiteral("Петрова Анна Сергеевна")});

        // A path that already ends in .docx is kept.
        doc_.SaveAs(Path(QStringLiteral("x.DOCX")));
        QVERIFY(QFile::exists(Path(QStringLiteral("x.DOCX"))));
    }

    void builtTemplates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("bookmarks");
        // Per table of the template: its rows' cell counts.
        QTest::addColumn<QList<QList<int>>>("tables");
        QTest::newRow("main") << QStringLiteral("Шаблон.dotx") << QStringList{"fio", "dat", "obr", "pro", "п1", "п2", "п3", "п4", "п5", "п6"}
                              << QList<QList<int>>{};
        QTest::newRow("test 1") << QStringLiteral("ШаблонТ1.docx") << QStringList{"t1m", "t1s", "odat"} << QList<QList<int>>{{4, 4, 4, 4, 4, 4}, {4, 4, 4}};
        QTest::newRow("test 2") << QStringLiteral("ШаблонТ2.docx") << QStringList{"t2m", "t2s", "odat2"} << QList<QList<int>>{{2, 2, 2, 2, 2, 2, 2}};
        QTest::newRow("test 3") << QStringLiteral("ШаблонТ3.docx") << QStringList{"t3m", "t3s"} << QList<QList<int>>{{32, 32, 3}};
        QTest::newRow("test 4") << QStringLiteral("ШаблонТ4.docx") << QStringList{"t4m", "t4s", "odat4"} << QList<QList<int>>{{4, 4}};
        QTest::newRow("test 5") << QStringLiteral("ШаблонТ5.docx") << QStringList{"t5m", "t5s"} << QList<QList<int>>{{2, 2, 2, 2, 2, 2}};
        QTest::newRow("test 6") << QStringLiteral("ШаблонТ6.docx") << QStringList{"t6m", "t6s", "odata1", "odata2", "odata3"} << QList<QList<int>>{{5, 5}};
    }
    void builtTemplates()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, bookmarks);
        QFETCH(QList<QList<int>>, tables);
        const QString path = testsupport::BuiltFilesDir() + QStringLiteral("res/shablon/") + file;
        const Zip z = Zip::Read(path);
        QVERIFY2(z.ok, qPrintable(path));
        QCOMPARE(QString::fromStdString(z.order.front()), QStringLiteral("[Content_Types].xml"));
        pugi::xml_document doc;
        QVERIFY(z.Xml("word/document.xml", doc));
        pugi::xml_node body = doc.document_element().child("w:body");
        QStringList names;
        for (pugi::xpath_node n : doc.select_nodes("//w:bookmarkStart")) names << QString::fromUtf8(n.node().attribute("w:name").value());
        QCOMPARE(names, bookmarks);  // each once, in document order
        QList<QList<int>> shapes;
        for (pugi::xml_node t : body.children("w:tbl")) {
            QList<int> rows;
            for (pugi::xml_node tr : t.children("w:tr")) rows << int(std::distance(tr.children("w:tc").begin(), tr.children("w:tc").end()));
            shapes << rows;
        }
        QCOMPARE(shapes, tables);
        // A4 pages.
        QCOMPARE(body.child("w:sectPr").child("w:pgSz").attribute("w:w").as_int(), 11906);
        QCOMPARE(body.child("w:sectPr").child("w:pgSz").attribute("w:h").as_int(), 16838);

        // Each slot alone in its own paragraph; each sub-template bookmark stands in a paragraph.
        for (pugi::xpath_node n : doc.select_nodes("//w:bookmarkStart")) {
            pugi::xml_node p = n.node().parent();
            QCOMPARE(std::string(p.name()), std::string("w:p"));
            if (names.front() == "fio" && QString::fromUtf8(n.node().attribute("w:name").value()).startsWith(QStringLiteral("п")))
                QCOMPARE(TextOf(p), QString());
        }
        // Rows never break across pages; no letter ё anywhere.
        QCOMPARE(doc.select_nodes("//w:tr[not(w:trPr/w:cantSplit)]").size(), size_t(0));
        for (const auto& [name, bytes] : z.parts) QVERIFY2(!QString::fromStdString(bytes).contains(QRegularExpression(QStringLiteral("[ёЁ]"))), name.c_str());
        // The slots take no height, so that unused ones push no page of their own.
        for (pugi::xpath_node n : doc.select_nodes("//w:p[w:bookmarkStart[starts-with(@w:name, 'п')]]")) {
            pugi::xml_node spacing = n.node().child("w:pPr").child("w:spacing");
            QCOMPARE(std::string(spacing.attribute("w:lineRule").value()), std::string("exact"));
            QVERIFY(spacing.attribute("w:line").as_int() <= 20);
            QCOMPARE(spacing.attribute("w:after").as_int(-1), 0);
        }
        if (file == QStringLiteral("ШаблонТ6.docx")) {
            // The pictures' row keeps with its caption row.
            const pugi::xml_node row = body.child("w:tbl").child("w:tr");
            QCOMPARE(row.select_nodes(".//w:p").size(), size_t(5));
            QCOMPARE(row.select_nodes(".//w:p[w:pPr/w:keepNext]").size(), size_t(5));
        }
        // The whole template as a document: opens, and its tables are where the export looks.
        app_.Connect();
        if (file.endsWith(QLatin1String(".dotx"))) {
            app_.Documents().Add(path);
            doc_.ConnectTo(app_.ActiveDocument());
            QCOMPARE(doc_.Tables().Count(), 0);
            QVERIFY(z.parts.at("[Content_Types].xml").find("template.main+xml") != std::string::npos);
        }
        if (file == QStringLiteral("ШаблонТ1.docx")) {
            // "odat" stands between the two tables.
            pugi::xml_node odat = doc.select_node("//w:bookmarkStart[@w:name='odat']").node().parent();
            int before = 0;
            for (pugi::xml_node n = odat; n; n = n.previous_sibling()) before += std::string(n.name()) == "w:tbl";
            QCOMPARE(before, 1);
            QStringList header, column;
            for (pugi::xml_node tc : body.child("w:tbl").child("w:tr").children("w:tc")) header << TextOf(tc);
            for (pugi::xml_node tr : body.child("w:tbl").children("w:tr")) column << TextOf(tr.child("w:tc"));
            QCOMPARE(header, QStringList({"Тип профессии", "Желание", "Умение", "Общий балл"}));
            QCOMPARE(column, QStringList({"Тип профессии", "Человек — техника", "Человек — человек", "Человек — знак", "Человек — природа",
                                          "Человек — художественный образ"}));
        }
        if (file == QStringLiteral("ШаблонТ5.docx")) {
            pugi::xml_node t = body.child("w:tbl");
            QStringList captions;
            for (pugi::xml_node tr : t.children("w:tr")) captions << TextOf(tr.child("w:tc"));
            QVERIFY(captions[0].contains(QStringLiteral("НА СЕБЯ")));
            QVERIFY(captions[2].contains(QStringLiteral("НА ОБЩЕНИЕ")));
            QVERIFY(captions[4].contains(QStringLiteral("НА ДЕЛО")));
        }
    }

    // The export's whole road through the layer with the built templates: every section finds
    // its tables as the last ones, and the result is one valid document.
    void resultDocumentFromBuiltTemplates()
    {
        const QString shablon = testsupport::BuiltFilesDir() + QStringLiteral("res/shablon/");
        const QString page = MakePage(QStringLiteral("page.mht"));
        QElapsedTimer timer;
        timer.start();
        app_.Connect();
        app_.Documents().Add(shablon + QStringLiteral("Шаблон.dotx"));
        doc_.ConnectTo(app_.ActiveDocument());
        doc_.SaveAs(Path(QStringLiteral("Петрова_Анна_Сергеевна_05_03_2001 ")));
        app_.Options().SetCheckSpellingAsYouType(false);
        auto write = [&](const char* bookmark, const QString& text) {
            app_.Selection().GoTo(QString::fromUtf8(bookmark));
            app_.Selection().TypeText(text);
        };
        auto cell = [&](int fromEnd, int r, int c) { return doc_.Tables().Item(doc_.Tables().Count() - fromEnd).Cell(r, c).Range(); };
        write("fio", QStringLiteral("Петрова Анна Сергеевна"));
        write("dat", QStringLiteral("24"));
        write("obr", QStringLiteral("Высшее"));
        write("pro", QStringLiteral("Экономист"));
        for (int k = 1; k <= 6; ++k) {
            app_.Selection().GoTo(QStringLiteral("п%1").arg(k));
            app_.Selection().InsertFile(shablon + QStringLiteral("ШаблонТ%1.docx").arg(k));
            write(qPrintable(QStringLiteral("t%1m").arg(k)), QStringLiteral("0%1").arg(k));
            write(qPrintable(QStringLiteral("t%1s").arg(k)), QStringLiteral("4%1").arg(k));
            switch (k) {
                case 1:
                    for (int r = 2; r <= 6; ++r)
                        for (int c = 2; c <= 4; ++c) cell(1, r, c).SetText(QString::number(r * 10 + c));
                    app_.Selection().GoTo(QStringLiteral("odat"));
                    app_.Selection().InsertFile(page);
                    for (int r = 2; r <= 3; ++r)
                        for (int c = 2; c <= 4; ++c) cell(0, r, c).SetText(QString::number(r * 100 + c));
                    break;
                case 2:
                    for (int r = 2; r <= 7; ++r) cell(0, r, 2).SetText(QString::number(r));
                    app_.Selection().GoTo(QStringLiteral("odat2"));
                    for (const char* code : {"РИА", "РИС"}) {
                        app_.Selection().TypeText(QStringLiteral("\n") + QString::fromUtf8(code) + QStringLiteral("\r"));
                        app_.Selection().InsertFile(page);
                    }
                    break;
                case 3:
                    for (int i = 1; i <= 20; ++i) cell(0, 1, i).Font().SetColor(33023);
                    break;
                case 4:
                    for (int c = 1; c <= 4; ++c) cell(0, 2, c).SetText(QStringLiteral("%1%").arg(c * 20));
                    app_.Selection().GoTo(QStringLiteral("odat4"));
                    app_.Selection().InsertFile(page);
                    break;
                case 5:
                    for (int r : {2, 4, 6}) cell(0, r, 2).SetText(QString::number(r * 3));
                    break;
                case 6:
                    for (int r = 1; r <= 5; ++r) {
                        QGuiApplication::clipboard()->setImage(QImage::fromData(Png(95, 95, QColor::fromHsv(r * 60, 200, 200))));
                        cell(0, 1, r).Paste();
                    }
                    for (const char* b : {"odata1", "odata2", "odata3"}) {
                        app_.Selection().GoTo(QString::fromUtf8(b));
                        app_.Selection().InsertFile(page);
                    }
                    break;
            }
        }
        app_.SetVisible(true);
        app_.Options().SetCheckGrammarAsYouType(false);
        doc_.Save();
        app_.Disconnect();
        qInfo("export of six sections and six pages: %lld ms", timer.elapsed());

        const QString saved = Path(QStringLiteral("Петрова_Анна_Сергеевна_05_03_2001 .docx"));
        VerifyPackage(saved);
        pugi::xml_document doc;
        QVERIFY(Zip::Read(saved).Xml("word/document.xml", doc));
        pugi::xml_node body = doc.document_element().child("w:body");
        std::vector<pugi::xml_node> tables;
        for (pugi::xml_node t : body.children("w:tbl")) tables.push_back(t);
        // 2 + 1 + 1 + 1 + 1 + 1 tables of the sub-templates and one in each of the seven pages.
        QCOMPARE(int(tables.size()), 7 + 7);
        auto text = [](pugi::xml_node t, int r, int c) { return TextOf(t.select_node(qPrintable(QStringLiteral("w:tr[%1]/w:tc[%2]").arg(r).arg(c))).node()); };
        QCOMPARE(text(tables[0], 6, 4), QStringLiteral("64"));   // test 1 type table
        QCOMPARE(text(tables[2], 3, 4), QStringLiteral("304"));  // test 1 work-kind table, after the page
        QCOMPARE(text(tables[3], 7, 2), QStringLiteral("7"));    // test 2
        QCOMPARE(QString(tables[6].select_node("w:tr[1]/w:tc[20]//w:r/w:rPr/w:color").node().attribute("w:val").value()), QStringLiteral("FF8000"));
        QCOMPARE(QString(tables[6].select_node("w:tr[1]/w:tc[21]//w:r/w:rPr/w:color").node().attribute("w:val").value()), QStringLiteral("D9D9D9"));
        QCOMPARE(text(tables[7], 2, 4), QStringLiteral("80%"));                       // test 4
        QCOMPARE(text(tables[9], 6, 2), QStringLiteral("18"));                        // test 5
        QCOMPARE(int(tables[10].select_nodes("w:tr[1]/w:tc//w:drawing").size()), 5);  // test 6
        const QStringList paragraphs = BodyParagraphs(doc);
        QVERIFY(paragraphs.contains(QStringLiteral("ФИО:\tПетрова Анна Сергеевна")));
        QVERIFY(paragraphs.contains(QStringLiteral("Время выполнения: 03 мин 43 с")));
        QVERIFY(paragraphs.contains(QStringLiteral("РИС")));
        QCOMPARE(word::ShowRequests().size(), 1);
    }

    void orderingTablesAreTheSchemaSequences()
    {
        for (const auto& [parent, sequence] : SchemaSequences()) {
            QStringList ours;
            for (const char* const* n = wml::ChildOrder(parent.c_str()); n && *n; ++n) ours << QString::fromUtf8(*n);
            QCOMPARE(ours, sequence);
        }
    }

    // A document of all six tests, as the export makes it from the built templates and pages:
    // every part keeps the schema's order, and the whole report is set in one type family.
    void sixTestDocumentKeepsSchemaOrder()
    {
        OpenWindow();
        for (int k = 1; k <= 6; ++k) {
            TestDone[k] = true;
            TestTime[k] = {QStringLiteral("0%1").arg(k), QStringLiteral("1%1").arg(k)};
        }
        KlimovFirst = 1;
        KlimovSecond = 2;
        HollandScore = {0, 0, 9, 0, 0, 5, 0};  // Р over С: four codes
        hollandkey::TypeList first, second, third;
        HollandCodeCount = hollandkey::SearchCodes(HollandScore, HollandCodes, first, second, third);
        form->Gauge1->SetProgress(17);
        for (int r = 1; r <= 5; ++r) FigureSlots[r].Figure = 6 - r;
        form->SaveToWord();
        const QStringList written = QDir(home.path() + QStringLiteral("/VRK")).entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        const QString saved = home.path() + QStringLiteral("/VRK/") + written.front();
        const Zip z = Zip::Read(saved);
        QVERIFY(z.ok);
        int checked = 0;
        for (const auto& [name, bytes] : z.parts) {
            if (!QString::fromStdString(name).endsWith(QLatin1String(".xml"))) continue;
            pugi::xml_document xml;
            QVERIFY(z.Xml(name, xml));
            const QStringList breaks = SchemaOrderBreaks(xml.document_element());
            QVERIFY2(breaks.isEmpty(), qPrintable(QString::fromStdString(name) + ": " + breaks.join(QStringLiteral("; "))));
            ++checked;
        }
        QVERIFY(checked >= 5);
        pugi::xml_document settings;
        QVERIFY(z.Xml("word/settings.xml", settings));
        QVERIFY(settings.document_element().child("w:hideGrammaticalErrors"));

        pugi::xml_document doc, styles;
        QVERIFY(z.Xml("word/document.xml", doc));
        QVERIFY(z.Xml("word/styles.xml", styles));
        // One family: the document's default, never a page's own.
        QCOMPARE(int(doc.select_nodes("//w:rFonts").size()), 0);
        QCOMPARE(int(styles.select_nodes("//w:rFonts").size()), 1);
        QVERIFY(QString::fromStdString(z.parts.at("word/document.xml")).contains(QStringLiteral("Зигзаг")));
        // No table row breaks across pages, the pages' tables included.
        QCOMPARE(doc.select_nodes("//w:tr[not(w:trPr/w:cantSplit)]").size(), size_t(0));
        QVERIFY(doc.select_nodes("//w:tr").size() >= 29);  // the sub-templates' rows at least
        CloseWindow();
    }

    // The gauge's ticks put low at up to 10, medium at 11 to 24 and high from 25; the caption
    // cells under the document's scale span as many cells, and a line says what they mean.
    void testThreeBandsMatchTheGauge()
    {
        OpenWindow();
        const vcl::TGauge* gauge = form->Gauge1;
        QList<int> spans{0, 0, 0};
        for (int s = 1; s <= gauge->MaxValue(); ++s) {
            const double barEnd = gauge->Left() + double(gauge->Width()) * s / gauge->MaxValue();
            int band = 0;
            for (const vcl::TShape* tick : {form->Shape20, form->Shape21})
                if (barEnd >= tick->Left() + tick->Width() / 2.0) ++band;
            ++spans[band];
        }
        QCOMPARE(spans, QList<int>({10, 14, 8}));
        CloseWindow();

        const Zip z = Zip::Read(testsupport::BuiltFilesDir() + QStringLiteral("res/shablon/ШаблонТ3.docx"));
        pugi::xml_document doc;
        QVERIFY(z.Xml("word/document.xml", doc));
        QList<int> captions;
        pugi::xml_node table = doc.select_node("//w:body/w:tbl[last()]").node();
        for (pugi::xml_node tc : table.last_child().children("w:tc")) captions << tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1);
        QCOMPARE(captions, spans);
        QStringList after;
        for (pugi::xml_node n = table.next_sibling("w:p"); n; n = n.next_sibling("w:p")) after << TextOf(n);
        QCOMPARE(after.size(), 1);
        for (const char* bound : {"от 0 до 10", "от 11 до 24", "от 25 до 32"}) QVERIFY2(after.front().contains(QString::fromUtf8(bound)), bound);
    }
};

QTEST_MAIN(TestWord)
#include "tst_word.moc"
