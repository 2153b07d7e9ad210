#include "Picture.h"

namespace assetgen {

void addCanyonFeatures(Registry&) {}

}  // namespace assetgen
