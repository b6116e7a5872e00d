/*
 * Polls the server in a coroutine loop, hands new notices to the desktop notifier and asks again
 * from the last id. stop() does not interrupt a request under way: it changes the state that the
 * loop checks after each await, and the loop then leaves without using the answer. The running
 * flag and the generation number together decide whether a loop is still the valid one.
 */
#include "services/family_notice_watcher.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QCoroTimer>
#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace {

// Longer than the server's own wait (about 25 s), so a quiet answer is
// never taken for a lost connection.
constexpr std::chrono::milliseconds kPollTimeOut(40000);
constexpr std::chrono::milliseconds kLongestPause(30000);

struct Answered {
    bool stop = false; // the session is no longer a guardian's, or is over
    bool ok = false;
};

} // namespace

FamilyNoticeWatcher::FamilyNoticeWatcher(QObject* parent) : QObject(parent) {}

FamilyNoticeWatcher::~FamilyNoticeWatcher() {
    stop();
}

void FamilyNoticeWatcher::start() {
    if (m_running)
        return;
    m_running = true;
    watch(++m_generation);
}

void FamilyNoticeWatcher::stop() {
    m_running = false;
    // Retires a loop that is still suspended. After start (1), stop (2) and start (3) m_running is
    // true again, but loop 1 no longer matches, so two loops never go on polling together.
    ++m_generation;
}

QCoro::Task<> FamilyNoticeWatcher::watch(quint64 generation) {
    // The watcher may be destroyed while the coroutine is suspended, so self is tested before
    // current(), which reads members.
    QPointer<FamilyNoticeWatcher> self(this);
    std::chrono::milliseconds pause = m_retryDelay;
    while (self && current(generation)) {
        QVariantMap body;
        if (m_haveCursor)
            body.insert(QStringLiteral("ultimoId"), m_ultimoId);
        const QUrl address(Constants::baseUrl() + QStringLiteral("/esperar_notificaciones.php"));
        bool failed = false;
        try {
            const DirectAnswer answer = co_await DirectRequest::postJson(
                address, body,
                {.timeOut = kPollTimeOut, .acceptJson = true, .refusalsAsAnswers = true});
            if (!self || !current(generation))
                co_return;
            if (answer.status == 401 || answer.status == 403) {
                // Not a guardian's session (or no longer valid): nothing to wait for.
                stop();
                co_return;
            }
            const QVariantMap map = Json::decode(answer.body).toMap();
            if (answer.status != 200 || map.value(QStringLiteral("ok")) != QVariant(true)) {
                failed = true;
            } else {
                const QVariantList notices = map.value(QStringLiteral("notificaciones")).toList();
                for (const QVariant& value : notices) {
                    const QVariantMap notice = value.toMap();
                    Platform::instance().notifier().notify(
                        LenientFields::text(notice.value(QStringLiteral("titulo"))),
                        LenientFields::text(notice.value(QStringLiteral("mensaje"))));
                }
                // The id moves on only after the whole batch went to the notifier; an exception in
                // the loop above leaves the old id for the next request.
                m_ultimoId = LenientFields::integer(map.value(QStringLiteral("ultimoId")));
                m_haveCursor = true;
                pause = m_retryDelay;
                if (!notices.isEmpty())
                    emit noticesShown(int(notices.size()));
            }
        } catch (const std::exception& error) {
            qDebug() << "Aviso a familias: sin respuesta:" << error.what();
            failed = true;
        }
        if (!self || !current(generation))
            co_return;
        if (failed) {
            co_await QCoro::sleepFor(pause);
            // From 1 s the pauses run 2, 4, 8, 16 and then 30 s, and the next good answer resets
            // them.
            pause = std::min(pause * 2, kLongestPause);
        }
    }
}
