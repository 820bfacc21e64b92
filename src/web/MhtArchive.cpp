// GMime (and with it glib) must come before any Qt header.
#include <gmime/gmime.h>

#include <mutex>
#include <optional>

#include "web/MhtArchive.h"

#include "vcl/Charset.h"
#include "vcl/Files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace web {

namespace {

// The entry points may be called in any order and from several threads, so each calls this and the
// first call does the work.
void EnsureGMime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// Owns one GObject reference.
template <typename T>
class GRef {
public:
    // Takes over the reference it is given and adds none, so it must not be handed a borrowed
    // pointer.
    explicit GRef(T* object = nullptr) : object_(object) {}
    ~GRef()
    {
        if (object_) g_object_unref(object_);
    }
    // A copy would release the same reference twice.
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_;
};

// UTF-8 is handled by Qt alone, so both conversion directions ask this before they open a
// converter.
bool IsUtf8Name(const QByteArray& charset)
{
    const QByteArray c = charset.trimmed().toLower();
    return c == "utf-8" || c == "utf8";
}

QByteArray IconvName(const QByteArray& charset)
{
    const char* name = g_mime_charset_iconv_name(charset.constData());
    return name ? QByteArray(name) : charset;
}

// Decodes bytes of the named charset; nullopt when iconv does not know the charset.
std::optional<QString> Decode(const QByteArray& bytes, const QByteArray& charset)
{
    if (IsUtf8Name(charset)) {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        // The byte order mark is dropped, or it would stay as an invisible first character of the
        // text.
        return QString::fromUtf8(bom ? bytes.mid(3) : bytes);
    }
    const vcl::CharsetConverter decoder("UTF-8", IconvName(charset).constData());
    if (!decoder.isValid()) return std::nullopt;
    // A byte the charset does not define: mark it and go on.
    return QString::fromUtf8(decoder.convert(bytes, [](const char*, qsizetype, QByteArray& out) {
        // These three bytes are U+FFFD in UTF-8, the replacement character; the returned 1 is the
        // single input byte it stands for.
        out.append("\xEF\xBF\xBD");
        return qsizetype(1);
    }));
}

// The top bits of the first byte give the length: 0xD0 shifted right by 5 is 6, so two bytes. A
// byte that cannot start a sequence counts as 1, so the length is never zero.
int Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Encodes text into the charset; characters it lacks become HTML numeric entities.
QByteArray EncodeWithEntities(const QString& text, const QByteArray& charset)
{
    const QByteArray utf8 = text.toUtf8();
    if (IsUtf8Name(charset)) return utf8;
    // The input is handed over as UTF-8, so the handler below sees a character the charset lacks
    // as a UTF-8 sequence.
    const vcl::CharsetConverter encoder(IconvName(charset).constData(), "UTF-8");
    if (!encoder.isValid()) return utf8;
    return encoder.convert(utf8, [](const char* at, qsizetype left, QByteArray& out) {
        // Limited by what is left, so a sequence cut off at the end is not read past the buffer.
        const int length = std::min<int>(Utf8SequenceLength(uchar(*at)), int(left));
        const QString character = QString::fromUtf8(at, length);
        const uint codePoint = character.isEmpty() ? 0xFFFD : character.toUcs4().value(0, 0xFFFD);
        // A check mark, U+2713, is the three bytes E2 9C 93 and becomes "&#10003;"; the handler
        // then reports 3 bytes as dealt with.
        out.append("&#" + QByteArray::number(codePoint) + ';');
        return qsizetype(length);
    });
}

// Finds both the short charset attribute and the longer content="text/html; charset=..." form,
// since anything but ">" may stand before the word. Empty when there is none.
QByteArray MetaCharset(const QByteArray& bytes)
{
    static const QRegularExpression meta(QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9_.:\-]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps every byte to one character, so the ASCII markup can be searched before the
    // real charset is known. A declaration beyond the first 8192 bytes is not seen.
    const QString head = QString::fromLatin1(bytes.left(8192));
    const QRegularExpressionMatch m = meta.match(head);
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Decoded only to set the error flag; the text itself is dropped.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// The declared charset first, then the page's own <meta>, then UTF-8 if it fits, else Windows-1251.
QString DecodeHtml(const QByteArray& bytes, const QByteArray& declared)
{
    // A byte order mark outranks even the declared charset, and is cut off before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    for (const QByteArray& charset : {declared, MetaCharset(bytes)}) {
        if (charset.isEmpty()) continue;
        // Decode fails only for a charset name iconv does not know, so an unknown declared name
        // leads on to the <meta> one. Bytes that do not fit the charset do not bring us to the
        // next candidate.
        if (auto text = Decode(bytes, charset)) return *text;
    }
    // UTF-8 is tried before Windows-1251 because Cyrillic text in Windows-1251 rarely forms valid
    // UTF-8, while nearly any bytes can be read as Windows-1251.
    if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes);
    return Decode(bytes, "windows-1251").value_or(QString::fromLatin1(bytes));
}

