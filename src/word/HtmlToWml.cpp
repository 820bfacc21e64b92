/*
 * Qt's rich text engine parses an archive's HTML page, and the resulting tree of frames, tables
 * and blocks is walked once, in page order, to append WordprocessingML nodes to the output
 * document. The walk is recursive: a table cell's content goes through the same routine as the
 * page's top level, with the width available to it passed down in twips. Headings are ranked
 * relative to the page's highest level, so the whole page is scanned for it before anything is
 * written. Picture bytes are gathered in the output's image map under the relationship ids that
 * the written runs refer to.
 */
#include "word/HtmlToWml.h"

#include "word/Wml.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace word {

using namespace wml;

namespace {

// An inch is 1440 twips and 914400 EMU. At 96 pixels to the inch that gives 1440 / 96 = 15 twips
// and 914400 / 96 = 9525 EMU a pixel, and 914400 / 1440 = 635 EMU a twip.
constexpr int kTwipsPerPx = 15;  // at 96 dpi
constexpr long long kEmuPerPx = 9525;
constexpr long long kEmuPerTwip = 635;

// The page's HTML with the archive as its only source of pictures and style sheets: nothing is
// fetched from disk or network.
class ArchiveTextDocument : public QTextDocument {
public:
    // Only a reference to the page is kept, so the page must outlive this document: Qt asks for
    // resources while it parses, and EmitImage looks pictures up later still.
    explicit ArchiveTextDocument(const web::MhtDocument& page) : page_(page) {}

    // Tries the reference as written, then percent-decoded, then percent-encoded, since page and
    // archive may spell one address differently: "a%20b.png" is also looked up as "a b.png", and
    // the other way round. Null when no spelling matches.
    const web::MhtResource* Find(const QString& reference) const
    {
        if (const web::MhtResource* r = page_.find(reference)) return r;
        const QUrl url(reference);
        if (const web::MhtResource* r = page_.find(url.toString(QUrl::FullyDecoded))) return r;
        return page_.find(url.toString(QUrl::FullyEncoded));
    }

protected:
    // Qt calls this for what the page refers to. The base class is deliberately not called as a
    // fallback, since it could read local files; a resource the archive lacks gives an empty
    // variant.
    QVariant loadResource(int type, const QUrl& name) override
    {
        const web::MhtResource* r = Find(name.toString());
        if (!r) return {};
        if (type == QTextDocument::ImageResource) {
            QImage image;
            image.loadFromData(r->data);
            return image;
        }
        if (type == QTextDocument::StyleSheetResource) return QString::fromUtf8(r->data);
        return {};
    }

private:
    const web::MhtDocument& page_;
};

// Good for a single Run: a second one would append another root element to the same output
// document. EmitContents calls EmitBlock and EmitTable, and EmitTable comes back to it through
// EmitCell, which is how nested tables are handled.
class Converter {
public:
    Converter(const web::MhtDocument& page, const HtmlConversionOptions& options, HtmlConversion& out) : page_(page), options_(options), out_(out), text_(page)
    {}

    void Run()
    {
        text_.setHtml(page_.html);
        // Blocks inside tables are visited too, so the level found holds for the whole page. Zero
        // means "none yet" and must not enter the minimum: levels 4, 3, 5 give 3.
        for (QTextBlock b = text_.begin(); b.isValid(); b = b.next())
            if (b.blockFormat().headingLevel() > 0)
                topHeading_ = topHeading_ ? std::min(topHeading_, b.blockFormat().headingLevel()) : b.blockFormat().headingLevel();
        // pugixml treats a prefix as part of the name and declares nothing itself, so the prefixes
        // used below have to be declared here.
        pugi::xml_node root = out_.doc.append_child("w:document");
        root.append_attribute("xmlns:w") = kNsW;
        root.append_attribute("xmlns:r") = kNsR;
        root.append_attribute("xmlns:wp") = kNsWp;
        pugi::xml_node body = root.append_child("w:body");
        EmitFrame(text_.rootFrame(), body, options_.textWidthTwips);
    }

private:
    // A nested frame is flattened: its content goes straight into the same parent at the same
    // width, and the frame's own margins and borders are not carried over.
    void EmitFrame(QTextFrame* frame, pugi::xml_node parent, int widthTwips) { EmitContents(frame->begin(), parent, widthTwips); }

