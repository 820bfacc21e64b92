/*
 * Reads a text file in chunks and turns its lines from Windows-1251 into QStrings. Reset opens the
 * file set by Assign and fills the buffer at once. After that Eof looks at the next byte and
 * ReadLn takes bytes up to the line end, both refilling through Peek when the buffer runs out. The
 * buffer, the position in it and the converter belong to one opening and are dropped together by
 * CloseIfOpen.
 */
#include "vcl/TextFile.h"

#include "vcl/Files.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace vcl {

namespace {
constexpr qsizetype kReadChunk = 64 * 1024;

[[noreturn]] void raise(int code)
{
    switch (code) {
        case 2:
            throw EInOutError(code, QStringLiteral("File not found"));
        case 3:
            throw EInOutError(code, QStringLiteral("Invalid filename"));
        case 4:
            throw EInOutError(code, QStringLiteral("Too many open files"));
        case 5:
            throw EInOutError(code, QStringLiteral("File access denied"));
        default:
            throw EInOutError(code, QStringLiteral("I/O error %1").arg(code));
    }
}
}  // namespace

void TextFile::Reset()
{
    CloseIfOpen();
    const QString path = NormalisePath(path_);

    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) {
        // Saved first, since the calls below may change errno.
        const int err = errno;
        // A missing file in an existing folder gives 2, a missing folder gives 3.
        if (err == ENOENT) raise(QFileInfo(QFileInfo(path).absolutePath()).isDir() ? 2 : 3);
        if (err == ENOTDIR || err == ENAMETOOLONG) raise(3);
        if (err == EACCES || err == EPERM) raise(5);
        if (err == EMFILE || err == ENFILE) raise(4);
        raise(err);
    }
    file_ = f;
    decoder_.emplace("UTF-8", "CP1251");
    // The first read tells a folder or an unreadable file apart at the opening.
    try {
        Peek();
    } catch (...) {
        // A failed Reset leaves the object closed, so IsOpen() is false when the exception
        // arrives.
        CloseIfOpen();
        throw;
    }
}

int TextFile::Peek()
{
    // The unsigned cast keeps byte 0xFF at 255, apart from the -1 that means the end.
    if (pos_ < buffer_.size()) return static_cast<unsigned char>(buffer_.at(pos_));
    buffer_.resize(kReadChunk);
    pos_ = 0;
    const size_t n = std::fread(buffer_.data(), 1, size_t(buffer_.size()), file_);
    buffer_.resize(qsizetype(n));
    if (n > 0) return static_cast<unsigned char>(buffer_.at(0));
    if (std::ferror(file_)) {
        const int err = errno;
        std::clearerr(file_);
        // Where a folder can be opened like a file, the first read fails with EISDIR, and that
        // counts as denied access.
        raise(err == EISDIR ? 5 : err);
    }
    return -1;
}

bool TextFile::Eof()
{
    if (!file_) raise(104);
    const int c = Peek();
    return c < 0 || c == 26;
}

void TextFile::ReadLn(QString& line)
{
    if (!file_) raise(104);
    QByteArray raw;
    while (Peek() >= 0) {
        const char* begin = buffer_.constData() + pos_;
        const char* end = buffer_.constData() + buffer_.size();
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == 26; });
        // The limit counts kept bytes only; pos_ still moves over the whole span, which skips the
        // excess.
        for (const char* p = begin; p < stop && raw.size() < kMaxLineLength; ++p)
            if (*p != '\r') raw.append(*p);
        pos_ += stop - begin;
        // No line end in this chunk: the next Peek loads more and raw goes on growing.
        if (stop == end) continue;
        // LF is taken but code 26 stays, so Eof remains true from there on.
        if (*stop == '\n') ++pos_;
        break;
    }
    line = decoder_ && decoder_->isValid() ? QString::fromUtf8(decoder_->convert(raw)) : QString::fromLatin1(raw);
}

void TextFile::Close()
{
    if (!file_) raise(103);
    CloseIfOpen();
}

void TextFile::CloseIfOpen()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
    decoder_.reset();
    buffer_.clear();
    pos_ = 0;
}

}  // namespace vcl