// A web archive begins with a header block that names its content; a plain page does not.
bool StartsWithMimeHeaders(const QByteArray& bytes)
{
    // Printable ASCII without a colon, then the colon: "From: x" fits, while "<!DOCTYPE html>"
    // does not, as a space and a letter follow its first word.
    static const QRegularExpression fieldName(QStringLiteral(R"(^[!-9;-~]+[ \t]*:)"));
    // The header block ends at the first empty line in either newline form; -1 when there is none.
    const qsizetype blank = [&] {
        const qsizetype lf = bytes.indexOf("\n\n");
        const qsizetype crlf = bytes.indexOf("\r\n\r\n");
        if (lf < 0) return crlf;
        if (crlf < 0) return lf;
        return std::min(lf, crlf);
    }();
    // Without an empty line only the first 16384 bytes are searched.
    const QByteArray headers = bytes.left(blank < 0 ? std::min<qsizetype>(bytes.size(), 16384) : blank);
    const qsizetype firstEnd = headers.indexOf('\n');
    const QString firstLine = QString::fromLatin1(firstEnd < 0 ? headers : headers.left(firstEnd));
    if (!fieldName.match(firstLine).hasMatch()) return false;
    const QByteArray lower = headers.toLower();
    // A first line that looks like a field is not enough: one of the two MIME fields must also
    // start a line of the block. Lower case makes the test independent of spelling.
    return lower.startsWith("content-type") || lower.startsWith("mime-version") || lower.contains("\ncontent-type") || lower.contains("\nmime-version");
}

MhtDocument ParsePlainHtml(const QByteArray& bytes)
{
    MhtDocument doc;
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // A zero byte near the start marks a binary file. UTF-16 is exempt, because there each ASCII
    // character carries a zero byte.
    if (!utf16 && bytes.left(8192).contains('\0')) {
        doc.error = QStringLiteral("Файл не является веб-страницей или веб-архивом.");
        return doc;
    }
    // No header declares a charset here, so the marks, the <meta> and the guess decide.
    doc.html = DecodeHtml(bytes, QByteArray());
    doc.ok = true;
    return doc;
}

QString FromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The bytes of a part with its transfer encoding (base64, quoted-printable) undone. Empty both for
// a part without content and for a failed write.
QByteArray PartBytes(GMimePart* part)
{
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    GRef<GMimeStream> out(g_mime_stream_mem_new());
    if (g_mime_data_wrapper_write_to_stream(content, out.get()) < 0) return {};
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    // The array belongs to the stream, so its bytes are copied out before the stream is released
    // on return.
    return QByteArray(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
}

// Lower case, so that callers can compare it directly; a part without a type counts as plain
// binary data.
QString MimeType(GMimeObject* object)
{
    GMimeContentType* type = g_mime_object_get_content_type(object);
    if (!type) return QStringLiteral("application/octet-stream");
    char* name = g_mime_content_type_get_mime_type(type);
    QString result = FromUtf8(name).toLower();
    // The name is a fresh string owned by the caller, unlike the borrowed pointers the other
    // getters here return.
    g_free(name);
    return result;
}

// Flattens the tree depth first, so the list keeps the order of the archive. The pointers are
// borrowed and hold only while the message lives. Objects that are neither a multipart nor a part
// are left out.
void CollectParts(GMimeObject* object, QList<GMimePart*>& parts, int depth)
{
    // The depth limit keeps a deeply nested archive from exhausting the stack; what lies deeper is
    // ignored.
    if (!object || depth > 16) return;
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < count; ++i) CollectParts(g_mime_multipart_get_part(multipart, i), parts, depth + 1);
    } else if (GMIME_IS_PART(object)) {
        parts.append(GMIME_PART(object));
    }
}

