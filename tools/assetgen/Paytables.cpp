#include "Picture.h"

namespace assetgen {

void addPaytables(Registry&) {}

}  // namespace assetgen
