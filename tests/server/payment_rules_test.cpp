// The money, gateway and sealing rules on their own: exact amounts, the
// gateway's signatures and the sealed form of secrets.
#include "domain/money.h"
#include "domain/payment_gateway.h"
#include "domain/secret_sealing.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace domain = fulvane::domain;
using fulvane::http::Json;

namespace {

// The expected digests were computed apart from this code, with coreutils:
//   printf '%s' '<text>' | sha256sum
// on example values shaped like the gateway's documented ones.
TEST(GatewaySignatures, IntegritySignatureMatchesAnIndependentDigest) {
    // The digest is a literal, so a change to what is signed or how it is joined fails here. The
    // checkout link test calls integritySignature for its own expected value and would not notice.
    EXPECT_EQ(domain::integritySignature("sk8-438k4-xmxm392-sn2m", 2490000, "COP",
                                         "test_integrity_Z5mMke9x0k8gpErbDqwrJXMqsI6SFli6"),
              "1c817e97e49f7d94709f45df5582362d4cf73fbc914aad9d28a4465822de3687");
}

// The checksum is placed as given and never computed here, so a case can pair the genuine one with
// a changed body. The listed properties follow the order of the digest's text: id, status, amount,
// then the timestamp and the secret.
Json signedEvent(const std::string& checksum, std::int64_t timestamp) {
    return {
        {"event", "transaction.updated"},
        {"data",
         {{"transaction",
           {{"id", "1234-1610641025-49201"},
            {"amount_in_cents", 4490000},
            {"reference", "MZQ3X2DE2SMX"},
            {"currency", "COP"},
            {"status", "APPROVED"}}}}},
        {"environment", "test"},
        {"signature",
         {{"properties", {"transaction.id", "transaction.status", "transaction.amount_in_cents"}},
          {"checksum", checksum}}},
        {"timestamp", timestamp}};
}

constexpr const char* kEventsSecret = "test_events_2PDUmhMywUkvb1LvxYnayFbmofT7w39N";
// sha256sum of "1234-1610641025-49201" "APPROVED" "4490000" "1530291411" + secret
constexpr const char* kEventChecksum =
    "0AA990B4F5B65A0E92A938A9A10C7CA47B4BE26B2C1B01DEB4244B36557021C3";
// Part of the text behind kEventChecksum, as are the secret and the three signed values. Changing
// one of them means computing the digest again.
constexpr std::int64_t kEventTime = 1530291411;

// A row holds every input of the check. The current time is one of them, so the freshness cases do
// not depend on the real clock.
struct EventCase {
    const char* name;
    Json body;
    std::string secret;
    std::time_t now;
    domain::EventCheck expected;
};

class EventChecksum : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventChecksum, IsCheckedBeforeAnythingIsBelieved) {
    const auto& row = GetParam();
    domain::TransactionEvent event{};
    EXPECT_EQ(domain::verifyEvent(row.body, row.secret, row.now, event), row.expected);
    // The filled-in event is compared only for a valid one; what a refused check leaves in it is
    // not fixed by this test.
    if (row.expected == domain::EventCheck::Valid) {
        EXPECT_EQ(event.transactionId, "1234-1610641025-49201");
        EXPECT_EQ(event.reference, "MZQ3X2DE2SMX");
        EXPECT_EQ(event.amountInCents, 4490000);
        EXPECT_EQ(event.currency, "COP");
        EXPECT_EQ(event.status, "APPROVED");
    }
}

Json without(Json body, const char* key) {
    body.erase(key);
    return body;
}

// The checksum stays as it was, so the body no longer matches its signed text.
Json withAmount(Json body, std::int64_t cents) {
    body["data"]["transaction"]["amount_in_cents"] = cents;
    return body;
}

