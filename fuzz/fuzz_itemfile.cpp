// The item-file reader, as the tests read data/t1.txt ... data/t5.txt.

#include "FuzzSupport.h"
#include "vcl/TextFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vcl::TextFile file;
    file.Assign(fuzz::WriteScratch("t1.txt", data, size));
    file.Reset();
    QString line;
    size_t lines = 0;
    while (!file.Eof()) {
        file.ReadLn(line);
        // Each line has to use up at least one byte, so more lines than input bytes means the
        // reader no longer advances.
        if (line.size() > vcl::TextFile::kMaxLineLength || ++lines > size) std::abort();
    }
    // Reading at the end must clear the string left from the last line.
    file.ReadLn(line);
    if (!line.isEmpty()) std::abort();
    file.Close();
    return 0;
}
