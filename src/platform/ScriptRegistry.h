#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// The headless driver's script commands, open to every module: a module adds its own commands at
// start-up (the ads module adds "ad" for "ad complete" and "ad close") without touching the driver.
//
// A handler gets the words after the command name and returns "" when it is done, or a one-line
// error, which stops the script with exit code 2 and names the line.
class ScriptCommands {
  public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    // Adds (or replaces) the command name.
    void add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    // The handler of a command, or nullptr when there is none.
    const Handler* find(const std::string& name) const {
        const auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Handler> handlers_;
};

// The fields of the driver's "state" line, open to every module in the same way: a module adds a
// key and a function giving its JSON value ("board", "analytics", "ads", "store"). Fields are
// printed in the order added; adding a key again replaces its function in place.
class StateFields {
  public:
    using Field = std::function<nlohmann::json()>;

    void add(const std::string& key, Field field) {
        for (auto& [k, f] : fields_) {
            if (k == key) {
                f = std::move(field);
                return;
            }
        }
        fields_.emplace_back(key, std::move(field));
    }
    // One line of JSON with every field, in order.
    std::string line() const {
        std::string out = "{";
        for (const auto& [key, field] : fields_) {
            if (out.size() > 1)
                out += ",";
            out += nlohmann::json(key).dump() + ":" +
                   field().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        return out + "}";
    }

  private:
    std::vector<std::pair<std::string, Field>> fields_;
};