std::string lower(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The documented event's genuine checksum over its signed text, that text
// moved into a field of the sender's own: the checksum still matches, so
// only the list of what must be signed can refuse it.
Json spliced(Json body) {
    // The values 1234-1610641025-49201, APPROVED and 4490000 are joined without separators, so
    // this single field yields the same signed text as the three properties did.
    body["data"]["x"] = "1234-1610641025-49201APPROVED4490000";
    // The list is replaced, not extended: none of the transaction's own fields is named as signed
    // any more, which is why the row expects Unsigned and not BadChecksum.
    body["signature"]["properties"] = {"x"};
    return body;
}

// The two stale rows lie one second outside the allowed age and the allowed lead. The truncated
// checksum lacks just the last of its 64 digits. The last row has no signature either, yet expects
// Malformed, so an unusable event is told apart before its signature is missed.
const EventCase kEventCases[] = {
    {"signed_text_moved_into_a_field", spliced(signedEvent(kEventChecksum, kEventTime)),
     kEventsSecret, kEventTime, domain::EventCheck::Unsigned},
    {"documented_form", signedEvent(kEventChecksum, kEventTime), kEventsSecret, kEventTime + 60,
     domain::EventCheck::Valid},
    {"checksum_in_lower_case", signedEvent(lower(kEventChecksum), kEventTime), kEventsSecret,
     kEventTime, domain::EventCheck::Valid},
    {"other_secret", signedEvent(kEventChecksum, kEventTime), "test_events_other", kEventTime,
     domain::EventCheck::BadChecksum},
    {"amount_changed_after_signing", withAmount(signedEvent(kEventChecksum, kEventTime), 100),
     kEventsSecret, kEventTime, domain::EventCheck::BadChecksum},
    {"timestamp_changed_after_signing", signedEvent(kEventChecksum, kEventTime + 1), kEventsSecret,
     kEventTime, domain::EventCheck::BadChecksum},
    {"truncated_checksum", signedEvent(std::string(kEventChecksum).substr(0, 63), kEventTime),
     kEventsSecret, kEventTime, domain::EventCheck::BadChecksum},
    {"unsigned", without(signedEvent(kEventChecksum, kEventTime), "signature"), kEventsSecret,
     kEventTime, domain::EventCheck::Unsigned},
    {"without_timestamp", without(signedEvent(kEventChecksum, kEventTime), "timestamp"),
     kEventsSecret, kEventTime, domain::EventCheck::Unsigned},
    {"stale", signedEvent(kEventChecksum, kEventTime), kEventsSecret,
     kEventTime + domain::kEventMaxAgeSeconds + 1, domain::EventCheck::Stale},
    {"from_the_future", signedEvent(kEventChecksum, kEventTime), kEventsSecret,
     kEventTime - domain::kEventMaxAheadSeconds - 1, domain::EventCheck::Stale},
    {"other_event", Json{{"event", "nequi_token.updated"}}, kEventsSecret, kEventTime,
     domain::EventCheck::Malformed},
};

INSTANTIATE_TEST_SUITE_P(Events, EventChecksum, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GatewayLog, ShowsAReferenceWithoutControlCharacters) {
    EXPECT_EQ(domain::loggableReference("FV12-00ff_a"), "FV12-00ff_a");
    // Each refused character becomes one question mark, the space included: the carriage return,
    // the escape and the bracket give the three in a row.
    EXPECT_EQ(domain::loggableReference("FV1-x\nFORGED line\r\x1b[31m"),
              "FV1-x?FORGED?line???31m");
    EXPECT_EQ(domain::loggableReference(""), "-");
    // Of 100 characters the first 64 are kept and three dots mark the cut.
    EXPECT_EQ(domain::loggableReference(std::string(100, 'a')), std::string(64, 'a') + "...");
}

TEST(CheckoutLink, CarriesEveryDocumentedParameterEncoded) {
    const std::string url = domain::checkoutUrl(
        {"pub_test_abc", "FV7-00ff", 2500000, "https://club.example/pago?x=1&y=2", "s3cr3t"});
    // The ampersand inside the return address must become %26, or y=2 would be read as a parameter
    // of the checkout itself. The secret enters only through the digest, and the comparison of the
    // whole link shows that it appears nowhere else.
    EXPECT_EQ(url, "https://checkout.wompi.co/p/?public-key=pub_test_abc&currency=COP"
                   "&amount-in-cents=2500000&reference=FV7-00ff&signature%3Aintegrity=" +
                       domain::integritySignature("FV7-00ff", 2500000, "COP", "s3cr3t") +
                       "&redirect-url=https%3A%2F%2Fclub.example%2Fpago%3Fx%3D1%26y%3D2");
}

TEST(CheckoutLink, ReferencesAreNewForEveryAttempt) {
    const auto first = domain::newPaymentReference(7);
    const auto second = domain::newPaymentReference(7);
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The payment's 7 follows FV, and 32 characters come after the dash.
    EXPECT_EQ(first.rfind("FV7-", 0), 0u);
    EXPECT_EQ(first.size(), 4u + 32u);
}

struct AmountCase {
    const char* name;
    Json value;
    std::optional<domain::Pesos> expected;
};

class ChargeAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ChargeAmount, IsAWholeNumberOfPesosWithinTheLimit) {
    EXPECT_EQ(domain::chargeAmount(GetParam().value), GetParam().expected);
}

