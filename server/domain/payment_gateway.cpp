/*
 * Builds the signed checkout address a family is sent to, and checks the signed notifications that
 * come back. Outbound, checkoutUrl hashes the payment's values with the integrity secret and
 * carries the result in the query. Inbound, the caller first reads the reference with
 * eventReference to learn which events secret applies, then passes that secret to verifyEvent. The
 * latter tests shape, signed list, checksum, age and value kinds in that order, and stops at the
 * first failure. Nothing is kept between calls.
 */
#include "domain/payment_gateway.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sodium.h>
#include <vector>

namespace fulvane::domain {

namespace {

// The size passed to sodium_bin2hex counts a terminating zero, which lands on the string's own
// terminator: 32 bytes give 64 digits and need room for 65.
std::string hex(const unsigned char* bytes, std::size_t size) {
    std::string text(size * 2, '\0');
    sodium_bin2hex(text.data(), text.size() + 1, bytes, size);
    return text;
}

// Works byte by byte, so a UTF-8 character of two bytes becomes two escapes. "/" is 0x2F: its high
// half picks "2", its low half "F", giving "%2F". The unsigned type keeps both indexes within 0 to
// 15.
std::string percentEncoded(std::string_view value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(kDigits[c >> 4]);
            encoded.push_back(kDigits[c & 0xF]);
        }
    }
    return encoded;
}

// The value at a dotted path below "data" ("transaction.id"), as the text
// the gateway concatenates: texts as they are, numbers in decimal.
std::optional<std::string> propertyText(const http::Json& data, std::string_view path) {
    // Descends one key per turn: "transaction.id" looks up "transaction", then "id", and the
    // emptied path ends the loop. A missing key or a step into something that is not an object
    // gives none.
    const http::Json* node = &data;
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string key(path.substr(0, dot));
        if (!node->is_object() || !node->contains(key)) {
            return std::nullopt;
        }
        node = &(*node)[key];
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    if (node->is_string()) {
        return node->get<std::string>();
    }
    // Fractions, nulls, arrays and objects fall through to none, which verifyEvent reports as
    // Malformed.
    if (node->is_number_integer() || node->is_boolean()) {
        return node->dump();
    }
    return std::nullopt;
}

// The pointer returned refers into `body`, so it is usable only while the body lives unchanged.
// The object test comes first because value() throws on other types.
const http::Json* transactionOf(const http::Json& body) {
    if (!body.is_object() || body.value("event", "") != "transaction.updated") {
        return nullptr;
    }
    const auto data = body.find("data");
    if (data == body.end() || !data->is_object()) {
        return nullptr;
    }
    const auto transaction = data->find("transaction");
    if (transaction == data->end() || !transaction->is_object()) {
        return nullptr;
    }
    return &*transaction;
}

// Lengths must agree before sodium_memcmp, which reads the same number of bytes from both sides.
// `given` is a copy, so it can be lowered in place.
bool sameHex(std::string_view expectedLower, std::string given) {
    if (given.size() != expectedLower.size()) {
        return false;
    }
    // The gateway writes its checksum in capitals.
    for (char& c : given) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return sodium_memcmp(expectedLower.data(), given.data(), given.size()) == 0;
}

} // namespace

std::string sha256Hex(std::string_view text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return hex(digest.data(), digest.size());
}

std::string integritySignature(std::string_view reference, std::int64_t amountInCents,
                               std::string_view currency, std::string_view integritySecret) {
    // Joined without separators, in this fixed order: "FV7-ab", 2500000, "COP" and a secret "s"
    // hash as "FV7-ab2500000COPs". Any change of order or format changes the signature.
    std::string text(reference);
    text += std::to_string(amountInCents);
    text += currency;
    text += integritySecret;
    return sha256Hex(text);
}

std::string checkoutUrl(const CheckoutRequest& request) {
    const std::string signature = integritySignature(request.reference, request.amountInCents,
                                                     kCurrency, request.integritySecret);
    std::string url(kCheckoutAddress);
    url += "?public-key=" + percentEncoded(request.publicKey);
    url += "&currency=" + std::string(kCurrency);
    url += "&amount-in-cents=" + std::to_string(request.amountInCents);
    url += "&reference=" + percentEncoded(request.reference);
    // "%3A" is the colon of the parameter name, already encoded. The signature is plain hex and
    // goes in as it is.
    url += "&signature%3Aintegrity=" + signature;
    url += "&redirect-url=" + percentEncoded(request.redirectUrl);
    return url;
}

// Charge 42 gives "FV42-" followed by 32 hex digits.
std::string newPaymentReference(std::int64_t idObligacion) {
    std::array<unsigned char, 16> random{};
    randombytes_buf(random.data(), random.size());
    return "FV" + std::to_string(idObligacion) + "-" + hex(random.data(), random.size());
}

