#pragma once
// Text in the charsets that files from Windows bring (Windows-1251 above all), through iconv.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <iconv.h>
#include <functional>

namespace vcl {

// One iconv conversion, opened once and used for any number of texts.
class CharsetConverter {
public:
    // What stands in the output for the input at `at` (with `left` bytes remaining) that the
    // conversion cannot take; returns how many input bytes it stands for (at least one).
    using Fallback = std::function<qsizetype(const char* at, qsizetype left, QByteArray& out)>;

    CharsetConverter(const char* to, const char* from);
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter&) = delete;
    CharsetConverter& operator=(const CharsetConverter&) = delete;

    // False when iconv knows one of the charsets not.
    bool isValid() const { return cd_ != iconv_t(-1); }
    // Without a fallback, what cannot be converted is left out byte by byte.
    QByteArray convert(QByteArrayView in, const Fallback& fallback = {}) const;

private:
    iconv_t cd_;
};

// Windows-1251 bytes to Unicode and back; what the other side cannot hold is left out.
QString DecodeCp1251(const QByteArray& bytes);
QByteArray EncodeCp1251(const QString& text);

}  // namespace vcl