// Filled by OnParserWarning during parsing and read by ParseMime afterwards.
struct ParseIssues {
    bool fatal = false;
};

// GMime can return a message even when its structure is broken, so the three issues that spoil the
// division into parts are noted here. Lesser ones pass, and the archive still opens.
void OnParserWarning(gint64, GMimeParserWarning issue, const char*, gpointer userData)
{
    auto* issues = static_cast<ParseIssues*>(userData);
    switch (issue) {
        case GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY:
        case GMIME_CRIT_NESTING_OVERFLOW:
        case GMIME_CRIT_PART_WITHOUT_HEADERS_OR_CONTENT:
            issues->fatal = true;
            break;
        default:
            break;
    }
}

QString StripAngles(QString id)
{
    id = id.trimmed();
    // Both brackets must be there: "<page@x>" becomes "page@x", while "<page@x" stays as it is.
    if (id.startsWith(u'<') && id.endsWith(u'>')) id = id.mid(1, id.size() - 2);
    return id;
}

// The message of the archive; null when its headers do not parse.
GMimeMessage* ConstructMessage(const QByteArray& bytes, ParseIssues& issues)
{
    // The stream and the parser are released on return; the message goes to the caller, who owns
    // its reference.
    GRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GMimeParserOptions* options = g_mime_parser_options_new();
    // Archives saved on Windows may carry raw Windows-1251 in their headers.
    const char* fallback[] = {"utf-8", "windows-1251", nullptr};
    g_mime_parser_options_set_fallback_charsets(options, fallback);
    // The callback keeps the address of issues, which therefore has to outlive the parsing.
    g_mime_parser_options_set_warning_callback(options, OnParserWarning, &issues);
    GMimeMessage* message = g_mime_parser_construct_message(parser.get(), options);
    // Freed only after the parsing, which reads the fallback charsets and the callback from it.
    g_mime_parser_options_free(options);
    return message;
}

// The page is the part that multipart/related names as its start, else the first HTML part;
// -1 when there is none.
qsizetype PageIndex(GMimeObject* root, const QList<GMimePart*>& parts)
{
    if (root && GMIME_IS_MULTIPART(root)) {
        // The parameter holds a content ID in angle brackets, which are removed before the
        // comparison. If no part carries that ID, the search by type below decides.
        const QString start = StripAngles(FromUtf8(g_mime_object_get_content_type_parameter(root, "start")));
        if (!start.isEmpty())
            for (qsizetype i = 0; i < parts.size(); ++i)
                if (FromUtf8(g_mime_object_get_content_id(GMIME_OBJECT(parts[i]))) == start) return i;
    }
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (MimeType(GMIME_OBJECT(parts[i])) == QLatin1String("text/html")) return i;
    // A single-part archive whose type is missing or plain text still holds the page.
    if (parts.size() == 1 && root && GMIME_IS_PART(root) && MimeType(root).startsWith(QLatin1String("text/"))) return 0;
    return -1;
}

