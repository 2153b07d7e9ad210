#include "Picture.h"

namespace assetgen {

void addOverlays(Registry&) {}

}  // namespace assetgen
