/*
 * Keeps a zip package in memory as parts that edits read and change by name. Load copies each file
 * entry into raw_ as bytes; the first request for a part as XML parses it and moves it to xml_, so
 * a part sits in one map or the other and order_ remembers the sequence. Relationship and content
 * type methods are edits on such XML parts and go through the same lookup. Save turns every part
 * back into bytes and writes a new zip. Failures surface as EWordError with a Russian message that
 * names the file or part.
 */
#include "word/OoxmlPackage.h"

#include "word/WordObjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>

#include <zip.h>

namespace word {

namespace {

constexpr const char* kContentTypesPart = "[Content_Types].xml";
constexpr const char* kContentTypesNs = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// holds for non-ASCII bytes of a name.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Gives the lower-case extension without its dot, or an empty string. A dot before the last slash
// belongs to a folder: "a.b/item" has no extension, while "_rels/.rels" gives "rels".
std::string Extension(const std::string& part)
{
    const auto slash = part.rfind('/');
    const auto dot = part.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return Lower(part.substr(dot + 1));
}

// libzip's own texts are English; the user gets the cause in words of the program.
QString ZipCause(const zip_error_t* error)
{
    // A system error says more than the zip code that wraps it, so a non-zero errno is translated
    // first. The switch handles the errors that libzip found itself.
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) return FileErrorCause(zip_error_code_system(error));
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_MEMORY:
            return QStringLiteral("не хватает памяти");
        case ZIP_ER_TMPOPEN:
            return QStringLiteral("не удаётся создать временный файл");
        case ZIP_ER_WRITE:
            return QStringLiteral("ошибка записи на диск");
        case ZIP_ER_RENAME:
            return QStringLiteral("не удаётся заменить прежний файл документа");
        case ZIP_ER_REMOVE:
            return QStringLiteral("не удаётся удалить прежний файл документа");
        case ZIP_ER_OPEN:
            return QStringLiteral("файл не открывается");
        case ZIP_ER_CLOSE:
            return QStringLiteral("файл не закрывается");
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL:
            return QStringLiteral("ошибка чтения с диска");
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_EOF:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
            return QStringLiteral("файл повреждён");
        case ZIP_ER_MULTIDISK:
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return QStringLiteral("файл сжат или зашифрован неподдерживаемым способом");
        default:
            return QStringLiteral("внутренняя ошибка упаковки (код %1)").arg(zip_error_code_zip(error));
    }
}

// The error belongs to the archive handle, so this must be called before zip_close or zip_discard
// frees it. The returned QString is independent of the handle.
QString ZipError(zip_t* archive) { return ZipCause(zip_get_error(archive)); }

EWordError StoreFailure(const QString& path, const QString& cause) { return EWordError(StoreFailureText(path, cause)); }

// Already compressed media gain nothing from deflate; storing them keeps saving fast.
bool StoreUncompressed(const std::string& part)
{
    static const char* kPacked[] = {"jpeg", "jpg", "png", "gif", "zip", "mp3", "mp4", "avi", "wdp"};
    const std::string ext = Extension(part);
    return std::any_of(std::begin(kPacked), std::end(kPacked), [&](const char* e) { return ext == e; });
}

// Templates and pages are small; the size a zip header claims is not trusted for allocation.
constexpr zip_uint64_t kMaxEntrySize = 64ull * 1024 * 1024;
constexpr size_t kReadChunk = 64 * 1024;

// Reads one entry in chunks; on failure `why` says what is wrong, with %1 for the entry's name.
bool ReadEntry(zip_file_t* entry, const zip_stat_t& st, std::string& data, QString& why)
{
    // The claimed size is optional in zip_stat_t. When present it serves three times: to refuse a
    // large entry early, to reserve memory, and to detect a truncated one at the end.
    const bool sized = st.valid & ZIP_STAT_SIZE;
    if (sized && st.size > kMaxEntrySize) {
        why = QStringLiteral("часть %1 больше 64 МБ");
        return false;
    }
    if (sized) data.reserve(size_t(st.size));
    for (;;) {
        const size_t at = data.size();
        // The buffer grows by a full chunk before each read and is cut back to what arrived. A
        // 100000-byte entry could go 65536, 131072, then 100000; the final read of 0 bytes trims
        // the last unused chunk.
        data.resize(at + kReadChunk);
        const zip_int64_t got = zip_fread(entry, data.data() + at, kReadChunk);
        if (got < 0) {
            why = QStringLiteral("часть %1 повреждена");
            return false;
        }
        data.resize(at + size_t(got));
        if (got == 0) break;
        // The limit is checked again on real data, since the header may give no size or a smaller
        // one. At most one chunk beyond the limit is held before the entry is refused.
        if (data.size() > kMaxEntrySize) {
            why = QStringLiteral("часть %1 больше 64 МБ");
            return false;
        }
    }
    if (sized && data.size() != st.size) {
        why = QStringLiteral("часть %1 повреждена");
        return false;
    }
    return true;
}

}  // namespace

