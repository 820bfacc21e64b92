// The clip decoder, on a file standing where res/vid/filmPrimer.avi should be.

#include "FuzzSupport.h"
#include "vcl/Animate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int interval = 0;
    QString error;
    vcl::DecodeClip(fuzz::WriteScratch("filmPrimer.avi", data, size), &interval, &error);
    return 0;
}
