#include "General/Scaling.h"

#include "General/Globals.h"
#include "vcl/Application.h"

#include <cfenv>
#include <cmath>

int ScalePercentFor(int screenWidth)
{
    // The quotient is exact in binary floating point; nearbyint rounds halves to even.
    const double q = double(screenWidth - DesignWidth) / DesignWidth * 100.0;
    std::fesetround(FE_TONEAREST);
    return int(std::nearbyint(q)) + 100;
}

int ScaledSize(int d)
{
    if (vcl::Screen()->PixelsPerInch() == DesignPPI && ScalePercent == 100) return d;
    return d + (ScalePercent - 100) * d / 100;
}
