// The desktop wallpaper.
#pragma once

#include "win/Types.h"

namespace win {

constexpr unsigned SPI_SETDESKWALLPAPER = 20;

// SPI_SETDESKWALLPAPER: pvParam is the picture file's path. Centred or tiled follows
// "TileWallpaper" of HKEY_CURRENT_USER "Control Panel\desktop". A GNOME-family desktop is told
// through gsettings (no shell, at most 5 s); FALSE where no desktop the layer knows takes it.
BOOL SystemParametersInfoA(unsigned action, unsigned uiParam, void* pvParam, unsigned winIni);

} // namespace win
