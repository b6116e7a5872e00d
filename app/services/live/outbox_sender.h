#pragma once

#include "services/live/match_outbox.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <chrono>

// Drains a MatchOutbox in order, one request at a time. An entry leaves the
// outbox only when the server has answered for it: stored (2xx, `delivered`)
// or refused for good (400, 403, 404, 409, 413, 422: `refused`, with the
// server's message; retrying cannot change such an answer). Anything else —
// no connection, a time-out, 401, 408, 429 or a 5xx — keeps the entry first
// in line and tries again after a growing pause (`retryIn`), so nothing the
// touchline recorded is lost or skipped. Nothing is sent without a signed-in
// session, and an entry only with the token of the user who recorded it:
// the others wait for their own user.
class OutboxSender : public QObject {
    Q_OBJECT
public:
    explicit OutboxSender(MatchOutbox& outbox, QObject* parent = nullptr);

    // Starts draining unless a request is already on its way or a pause runs
    // (then the pause is cut short: something new is worth a try at once).
    void wake();
    bool isSending() const { return m_sending; }
    int pending() const { return m_outbox.count(); }

    // Pauses after a failed attempt: first, doubling up to the most.
    void setBackoff(std::chrono::milliseconds first, std::chrono::milliseconds most);
    // How long one request may take before it counts as failed.
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    static bool isFinalRefusal(int status);

signals:
    void delivered(const MatchOutbox::Entry& entry, const QVariantMap& answer);
    void refused(const MatchOutbox::Entry& entry, const QString& message);
    void retryIn(std::chrono::milliseconds pause);
    void pendingChanged(int count);
    void drained();

private:
    struct Attempt {
        std::optional<int> status; // none: the server did not answer
        QByteArray body;
    };
    QCoro::Task<> drain();
    QCoro::Task<Attempt> post(MatchOutbox::Entry entry);

    MatchOutbox& m_outbox;
    QTimer m_retry;
    bool m_sending = false;
    std::chrono::milliseconds m_firstPause{1000};
    std::chrono::milliseconds m_mostPause{30000};
    std::chrono::milliseconds m_pause{1000};
    std::chrono::milliseconds m_requestTimeout{15000};
};
