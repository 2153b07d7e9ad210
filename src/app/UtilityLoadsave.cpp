#include "app/UtilityLoadsave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

UtilityLoadsave::UtilityLoadsave(fs::path documentsFolder) : folder_(std::move(documentsFolder)) {}

std::optional<nlohmann::json> UtilityLoadsave::loadTable(std::string_view fileName) const {
    const fs::path path = folder_ / fs::path(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    nlohmann::json table = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!table.is_discarded() && table.is_object()) {
        return table;
    }
    // Keep what the player had before a fresh record overwrites it.
    fs::path kept = path;
    kept += ".corrupt";
    std::error_code ec;
    fs::rename(path, kept, ec);
    std::cerr << "slots: " << path.string() << " could not be read as a record; kept it as " << kept.string()
              << (ec ? " (failed: " + ec.message() + ")" : std::string{}) << "\n";
    return std::nullopt;
}

bool UtilityLoadsave::saveTable(const nlohmann::json& table, std::string_view fileName) {
    std::string error;
    const bool ok = writeAtomically(folder_ / fs::path(fileName), table.dump(2), error);
    if (!ok && !lastSaveFailed_) {
        std::cerr << "slots: could not save " << (folder_ / fs::path(fileName)).string() << ": " << error
                  << "; the game goes on with the record in memory\n";
    }
    lastSaveFailed_ = !ok;
    return ok;
}

bool UtilityLoadsave::writeAtomically(const fs::path& target, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::path temporary = target;
    temporary += ".tmp";

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    auto fail = [&](std::string why) {
        ::close(fd);
        fs::remove(temporary, ec);
        error = std::move(why);
        return false;
    };
    auto writeAll = [&](const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(fd, data, size);
            if (written < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    };

    const std::size_t half = text.size() / 2;
    if (!writeAll(text.data(), half)) return fail(std::strerror(errno));
    if (interruptWrite && !interruptWrite()) return fail("write interrupted");
    if (!writeAll(text.data() + half, text.size() - half)) return fail(std::strerror(errno));
    if (::fsync(fd) != 0) return fail(std::strerror(errno));
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

fs::path defaultDocumentsFolder() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        return fs::current_path() / "slots-canyon-casino-data";
    }
    return base / "slots-canyon-casino";
}
