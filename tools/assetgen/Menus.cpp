#include "Picture.h"

namespace assetgen {

void addMenus(Registry&) {}

}  // namespace assetgen
