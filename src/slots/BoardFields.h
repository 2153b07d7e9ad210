#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a board file's check throws: the refusal line, "<file>: <field>: <rule>".
struct BoardRefused {
    std::string line;
};

// An object of a board file read field by field, each check naming the field by its JSON path
// ("features.fireColumn.superSpin") when it refuses. Every refusal throws BoardRefused.
class BoardFields {
  public:
    // The object value at path (empty for the document itself) of the file shown as file.
    BoardFields(std::string_view file, const nlohmann::json& value, std::string path);

    // Refuses, naming field (a name of this object, or "" for the object itself) and the rule.
    [[noreturn]] void refuse(std::string_view field, std::string_view rule) const;

    // True when the object holds the field.
    bool has(std::string_view name) const;

    // The field's value; refuses a missing one.
    const nlohmann::json& value(std::string_view name) const;

    // The field as a whole number in [low, high]; refuses a missing field, another type or a number
    // out of range.
    int wholeNumber(std::string_view name, int low, int high) const;

    // The field as wholeNumber, or fallback when the object does not hold it.
    int wholeNumberOr(std::string_view name, int low, int high, int fallback) const;

    // The field as a non-empty list of distinct reels in [1, reels], ascending.
    std::vector<int> reelList(std::string_view name, int reels) const;

    // The field as a string that is one of names; refuses anything else.
    std::string oneOf(std::string_view name, std::initializer_list<std::string_view> names) const;

    // The field as an object to read; refuses another type.
    BoardFields object(std::string_view name) const;

    // Refuses the first field of the object that is not among names (a typo, or a field of another
    // feature).
    void onlyFields(std::initializer_list<std::string_view> names) const;

    // The JSON path of one of the object's fields.
    std::string pathOf(std::string_view name) const;

    // The JSON path of an entry of an array field: "pays[3]".
    static std::string indexed(std::string_view path, std::size_t index);

    const nlohmann::json& json() const { return value_; }  // the object itself
    const std::string& file() const { return file_; }      // the file as messages show it

  private:
    std::string file_;
    const nlohmann::json& value_;
    std::string path_;
};
