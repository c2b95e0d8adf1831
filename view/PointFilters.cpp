// The point filters: each result pixel from the source pixel at the same place.
#include "Filters.h"

namespace filters {

void ContrastTable(int, int, int32_t table[256]) { for (int i = 0; i < 256; ++i) table[i] = i; }
void ContrastRow(const TFilterRows&, int, const int32_t[256]) {}
void BrightnessRow(const TFilterRows&, int, int) {}
void NegativeRow(const TFilterRows&, int) {}
void PosterizeRow(const TFilterRows&, int, int) {}
void RGBRow(const TFilterRows&, int, int, int, int) {}
void MonoColorRow(const TFilterRows&, int, vcl::TColor) {}

} // namespace filters
