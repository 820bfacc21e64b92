/*
 * Converts text between charsets with iconv and steps over input that cannot be converted.
 * convert() works in rounds through a fixed buffer until the input is used up; the two Cp1251
 * functions open a converter for each call and use UTF-8 as the bridge to QString.
 */
#include "vcl/Charset.h"

#include <algorithm>
#include <cerrno>

namespace vcl {

CharsetConverter::CharsetConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

CharsetConverter::~CharsetConverter()
{
    if (isValid()) iconv_close(cd_);
}

QByteArray CharsetConverter::convert(QByteArrayView bytes, const Fallback& fallback) const
{
    // Without a usable conversion the bytes come back unchanged.
    if (!isValid()) return bytes.toByteArray();
    // Resets the conversion state, which an earlier text may have left in the middle of a shift.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    out.reserve(bytes.size() * 2 + 16);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        // E2BIG only means that the buffer is full. It was emptied above, so the next round goes
        // on where iconv stopped.
        if (rc != size_t(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: a sequence the other side cannot hold, or one cut off at the end.
        const qsizetype taken = fallback ? fallback(in, qsizetype(inLeft), out) : 1;
        // At least 1 keeps the loop moving when a fallback returns 0; at most inLeft keeps the
        // unsigned count from wrapping round.
        const size_t step = std::min(size_t(std::max<qsizetype>(taken, 1)), inLeft);
        in += step;
        inLeft -= step;
    }
    return out;
}

QString DecodeCp1251(const QByteArray& bytes) { return QString::fromUtf8(CharsetConverter("UTF-8", "CP1251").convert(bytes)); }

QByteArray EncodeCp1251(const QString& text) { return CharsetConverter("CP1251", "UTF-8").convert(text.toUtf8()); }

}  // namespace vcl
