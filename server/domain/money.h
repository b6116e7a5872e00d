#pragma once

#include "http/json.h"

#include <cstdint>
#include <optional>

namespace fulvane::domain {

// Club money is kept in whole pesos, the unit the club charges in: the
// gateway's cents are always a multiple of 100, so nothing is ever rounded.
using Pesos = std::int64_t;

// A charge is at least 1 peso and below a hundred million: far above any
// fee of a youth club, and small enough that every sum of a club's ledger
// and its amount in cents stay exact in 64 bits.
inline constexpr Pesos kChargeAmountLimit = 100'000'000;

// A whole amount of pesos as the app sends it: a JSON number without a
// fraction (25000 or 25000.0) or a text of one. None for fractions, words,
// other types and amounts that are not in (0, kChargeAmountLimit).
std::optional<Pesos> chargeAmount(const http::Json& value);

} // namespace fulvane::domain
