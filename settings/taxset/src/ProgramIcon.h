#pragma once

// The icon of taxset, drawn rather than loaded: a percent sign on a tile, in
// the 16 and 32 pixel sizes.

#include <QIcon>

[[nodiscard]] QIcon TaxsetIcon();
