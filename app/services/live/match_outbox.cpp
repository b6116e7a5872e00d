/*
 * Keeps unsent requests in the SQLite table "pending" and gives them back in the order of `seq`. A
 * sender reads the oldest entry with first or firstOf, posts it and calls remove once the server
 * has it; reading alone changes nothing. A crash between posting and removing leaves the entry in
 * place, and it goes out again with the same idCliente. Each method makes its own query on the
 * connection opened by the constructor.
 */
#include "services/live/match_outbox.h"

#include "utils/json_codec.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <stdexcept>

namespace {

// Qt keeps connections by name for the whole process, and adding a name twice replaces the first.
// The counter gives each outbox its own name; relaxed order is enough because only uniqueness
// counts.
QAtomicInt nextConnection;

void exec(QSqlQuery& query) {
    if (!query.exec())
        throw std::runtime_error("outbox: " + query.lastError().text().toStdString());
}

// Reads by position: each SELECT must list seq, id_cliente, endpoint, body, autor in this order,
// and next() must have reached a row.
MatchOutbox::Entry entryOf(const QSqlQuery& query) {
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
            Json::decode(query.value(3).toByteArray()).toMap(), query.value(4).toLongLong()};
}

} // namespace

MatchOutbox::MatchOutbox(const QString& filePath)
    : m_connection(QStringLiteral("match-outbox-%1").arg(nextConnection.fetchAndAddRelaxed(1))) {
    // SQLite creates a missing file but not its folder, so on a first start opening would fail
    // without this.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(filePath);
    if (!db.open())
        throw std::runtime_error("outbox: " + db.lastError().text().toStdString());
    // AUTOINCREMENT keeps SQLite from reusing the number of a deleted row, so a late remove cannot
    // hit a newer entry.
    QSqlQuery create(db);
    // Every change is committed before the call returns: what was confirmed
    // to the user as waiting survives a crash right after.
    create.prepare(QStringLiteral("CREATE TABLE IF NOT EXISTS pending ("
                                  " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                  " id_cliente TEXT NOT NULL UNIQUE,"
                                  " endpoint TEXT NOT NULL,"
                                  " body TEXT NOT NULL)"));
    exec(create);
    // Files made before the author was kept gain the column (0: unknown).
    QSqlQuery columns(db);
    columns.prepare(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('pending') "
                                   "WHERE name = 'autor'"));
    exec(columns);
    columns.next();
    // New files pass through here too, as the CREATE above has no "autor". The count is needed
    // because adding an existing column is an error in SQLite.
    if (columns.value(0).toInt() == 0) {
        QSqlQuery alter(db);
        alter.prepare(
            QStringLiteral("ALTER TABLE pending ADD COLUMN autor INTEGER NOT NULL DEFAULT 0"));
        exec(alter);
    }
}

MatchOutbox::~MatchOutbox() {
    {
        // The inner block ends the life of this handle before removeDatabase, which otherwise
        // warns that the connection is still in use. The false avoids reopening it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QString MatchOutbox::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/match-outbox.sqlite");
}

// An idCliente already in the body is kept. The column is UNIQUE, so storing the same id while the
// first still waits throws and adds nothing.
MatchOutbox::Entry MatchOutbox::enqueue(const QString& endpoint, QVariantMap body, qint64 autor) {
    if (body.value(QStringLiteral("idCliente")).toString().isEmpty())
        body.insert(QStringLiteral("idCliente"),
                    QUuid::createUuid().toString(QUuid::WithoutBraces));
    QSqlQuery insert(QSqlDatabase::database(m_connection));
    insert.prepare(
        QStringLiteral("INSERT INTO pending (id_cliente, endpoint, body, autor) VALUES (?, ?, ?, ?)"));
    insert.addBindValue(body.value(QStringLiteral("idCliente")).toString());
    insert.addBindValue(endpoint);
    insert.addBindValue(QString::fromUtf8(Json::encode(body)));
    insert.addBindValue(autor);
    exec(insert);
    return {insert.lastInsertId().toLongLong(), body.value(QStringLiteral("idCliente")).toString(),
            endpoint, body, autor};
}

std::optional<MatchOutbox::Entry> MatchOutbox::first() const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(
        QStringLiteral("SELECT seq, id_cliente, endpoint, body, autor FROM pending ORDER BY seq LIMIT 1"));
    exec(query);
    if (!query.next())
        return std::nullopt;
    return entryOf(query);
}

std::optional<MatchOutbox::Entry> MatchOutbox::firstOf(qint64 codUsu) const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // With seq 1 by user 7, seq 2 by author 0 and seq 3 by user 9, user 9 gets 2 and, once that is
    // removed, 3. Entry 1 waits for user 7 without blocking the others.
    query.prepare(QStringLiteral("SELECT seq, id_cliente, endpoint, body, autor FROM pending "
                                 "WHERE autor = ? OR autor = 0 ORDER BY seq LIMIT 1"));
    query.addBindValue(codUsu);
    exec(query);
    if (!query.next())
        return std::nullopt;
    return entryOf(query);
}

QList<MatchOutbox::Entry> MatchOutbox::entries() const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(
        QStringLiteral("SELECT seq, id_cliente, endpoint, body, autor FROM pending ORDER BY seq"));
    exec(query);
    QList<Entry> all;
    while (query.next())
        all.append(entryOf(query));
    return all;
}

// Counts the entries of all authors, so it can be above zero while firstOf finds nothing for the
// current user.
int MatchOutbox::count() const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM pending"));
    exec(query);
    query.next();
    return query.value(0).toInt();
}

// Deleting a number that is no longer there is not an error, so a repeated call does no harm.
void MatchOutbox::remove(qint64 seq) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("DELETE FROM pending WHERE seq = ?"));
    query.addBindValue(seq);
    exec(query);
}