QString StoreFailureText(const QString& path, const QString& cause)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside a file path is shown
    // literally and is not replaced by the cause.
    return QStringLiteral("Не удаётся сохранить документ %1: %2").arg(QuotedPath(path), cause);
}

QString QuotedPath(const QString& path)
{
    // No-break blanks: the message box must not wrap the path at the blank before the extension.
    QString shown = QDir::toNativeSeparators(path);
    // Only the text for display is changed; the result must not be used to open a file.
    shown.replace(QLatin1Char(' '), QChar(0x00A0));
    return QStringLiteral("«") + shown + QStringLiteral("»");
}

// The file is read whole and the archive is opened over that buffer, so the file on disk is not
// needed after Load. Each entry is unpacked at once, which makes a damaged part fail here and not
// in the middle of an edit; malformed XML shows up only when the part is first parsed.
std::unique_ptr<OoxmlPackage> OoxmlPackage::Load(const QString& path)
{
    QFile file(path);
    if (!file.exists()) throw EWordError(QStringLiteral("Файл не найден: %1").arg(QuotedPath(path)));
    if (!file.open(QIODevice::ReadOnly)) throw EWordError(QStringLiteral("Не удаётся открыть файл %1: %2").arg(QuotedPath(path), OpenErrorCause(file)));
    const QByteArray bytes = file.readAll();

    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with bytes, which therefore has to outlive the archive.
    // After a successful open the archive owns the source, and only a failed open leaves it to be
    // freed here.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        throw EWordError(QStringLiteral("Файл %1 не является документом Word").arg(QuotedPath(path)));
    }
    zip_error_fini(&error);

    auto package = std::make_unique<OoxmlPackage>();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        std::string name = st.name;
        // Names ending in a slash are folder entries and carry no data. They are dropped, so Save
        // does not write them back.
        if (name.empty() || name.back() == '/') continue;
        zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!entry) {
            // The cause is taken before zip_close, because closing frees the handle that holds it.
            const QString why = ZipError(archive);
            zip_close(archive);
            throw EWordError(QStringLiteral("Файл %1 повреждён: %2").arg(QuotedPath(path), why));
        }
        std::string data;
        QString damage;
        if (!ReadEntry(entry, st, data, damage)) {
            zip_fclose(entry);
            zip_close(archive);
            throw EWordError(QStringLiteral("Файл %1 повреждён: %2").arg(QuotedPath(path), damage.arg(QString::fromStdString(name))));
        }
        zip_fclose(entry);
        package->order_.push_back(name);
        package->raw_.emplace(std::move(name), std::move(data));
    }
    zip_close(archive);

    // Any zip can be opened, but an Office package must have a content types part, so an ordinary
    // archive is refused with the same message as a file that is no zip.
    if (!package->Has(kContentTypesPart)) throw EWordError(QStringLiteral("Файл %1 не является документом Word").arg(QuotedPath(path)));
    return package;
}

