#pragma once

#include "http/json.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::domain {

// The gateway's web checkout and its signed event notifications, as its
// public documentation describes them. The server never calls the gateway:
// it hands the family a signed checkout address and listens for events.

inline constexpr std::string_view kCheckoutAddress = "https://checkout.wompi.co/p/";
inline constexpr std::string_view kCurrency = "COP";

// Lower-case hex SHA-256 of `text`.
std::string sha256Hex(std::string_view text);

// The integrity signature of a checkout: SHA-256 of the reference, the
// amount in cents, the currency and the integrity secret, concatenated.
std::string integritySignature(std::string_view reference, std::int64_t amountInCents,
                               std::string_view currency, std::string_view integritySecret);

struct CheckoutRequest {
    std::string publicKey;
    std::string reference;
    std::int64_t amountInCents;
    std::string redirectUrl;
    std::string integritySecret;
};

// The checkout address with public key, currency, amount in cents, reference,
// integrity signature and redirect address, each value percent-encoded.
std::string checkoutUrl(const CheckoutRequest& request);

// A new reference for one payment attempt of a charge: the charge code and
// 128 random bits, so attempts never collide and cannot be guessed.
std::string newPaymentReference(std::int64_t idObligacion);

// What a notification says about a transaction, once its checksum is good.
struct TransactionEvent {
    std::string transactionId;
    std::string reference;
    std::string status; // "APPROVED", "DECLINED", "VOIDED", "ERROR", ...
    std::int64_t amountInCents;
    std::string currency;
    std::int64_t timestamp;
};

enum class EventCheck { Valid, Unsigned, Malformed, BadChecksum, Stale };

// How far back (and ahead, for clock drift) an event's timestamp may be.
// The gateway retries an unanswered event for about a day.
inline constexpr std::int64_t kEventMaxAgeSeconds = 2 * 24 * 3600;
inline constexpr std::int64_t kEventMaxAheadSeconds = 5 * 60;

// The reference the event is about, read before the club (and so its events
// secret) is known; none when the body has no "transaction.updated" shape.
std::optional<std::string> eventReference(const http::Json& body);

// Checks the event's checksum: SHA-256 of the values of the properties it
// lists (in that order), its timestamp and the events secret, compared in
// constant time; then its age against `now`.
EventCheck verifyEvent(const http::Json& body, std::string_view eventsSecret, std::time_t now,
                       TransactionEvent& event);

} // namespace fulvane::domain
