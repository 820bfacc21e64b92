#pragma once
// Line-by-line reading of Windows-1251 text files, with the run-time's input/output errors.

#include "vcl/Charset.h"
#include "vcl/Exception.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <optional>

namespace vcl {

class TextFile {
public:
    // A real item is a few hundred characters; text layout cannot take lines of any length.
    static constexpr qsizetype kMaxLineLength = 64 * 1024;

    TextFile() = default;
    ~TextFile() { CloseIfOpen(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void Assign(const QString& path) { path_ = path; }
    // Opens for reading; raises EInOutError ("File not found", "Invalid filename",
    // "File access denied", "Too many open files", "I/O error %d").
    void Reset();
    // Reads up to the next LF (a CR before it, and a CR standing alone, are dropped). Of a line
    // longer than kMaxLineLength the rest is skipped, so the next read gives the next line.
    // At the end of the file the line is empty and nothing is raised.
    void ReadLn(QString& line);
    // No character left, or the next one has the code 26.
    bool Eof();
    // Closing a file that is not open raises "I/O error 103"; CloseIfOpen never raises.
    void Close();
    void CloseIfOpen();
    bool IsOpen() const { return file_ != nullptr; }

private:
    // The next byte without taking it; -1 at the end of the file. Raises on a read error.
    int Peek();

    QString path_;
    std::FILE* file_ = nullptr;
    std::optional<CharsetConverter> decoder_;  // opened once per file, not per line
    QByteArray buffer_;
    qsizetype pos_ = 0;
};

}  // namespace vcl
