/*
 * Sends the outbox's entries to the server from one coroutine loop that handles a single entry at
 * a time. wake() or the retry timer enters drain(), which takes the signed-in user's first entry,
 * has post() send it and then removes it or pauses, depending on the status. m_sending keeps a
 * second loop from starting, and m_pause carries the growing wait from one failed run to the next.
 * A request can take seconds, so after it the loop checks that the sender still exists.
 */
#include "services/live/outbox_sender.h"

#include "services/api_service.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

OutboxSender::OutboxSender(MatchOutbox& outbox, QObject* parent)
    : QObject(parent), m_outbox(outbox) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { drain(); });
}

void OutboxSender::setBackoff(std::chrono::milliseconds first, std::chrono::milliseconds most) {
    m_firstPause = first;
    m_mostPause = most;
    m_pause = first;
}

bool OutboxSender::isFinalRefusal(int status) {
    return status == 400 || status == 403 || status == 404 || status == 409 || status == 413 ||
           status == 422;
}

void OutboxSender::wake() {
    // A running loop needs no nudge: it asks for the first entry again after each one it settles,
    // and so finds what was recorded meanwhile.
    if (m_sending)
        return;
    m_retry.stop();
    drain();
}

QCoro::Task<OutboxSender::Attempt> OutboxSender::post(MatchOutbox::Entry entry) {
    ApiService& api = ApiService::instance();
    const ApiService::Headers headers = co_await api._getHeaders();
    QNetworkRequest request(api._buildUri(entry.endpoint));
    for (const auto& [name, value] : headers) {
        if (name != "Authorization")
            request.setRawHeader(name, value);
    }
    // The signed-in session's own token (the store may still hold an earlier
    // user's): drain() checked that this session recorded the entry.
    request.setRawHeader("Authorization", "Bearer " + Session::token().trimmed().toUtf8());
    QNetworkReply* reply = api.network().post(request, Json::encode(entry.body));
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    const bool finished = co_await qCoro(reply).waitForFinished(m_requestTimeout);
    if (!finished) {
        // The default Attempt has no status, which drain() reads as 0 and treats as a reason to
        // retry.
        reply->abort();
        co_return Attempt{};
    }
    co_return Attempt{ApiService::answeredStatus(*reply), reply->readAll()};
}

QCoro::Task<> OutboxSender::drain() {
    if (m_sending)
        co_return;
    m_sending = true;
    QPointer<OutboxSender> self(this);
    while (true) {
        if (!Session::hasToken() || Session::codUsu() <= 0) {
            // Nobody signed in yet: look again shortly, without a request.
            m_sending = false;
            if (m_outbox.count() > 0)
                m_retry.start(m_firstPause);
            co_return;
        }
        const std::optional<MatchOutbox::Entry> entry = m_outbox.firstOf(Session::codUsu());
        if (!entry)
            break;
        Attempt attempt;
        try {
            attempt = co_await post(*entry);
        } catch (const std::exception&) {
            attempt = Attempt{}; // the token could not be read: try again later
        }
        if (!self)
            co_return;
        const int status = attempt.status.value_or(0);
        if (status >= 200 && status <= 299) {
            m_outbox.remove(entry->seq);
            m_pause = m_firstPause;
            QVariantMap answer;
            // The server has accepted the entry whatever its body looks like, so an unreadable
            // body leaves the map empty and the delivery still counts.
            try {
                answer = Json::decode(attempt.body).toMap();
            } catch (const std::exception&) {
            }
            emit pendingChanged(m_outbox.count());
            emit delivered(*entry, answer);
        } else if (isFinalRefusal(status)) {
            m_outbox.remove(entry->seq);
            QString message = QStringLiteral("Error %1").arg(status);
            try {
                const QVariantMap answer = Json::decode(attempt.body).toMap();
                if (!answer.value(QStringLiteral("error")).toString().isEmpty())
                    message = answer.value(QStringLiteral("error")).toString();
            } catch (const std::exception&) {
            }
            emit pendingChanged(m_outbox.count());
            emit refused(*entry, message);
        } else {
            m_sending = false;
            const auto pause = m_pause;
            // With the default values, failed attempts wait 1000, 2000, 4000, 8000, 16000 and then
            // 30000 ms, as 32000 is capped. A 2xx answer or setBackoff() starts the series again;
            // a final refusal leaves it where it stood.
            m_pause = std::min(m_pause * 2, m_mostPause);
            m_retry.start(pause);
            emit retryIn(pause);
            co_return;
        }
        // A slot of delivered or refused may have deleted the sender, so the loop must not go
        // round to its members before this check.
        if (!self)
            co_return;
    }
    // Cleared first, so that a slot of drained can call wake() and start a new loop.
    m_sending = false;
    emit drained();
}