// Missing headers leave their fields empty, and MhtDocument::find passes over an empty ID or
// location.
MhtResource ResourceOf(GMimePart* part)
{
    GMimeObject* object = GMIME_OBJECT(part);
    MhtResource resource;
    resource.contentType = MimeType(object);
    resource.contentLocation = FromUtf8(g_mime_part_get_content_location(part)).trimmed();
    resource.contentId = StripAngles(FromUtf8(g_mime_object_get_content_id(object)));
    resource.data = PartBytes(part);
    return resource;
}

// Each failure returns early with an error text; ok is set only after a page has been found and
// decoded.
MhtDocument ParseMime(const QByteArray& bytes)
{
    EnsureGMime();
    MhtDocument doc;
    const QString damaged = QStringLiteral("Веб-архив повреждён: ");
    ParseIssues issues;
    // Owns the whole tree: root and the entries of parts are borrowed from it, so it must live to
    // the end of this function.
    GRef<GMimeMessage> message(ConstructMessage(bytes, issues));
    if (!message) {
        doc.error = damaged + QStringLiteral("не удалось разобрать его заголовки.");
        return doc;
    }
    if (issues.fatal) {
        doc.error = damaged + QStringLiteral("нарушена структура частей MIME.");
        return doc;
    }
    GMimeObject* root = g_mime_message_get_mime_part(message.get());
    QList<GMimePart*> parts;
    CollectParts(root, parts, 0);
    const qsizetype pageIndex = PageIndex(root, parts);
    if (pageIndex < 0) {
        doc.error = damaged + QStringLiteral("в нём нет HTML-страницы.");
        return doc;
    }

    for (qsizetype i = 0; i < parts.size(); ++i) {
        GMimePart* part = parts[i];
        // Everything but the page becomes a resource, including further HTML parts such as frames.
        if (i != pageIndex) {
            doc.resources.append(ResourceOf(part));
            continue;
        }
        // A missing parameter gives an empty array, which DecodeHtml skips in favour of the page's
        // <meta>.
        const QByteArray charset = QByteArray(g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset"));
        doc.html = DecodeHtml(PartBytes(part), charset);
        // Kept as the base against which find resolves relative references.
        doc.htmlLocation = FromUtf8(g_mime_part_get_content_location(part)).trimmed();
    }
    doc.ok = true;
    return doc;
}

// Brings different spellings of one location to a common form, for comparison only.
// "./img/my%20pic.png" becomes "img/my pic.png".
QString NormalisedLocation(const QString& location)
{
    QString s = location.trimmed();
    s.replace(u'\\', u'/');
    s = QUrl::fromPercentEncoding(s.toUtf8());
    while (s.startsWith(QLatin1String("./"))) s.remove(0, 2);
    if (s.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QString path = s.mid(5);
        while (path.startsWith(u'/')) path.remove(0, 1);
        s = QStringLiteral("file:///") + path;
    }
    return s;
}

// With a base ending in "site/page.htm", the reference "img/a.png" gives "site/img/a.png" under
// the same root. Without a base, or when the result is no valid URL, the reference comes back
// unchanged.
QString Resolved(const QString& base, const QString& reference)
{
    if (base.isEmpty()) return reference;
    QString b = base.trimmed();
    b.replace(u'\\', u'/');
    QString r = reference.trimmed();
    r.replace(u'\\', u'/');
    const QUrl resolved = QUrl(b).resolved(QUrl(r));
    return resolved.isValid() ? resolved.toString() : reference;
}

QString FileNameOf(const QString& location)
{
    QString s = NormalisedLocation(location);
    // The query and fragment go first, since a slash inside them would be taken for the last
    // folder: "a.png?v=1/2" gives "a.png".
    const qsizetype cut = s.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) s.truncate(cut);
    return s.section(u'/', -1);
}

}  // namespace

