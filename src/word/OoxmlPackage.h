#pragma once
// An Office Open XML package (a zip of parts) held in memory. XML parts are parsed on first use
// and written back only when the package is saved, so that a run of edits costs no zip work.

#include "vcl/Files.h"

#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace word {

namespace ct {
inline constexpr const char* kDocumentMain = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char* kTemplateMain = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr const char* kDocumentMacro = "application/vnd.ms-word.document.macroEnabled.main+xml";
inline constexpr const char* kTemplateMacro = "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
inline constexpr const char* kStyles = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr const char* kSettings = "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr const char* kRelationships = "application/vnd.openxmlformats-package.relationships+xml";
}  // namespace ct

namespace rt {
inline constexpr const char* kOfficeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* kHyperlink = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr const char* kStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kSettings = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
}  // namespace rt

using vcl::FileErrorCause;
using vcl::OpenErrorCause;
// A path as a message shows it: native separators, in quotes, never wrapped inside.
QString QuotedPath(const QString& path);
QString StoreFailureText(const QString& path, const QString& cause);

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // as written in the relationships part
    bool external = false;
};

// Numbered ids (a prefix and a decimal number) handed out above every id taken. They are
// compared as text and counted in 64 bits, so that a huge number in a template can neither
// overflow nor be handed out twice.
class IdSequence {
public:
    explicit IdSequence(std::string prefix = {}) : prefix_(std::move(prefix)) {}
    void Take(std::string_view id);
    unsigned long long NextNumber();
    std::string Next() { return prefix_ + std::to_string(NextNumber()); }

private:
    std::string prefix_;
    std::set<std::string, std::less<>> taken_;
    unsigned long long next_ = 1;
};

class OoxmlPackage {
public:
    // Throws EWordError when the file is missing or is not a readable zip.
    static std::unique_ptr<OoxmlPackage> Load(const QString& path);
    // Writes the package as a zip with [Content_Types].xml first. Throws EWordError.
    void Save(const QString& path);

    // Part names are zip entry names, without a leading slash ("word/document.xml").
    bool Has(const std::string& part) const;
    // The parsed XML of a part; throws EWordError when it is absent or malformed.
    pugi::xml_document& Xml(const std::string& part);
    pugi::xml_document* XmlIfPresent(const std::string& part);
    pugi::xml_document& CreateXml(const std::string& part, const std::string& contentType);
    // The bytes of a part (serialised when it has been parsed).
    std::string Bytes(const std::string& part) const;
    void SetBytes(const std::string& part, std::string bytes);
    std::vector<std::string> PartNames() const;

    std::string ContentType(const std::string& part);
    void SetOverride(const std::string& part, const std::string& contentType);
    void EnsureDefault(const std::string& extension, const std::string& contentType);

    // The part that the package relationship officeDocument names.
    std::string MainPart();
    std::vector<Relationship> Relationships(const std::string& sourcePart);
    std::string AddRelationship(const std::string& sourcePart, const std::string& type, const std::string& target, bool external);
    // The part name a relative target of sourcePart resolves to.
    static std::string ResolveTarget(const std::string& sourcePart, const std::string& target);
    // A part name in folder that no part has yet: folder + stem + N + "." + extension.
    std::string UniquePartName(const std::string& folder, const std::string& stem, const std::string& extension) const;

private:
    static std::string RelsPartOf(const std::string& part);
    pugi::xml_document& ContentTypes();

    std::map<std::string, std::string> raw_;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> xml_;
    std::vector<std::string> order_;  // entry order as read, new parts appended
};

}  // namespace word
