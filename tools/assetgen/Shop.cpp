#include "Picture.h"

namespace assetgen {

void addShop(Registry&) {}

}  // namespace assetgen
