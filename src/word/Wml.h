#pragma once
// Small helpers on WordprocessingML trees (pugixml nodes named with the usual "w:" prefixes).

#include <QString>

#include <cstring>
#include <string>

#include <pugixml.hpp>

namespace word::wml {

inline constexpr const char* kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kNsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char* kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* kNsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";

inline bool Is(const pugi::xml_node& n, const char* name) { return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0; }

// The name after the prefix.
inline const char* LocalName(const char* qualified)
{
    const char* colon = std::strchr(qualified, ':');
    return colon ? colon + 1 : qualified;
}

// The paragraph that holds node (node itself when it is one), stopping at cells, text boxes and
// the body; null when there is none.
pugi::xml_node ParagraphOf(pugi::xml_node node);

// A child of parent in the place the schema sequence gives it; `order` lists the sequence, the
// null-terminated names. An existing child is returned as it is.
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name, const char* const* order);
pugi::xml_node EnsurePPr(pugi::xml_node paragraph);
pugi::xml_node EnsureRPr(pugi::xml_node run);
// A child of run (or paragraph-mark) properties in schema order.
pugi::xml_node RPrChild(pugi::xml_node rPr, const char* name);
pugi::xml_node PPrChild(pugi::xml_node pPr, const char* name);
pugi::xml_node TblPrChild(pugi::xml_node tblPr, const char* name);
pugi::xml_node TcPrChild(pugi::xml_node tcPr, const char* name);
pugi::xml_node SettingsChild(pugi::xml_node settings, const char* name);
// The schema sequence of the children of w:settings, w:pPr, w:rPr, w:tblPr, w:tcPr or w:sectPr
// (null-terminated); null for any other element.
const char* const* ChildOrder(const char* parent);

// Appends text to a run: w:t pieces, w:tab for tabs, w:br for line breaks (vertical tab,
// U+2028) and page breaks (form feed); characters that XML cannot carry are dropped.
void AppendText(pugi::xml_node run, const QString& text);
// The visible text of a paragraph: tabs as '\t', line breaks as '\v'.
QString ParagraphText(pugi::xml_node paragraph);

// "RRGGBB" from Word's $BBGGRR colour number.
QString HexFromBgr(int bgr);

// Appends an inline picture to a run: cx and cy in EMU, the picture part named by the
// relationship attribute (e.g. "r:embed") with the id rid.
void AppendInlinePicture(pugi::xml_node run, long long cx, long long cy, unsigned long long drawingId, const char* fileName, const std::string& embedAttribute,
                         const std::string& rid);

}  // namespace word::wml
