/*
 * Passes package queries and fetch requests to the page's Module.slotsPackages and keeps no state
 * itself; without that object every package counts as ready and fetches do nothing.
 */
#include "platform/web/WebPackages.h"

#include <emscripten.h>

#include <string>

// The page's answer: 0 absent, 1 fetching, 2 ready, 3 failed, as PackageState counts them.
// clang-format off
EM_JS(int, slots_package_state, (const char* key), {
    if (typeof Module.slotsPackages == 'undefined')
        return 2;
    return Module.slotsPackages.state(UTF8ToString(key));
});
EM_JS(void, slots_package_fetch, (const char* key), {
    if (typeof Module.slotsPackages != 'undefined')
        Module.slotsPackages.fetch(UTF8ToString(key));
});
// clang-format on

namespace web {

PackageState WebPackages::state(std::string_view key) const {
    // The copy adds the terminating NUL that UTF8ToString stops at, which a string_view may lack.
    switch (slots_package_state(std::string(key).c_str())) {
        case 0:
            return PackageState::absent;
        case 1:
            return PackageState::fetching;
        case 3:
            return PackageState::failed;
        // Takes 2 and also any unlisted number.
        default:
            return PackageState::ready;
    }
}

// Reports no result; the outcome shows only through state().
void WebPackages::fetch(std::string_view key) {
    slots_package_fetch(std::string(key).c_str());
}

}  // namespace web