// Tries the content ID for "cid:" references, otherwise the full location and then the bare file
// name. The result points into resources, so it holds only while that list is unchanged; null when
// nothing fits.
const MhtResource* MhtDocument::find(const QString& reference) const
{
    const QString ref = reference.trimmed();
    if (ref.isEmpty()) return nullptr;

    if (ref.startsWith(QLatin1String("cid:"), Qt::CaseInsensitive)) {
        const QString id = StripAngles(QUrl::fromPercentEncoding(ref.mid(4).toUtf8()));
        // The exact pass covers all resources before case is ignored, so an exact match wins over
        // an earlier one that differs in case.
        for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
            for (const MhtResource& r : resources)
                if (!r.contentId.isEmpty() && r.contentId.compare(id, cs) == 0) return &r;
        // A "cid:" reference names a part by its ID alone, so it is not tried as a location.
        return nullptr;
    }

    // The page and the part may each write the location relative or absolute, so both forms of the
    // reference are compared with both forms of the part's location.
    const QStringList wanted = {NormalisedLocation(ref), NormalisedLocation(Resolved(htmlLocation, ref))};
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const MhtResource& r : resources) {
            if (r.contentLocation.isEmpty()) continue;
            const QString own = NormalisedLocation(r.contentLocation);
            const QString ownResolved = NormalisedLocation(Resolved(htmlLocation, r.contentLocation));
            for (const QString& w : wanted)
                if (w.compare(own, cs) == 0 || w.compare(ownResolved, cs) == 0) return &r;
        }
    }

    // Archives saved elsewhere often name their parts by absolute paths of another machine;
    // a file name that only one part carries still identifies it.
    const QString name = FileNameOf(ref);
    // A reference ending in a slash has no file name to search by.
    if (name.isEmpty()) return nullptr;
    const MhtResource* only = nullptr;
    for (const MhtResource& r : resources) {
        if (r.contentLocation.isEmpty() || FileNameOf(r.contentLocation).compare(name, Qt::CaseInsensitive) != 0) continue;
        // A second part with the same name makes the choice ambiguous, and no picture is better
        // than a wrong one.
        if (only) return nullptr;
        only = &r;
    }
    return only;
}

MhtDocument ParseMht(const QByteArray& bytes)
{
    // A plain page also goes through GMime's charset names.
    EnsureGMime();
    // A file of nothing but whitespace counts as empty too. Only this test uses the trimmed copy;
    // parsing gets the bytes as they are.
    if (bytes.trimmed().isEmpty()) {
        MhtDocument doc;
        doc.error = QStringLiteral("Файл пуст.");
        return doc;
    }
    if (!StartsWithMimeHeaders(bytes)) return ParsePlainHtml(bytes);
    return ParseMime(bytes);
}

MhtDocument ReadMht(const QString& path)
{
    QFile file(path);
    // Tested before opening, so that a missing file gets its own message instead of the general
    // reading error.
    if (!file.exists()) {
        MhtDocument doc;
        doc.error = QStringLiteral("Файл не найден.");
        return doc;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        MhtDocument doc;
        doc.error = QStringLiteral("Файл не удалось прочитать: ") + vcl::OpenErrorCause(file) + u'.';
        return doc;
    }
    return ParseMht(file.readAll());
}

