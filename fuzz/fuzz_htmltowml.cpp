// The conversion of a page into WordprocessingML: the input as an MHT archive, or as the page's
// HTML when it does not read as one.

#include "FuzzSupport.h"
#include "word/HtmlToWml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    web::MhtDocument page = web::ParseMht(bytes);
    if (!page.ok) {
        page.ok = true;
        page.html = QString::fromUtf8(bytes);
    }
    word::HtmlConversionOptions options;
    options.hasStyle = [](const std::string& id) { return id == "Heading1" || id == "Heading2"; };
    word::HtmlConversion out;
    word::ConvertMht(page, options, out);
    return 0;
}
