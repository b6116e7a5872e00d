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
// The id, status and amount are always among the signed values; the
// reference and the currency may not be (the gateway signs what it lists),
// so the caller checks them against the payment link it stored.
struct TransactionEvent {
    std::string transactionId;
    std::string reference;
    std::string status; // "APPROVED", "DECLINED", "VOIDED", "ERROR", "PENDING"
    std::int64_t amountInCents;
    std::string currency; // "" when the event names none
    std::int64_t timestamp;
};

// The values every event must sign: without them a checksum could cover
// text moved into a field of the sender's own.
inline constexpr std::string_view kRequiredSignedProperties[] = {
    "transaction.id", "transaction.status", "transaction.amount_in_cents"};

enum class EventCheck { Valid, Unsigned, Malformed, BadChecksum, Stale };

// How far back (and ahead, for clock drift) an event's timestamp may be.
// The gateway retries an unanswered event for about a day.
inline constexpr std::int64_t kEventMaxAgeSeconds = 2 * 24 * 3600;
inline constexpr std::int64_t kEventMaxAheadSeconds = 5 * 60;

// A reference as the log may show it: the sender chose it, so every
// character but those of our own references (letters, digits, "-", "_")
// becomes "?" and it is cut after 64 characters; a newline can never start
// a forged line. "-" for an empty one.
std::string loggableReference(std::string_view reference);

// The reference the event is about, read before the club (and so its events
// secret) is known; none when the body has no "transaction.updated" shape.
std::optional<std::string> eventReference(const http::Json& body);

// Checks the event's checksum: SHA-256 of the values of the properties it
// lists (in that order), its timestamp and the events secret, compared in
// constant time; then its age against `now`. An event whose list lacks one
// of kRequiredSignedProperties, or names one twice, is Unsigned; one whose
// signed values are not of their kind (an id that is not a text, a status
// the gateway does not send, an amount that is not a positive integer) is
// Malformed.
EventCheck verifyEvent(const http::Json& body, std::string_view eventsSecret, std::time_t now,
                       TransactionEvent& event);

} // namespace fulvane::domain
