#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// How a load of a table ended.
struct LoadResult {
    enum class Outcome {
        loaded,       // table holds the file's JSON object
        missing,      // no such file: the caller may create it
        setAside,     // the file could not be decoded and was moved to keptAs; the name is free again
        untouchable,  // the file exists but could not be read, or could not be set aside: it is left
                      // exactly as it is and saveTable refuses to write that name for this run
    };
    Outcome outcome = Outcome::missing;
    std::optional<nlohmann::json> table;
    std::filesystem::path keptAs;  // setAside: where the undecodable file now is
    std::string problem;           // setAside, untouchable: what was wrong, for one stderr line
};

// The only way tables reach the app's documents folder. Saving is atomic and durable: a crash, a
// power cut, a full disk or a read-only folder can never leave a truncated file in place of the last
// good one, and two games sharing the folder never write into each other's temporary file.
// Reading takes regular files only, within kJsonFileLimits, so a FIFO, a device or a huge file can
// neither hang the game nor flood its memory.
class UtilityLoadsave {
  public:
    explicit UtilityLoadsave(std::filesystem::path documentsFolder);

    // The JSON object stored under fileName. A file that is too large, not JSON, nested too deeply or
    // not an object is moved aside under a name never used before ("<fileName>.corrupt", then
    // ".corrupt.2", ...), so every damaged copy is kept. Any other failure (permissions, not a
    // regular file, the move failed) leaves the file untouched and protects it from saveTable.
    // Prints nothing: the caller says what it does about it.
    LoadResult load(std::string_view fileName);

    // The table of load, or nothing for any other outcome.
    std::optional<nlohmann::json> loadTable(std::string_view fileName) { return load(fileName).table; }

    // Writes table as fileName, replacing the old file only once the new one is complete and on disk.
    // Returns false on failure, leaving the previous file untouched and printing one line on stderr
    // (once per run of failures); also false, silently, for a file that load left untouchable.
    bool saveTable(const nlohmann::json& table, std::string_view fileName);

    const std::filesystem::path& documentsFolder() const { return folder_; }

    // From now on each save of fileName first keeps the good file it replaces as
    // previousCopyName(fileName), moved into place the same atomic way: a record damaged later (a
    // disk, a sync tool, a hand edit) can be restored from it. Only a file this object loaded or
    // saved counts as good; a copy that load left untouchable is never replaced.
    void keepPreviousCopy(std::string_view fileName) { keptPrevious_.emplace(fileName); }
    // The name of fileName's previous good copy: "<fileName>.previous".
    static std::string previousCopyName(std::string_view fileName);

    // Removes the temporary files ("<name>.tmp.PID.N") that saves of processes no longer running
    // left behind when they were killed between write and rename. Those of running processes stay.
    // The number removed.
    int removeStaleTemporaries();

    // Saves that reached the file, and the fsync calls made for them (file and folder), since this
    // object was made: the cost of durability, for benchmarks.
    std::uint64_t savesWritten() const { return savesWritten_; }
    std::uint64_t fsyncCalls() const { return fsyncCalls_; }

    // Test hook, called after half of the text has been written to the temporary file; returning
    // false makes the write fail there, as a full disk or a crash would.
    std::function<bool()> interruptWrite;

    // Called with fileName after each save that reached the folder: where the folder lives in memory
    // and is copied to lasting storage (a browser's), the copy is started there.
    std::function<void(std::string_view fileName)> afterSave;

  private:
    bool writeAtomically(const std::filesystem::path& target, const std::string& text, std::string& error);
    // Opens a temporary file of this process's own beside target; -1 with errno set when it cannot.
    int openTemporary(const std::filesystem::path& target, std::filesystem::path& temporary);
    // Moves the good file fileName holds now to its previous copy's name, when it is kept. False
    // only when that failed (the save then goes on: the record itself matters more).
    bool keepPrevious(std::string_view fileName, std::string& error);

    std::filesystem::path folder_;
    std::set<std::string, std::less<>> untouchable_;   // names load found and must not be overwritten
    std::set<std::string, std::less<>> keptPrevious_;  // names whose replaced file is kept as a copy
    std::set<std::string, std::less<>> good_;          // names this object loaded whole or saved
    bool lastSaveFailed_ = false;  // one stderr line per run of failures, not one per save
    unsigned long temporaryNames_ = 0;
    std::uint64_t savesWritten_ = 0;
    std::uint64_t fsyncCalls_ = 0;
};

// The per-user data folder on desktop: $XDG_DATA_HOME/slots-canyon-casino, else
// ~/.local/share/slots-canyon-casino, else ./slots-canyon-casino-data. The first save creates it.
std::filesystem::path defaultDocumentsFolder();
