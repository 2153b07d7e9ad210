/*
 * Gives an order one text form: numbers in decimal, texts unchanged.
 */
#include "app/GameServices.h"

std::string Analytics::Order::text() const {
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    return std::get<std::string>(value);
}
