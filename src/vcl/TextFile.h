#pragma once
// Line-by-line reading of Windows-1251 text files, with the run-time's input/output errors.

#include "vcl/Exception.h"

#include <QByteArray>
#include <QString>

namespace vcl {

class TextFile {
public:
    void Assign(const QString& path) { path_ = path; }
    // Opens for reading; raises EInOutError ("File not found", "Invalid filename",
    // "File access denied", "Too many open files", "I/O error %d").
    void Reset();
    // Reads up to the next LF (a CR before it, and a CR standing alone, are dropped).
    // At the end of the file the line is empty and nothing is raised.
    void ReadLn(QString& line);
    // No character left, or the next one has the code 26.
    bool Eof();
    // Closing a file that is not open raises "I/O error 103"; CloseIfOpen never raises.
    void Close();
    void CloseIfOpen() { open_ = false; data_.clear(); }
    bool IsOpen() const { return open_; }

private:
    QString path_;
    QByteArray data_;
    qsizetype pos_ = 0;
    bool open_ = false;
};

// Windows-1251 bytes to Unicode and back, through iconv.
QString DecodeCp1251(const QByteArray& bytes);
QByteArray EncodeCp1251(const QString& text);

}  // namespace vcl
