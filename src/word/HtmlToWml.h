#pragma once
// An MHT web page as WordprocessingML: the page's HTML is laid into a QTextDocument (with the
// archive's pictures as its resources), whose frames, tables and blocks become w:tbl and w:p.

#include "web/MhtArchive.h"

#include <functional>
#include <map>
#include <string>

#include <pugixml.hpp>

namespace word {

struct HtmlImage {
    std::string bytes;
    std::string extension;
    std::string contentType;
};

struct HtmlConversion {
    pugi::xml_document doc;                   // <w:document><w:body>blocks</w:body></w:document>
    std::map<std::string, HtmlImage> images;  // by the r:embed ids used in the body
};

struct HtmlConversionOptions {
    int textWidthTwips = 9638;  // pictures and tables are kept within it
    // Whether the target document has a paragraph style of this id (e.g. "Heading2").
    std::function<bool(const std::string&)> hasStyle;
};

void ConvertMht(const web::MhtDocument& page, const HtmlConversionOptions& options, HtmlConversion& out);

}  // namespace word
