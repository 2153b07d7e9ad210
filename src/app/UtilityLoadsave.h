#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The only way tables reach the app's documents folder. Saving is atomic: a crash, a full disk or
// a read-only folder can never leave a truncated file in place of the last good one.
class UtilityLoadsave {
public:
    explicit UtilityLoadsave(std::filesystem::path documentsFolder);

    // The JSON object stored under fileName, or nothing when the file is missing or is not a JSON
    // object. An unreadable file is first kept beside it as "<fileName>.corrupt".
    std::optional<nlohmann::json> loadTable(std::string_view fileName) const;

    // Writes table as fileName, replacing the old file only once the new one is complete. Returns
    // false on failure, leaving the previous file untouched and printing one line on stderr.
    bool saveTable(const nlohmann::json& table, std::string_view fileName);

    const std::filesystem::path& documentsFolder() const { return folder_; }

    // Test hook, called after half of the text has been written to the temporary file; returning
    // false makes the write fail there, as a full disk or a crash would.
    std::function<bool()> interruptWrite;

private:
    bool writeAtomically(const std::filesystem::path& target, const std::string& text, std::string& error);

    std::filesystem::path folder_;
    bool lastSaveFailed_ = false;  // one stderr line per run of failures, not one per save
};

// The per-user data folder on desktop: $XDG_DATA_HOME/slots-canyon-casino, else
// ~/.local/share/slots-canyon-casino, else ./slots-canyon-casino-data. The first save creates it.
std::filesystem::path defaultDocumentsFolder();
