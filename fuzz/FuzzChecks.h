#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// What every fuzzer needs: a broken property ends the run with a line that names it.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// A folder of this process's own for the files a fuzzer writes, in memory where the system has
// /dev/shm: "slots-fuzz-<name>-<pid>", made at the first call.
inline const std::filesystem::path& scratchFolder(const std::string& name) {
    static const std::filesystem::path path = [&name] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto made = base / ("slots-fuzz-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return path;
}
