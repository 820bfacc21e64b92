// The MHT reader: a web archive from outside the program.

#include "FuzzSupport.h"
#include "web/MhtArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const web::MhtDocument page = web::ParseMht(fuzz::Bytes(data, size));
    for (const web::MhtResource& r : page.resources) page.find(r.contentLocation);
    return 0;
}