    // The blocks, tables and frames of a frame or of a table cell.
    void EmitContents(QTextFrame::iterator it, pugi::xml_node parent, int widthTwips)
    {
        // Carries the bottom margin of the block just written to the next one. It starts at 0 in
        // every container and returns to 0 after a table or frame, so a block there keeps its full
        // top margin.
        qreal previousBottom = 0;
        bool first = true;
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child))
                    EmitTable(table, parent, widthTwips);
                else
                    EmitFrame(child, parent, widthTwips);
                previousBottom = 0;
            } else if (const QTextBlock block = it.currentBlock(); block.isValid()) {
                previousBottom = EmitBlock(block, parent, widthTwips, first ? 0 : previousBottom);
            }
            first = false;
        }
    }

    static QString ListPrefix(const QTextBlock& block)
    {
        // List markers are written as plain text rather than Word numbering, so no numbering
        // definitions are needed. The closing tab takes the item's text to the hanging indent set
        // in ApplyIndent.
        QTextList* list = block.textList();
        if (!list) return {};
        switch (list->format().style()) {
            case QTextListFormat::ListDisc:
                return QStringLiteral("•\t");
            case QTextListFormat::ListCircle:
                return QStringLiteral("◦\t");
            case QTextListFormat::ListSquare:
                return QStringLiteral("▪\t");
            default:
                break;
        }
        QString item = list->itemText(block);
        // Qt counts items from 0, so when it has no text for the marker the first item becomes
        // "1.".
        if (item.isEmpty()) item = QString::number(list->itemNumber(block) + 1) + QLatin1Char('.');
        return item + QLatin1Char('\t');
    }

    // Returns the block's bottom margin, which the next block's top margin collapses with.
    qreal EmitBlock(const QTextBlock& block, pugi::xml_node parent, int widthTwips, qreal previousBottom)
    {
        const QTextBlockFormat bf = block.blockFormat();
        // The properties element is created before the content because it has to come first in the
        // paragraph; it is removed again if nothing was put in it.
        pugi::xml_node p = parent.append_child("w:p");
        pugi::xml_node pPr = p.append_child("w:pPr");
        // Has to run first: when a heading style is taken, spacing, bold and font size are left to
        // that style instead of being written directly.
        const bool styled = ApplyHeading(bf, pPr);
        // A brush without a pattern still reports a colour, black by default, so the style is
        // tested as well; otherwise such a block would be shaded black.
        if (bf.hasProperty(QTextFormat::BackgroundBrush) && bf.background().style() != Qt::NoBrush) Shade(PPrChild(pPr, "w:shd"), bf.background().color());
        if (!styled) ApplySpacing(bf, pPr, previousBottom);
        ApplyIndent(block, pPr, widthTwips);
        ApplyAlignment(bf, pPr);
        if (!pPr.first_child()) p.remove_child(pPr);
        EmitFragments(block, p, styled, widthTwips);
        return bf.bottomMargin();
    }

    // Returns whether the paragraph takes a heading style of the document.
    bool ApplyHeading(const QTextBlockFormat& bf, pugi::xml_node pPr)
    {
        // The level is never below the page's top level, so the result starts at 2. With a top
        // level of 3, levels 3, 4 and 6 become Heading2, Heading3 and Heading5; with a top level
        // of 1, level 6 would give 7 and is capped at 6.
        const int heading = bf.headingLevel();
        if (heading <= 0) return false;
        bool styled = false;
        // The page is a part of a test's section, whose heading is the document's Heading 1,
        // so the page's own top heading level, whichever it is, becomes Heading 2.
        const std::string style = "Heading" + std::to_string(std::min(heading - topHeading_ + 2, 6));
        // Without the callback, or when it denies the style, the heading keeps the page's own look
        // through direct formatting, and the false result tells EmitBlock so.
        if (options_.hasStyle && options_.hasStyle(style)) {
            PPrChild(pPr, "w:pStyle").append_attribute("w:val") = style.c_str();
            styled = true;
        }
        // Set with or without a style, so that a heading is not left alone at the foot of a page.
        PPrChild(pPr, "w:keepNext");
        return styled;
    }

    static void ApplySpacing(const QTextBlockFormat& bf, pugi::xml_node pPr, qreal previousBottom)
    {
        // HTML collapses adjoining margins to the larger one, so only the excess over the previous
        // bottom margin is written. A bottom margin of 12 px followed by a top margin of 20 px
        // gives 180 twips after and 120 before, 20 px together; a top margin of 10 px gives 0
        // before.
        const int before = int(std::lround(std::max<qreal>(0, bf.topMargin() - previousBottom) * kTwipsPerPx));
        const int after = int(std::lround(std::max<qreal>(0, bf.bottomMargin()) * kTwipsPerPx));
        // Zeros are written too, since a missing attribute would let the paragraph style's own
        // spacing through.
        pugi::xml_node spacing = PPrChild(pPr, "w:spacing");
        spacing.append_attribute("w:before") = before;
        spacing.append_attribute("w:after") = after;
        // With the "auto" rule, line height is counted in 240ths of a single line: 150 percent
        // becomes 360.
        if (bf.lineHeightType() == QTextBlockFormat::ProportionalHeight && bf.lineHeight() > 0) {
            spacing.append_attribute("w:line") = int(std::lround(240 * bf.lineHeight() / 100));
            spacing.append_attribute("w:lineRule") = "auto";
        }
    }

    void ApplyIndent(const QTextBlock& block, pugi::xml_node pPr, int widthTwips)
    {
        const QTextBlockFormat bf = block.blockFormat();
        // Margins are in pixels, while the indent is a number of levels, each as wide as the
        // document's indent width. At Qt's default of 40 px one level adds 600 twips.
        int left = int(std::lround(bf.leftMargin() * kTwipsPerPx + bf.indent() * text_.indentWidth() * kTwipsPerPx));
        int right = int(std::lround(bf.rightMargin() * kTwipsPerPx));
        int firstLine = int(std::lround(bf.textIndent() * kTwipsPerPx));
        if (block.textList()) {
            // A list item's indent comes from its list alone and replaces the block's left margin
            // and text indent. At list indent 1 the text stands at 720 twips and the marker hangs
            // 360 to its left.
            left = 360 * (block.textList()->format().indent() + 1);
            firstLine = -360;
        }
        if (!left && !right && !firstLine) return;
        pugi::xml_node ind = PPrChild(pPr, "w:ind");
        // Each side may take at most half the available width, which keeps deeply indented text
        // readable in a narrow cell: in 3000 twips the left indent stops at 1500.
        left = std::min(left, widthTwips / 2);
        ind.append_attribute("w:left") = left;
        if (right) ind.append_attribute("w:right") = std::min(right, widthTwips / 2);
        // WordprocessingML has separate attributes for the two directions, both given as positive
        // amounts. The hanging part is held to the left indent, already capped, so that the first
        // line does not start outside the container.
        if (firstLine > 0)
            ind.append_attribute("w:firstLine") = firstLine;
        else if (firstLine < 0)
            ind.append_attribute("w:hanging") = std::min(-firstLine, left);
    }

    static void ApplyAlignment(const QTextBlockFormat& bf, pugi::xml_node pPr)
    {
        // The mask drops the vertical flags. "both" is the WordprocessingML value for justified
        // text.
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        const char* jc = nullptr;
        if (align & Qt::AlignHCenter)
            jc = "center";
        else if (align & Qt::AlignJustify)
            jc = "both";
        else if ((align & Qt::AlignRight) && !(align & Qt::AlignAbsolute))
            jc = "right";
        if (jc) PPrChild(pPr, "w:jc").append_attribute("w:val") = jc;
    }

    // The runs and pictures of a block, after its list item prefix.
    void EmitFragments(const QTextBlock& block, pugi::xml_node p, bool styledHeading, int widthTwips)
    {
        // The marker waits for the first valid fragment and borrows its character format, so it
        // matches the text in size and colour. An item without fragments gets no marker.
        const QString prefix = ListPrefix(block);
        bool prefixDone = prefix.isEmpty();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat cf = fragment.charFormat();
            if (!prefixDone) {
                EmitRun(p, prefix, cf, styledHeading);
                prefixDone = true;
            }
            if (cf.isImageFormat()) {
                // Qt stores a picture as one object replacement character and joins neighbours of
                // equal format into one fragment, so the same picture three times in a row arrives
                // as one fragment with three characters.
                const int count = std::max<int>(1, int(fragment.text().count(QChar::ObjectReplacementCharacter)));
                for (int i = 0; i < count; ++i) EmitImage(p, cf.toImageFormat(), widthTwips);
            } else {
                QString t = fragment.text();
                // The character only marks the place of an object and would show as a stray symbol
                // in text.
                t.remove(QChar::ObjectReplacementCharacter);
                EmitRun(p, t, cf, styledHeading);
            }
        }
    }

    static void Shade(pugi::xml_node shd, const QColor& color)
    {
        // The "clear" pattern leaves just the fill visible. Qt names a colour "#ffcc00", while the
        // attribute takes "FFCC00"; transparency is lost.
        shd.append_attribute("w:val") = "clear";
        shd.append_attribute("w:color") = "auto";
        shd.append_attribute("w:fill") = color.name().mid(1).toUpper().toLatin1().constData();
    }

    void EmitRun(pugi::xml_node p, const QString& text, const QTextCharFormat& cf, bool styledHeading)
    {
        if (text.isEmpty()) return;
        // For a styled heading, bold and size are left out so that the style decides them, while
        // italics, colours, underline and the rest still come from the page.
        pugi::xml_node run = p.append_child("w:r");
        pugi::xml_node rPr = run.append_child("w:rPr");
        // The page's own font family stays on screen: in the document its text takes the
        // document's family, so that the report reads in one type.
        if (!styledHeading && cf.hasProperty(QTextFormat::FontWeight) && cf.fontWeight() >= QFont::DemiBold) RPrChild(rPr, "w:b");
        if (cf.fontItalic()) RPrChild(rPr, "w:i");
        if (cf.fontStrikeOut()) RPrChild(rPr, "w:strike");
        if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush) {
            const QColor c = cf.foreground().color();
            RPrChild(rPr, "w:color").append_attribute("w:val") = c.name().mid(1).toUpper().toLatin1().constData();
        }
        if (!styledHeading) {
            // Word counts font size in half-points, and the first source present wins: 12 pt gives
            // 24, and 16 px gives 16 * 1.5 = 24 as well. Zero means the page sets no size and the
            // document's own applies.
            int halfPoints = 0;
            if (cf.hasProperty(QTextFormat::FontPointSize) && cf.fontPointSize() > 0)
                halfPoints = int(std::lround(cf.fontPointSize() * 2));
            else if (cf.hasProperty(QTextFormat::FontPixelSize) && cf.intProperty(QTextFormat::FontPixelSize) > 0)
                halfPoints = int(std::lround(cf.intProperty(QTextFormat::FontPixelSize) * 1.5));
            else if (cf.hasProperty(QTextFormat::FontSizeAdjustment)) {
                static const int kSizes[] = {16, 20, 24, 28, 36, 48};  // adjustments -2 … 3 around 12 pt
                // The clamp keeps the index within the table's six entries: adjustment 0 picks the
                // third, 24 half-points, and anything above 3 picks 48.
                const int adj = std::clamp(cf.intProperty(QTextFormat::FontSizeAdjustment), -2, 3);
                halfPoints = kSizes[adj + 2];
            }
            if (halfPoints > 0) {
                RPrChild(rPr, "w:sz").append_attribute("w:val") = halfPoints;
                RPrChild(rPr, "w:szCs").append_attribute("w:val") = halfPoints;
            }
        }
        // Every underline style Qt knows, wavy and dotted included, becomes a single line.
        if (cf.fontUnderline() || cf.underlineStyle() != QTextCharFormat::NoUnderline) RPrChild(rPr, "w:u").append_attribute("w:val") = "single";
        if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush) Shade(RPrChild(rPr, "w:shd"), cf.background().color());
        if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            RPrChild(rPr, "w:vertAlign").append_attribute("w:val") = "superscript";
        else if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript)
            RPrChild(rPr, "w:vertAlign").append_attribute("w:val") = "subscript";
        if (!rPr.first_child()) run.remove_child(rPr);
        AppendText(run, text);
    }

    void EmitImage(pugi::xml_node p, const QTextImageFormat& format, int widthTwips)
    {
        const QString name = format.name();
        const web::MhtResource* resource = text_.Find(name);
        // A picture the archive lacks leaves neither a run nor an image entry.
        if (!resource) return;
        QBuffer buffer;
        buffer.setData(resource->data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The format is detected from the bytes, not from the name or the declared type. Format
        // and size are asked for before any decoding, so pictures that are copied as they are need
        // not be decoded.
        const QByteArray kind = reader.format().toLower();
        QSize natural = reader.size();
        HtmlImage image;
        if (kind == "jpeg" || kind == "jpg" || kind == "png" || kind == "gif" || kind == "bmp") {
            // The original bytes are kept, which avoids a loss from encoding a JPEG again.
            image.bytes = resource->data.toStdString();
            image.extension = kind == "jpg" ? "jpeg" : kind.toStdString();
            image.contentType = "image/" + image.extension;
        } else {
            // Word cannot show it as it is: keep it as PNG.
            buffer.seek(0);
            QImage decoded = reader.read();
            if (decoded.isNull()) return;
            natural = decoded.size();
            QByteArray png;
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            decoded.save(&out, "PNG");
            image.bytes = png.toStdString();
            image.extension = "png";
            image.contentType = "image/png";
        }
        // An unreadable size is replaced by a square, which also keeps the ratio sums below from
        // dividing by zero.
        if (!natural.isValid() || natural.isEmpty()) natural = QSize(100, 100);
        // Zero stands for a side the page does not give. If one side is known, the other follows
        // the natural proportions: a 400 x 200 picture with only height 100 becomes 200 wide.
        qreal w = format.width() > 0 ? format.width() : 0, h = format.height() > 0 ? format.height() : 0;
        if (w <= 0 && h <= 0) {
            w = natural.width();
            h = natural.height();
        } else if (w <= 0) {
            w = h * natural.width() / natural.height();
        } else if (h <= 0) {
            h = w * natural.height() / natural.width();
        }
        long long cx = std::llround(w * kEmuPerPx), cy = std::llround(h * kEmuPerPx);
        // A picture wider than its container is shrunk in proportion. In 9000 twips, or 5715000
        // EMU, there is room for 600 px, so 800 x 400 px becomes 600 x 300. The height must be
        // worked out before the width is overwritten.
        const long long room = kEmuPerTwip * widthTwips;
        if (cx > room) {
            cy = cy * room / cx;
            cx = room;
        }
        cx = std::max(1LL, cx);
        cy = std::max(1LL, cy);

        // The number is taken before the insertion and the drawing id after it, so both agree: the
        // first picture of an empty map is rIdPage1 with id 1. Entries are not shared, so a
        // picture used twice is stored twice.
        const std::string rid = "rIdPage" + std::to_string(out_.images.size() + 1);
        out_.images.emplace(rid, std::move(image));
        const int id = int(out_.images.size());

        wml::AppendInlinePicture(p.append_child("w:r"), cx, cy, id, QUrl(name).fileName().toUtf8().constData(), "r:embed", rid);
    }

    std::vector<int> ColumnWidths(QTextTable* table, int totalTwips)
    {
        const int columns = table->columns();
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        // Zero marks a column still without a width; a constraint that works out to 0 counts as
        // open too.
        std::vector<int> widths(size_t(columns), 0);
        int fixed = 0, open = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength l = c < constraints.size() ? constraints[c] : QTextLength();
            if (l.type() == QTextLength::FixedLength)
                widths[size_t(c)] = int(l.rawValue() * kTwipsPerPx);
            else if (l.type() == QTextLength::PercentageLength)
                widths[size_t(c)] = int(l.rawValue() * totalTwips / 100);
            if (widths[size_t(c)] > 0)
                fixed += widths[size_t(c)];
            else
                ++open;
        }
        // Open columns share what is left equally. In 9000 twips, with one column of 200 px
        // (3000), one of 25 percent (2250) and two open, each open one gets 3750 / 2 = 1875. The
        // floor of 300 holds even when nothing is left.
        const int rest = std::max(0, totalTwips - fixed);
        for (int& w : widths)
            if (w <= 0) w = open ? std::max(300, rest / open) : 300;
        // Keep the table within the text width.
        const int sum = std::accumulate(widths.begin(), widths.end(), 0);
        // The floor above or wide fixed columns can exceed the total, so all shrink by one ratio:
        // 6000 and 300 in 6000 become 5714 and 285. With very many columns the minimum of 120 can
        // still push the sum past the total.
        if (sum > totalTwips && sum > 0)
            for (int& w : widths) w = std::max(120, w * totalTwips / sum);
        return widths;
    }

    void EmitTable(QTextTable* table, pugi::xml_node parent, int widthTwips)
    {
        const QTextTableFormat tf = table->format();
        const std::vector<int> widths = ColumnWidths(table, TableWidth(tf, widthTwips));
        // The sum of the columns, rather than the width asked for, is written as the table's
        // width, so that it agrees with the grid after rounding and minimum widths.
        const int total = std::accumulate(widths.begin(), widths.end(), 0);

        pugi::xml_node tbl = parent.append_child("w:tbl");
        const int padding = ApplyTableProperties(tf, tbl.append_child("w:tblPr"), total);
        pugi::xml_node grid = tbl.append_child("w:tblGrid");
        for (int w : widths) grid.append_child("w:gridCol").append_attribute("w:w") = w;

        for (int r = 0; r < table->rows(); ++r) {
            pugi::xml_node tr = tbl.append_child("w:tr");
            // Keeps a row from being broken across two pages.
            tr.append_child("w:trPr").append_child("w:cantSplit");
            // Moves on by the columns the cell spans, so a position covered from the left gets no
            // element of its own. The span is at least 1, which guarantees that the loop ends.
            for (int c = 0; c < table->columns();) c += EmitCell(table->cellAt(r, c), r, c, tr, widths, padding);
        }
    }

    static int TableWidth(const QTextTableFormat& tf, int widthTwips)
    {
        // The result is at most the available width: 50 percent of 9000 is 4500, while 1000 px is
        // cut to 9000. A table without a width takes all of it.
        const QTextLength width = tf.width();
        if (width.type() == QTextLength::FixedLength) return std::min(widthTwips, int(width.rawValue() * kTwipsPerPx));
        if (width.type() == QTextLength::PercentageLength) return std::min(widthTwips, int(width.rawValue() * widthTwips / 100));
        return widthTwips;
    }

    // Returns the cell padding in twips.
    static int ApplyTableProperties(const QTextTableFormat& tf, pugi::xml_node tblPr, int totalTwips)
    {
        pugi::xml_node tblW = TblPrChild(tblPr, "w:tblW");
        tblW.append_attribute("w:w") = totalTwips;
        tblW.append_attribute("w:type") = "dxa";
        const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            TblPrChild(tblPr, "w:jc").append_attribute("w:val") = "center";
        else if (align & Qt::AlignRight)
            TblPrChild(tblPr, "w:jc").append_attribute("w:val") = "right";
        if (tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None) ApplyTableBorders(tf, tblPr);
        // Fixed layout makes Word keep the grid's widths instead of fitting columns to their
        // content.
        pugi::xml_node layout = TblPrChild(tblPr, "w:tblLayout");
        layout.append_attribute("w:type") = "fixed";
        const int padding = std::clamp(int(std::lround(tf.cellPadding() * kTwipsPerPx)), 0, 600);
        pugi::xml_node mar = TblPrChild(tblPr, "w:tblCellMar");
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
            pugi::xml_node m = mar.append_child(side);
            // The third character is the first after "w:", so 't' and 'b' pick top and bottom. The
            // sides get at least 60 twips; EmitCell subtracts the same minimum, and the two must
            // stay in step.
            const bool vertical = side[2] == 't' || side[2] == 'b';
            m.append_attribute("w:w") = vertical ? padding : std::max(padding, 60);
            m.append_attribute("w:type") = "dxa";
        }
        return padding;
    }

    static void ApplyTableBorders(const QTextTableFormat& tf, pugi::xml_node tblPr)
    {
        pugi::xml_node borders = TblPrChild(tblPr, "w:tblBorders");
        // Border width is in eighths of a point: 1 px is 0.75 pt, hence 6. The limits are a
        // quarter point and 3 pt, so 5 px gives 30 and is cut to 24.
        const int size = std::clamp(int(std::lround(tf.border() * 6)), 2, 24);
        const QColor color = tf.borderBrush().style() != Qt::NoBrush ? tf.borderBrush().color() : QColor(Qt::black);
        const QByteArray hex = color.name().mid(1).toUpper().toLatin1();
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
            pugi::xml_node b = borders.append_child(side);
            b.append_attribute("w:val") = "single";
            b.append_attribute("w:sz") = size;
            b.append_attribute("w:space") = 0;
            b.append_attribute("w:color") = hex.constData();
        }
    }

    // The cell at row r, column c; returns the columns it spans. A cell that a cell above
    // merges into stands as an empty continuation.
    int EmitCell(const QTextTableCell& cell, int r, int c, pugi::xml_node tr, const std::vector<int>& widths, int padding)
    {
        const int span = std::max(1, cell.columnSpan());
        int cellWidth = 0;
        // The spanned columns are added up, with a guard against running past the last one.
        for (int k = c; k < c + span && k < int(widths.size()); ++k) cellWidth += widths[size_t(k)];
        pugi::xml_node tc = tr.append_child("w:tc");
        ApplyCellProperties(cell, r, span, cellWidth, tc.append_child("w:tcPr"));
        // For a position covered from above, Qt returns the merged cell itself, whose row is then
        // not r; writing the content only in its own row avoids repeating it. Nested content gets
        // the width inside the side margins: 3000 with a padding of 75 leaves 2850.
        if (cell.row() == r) EmitContents(cell.begin(), tc, std::max(300, cellWidth - 2 * std::max(padding, 60)));
        // A cell ends with a paragraph.
        if (!Is(tc.last_child(), "w:p")) tc.append_child("w:p");
        return span;
    }

    static void ApplyCellProperties(const QTextTableCell& cell, int r, int span, int cellWidth, pugi::xml_node tcPr)
    {
        pugi::xml_node tcW = TcPrChild(tcPr, "w:tcW");
        tcW.append_attribute("w:w") = cellWidth;
        tcW.append_attribute("w:type") = "dxa";
        if (span > 1) TcPrChild(tcPr, "w:gridSpan").append_attribute("w:val") = span;
        // A cell merged over three rows is met three times: its own row gets "restart", and the
        // two below get the element without a value, which means they continue the merge.
        if (cell.rowSpan() > 1 || cell.row() != r) {
            pugi::xml_node vm = TcPrChild(tcPr, "w:vMerge");
            if (cell.row() == r) vm.append_attribute("w:val") = "restart";
        }
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            Shade(TcPrChild(tcPr, "w:shd"), format.background().color());
        if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
            TcPrChild(tcPr, "w:vAlign").append_attribute("w:val") = "center";
        else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
            TcPrChild(tcPr, "w:vAlign").append_attribute("w:val") = "bottom";
    }

    // The page, options and output are held by reference and must outlive the converter.
    const web::MhtDocument& page_;
    const HtmlConversionOptions& options_;
    HtmlConversion& out_;
    ArchiveTextDocument text_;
    int topHeading_ = 0;  // the page's highest heading level, 0 when it has none
};

}  // namespace

// The converter lives just for this statement, so its references cannot outlast the arguments. The
// root element is appended, so the output document should be empty on entry.
void ConvertMht(const web::MhtDocument& page, const HtmlConversionOptions& options, HtmlConversion& out) { Converter(page, options, out).Run(); }

}  // namespace word