// The limit itself is refused, so the largest charge is one peso less. The unsigned value
// 18446744073709551615 is 2^64 - 1, which would turn into -1 in a signed 64-bit number, and 1e30
// fits no 64-bit integer at all. True must not pass as 1, nor a list for its element.
const AmountCase kAmountCases[] = {
    {"integer", 25000, 25000},
    {"decimal_without_fraction", 25000.0, 25000},
    {"text_of_digits", "25000", 25000},
    {"decimal_text", "25000.0", 25000},
    {"one_peso", 1, 1},
    {"just_below_limit", domain::kChargeAmountLimit - 1, domain::kChargeAmountLimit - 1},
    {"limit", domain::kChargeAmountLimit, std::nullopt},
    {"zero", 0, std::nullopt},
    {"negative", -5, std::nullopt},
    {"fraction", 25000.5, std::nullopt},
    {"fraction_text", "12.5", std::nullopt},
    {"huge", 1e30, std::nullopt},
    {"huge_unsigned", Json(18446744073709551615ULL), std::nullopt},
    {"words", "abc", std::nullopt},
    {"grouped_text", "50.000,00", std::nullopt},
    {"empty_text", "", std::nullopt},
    {"boolean", true, std::nullopt},
    {"list", Json::array({1}), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Amounts, ChargeAmount, ::testing::ValuesIn(kAmountCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string key(char fill) {
    return std::string(crypto_secretbox_KEYBYTES, fill);
}

TEST(SecretSealing, OpensWithItsKeyOnlyAndNeverShowsTheSecret) {
    // sodium_init returns 0 the first time, 1 when the library is already initialised and -1 on
    // failure, so anything from 0 up will do.
    ASSERT_GE(sodium_init(), 0);
    const domain::SecretSealer sealer(key('k'));
    const std::string secret = "prod_integrity_abcdef";
    const std::string sealed = sealer.seal(secret);
    EXPECT_EQ(sealed.find(secret), std::string::npos);
    EXPECT_NE(sealed, sealer.seal(secret)) << "each seal takes a fresh nonce";
    EXPECT_EQ(sealer.open(sealed), secret);
    EXPECT_EQ(domain::SecretSealer(key('o')).open(sealed), std::nullopt);
    std::string altered = sealed;
    // Picks a character that differs from the present one in either case; writing a fixed one
    // could leave the text unaltered.
    altered.back() = altered.back() == '0' ? '1' : '0';
    EXPECT_EQ(sealer.open(altered), std::nullopt);
    // Text that cannot be opened gives an empty result, whereas a key of the wrong length already
    // throws when the sealer is built.
    EXPECT_EQ(sealer.open("zz"), std::nullopt);
    EXPECT_THROW(domain::SecretSealer("short"), std::runtime_error);
}

} // namespace
