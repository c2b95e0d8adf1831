// The frame effect: bevelled bands along the edges, lit from one side.
#include "Filters.h"

namespace filters {

TFramingBands::TFramingBands(int width, int height, int bandWidth, bool lightFromLeft, int ratio)
    : W(width), H(height), Band(bandWidth), Ratio(ratio), Half(0), LightFromLeft(lightFromLeft), Top(0), Left(0),
      Bottom(0), Right(0)
{
}
int TFramingBands::Units() const { return 0; }
void TFramingBands::Unit(const TFilterRows&, int) const {}

} // namespace filters
