#pragma once

#include "store/database.h"
#include "store/finance_records.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fulvane::store {

// Club money: the ledger, charges, payment attempts and their outcomes, and
// the gateway credentials.
class FinanceStore : public DomainStore {
public:
    explicit FinanceStore(Database& database) : DomainStore(database) {}

    // The totals of the whole ledger and its `latest` newest movements.
    ClubLedger clubLedger(Id codEqu, int latest);

    // One page of the movements that match, newest first, and how many match.
    LedgerPage pageLedger(Id codEqu, const LedgerFilter& filter, int limit, std::int64_t offset);

    // Every month with movements, oldest first.
    std::vector<LedgerMonth> ledgerMonths(Id codEqu);

    std::vector<FinancePlayer> listFinancePlayers(Id codEqu);

    // Players of the club with at least one charge, by name.
    std::vector<PlayerAccount> listPlayerAccounts(Id codEqu);

    Id createCharge(const NewCharge& charge);

    // The club's payment gateway keys, secrets sealed.
    void saveGatewayCredentials(const SealedGatewayCredentials& credentials);
    std::optional<SealedGatewayCredentials> findGatewayCredentials(Id codEqu);

    // Oldest first.
    std::vector<ChargeRow> listUserCharges(Id codUsu);

    // Charges and their payment attempts through the gateway.
    std::optional<ChargeRef> findCharge(Id idObligacion);
    Id createPaymentAttempt(Id idObligacion, std::string_view referencia, std::int64_t monto);
    std::optional<PaymentAttempt> findPaymentAttempt(std::string_view referencia);

    // The reference of the attempt that a gateway transaction already
    // settled (approved, declined or kept as a duplicate); none when new.
    std::optional<std::string> settledTransactionReference(std::string_view transactionId);

    // The attempt approved by the gateway's transaction: the attempt, the
    // charge and one income movement, and the charge's other links void.
    // False, with nothing written, when the charge was no longer pending.
    // Within the caller's transaction.
    bool approvePayment(const PaymentAttempt& attempt, std::string_view transactionId,
                        std::string_view at);

    // Money approved for a void link or a charge already paid: kept to be
    // refunded, never as income. Within the caller's transaction.
    void recordDuplicatePayment(const PaymentAttempt& attempt, std::string_view transactionId,
                                std::int64_t monto, std::string_view at);

    // The club's duplicate payments, newest first.
    std::vector<DuplicatePayment> listDuplicatePayments(Id codEqu);

    void declinePayment(Id paymentId, std::string_view transactionId, std::string_view at);
};

} // namespace fulvane::store
