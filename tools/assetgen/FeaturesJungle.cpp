#include "Picture.h"

namespace assetgen {

void addJungleFeatures(Registry&) {}

}  // namespace assetgen