// Leaves the package itself unchanged, so editing and saving can go on afterwards. Parts never
// parsed are written with the bytes they were loaded with. libzip writes the result during
// zip_close, which is why most disk errors appear there and not at zip_open.
void OoxmlPackage::Save(const QString& path)
{
    // Serialise everything first: the zip keeps pointers to these buffers until it is closed.
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(order_.size());
    // A part is copied even when it is still raw, so for the length of the save the package takes
    // up roughly twice its memory.
    auto add = [&](const std::string& part) { entries.emplace_back(part, Bytes(part)); };
    add(kContentTypesPart);
    for (const std::string& part : order_)
        if (part != kContentTypesPart) add(part);

    int errorCode = 0;
    const QByteArray native = QFile::encodeName(path);
    zip_t* archive = zip_open(native.constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString why = ZipCause(&error);
        zip_error_fini(&error);
        throw StoreFailure(path, why);
    }
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        // Success passes the source to the archive; failure leaves it with the caller, hence the
        // zip_source_free below. The flags mark names as UTF-8 and let a repeated name replace the
        // earlier entry instead of failing.
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            const QString why = ZipError(archive);
            zip_discard(archive);
            throw StoreFailure(path, why);
        }
        if (StoreUncompressed(name))
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    // A failed zip_close does not free the archive. Its error can still be read, and zip_discard
    // must then release it without writing the changes.
    if (zip_close(archive) != 0) {
        const QString why = ZipError(archive);
        zip_discard(archive);
        throw StoreFailure(path, why);
    }
}

bool OoxmlPackage::Has(const std::string& part) const { return raw_.count(part) || xml_.count(part); }

