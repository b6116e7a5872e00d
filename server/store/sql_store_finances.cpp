// SqlStore: club money (ledger, charges, payment attempts, gateway credentials).
#include "store/sql_store.h"

namespace fulvane::store {

// The totals cover all the club's movements, while latest limits just the listed ones. A tipo
// other than 'ingreso' counts as an expense. With an income of 500, an expense of 200 and latest
// 1, one movement is listed, yet the totals are 500 and 200 and the balance 300.
ClubLedger SqlStore::clubLedger(Id codEqu, int latest) {
    // One statement, so the totals and the listed movements come from one
    // snapshot even while a payment is being confirmed: every listed
    // movement is in the totals. A club without movements gives one row of
    // zero totals and no movement.
    auto query = db_.prepare(
        "SELECT t.ingresos, t.gastos, m.tipo, m.monto, m.concepto, m.fecha "
        "FROM (SELECT CAST(COALESCE(SUM(CASE WHEN tipo = 'ingreso' THEN monto ELSE 0 END), 0) "
        "                  AS BIGINT) AS ingresos, "
        "             CAST(COALESCE(SUM(CASE WHEN tipo = 'ingreso' THEN 0 ELSE monto END), 0) "
        "                  AS BIGINT) AS gastos "
        "      FROM ledger_movements WHERE cod_equ = ?1) t "
        "LEFT JOIN (SELECT id, tipo, monto, concepto, fecha FROM ledger_movements "
        "           WHERE cod_equ = ?1 ORDER BY fecha DESC, id DESC LIMIT ?2) m ON TRUE "
        "ORDER BY m.fecha DESC, m.id DESC");
    // ?1 stands in both subqueries, so one bind keeps the totals and the list on the same club.
    query.bind(1, codEqu).bind(2, std::int64_t{latest});
    ClubLedger ledger{0, 0, 0, {}};
    while (query.step()) {
        // The join repeats the totals on each row, so assigning them again changes nothing.
        ledger.ingresos = query.integer(0);
        ledger.gastos = query.integer(1);
        // A NULL tipo marks the row the LEFT JOIN keeps when it has no movement to attach; that
        // row carries totals only.
        if (!query.isNull(2)) {
            ledger.movements.push_back(
                {query.text(2), query.integer(3), query.text(4), query.text(5)});
        }
    }
    ledger.balance = ledger.ingresos - ledger.gastos;
    return ledger;
}

// An empty tipo or mes turns that filter off. mes is compared with the first seven characters of
// fecha, which is year and month in an ISO date. The conditions stand twice, once for the count
// and once for the page, and must stay identical or the total would not describe the pages.
LedgerPage SqlStore::pageLedger(Id codEqu, const LedgerFilter& filter, int limit,
                                std::int64_t offset) {
    // As the ledger above: the count and the page in one statement, so the
    // page never holds a movement the count missed. Both engines.
    auto query = db_.prepare(
        "SELECT t.total, m.tipo, m.monto, m.concepto, m.fecha "
        "FROM (SELECT CAST(COUNT(*) AS BIGINT) AS total FROM ledger_movements "
        "      WHERE cod_equ = ?1 AND (CAST(?2 AS TEXT) = '' OR tipo = CAST(?2 AS TEXT)) "
        "        AND (CAST(?3 AS TEXT) = '' OR substr(fecha, 1, 7) = CAST(?3 AS TEXT))) t "
        "LEFT JOIN (SELECT id, tipo, monto, concepto, fecha FROM ledger_movements "
        "           WHERE cod_equ = ?1 AND (CAST(?2 AS TEXT) = '' OR tipo = CAST(?2 AS TEXT)) "
        "             AND (CAST(?3 AS TEXT) = '' OR substr(fecha, 1, 7) = CAST(?3 AS TEXT)) "
        "           ORDER BY fecha DESC, id DESC LIMIT ?4 OFFSET ?5) m ON TRUE "
        "ORDER BY m.fecha DESC, m.id DESC");
    // The outer ORDER BY repeats the inner one because a join does not promise to keep a
    // subquery's order. The inner one decides which rows make the page, the outer one how they
    // come out.
    query.bind(1, codEqu)
        .bind(2, filter.tipo)
        .bind(3, filter.mes)
        .bind(4, std::int64_t{limit})
        .bind(5, offset);
    LedgerPage page{0, {}};
    // An offset past the end still gives one row. With 45 movements, limit 20 and offset 60, total
    // is 45 and the page is empty, so a caller can tell that from a club with nothing to show.
    while (query.step()) {
        page.total = query.integer(0);
        if (!query.isNull(1)) {
            page.movements.push_back(
                {query.text(1), query.integer(2), query.text(3), query.text(4)});
        }
    }
    return page;
}

// Groups by the year and month at the start of fecha, with the same split as clubLedger. Incomes
// of 300 and 200 and an expense of 120 in one month give 500 and 120. A month without movements
// has no entry, so callers must not expect consecutive months.
std::vector<LedgerMonth> SqlStore::ledgerMonths(Id codEqu) {
    auto query = db_.prepare(
        "SELECT substr(fecha, 1, 7) AS mes, "
        "       CAST(SUM(CASE WHEN tipo = 'ingreso' THEN monto ELSE 0 END) AS BIGINT), "
        "       CAST(SUM(CASE WHEN tipo = 'ingreso' THEN 0 ELSE monto END) AS BIGINT) "
        "FROM ledger_movements WHERE cod_equ = ? "
        "GROUP BY substr(fecha, 1, 7) ORDER BY mes");
    query.bind(1, codEqu);
    std::vector<LedgerMonth> months;
    while (query.step()) {
        months.push_back({query.text(0), query.integer(1), query.integer(2)});
    }
    return months;
}

// Active users of the club with cod_rol 2. Names may repeat; the document returned beside each one
// tells them apart.
std::vector<FinancePlayer> SqlStore::listFinancePlayers(Id codEqu) {
    auto query = db_.prepare("SELECT nom_usu, doc_usu FROM users "
                             "WHERE cod_equ = ? AND cod_rol = 2 AND estado = 'activo' "
                             "ORDER BY nom_usu COLLATE NOCASE, cod_usu");
    query.bind(1, codEqu);
    std::vector<FinancePlayer> players;
    while (query.step()) {
        players.push_back({query.text(0), query.integer(1)});
    }
    return players;
}

// Built from the charges, so a player without one does not appear, while an inactive player with
// charges does. Charges of 100 paid and 50 and 40 pending give 100 and 90. A charge in any other
// estado adds to neither sum.
std::vector<PlayerAccount> SqlStore::listPlayerAccounts(Id codEqu) {
    auto query = db_.prepare(
        "SELECT u.nom_usu, u.doc_usu, "
        "       CAST(SUM(CASE WHEN c.estado = 'pagado' THEN c.monto ELSE 0 END) AS BIGINT), "
        "       CAST(SUM(CASE WHEN c.estado = 'pendiente' THEN c.monto ELSE 0 END) AS BIGINT) "
        "FROM charges c JOIN users u ON u.cod_usu = c.cod_usu "
        "WHERE c.cod_equ = ? "
        "GROUP BY u.cod_usu, u.nom_usu, u.doc_usu "
        "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bind(1, codEqu);
    std::vector<PlayerAccount> accounts;
    while (query.step()) {
        accounts.push_back({query.text(0), query.integer(1), query.integer(2), query.integer(3)});
    }
    return accounts;
}

// An inactive person gives the same empty result as an unknown document. The search is not limited
// to a club: cod_equ is returned, possibly empty, for the caller to compare.
std::optional<PersonRef> SqlStore::findActivePersonByDocument(Id docUsu) {
    auto query = db_.prepare(
        "SELECT cod_usu, cod_rol, cod_equ FROM users WHERE doc_usu = ? AND estado = 'activo'");
    query.bind(1, docUsu);
    if (!query.step()) {
        return std::nullopt;
    }
    return PersonRef{query.integer(0), query.integer(1), query.optionalInteger(2)};
}

// estado is not written, so a new charge starts with the column's default. approvePayment accepts
// a charge only while it is 'pendiente'.
Id SqlStore::createCharge(const NewCharge& charge) {
    auto insert = db_.prepare("INSERT INTO charges (cod_equ, cod_usu, concepto, monto, fecha) "
                              "VALUES (?, ?, ?, ?, ?) RETURNING id_obligacion");
    insert.bindAll(charge.codEqu, charge.codUsu, charge.concepto, charge.monto, charge.fecha);
    return returnedId(insert);
}

void SqlStore::saveGatewayCredentials(const SealedGatewayCredentials& credentials) {
    // The sealed values travel as hex text: SQLite keeps that text in the
    // BLOB column, PostgreSQL decodes it into BYTEA.
    db_.prepare(std::string("INSERT INTO gateway_credentials "
                            "(cod_equ, public_key, sealed_integrity_secret, sealed_events_secret) "
                            "VALUES (?1, ?2, ") +
                forEngine("?3, ?4", "decode(?3, 'hex'), decode(?4, 'hex')") +
                ") ON CONFLICT (cod_equ) DO UPDATE SET public_key = excluded.public_key, "
                "sealed_integrity_secret = excluded.sealed_integrity_secret, "
                "sealed_events_secret = excluded.sealed_events_secret, "
                "updated_at = excluded.updated_at")
        .bindAll(credentials.codEqu, credentials.publicKey, credentials.sealedIntegritySecret,
                 credentials.sealedEventsSecret)
        .run();
}

// On PostgreSQL encode() undoes the decode() used when saving, so callers get hex text back on
// either engine.
std::optional<SealedGatewayCredentials> SqlStore::findGatewayCredentials(Id codEqu) {
    auto query = db_.prepare(
        std::string("SELECT public_key, ") +
        forEngine("sealed_events_secret, sealed_integrity_secret",
                  "encode(sealed_events_secret, 'hex'), encode(sealed_integrity_secret, 'hex')") +
        " FROM gateway_credentials WHERE cod_equ = ? AND sealed_events_secret IS NOT NULL");
    query.bind(1, codEqu);
    // A row whose sealed_events_secret is NULL is filtered out by the query and reads as a club
    // without credentials.
    if (!query.step()) {
        return std::nullopt;
    }
    return SealedGatewayCredentials{codEqu, query.text(0), query.text(1), query.text(2)};
}

// Category and debt come from scalar subqueries, which keep one row per child. Joined instead, a
// child in two categories with 50 pending would appear twice or show 100. Of several categories
// the highest ano_cat is shown, then the lowest code.
std::vector<GuardianChild> SqlStore::listGuardianChildren(Id guardian) {
    auto query = db_.prepare(
        "SELECT u.cod_usu, u.nom_usu, u.doc_usu, COALESCE(e.nom_equ, ''), "
        "       (SELECT c.nom_cat FROM category_players cp "
        "        JOIN categories c ON c.cod_cat = cp.cod_cat "
        "        WHERE cp.cod_usu = u.cod_usu ORDER BY c.ano_cat DESC, c.cod_cat LIMIT 1), "
        "       CAST(COALESCE((SELECT SUM(ch.monto) FROM charges ch "
        "                      WHERE ch.cod_usu = u.cod_usu AND ch.estado = 'pendiente'), 0) "
        "            AS BIGINT) "
        "FROM guardians g "
        "JOIN users u ON u.cod_usu = g.cod_jugador "
        "LEFT JOIN clubs e ON e.cod_equ = u.cod_equ "
        "WHERE g.cod_acudiente = ? AND u.estado = 'activo' "
        "ORDER BY u.nom_usu COLLATE NOCASE, u.cod_usu");
    query.bind(1, guardian);
    std::vector<GuardianChild> children;
    while (query.step()) {
        // Column 4 is NULL for a child in no category and stays empty. A missing club becomes an
        // empty name and no debt becomes 0, both in the SQL.
        children.push_back(
            {query.integer(0), query.text(1), query.integer(2), query.text(3),
             query.isNull(4) ? std::nullopt : std::optional<std::string>(query.text(4)),
             query.integer(5)});
    }
    return children;
}

// The link has a direction: guardian first, then player. Swapped arguments compile, since both are
// Id, but ask the opposite question. Nobody's estado is checked.
bool SqlStore::isGuardianOf(Id guardian, Id player) {
    auto query = db_.prepare("SELECT 1 FROM guardians WHERE cod_acudiente = ? AND cod_jugador = ?");
    query.bind(1, guardian).bind(2, player);
    return query.step();
}

// Oldest charge first, paid ones included. The subquery looks at approved payments only, so
// declined or open attempts leave the approval time empty. MIN makes it a single value.
std::vector<ChargeRow> SqlStore::listUserCharges(Id codUsu) {
    // A paid charge carries when its payment was approved (one per charge).
    auto query = db_.prepare(
        "SELECT c.id_obligacion, c.concepto, c.monto, c.fecha, c.estado, "
        "       (SELECT MIN(p.settled_at) FROM payments p "
        "        WHERE p.id_obligacion = c.id_obligacion AND p.estado = 'aprobado') "
        "FROM charges c WHERE c.cod_usu = ? ORDER BY c.fecha, c.id_obligacion");
    query.bind(1, codUsu);
    std::vector<ChargeRow> charges;
    while (query.step()) {
        charges.push_back(
            {query.integer(0), query.text(1), query.integer(2), query.text(3), query.text(4),
             query.isNull(5) ? std::nullopt : std::optional<std::string>(query.text(5))});
    }
    return charges;
}

// Finds the charge in any estado; the caller must read estado from the result to know whether it
// can still be paid.
std::optional<ChargeRef> SqlStore::findCharge(Id idObligacion) {
    auto query = db_.prepare("SELECT id_obligacion, cod_equ, cod_usu, concepto, monto, estado "
                             "FROM charges WHERE id_obligacion = ?");
    query.bind(1, idObligacion);
    if (!query.step()) {
        return std::nullopt;
    }
    return ChargeRef{query.integer(0), query.integer(1), query.integer(2),
                     query.text(3),    query.integer(4), query.text(5)};
}

// Each call adds a row, so a charge can have several attempts, each with its own referencia. That
// text is the key findPaymentAttempt searches by. The amount is stored with the attempt and not
// read from the charge later.
Id SqlStore::createPaymentAttempt(Id idObligacion, std::string_view referencia,
                                  std::int64_t monto) {
    auto insert = db_.prepare(
        "INSERT INTO payments (id_obligacion, referencia, monto) VALUES (?, ?, ?) RETURNING id");
    insert.bindAll(idObligacion, referencia, monto);
    return returnedId(insert);
}

// Joins the charge because approvePayment needs its club and concept for the ledger entry. An
// attempt that has been voided or declined is still found; the result carries the flags and states
// to tell.
std::optional<PaymentAttempt> SqlStore::findPaymentAttempt(std::string_view referencia) {
    auto query =
        db_.prepare("SELECT p.id, p.id_obligacion, c.cod_equ, p.referencia, p.monto, p.estado, "
                    "       p.transaction_id, c.concepto, c.estado, p.anulado_at, "
                    "       EXISTS (SELECT 1 FROM duplicate_payments d WHERE d.payment_id = p.id) "
                    "FROM payments p JOIN charges c ON c.id_obligacion = p.id_obligacion "
                    "WHERE p.referencia = ?");
    query.bind(1, referencia);
    if (!query.step()) {
        return std::nullopt;
    }
    // Columns are read by position. 5 is the payment's estado and 8 the charge's, both text, so a
    // change in the SELECT order would swap them without an error. A date in column 9 is reduced
    // to whether the attempt is void.
    return PaymentAttempt{query.integer(0),
                          query.integer(1),
                          query.integer(2),
                          query.text(3),
                          query.integer(4),
                          query.text(5),
                          query.isNull(6) ? std::nullopt
                                          : std::optional<std::string>(query.text(6)),
                          query.text(7),
                          query.text(8),
                          !query.isNull(9),
                          query.integer(10) != 0};
}

// A transaction may be stored on the payment itself or as a duplicate, so both tables are
// searched. UNION ALL is enough since only the first row is read. declinePayment stores the id as
// well, so a declined transaction is also found.
std::optional<std::string> SqlStore::settledTransactionReference(std::string_view transactionId) {
    auto query = db_.prepare("SELECT referencia FROM payments WHERE transaction_id = ?1 "
                             "UNION ALL "
                             "SELECT p.referencia FROM duplicate_payments d "
                             "JOIN payments p ON p.id = d.payment_id WHERE d.transaction_id = ?1");
    query.bind(1, transactionId);
    if (!query.step()) {
        return std::nullopt;
    }
    return query.text(0);
}

// Returns false, with nothing written, when the charge is no longer pending; such money can be
// kept through recordDuplicatePayment. The writes belong together, but no transaction is opened
// here: they stand or fall as one only within a transaction held by the caller.
bool SqlStore::approvePayment(const PaymentAttempt& attempt, std::string_view transactionId,
                              std::string_view at) {
    // The charge first: on PostgreSQL a second approval running at the same
    // moment waits for this row and then finds it paid.
    auto paid = db_.prepare("UPDATE charges SET estado = 'pagado' "
                            "WHERE id_obligacion = ? AND estado = 'pendiente' "
                            "RETURNING id_obligacion");
    paid.bind(1, attempt.idObligacion);
    // The condition on estado and the change to 'pagado' are one statement, so of two approvals
    // for a charge just one gets a row back.
    if (!paid.step()) {
        return false;
    }
    // Steps the UPDATE to its end before the next statements run; a statement with RETURNING is
    // not finished after its first row.
    while (paid.step()) {
    }
    // settled_at is what listUserCharges later shows as the approval time. The same time goes on
    // the voided attempts and on the income, so all the records of one approval agree.
    db_.prepare("UPDATE payments SET estado = 'aprobado', transaction_id = ?, settled_at = ? "
                "WHERE id = ?")
        .bindAll(transactionId, at, attempt.id)
        .run();
    // Every other link of the charge is void from now on.
    db_.prepare("UPDATE payments SET anulado_at = ? "
                "WHERE id_obligacion = ? AND id <> ? AND anulado_at IS NULL")
        .bindAll(at, attempt.idObligacion, attempt.id)
        .run();
    // One income per payment: the unique payment_id refuses a second one.
    db_.prepare("INSERT INTO ledger_movements (cod_equ, tipo, monto, concepto, fecha, payment_id) "
                "VALUES (?, 'ingreso', ?, ?, ?, ?)")
        .bindAll(attempt.codEqu, attempt.monto, attempt.concepto, at, attempt.id)
        .run();
    // Reached once the charge, the payment, the other attempts and the ledger have all been
    // written.
    return true;
}

// Touches neither the ledger nor the charge, so this money is missing from the totals of
// clubLedger and shows in listDuplicatePayments instead. monto is a separate argument and is
// stored even where it differs from attempt.monto.
void SqlStore::recordDuplicatePayment(const PaymentAttempt& attempt,
                                      std::string_view transactionId, std::int64_t monto,
                                      std::string_view at) {
    db_.prepare("INSERT INTO duplicate_payments "
                "(cod_equ, payment_id, transaction_id, monto, recibido_at) "
                "VALUES (?, ?, ?, ?, ?)")
        .bindAll(attempt.codEqu, attempt.id, transactionId, monto, at)
        .run();
}

// The name is reached from payment to charge to user, so it is the person charged, who need not be
// the one who paid. Newest first, with the id deciding between equal times.
std::vector<DuplicatePayment> SqlStore::listDuplicatePayments(Id codEqu) {
    auto query = db_.prepare(
        "SELECT d.id, u.nom_usu, c.concepto, d.monto, d.recibido_at, p.referencia, "
        "       d.transaction_id "
        "FROM duplicate_payments d "
        "JOIN payments p ON p.id = d.payment_id "
        "JOIN charges c ON c.id_obligacion = p.id_obligacion "
        "JOIN users u ON u.cod_usu = c.cod_usu "
        "WHERE d.cod_equ = ? ORDER BY d.recibido_at DESC, d.id DESC");
    query.bind(1, codEqu);
    std::vector<DuplicatePayment> rows;
    while (query.step()) {
        rows.push_back({query.integer(0), query.text(1), query.text(2), query.integer(3),
                        query.text(4), query.text(5), query.text(6)});
    }
    return rows;
}

// The test on 'pendiente' keeps a late decline from overturning an approval; in that case no row
// changes and the caller is not told. The charge is left alone, so another attempt can still pay
// it.
void SqlStore::declinePayment(Id paymentId, std::string_view transactionId, std::string_view at) {
    db_.prepare("UPDATE payments SET estado = 'rechazado', transaction_id = ?, settled_at = ? "
                "WHERE id = ? AND estado = 'pendiente'")
        .bindAll(transactionId, at, paymentId)
        .run();
}

} // namespace fulvane::store
