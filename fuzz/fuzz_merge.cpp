// slots-sim merge's report reader on any bytes: the text read as a report, or a list of up to eight
// reports, and merged. A refusal is one line; a merge it accepted is a report it accepts again, alone,
// with the same figures.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ReportFiles.h"
#include "SimReport.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "broken: %s:\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = parseReport(std::string_view(reinterpret_cast<const char*>(data), size));
    if (std::holds_alternative<std::string>(parsed))
        return 0;
    const nlohmann::json& value = std::get<nlohmann::json>(parsed);
    std::vector<nlohmann::json> reports;
    if (value.is_array() && !value.empty() && value.size() <= 8) {
        reports.assign(value.begin(), value.end());
    } else {
        reports.push_back(value);
    }

    const auto merged = mergeReports(reports, {});
    if (const auto* error = std::get_if<std::string>(&merged)) {
        if (error->find('\n') != std::string::npos || error->size() > 1000)
            broken("a refusal is not one short line", *error);
        return 0;
    }
    const nlohmann::ordered_json& report = std::get<nlohmann::ordered_json>(merged);
    (void)reportSummary(report);

    // As a file carries it: the text of the merge, read back.
    const std::string text = report.dump(2);
    auto reread = parseReport(text);
    if (const auto* error = std::get_if<std::string>(&reread))
        broken("a merged report does not read back", *error + "\n" + text);
    const std::vector<nlohmann::json> again = {std::get<nlohmann::json>(reread)};
    const auto remerged = mergeReports(again, {});
    if (const auto* error = std::get_if<std::string>(&remerged))
        broken("a merged report is refused by merge", *error + "\n" + text);
    if (std::get<nlohmann::ordered_json>(remerged) != report)
        broken("a merged report merges to other figures",
               text + "\nagainst\n" + std::get<nlohmann::ordered_json>(remerged).dump(2));
    return 0;
}
