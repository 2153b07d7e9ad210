#include "Picture.h"

namespace assetgen {

void addDeerFeatures(Registry&) {}

}  // namespace assetgen