// Returns null only for an absent part; malformed XML throws and leaves the raw bytes in place.
// The package owns the tree, and the pointer stays valid while other parts are added, until
// CreateXml or SetBytes replaces this part.
pugi::xml_document* OoxmlPackage::XmlIfPresent(const std::string& part)
{
    if (auto it = xml_.find(part); it != xml_.end()) return it->second.get();
    auto it = raw_.find(part);
    if (it == raw_.end()) return nullptr;
    auto doc = std::make_unique<pugi::xml_document>();
    // By default pugixml drops text made only of blanks. parse_ws_pcdata_single keeps it where it
    // is an element's sole content, so the blank in <w:t> </w:t> survives a load and save.
    const pugi::xml_parse_result result = doc->load_buffer(it->second.data(), it->second.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        throw EWordError(
            QStringLiteral("Часть %1 документа повреждена: разметка нарушена у знака %2").arg(QuotedPath(QString::fromStdString(part))).arg(result.offset));
    // From here the tree is the only copy, so edits cannot disagree with stale bytes. load_buffer
    // made its own copy of the text, so erasing the source is fine.
    raw_.erase(it);
    pugi::xml_document* out = doc.get();
    xml_.emplace(part, std::move(doc));
    return out;
}

pugi::xml_document& OoxmlPackage::Xml(const std::string& part)
{
    pugi::xml_document* doc = XmlIfPresent(part);
    if (!doc) throw EWordError(QStringLiteral("В документе нет части %1").arg(QString::fromStdString(part)));
    return *doc;
}

// Replaces any existing content of the part and ends the life of a tree handed out for it earlier.
// The new document has only a declaration; the caller appends the root element.
pugi::xml_document& OoxmlPackage::CreateXml(const std::string& part, const std::string& contentType)
{
    raw_.erase(part);
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_node decl = doc->prepend_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_document* out = doc.get();
    // order_ must list a part once, so a replaced part keeps its old place and only a new one goes
    // to the end.
    if (!xml_.count(part) && std::find(order_.begin(), order_.end(), part) == order_.end()) order_.push_back(part);
    xml_[part] = std::move(doc);
    // An empty type means no override is registered. ContentTypes relies on this when it creates
    // its own part, whose root element does not exist yet at this point.
    if (!contentType.empty()) SetOverride(part, contentType);
    return *out;
}

// xml_ is asked first because a parsed part has its current state there. An absent part gives an
// empty string, the same as an empty part; Has tells them apart.
std::string OoxmlPackage::Bytes(const std::string& part) const
{
    if (auto it = xml_.find(part); it != xml_.end()) {
        std::ostringstream out;
        // format_raw adds no indentation or line breaks, which could otherwise become text in the
        // document.
        it->second->save(out, "", pugi::format_raw, pugi::encoding_utf8);
        return out.str();
    }
    if (auto it = raw_.find(part); it != raw_.end()) return it->second;
    return {};
}

// Drops the parsed tree, so pointers from Xml or XmlIfPresent to this part become invalid. The
// content type is not touched: a new part needs SetOverride or EnsureDefault as well.
void OoxmlPackage::SetBytes(const std::string& part, std::string bytes)
{
    xml_.erase(part);
    if (std::find(order_.begin(), order_.end(), part) == order_.end()) order_.push_back(part);
    raw_[part] = std::move(bytes);
}

std::vector<std::string> OoxmlPackage::PartNames() const { return order_; }

pugi::xml_document& OoxmlPackage::ContentTypes()
{
    pugi::xml_document* doc = XmlIfPresent(kContentTypesPart);
    if (!doc) {
        doc = &CreateXml(kContentTypesPart, "");
        doc->append_child("Types").append_attribute("xmlns") = kContentTypesNs;
    }
    return *doc;
}

// An override for the exact part wins over the default for its extension. Content types write part
// names with a leading slash and match them without regard to case, so "word/document.xml" also
// finds "/Word/Document.xml". With neither entry the result is empty.
std::string OoxmlPackage::ContentType(const std::string& part)
{
    pugi::xml_node types = ContentTypes().document_element();
    const std::string name = "/" + part;
    for (pugi::xml_node o : types.children("Override"))
        if (Lower(o.attribute("PartName").value()) == Lower(name)) return o.attribute("ContentType").value();
    const std::string ext = Extension(part);
    for (pugi::xml_node d : types.children("Default"))
        if (Lower(d.attribute("Extension").value()) == ext) return d.attribute("ContentType").value();
    return {};
}

void OoxmlPackage::SetOverride(const std::string& part, const std::string& contentType)
{
    pugi::xml_node types = ContentTypes().document_element();
    const std::string name = "/" + part;
    for (pugi::xml_node o : types.children("Override"))
        if (Lower(o.attribute("PartName").value()) == Lower(name)) {
            o.attribute("ContentType").set_value(contentType.c_str());
            return;
        }
    pugi::xml_node o = types.append_child("Override");
    o.append_attribute("PartName") = name.c_str();
    o.append_attribute("ContentType") = contentType.c_str();
}

// An existing default is kept even if its type differs, since other parts with that extension
// depend on it. A part that needs another type calls for SetOverride.
void OoxmlPackage::EnsureDefault(const std::string& extension, const std::string& contentType)
{
    pugi::xml_node types = ContentTypes().document_element();
    for (pugi::xml_node d : types.children("Default"))
        if (Lower(d.attribute("Extension").value()) == Lower(extension)) return;
    // Defaults precede overrides in the usual layout of the part.
    pugi::xml_node d = types.child("Override") ? types.insert_child_before("Default", types.child("Override")) : types.append_child("Default");
    d.append_attribute("Extension") = extension.c_str();
    d.append_attribute("ContentType") = contentType.c_str();
}

// Relationships live in a _rels folder beside their source: "word/document.xml" gives
// "word/_rels/document.xml.rels". An empty name stands for the package itself and gives
// "_rels/.rels".
std::string OoxmlPackage::RelsPartOf(const std::string& part)
{
    const auto slash = part.rfind('/');
    if (slash == std::string::npos) return "_rels/" + part + ".rels";
    return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

// The main part is found by relationship type, since its name is not fixed; the usual name is the
// answer when no such relationship exists. The returned part is not checked for presence.
std::string OoxmlPackage::MainPart()
{
    pugi::xml_document* rels = XmlIfPresent("_rels/.rels");
    if (rels)
        for (pugi::xml_node r : rels->document_element().children("Relationship"))
            if (std::string(r.attribute("Type").value()) == rt::kOfficeDocument) return ResolveTarget("", r.attribute("Target").value());
    return "word/document.xml";
}

// Returns copies, so changing them does not alter the package. Targets stay as written;
// ResolveTarget turns an internal one into a part name. A source without a relationships part
// gives an empty list.
std::vector<Relationship> OoxmlPackage::Relationships(const std::string& sourcePart)
{
    std::vector<Relationship> out;
    pugi::xml_document* rels = XmlIfPresent(RelsPartOf(sourcePart));
    if (!rels) return out;
    for (pugi::xml_node r : rels->document_element().children("Relationship"))
        out.push_back({r.attribute("Id").value(), r.attribute("Type").value(), r.attribute("Target").value(),
                       std::string(r.attribute("TargetMode").value()) == "External"});
    return out;
}

// Every id is remembered as text, but only the prefix followed by nothing but digits moves the
// counter. With prefix "rId", "rId7" makes the next number at least 8, while "rId7a" only joins
// the taken set. A number too large for 64 bits, or the largest that fits, leaves the counter
// alone, as adding 1 would wrap it.
void IdSequence::Take(std::string_view id)
{
    taken_.emplace(id);
    if (id.size() <= prefix_.size() || id.compare(0, prefix_.size(), prefix_) != 0) return;
    const std::string_view digits = id.substr(prefix_.size());
    unsigned long long n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec == std::errc() && end == digits.data() + digits.size() && n < std::numeric_limits<unsigned long long>::max()) next_ = std::max(next_, n + 1);
}

// The lookup in taken_ covers what the counter alone cannot: after the largest number it wraps to
// 0, and ids already used are then stepped over. The number handed out is recorded too, so later
// calls cannot repeat it.
unsigned long long IdSequence::NextNumber()
{
    while (taken_.count(prefix_ + std::to_string(next_))) ++next_;
    const unsigned long long n = next_++;
    taken_.insert(prefix_ + std::to_string(n));
    return n;
}

// Adds a relationship each time, even if the same target is already there, and returns its new id
// for use in the source part's XML. The target is written unchanged, so an internal one must be
// relative to the source part's folder or start with a slash.
std::string OoxmlPackage::AddRelationship(const std::string& sourcePart, const std::string& type, const std::string& target, bool external)
{
    const std::string relsPart = RelsPartOf(sourcePart);
    pugi::xml_document* rels = XmlIfPresent(relsPart);
    if (!rels) {
        rels = &CreateXml(relsPart, "");
        // Relationship parts get their content type through the extension, so one default serves
        // them all and CreateXml was given no override.
        EnsureDefault("rels", ct::kRelationships);
        rels->append_child("Relationships").append_attribute("xmlns") = kRelationshipsNs;
    }
    pugi::xml_node root = rels->document_element();
    // Ids are collected afresh from the XML on each call, so ones added by direct edits of the
    // part are respected too. With rId1 and rId5 present the new id is rId6; gaps are not filled.
    IdSequence ids("rId");
    for (pugi::xml_node r : root.children("Relationship")) ids.Take(r.attribute("Id").value());
    const std::string id = ids.Next();
    pugi::xml_node r = root.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = type.c_str();
    r.append_attribute("Target") = target.c_str();
    if (external) r.append_attribute("TargetMode") = "External";
    return id;
}

// Meant for internal targets, as splitting at slashes would damage a URL. From
// "word/document.xml", "media/image1.png" gives "word/media/image1.png" and
// "../customXml/item1.xml" gives "customXml/item1.xml". A leading slash starts from the package
// root.
std::string OoxmlPackage::ResolveTarget(const std::string& sourcePart, const std::string& target)
{
    std::string path;
    if (!target.empty() && target[0] == '/')
        path = target.substr(1);
    else {
        const auto slash = sourcePart.rfind('/');
        path = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1)) + target;
    }
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string item; std::getline(in, item, '/');) {
        if (item.empty() || item == ".") continue;
        if (item == "..") {
            // A ".." at the root has nothing to remove and is ignored, so the result cannot climb
            // out of the package.
            if (!parts.empty()) parts.pop_back();
        } else
            parts.push_back(item);
    }
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// Counts from 1 to the first free name; folder needs its trailing slash and extension has no dot.
// The name is not reserved, so a second call before the part is added returns the same one.
std::string OoxmlPackage::UniquePartName(const std::string& folder, const std::string& stem, const std::string& extension) const
{
    for (int n = 1;; ++n) {
        std::string name = folder + stem + std::to_string(n) + "." + extension;
        bool taken = Has(name);
        // Part names that differ only in case count as equal in a package, so
        // "word/media/Image1.png" also blocks "word/media/image1.png", which the exact lookup in
        // Has would miss.
        if (!taken)
            for (const auto& existing : order_)
                if (Lower(existing) == Lower(name)) taken = true;
        if (!taken) return name;
    }
}

}  // namespace word
