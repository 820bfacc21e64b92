#pragma once
// The exceptions that event handlers may raise. One that escapes a handler is shown by the
// application's default error box (see Dispatch in Application.h) and the program goes on.

#include <QByteArray>
#include <QString>
#include <exception>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The input/output error of the text-file operations; ErrorCode follows the run-time codes
// (2 file not found, 3 invalid filename, 5 access denied, 4 too many open files,
// 103 file not open, 104 file not open for input).
class EInOutError : public Exception {
public:
    EInOutError(int code, QString message) : Exception(std::move(message)), ErrorCode(code) {}
    int ErrorCode;
};

}  // namespace vcl
