// mkmht: turns an HTML page into an MHT web archive in Windows-1251, with every local
// picture (and style sheet) that the page references embedded.
//
//   mkmht <page.html> <page.mht> [--depfile <file.d>]
//
// The depfile lists the page and the files embedded, so that the build remakes the
// archive when any of them changes.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <cstdio>

#include "web/MhtArchive.h"

namespace {

// Reports a fatal error and ends the process with code 1. It never returns, so the callers below
// go on without an else branch and may rely on the condition they have just tested.
void Fail(const QString& message)
{
    std::fprintf(stderr, "mkmht: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

void Warn(const QString& message) { std::fprintf(stderr, "mkmht: warning: %s\n", message.toLocal8Bit().constData()); }

// Chooses the MIME type from the lower-cased text after the last dot, so "PHOTO.JPG" gives
// image/jpeg. The file's contents are not examined, and an unlisted or absent extension falls
// through to the generic binary type.
QString ContentType(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("png")) return QStringLiteral("image/png");
    if (ext == QLatin1String("gif")) return QStringLiteral("image/gif");
    if (ext == QLatin1String("bmp")) return QStringLiteral("image/bmp");
    if (ext == QLatin1String("svg")) return QStringLiteral("image/svg+xml");
    if (ext == QLatin1String("ico")) return QStringLiteral("image/x-icon");
    if (ext == QLatin1String("webp")) return QStringLiteral("image/webp");
    if (ext == QLatin1String("css")) return QStringLiteral("text/css");
    return QStringLiteral("application/octet-stream");
}

QString DecodeEntities(QString value)
{
    value.replace(QLatin1String("&quot;"), QLatin1String("\""));
    value.replace(QLatin1String("&apos;"), QLatin1String("'"));
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand has to come last: "&amp;lt;" must end as the literal text "&lt;", while
    // decoding it first would let the "&lt;" step turn it into "<".
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

// The references to embed: picture sources and backgrounds, style sheets of <link>, url(...) in CSS.
QStringList References(const QString& html)
{
    // Group 1 is the attribute name; groups 2 to 4 hold the double-quoted, single-quoted or bare
    // value, and only one of them takes part in a match.
    static const QRegularExpression attribute(QStringLiteral(R"re(\b(src|background)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))re"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression link(QStringLiteral(R"re(<link\b[^>]*>)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(QStringLiteral(R"re(\bhref\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cssUrl(QStringLiteral(R"re(url\(\s*(?:"([^"]*)"|'([^']*)'|([^)\s]*))\s*\))re"), QRegularExpression::CaseInsensitiveOption);

    QStringList found;
    const auto firstCaptured = [](const QRegularExpressionMatch& m, int from) {
        // Tests capturedStart rather than the text, because a group that took no part has start -1
        // while an empty value such as src="" has a real position. For src='a.png' group 2 is
        // skipped and group 3 returned.
        for (int i = from; i <= m.lastCapturedIndex(); ++i)
            if (m.capturedStart(i) >= 0) return m.captured(i);
        return QString();
    };
    for (auto it = attribute.globalMatch(html); it.hasNext();) found << firstCaptured(it.next(), 2);
    // Works in two steps, first the whole tag and then its href, so that the href of an ordinary
    // <a> is not collected.
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured(0);
        const QRegularExpressionMatch m = href.match(tag);
        if (m.hasMatch()) found << firstCaptured(m, 1);
    }
    for (auto it = cssUrl.globalMatch(html); it.hasNext();) found << firstCaptured(it.next(), 1);
    return found;
}

bool IsLocalReference(const QString& reference)
{
    if (reference.isEmpty() || reference.startsWith(u'#')) return false;
    // The scheme needs at least two characters before the colon, so "http:", "data:" and "cid:"
    // are excluded while a drive letter as in "C:/pics/a.png" still counts as local.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
    return !scheme.match(reference).hasMatch() && !reference.startsWith(QLatin1String("//"));
}

QByteArray MakeEscaped(const QString& path)
{
    QByteArray out;
    for (const char c : path.toUtf8()) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString depfile;
    const qsizetype depAt = args.indexOf(QStringLiteral("--depfile"));
    if (depAt >= 0) {
        if (depAt + 1 >= args.size()) Fail(QStringLiteral("--depfile needs a file name"));
        depfile = args.at(depAt + 1);
        // Dropping the option and its value leaves just the positional arguments, so --depfile may
        // stand anywhere on the command line.
        args.remove(depAt, 2);
    }
    if (args.size() != 2) Fail(QStringLiteral("usage: mkmht <page.html> <page.mht> [--depfile <file.d>]"));
    const QFileInfo input(args.at(0));
    const QString output = QFileInfo(args.at(1)).absoluteFilePath();

    QFile in(input.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read %1: %2").arg(input.filePath(), in.errorString()));
    const web::MhtDocument page = web::ParseMht(in.readAll());
    if (!page.ok) Fail(QStringLiteral("%1: %2").arg(input.filePath(), page.error));

    const QDir pageDir = input.absoluteDir();
    QList<web::MhtWriteResource> resources;
    QStringList embedded;
    QSet<QString> seen;
    for (const QString& raw : References(page.html)) {
        const QString reference = DecodeEntities(raw.trimmed());
        if (!IsLocalReference(reference) || seen.contains(reference)) continue;
        // Recorded before the file is looked up, so a missing picture used ten times is warned
        // about once. The key is the reference, not the path: "a.png" and "a.png?v=2" count as
        // two.
        seen.insert(reference);
        QString relative = reference;
        relative.replace(u'\\', u'/');
        // Fragment and query are cut before percent-decoding, so an encoded "#" survives as part
        // of the name: "a%23b.png?v=2" becomes "a#b.png".
        relative = relative.section(u'#', 0, 0).section(u'?', 0, 0);
        relative = QUrl::fromPercentEncoding(relative.toUtf8());
        const QString path = QDir::cleanPath(pageDir.absoluteFilePath(relative));
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            Warn(QStringLiteral("%1: \"%2\" not found, left out").arg(input.filePath(), reference));
            continue;
        }
        // Stored under the reference as the page gives it, with entities decoded, not under the
        // resolved path; the path serves only for reading, the type and the depfile.
        resources.append({reference, ContentType(path), file.readAll()});
        embedded << path;
    }

    const QByteArray archive = web::WriteMht(page.html, resources, "windows-1251");
    QDir().mkpath(QFileInfo(output).absolutePath());
    QSaveFile out(output);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed run
    // leaves an earlier archive as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(archive) != archive.size() || !out.commit())
        Fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));

    // Comes after the archive is committed, so a failed archive never gets a fresh depfile. The
    // rule names the absolute output path as target, then the page and each embedded file on
    // continued lines.
    if (!depfile.isEmpty()) {
        QByteArray rule = MakeEscaped(output) + ":";
        rule += " " + MakeEscaped(input.absoluteFilePath());
        for (const QString& path : embedded) rule += " \\\n  " + MakeEscaped(path);
        rule += "\n";
        QDir().mkpath(QFileInfo(depfile).absolutePath());
        QSaveFile dep(depfile);
        if (!dep.open(QIODevice::WriteOnly) || dep.write(rule) != rule.size() || !dep.commit())
            Fail(QStringLiteral("cannot write %1: %2").arg(depfile, dep.errorString()));
    }
    return 0;
}
