// The neighbourhood filters: each result pixel from the source pixels around it.
#include "Filters.h"

namespace filters {

void EdgeEnhanceRow(const TFilterRows&, int, int) {}
void MedianRow(const TFilterRows&, int, int) {}
void BlurRow(const TFilterRows&, int) {}
void MosaicRow(const TFilterRows&, int, int) {}
void SobelRow(const TFilterRows&, int, int, bool) {}
void SobelBorder(const TFilterRows&) {}

} // namespace filters
