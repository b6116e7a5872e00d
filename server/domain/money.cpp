#include "domain/money.h"

#include <charconv>
#include <cmath>
#include <string>

namespace fulvane::domain {

namespace {

std::optional<Pesos> withinLimits(Pesos amount) {
    if (amount <= 0 || amount >= kChargeAmountLimit) {
        return std::nullopt;
    }
    return amount;
}

std::optional<Pesos> fromDouble(double amount) {
    // Checked against the limit before the conversion, so 1e30 or NaN never
    // reach an integer.
    if (!std::isfinite(amount) || amount <= 0 ||
        amount >= static_cast<double>(kChargeAmountLimit) || std::trunc(amount) != amount) {
        return std::nullopt;
    }
    return withinLimits(static_cast<Pesos>(amount));
}

std::optional<Pesos> fromText(const std::string& text) {
    Pesos whole = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, whole);
    if (error == std::errc() && stop == end && !text.empty()) {
        return withinLimits(whole);
    }
    // "25000.0" and the like: a decimal text whose fraction is zero.
    double decimal = 0;
    const auto [decimalStop, decimalError] =
        std::from_chars(text.data(), end, decimal, std::chars_format::fixed);
    if (decimalError != std::errc() || decimalStop != end || text.empty()) {
        return std::nullopt;
    }
    return fromDouble(decimal);
}

} // namespace

std::optional<Pesos> chargeAmount(const http::Json& value) {
    if (value.is_number_integer()) {
        // Unsigned values above the signed range are refused, not wrapped.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >= static_cast<std::uint64_t>(kChargeAmountLimit)) {
            return std::nullopt;
        }
        return withinLimits(value.get<Pesos>());
    }
    if (value.is_number_float()) {
        return fromDouble(value.get<double>());
    }
    if (value.is_string()) {
        return fromText(value.get<std::string>());
    }
    return std::nullopt;
}

} // namespace fulvane::domain