std::string loggableReference(std::string_view reference) {
    constexpr std::size_t kShown = 64;
    std::string shown;
    // Counts bytes, so an accented UTF-8 letter uses several of the 64 places. A text of 70
    // letters shows 64 of them and "...".
    for (const unsigned char c : reference.substr(0, kShown)) {
        shown.push_back(std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '?');
    }
    if (reference.size() > kShown) {
        shown += "...";
    }
    return shown.empty() ? "-" : shown;
}

// No checksum has been tested at this point, so the result serves to look up the secret, not as
// proof of a payment.
std::optional<std::string> eventReference(const http::Json& body) {
    const http::Json* transaction = transactionOf(body);
    if (!transaction) {
        return std::nullopt;
    }
    const auto reference = transaction->find("reference");
    if (reference == transaction->end() || !reference->is_string()) {
        return std::nullopt;
    }
    return reference->get<std::string>();
}

// `event` is written only on Valid; on every other result it keeps what the caller put in it.
EventCheck verifyEvent(const http::Json& body, std::string_view eventsSecret, std::time_t now,
                       TransactionEvent& event) {
    const http::Json* transaction = transactionOf(body);
    if (!transaction) {
        return EventCheck::Malformed;
    }
    // Each contains() stands before the [] on the same key, because [] on a constant object
    // requires the key to exist.
    const auto signature = body.find("signature");
    if (signature == body.end() || !signature->is_object() || !signature->contains("checksum") ||
        !(*signature)["checksum"].is_string() || !signature->contains("properties") ||
        !(*signature)["properties"].is_array() || (*signature)["properties"].empty() ||
        !body.contains("timestamp") || !body["timestamp"].is_number_integer()) {
        return EventCheck::Unsigned;
    }
    std::vector<std::string> listed;
    for (const auto& property : (*signature)["properties"]) {
        if (!property.is_string()) {
            return EventCheck::Malformed;
        }
        const std::string name = property.get<std::string>();
        if (std::find(listed.begin(), listed.end(), name) != listed.end()) {
            return EventCheck::Unsigned;
        }
        listed.push_back(name);
    }
    const auto isListed = [&](std::string_view name) {
        return std::find(listed.begin(), listed.end(), name) != listed.end();
    };
    for (const std::string_view required : kRequiredSignedProperties) {
        if (!isListed(required)) {
            return EventCheck::Unsigned;
        }
    }
    // With id "a1", status "APPROVED", amount 2500000, timestamp 1700000000 and secret "s", listed
    // in that order, the text is "a1APPROVED25000001700000000s".
    std::string signedText;
    for (const std::string& property : listed) {
        const auto value = propertyText(body["data"], property);
        if (!value) {
            return EventCheck::Malformed;
        }
        signedText += *value;
    }
    const std::int64_t timestamp = body["timestamp"].get<std::int64_t>();
    signedText += std::to_string(timestamp);
    signedText += eventsSecret;
    if (!sameHex(sha256Hex(signedText), (*signature)["checksum"].get<std::string>())) {
        return EventCheck::BadChecksum;
    }
    // Both bounds are inclusive: when `now` is 1000000, timestamps from 827200 to 1000300 pass.
    // The timestamp is part of the hashed text, so it is judged after the checksum.
    if (timestamp < now - kEventMaxAgeSeconds || timestamp > now + kEventMaxAheadSeconds) {
        return EventCheck::Stale;
    }
    // A missing or non-text field reads as "", so an event can be Valid with an empty reference or
    // currency.
    const auto text = [&](const char* key) {
        const auto found = transaction->find(key);
        return found != transaction->end() && found->is_string() ? found->get<std::string>()
                                                                 : std::string();
    };
    // The signed values must be what they claim to be: a text id, a status
    // of the gateway's own, a positive whole amount.
    static constexpr std::string_view kStatuses[] = {"APPROVED", "DECLINED", "VOIDED", "ERROR",
                                                     "PENDING"};
    const std::string status = text("status");
    const auto amount = transaction->find("amount_in_cents");
    // A non-empty text("id") already proves that the key exists, which the [] after it relies on.
    // Zero and negative amounts are refused here.
    if (text("id").empty() || !(*transaction)["id"].is_string() ||
        std::find(std::begin(kStatuses), std::end(kStatuses), status) == std::end(kStatuses) ||
        amount == transaction->end() || !amount->is_number_integer() ||
        amount->get<std::int64_t>() <= 0) {
        return EventCheck::Malformed;
    }
    event = {text("id"),       text("reference"), status, amount->get<std::int64_t>(),
             text("currency"), timestamp};
    return EventCheck::Valid;
}

} // namespace fulvane::domain
