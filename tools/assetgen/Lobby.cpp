#include "Picture.h"

namespace assetgen {

void addLobby(Registry&) {}

}  // namespace assetgen
