/*
 * Locates the game's files and a usable font by trying places in a fixed order. File system
 * queries report through an error_code, so a failed one leads on to the next choice.
 */
#include "platform/AssetRoot.h"

#include <iostream>
#include <system_error>

std::filesystem::path findAssetRoot(const std::optional<std::string>& assetsDir) {
    // A given folder is returned without checking that it exists.
    if (assetsDir)
        return *assetsDir;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An executable at /opt/game/bin/slots gives /opt/game, accepted only if /opt/game/assets
        // is a folder.
        const auto parent = exe.parent_path().parent_path();
        if (std::filesystem::is_directory(parent / "assets", ec))
            return parent;
    }
    return std::filesystem::current_path(ec);
}

std::filesystem::path findFontFile(const std::filesystem::path& assetRoot) {
    std::error_code ec;
    const auto own = assetRoot / "Caribbean.ttf";
    if (std::filesystem::is_regular_file(own, ec))
        return own;
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (std::filesystem::is_regular_file(candidate, ec)) {
            std::cerr << "slots: no Caribbean.ttf in '" << assetRoot.string() << "'; using " << candidate
                      << "\n";
            return candidate;
        }
    }
    std::cerr << "slots: no Caribbean.ttf in '" << assetRoot.string()
              << "' and no DejaVu font; texts are not drawn\n";
    // The empty path tells the caller that no font was found.
    return {};
}