namespace {

// The page must not claim a charset other than the one it is stored in.
QString WithCharsetDeclaration(QString html, const QByteArray& charset)
{
    static const QRegularExpression meta(QStringLiteral(R"((<meta\b[^>]*?charset\s*=\s*["']?\s*)([A-Za-z0-9_.:\-]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Group 1 is everything up to the charset name and is put back unchanged; only the name is
    // replaced, in each <meta> that has one. A page without a declaration gets none added.
    html.replace(meta, QStringLiteral("\\1") + QString::fromLatin1(charset));
    return html;
}

QString PageTitle(const QString& html)
{
    // The dot also matches line breaks, so a title spread over several lines is found; the lazy
    // match stops at the first closing tag.
    static const QRegularExpression title(QStringLiteral(R"(<title[^>]*>(.*?)</title>)"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    if (!m.hasMatch()) return {};
    // Line breaks and runs of spaces become single spaces, which makes the title fit for a
    // one-line subject.
    QString text = m.captured(1).simplified();
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Builds a part around a copy of nothing but the given type and bytes; the caller owns the
// returned reference. "image/png" is split into "image" and "png".
GMimePart* NewPart(const QString& contentType, const QByteArray& data, GMimeContentEncoding encoding)
{
    const QString type = contentType.isEmpty() ? QStringLiteral("application/octet-stream") : contentType;
    const QByteArray major = type.section(u'/', 0, 0).toLatin1();
    const QByteArray minor = type.section(u'/', 1).toLatin1();
    GMimePart* part = g_mime_part_new_with_type(major.constData(), minor.isEmpty() ? "octet-stream" : minor.constData());
    GRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(data.constData(), size_t(data.size())));
    // DEFAULT says that these bytes are not encoded yet; the encoding set on the part below is
    // applied when the message is written.
    GRef<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    // The part holds its own reference to the content, so the local one can go on return.
    g_mime_part_set_content(part, content.get());
    g_mime_part_set_content_encoding(part, encoding);
    return part;
}

}  // namespace

QByteArray WriteMht(const QString& html, const QList<MhtWriteResource>& resources, const QByteArray& charset)
{
    EnsureGMime();
    // The declaration is changed before encoding, so the stored bytes already name their charset;
    // characters outside it become entities.
    const QByteArray body = EncodeWithEntities(WithCharsetDeclaration(html, charset), charset);

    // A boundary derived from the content keeps builds reproducible; base64 and
    // quoted-printable text can never contain "=_".
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(body);
    for (const MhtWriteResource& r : resources) {
        // Names are hashed along with the data, so renaming a resource changes the boundary as
        // well.
        hash.addData(r.fileName.toUtf8());
        hash.addData(r.data);
    }
    // Of the 40 hex digits of the SHA-1 the first 24 are used.
    const QByteArray boundary = "----=_NextPart_" + hash.result().toHex().left(24);

    GRef<GMimeMultipart> related(g_mime_multipart_new_with_subtype("related"));
    // multipart/related requires this parameter to name the type of its main part.
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(related.get()), "type", "text/html");
    g_mime_multipart_set_boundary(related.get(), boundary.constData());

    {
        GRef<GMimePart> page(NewPart(QStringLiteral("text/html"), body, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE));
        // DecodeHtml tries this declared charset before the page's own <meta> when the archive is
        // read back.
        g_mime_object_set_content_type_parameter(GMIME_OBJECT(page.get()), "charset", charset.constData());
        // The page goes in first: no "start" parameter is written, so PageIndex takes the first
        // HTML part, even if a resource is HTML too.
        g_mime_multipart_add(related.get(), GMIME_OBJECT(page.get()));
    }
    for (const MhtWriteResource& r : resources) {
        GRef<GMimePart> part(NewPart(r.contentType, r.data, GMIME_CONTENT_ENCODING_BASE64));
        // Locations are URIs: non-ASCII names travel percent-encoded.
        const QByteArray location = QUrl::toPercentEncoding(r.fileName, "/:._-~!$&'()*+,;=@");
        // NormalisedLocation undoes the percent-encoding on reading, so find still matches the
        // plain name.
        g_mime_part_set_content_location(part.get(), location.constData());
        g_mime_multipart_add(related.get(), GMIME_OBJECT(part.get()));
    }

    GRef<GMimeMessage> message(g_mime_message_new(FALSE));
    const QString title = PageTitle(html);
    // The title travels as the message subject; a page without one gets no subject.
    if (!title.isEmpty()) g_mime_message_set_subject(message.get(), title.toUtf8().constData(), "utf-8");
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(related.get()));
    g_mime_object_set_header(GMIME_OBJECT(message.get()), "MIME-Version", "1.0", nullptr);

    GMimeFormatOptions* format = g_mime_format_options_new();
    // Mail messages use CRLF line ends, whatever the platform.
    g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
    GRef<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message.get()), format, out.get());
    g_mime_format_options_free(format);
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    // Copied before out is released, since the array belongs to the stream.
    return QByteArray(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
}

}  // namespace web
