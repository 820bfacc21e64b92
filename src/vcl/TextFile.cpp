#include "vcl/TextFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace vcl {

namespace {
QByteArray convert(const char* to, const char* from, const QByteArray& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return in;
    QByteArray out(in.size() * 4 + 16, Qt::Uninitialized);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            if (errno == EILSEQ || errno == EINVAL) {
                // A byte or character the other side cannot hold: skip it.
                ++inPtr;
                --inLeft;
                continue;
            }
            break;
        }
    }
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

[[noreturn]] void raise(int code)
{
    switch (code) {
    case 2: throw EInOutError(code, QStringLiteral("File not found"));
    case 3: throw EInOutError(code, QStringLiteral("Invalid filename"));
    case 4: throw EInOutError(code, QStringLiteral("Too many open files"));
    case 5: throw EInOutError(code, QStringLiteral("File access denied"));
    default: throw EInOutError(code, QStringLiteral("I/O error %1").arg(code));
    }
}
}  // namespace

QString DecodeCp1251(const QByteArray& bytes)
{
    return QString::fromUtf8(convert("UTF-8", "CP1251", bytes));
}

QByteArray EncodeCp1251(const QString& text)
{
    return convert("CP1251", "UTF-8", text.toUtf8());
}

void TextFile::Reset()
{
    // Collapse the doubled separators that program folder + "\data\..." produces.
    QString path = path_;
    path.replace('\\', '/');
    while (path.contains(QStringLiteral("//"))) path.replace(QStringLiteral("//"), QStringLiteral("/"));

    FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) {
        const int err = errno;
        if (err == ENOENT) raise(QFileInfo(QFileInfo(path).absolutePath()).isDir() ? 2 : 3);
        if (err == ENOTDIR || err == ENAMETOOLONG) raise(3);
        if (err == EACCES || err == EPERM) raise(5);
        if (err == EMFILE || err == ENFILE) raise(4);
        raise(err);
    }
    QByteArray data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, qsizetype(n));
    const bool failed = std::ferror(f);
    const int err = errno;
    std::fclose(f);
    if (failed) raise(err == EISDIR ? 5 : err);
    data_ = data;
    pos_ = 0;
    open_ = true;
}

bool TextFile::Eof()
{
    if (!open_) raise(104);
    return pos_ >= data_.size() || data_.at(pos_) == 26;
}

void TextFile::ReadLn(QString& line)
{
    if (!open_) raise(104);
    QByteArray raw;
    while (pos_ < data_.size()) {
        const char c = data_.at(pos_);
        if (c == 26) break;
        ++pos_;
        if (c == '\n') break;
        if (c != '\r') raw.append(c);
    }
    line = DecodeCp1251(raw);
}

void TextFile::Close()
{
    if (!open_) raise(103);
    open_ = false;
    data_.clear();
}

}  // namespace vcl
