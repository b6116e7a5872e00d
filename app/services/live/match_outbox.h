#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the touchline records, kept on the device until the server has it:
// starters, events, substitution halves and the finish, in the order they
// were made. It lives in an SQLite file in the app's data folder, so it
// outlasts a lost connection and a restart of the app. Each entry carries a
// client-made unique id that the server stores with the event, so a retry
// never records it twice.
class MatchOutbox {
public:
    struct Entry {
        qint64 seq = 0;
        QString idCliente;
        QString endpoint; // below the API base address
        QVariantMap body; // as it will be posted, idCliente included
        // The user who recorded it: only their session sends it. 0 in rows
        // kept before authors were stored: whoever signs in sends those.
        qint64 autor = 0;
    };

    // Opens (and creates) the outbox file; throws std::runtime_error when it
    // cannot be opened.
    explicit MatchOutbox(const QString& filePath = defaultPath());
    ~MatchOutbox();
    MatchOutbox(const MatchOutbox&) = delete;
    MatchOutbox& operator=(const MatchOutbox&) = delete;

    // "<app data folder>/match-outbox.sqlite".
    static QString defaultPath();

    // Stores the request behind the ones already waiting; the body gets a new
    // "idCliente" unless it already has one. Returns the stored entry.
    Entry enqueue(const QString& endpoint, QVariantMap body, qint64 autor = 0);
    std::optional<Entry> first() const;
    // The oldest entry that the session of user `codUsu` may send.
    std::optional<Entry> firstOf(qint64 codUsu) const;
    QList<Entry> entries() const;
    int count() const;
    void remove(qint64 seq);

private:
    QString m_connection;
};
