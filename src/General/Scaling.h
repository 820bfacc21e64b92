#pragma once
// Screen scale and the picture size rule.

// The scale of a screen width in percent: 100 + (width - 1024) * 100 / 1024, halves to even.
int ScalePercentFor(int screenWidth);
// The size of a picture side whose design size is d, at the current ScalePercent.
int ScaledSize(int d);
