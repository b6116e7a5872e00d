#pragma once

#include <QCoroTask>
#include <QObject>
#include <chrono>

// Keeps one long poll to "esperar_notificaciones.php" open while a guardian
// is logged in and shows every new family notice through the platform's
// notifier, so a notice reaches the desktop within moments without any
// third-party push service. The server answers as soon as a notice after
// the last id seen exists (or after about 25 seconds with none); after a
// network failure the watcher asks again from that same id, so nothing is
// lost or shown twice. Notices older than the start are not shown: the
// first request only learns where the list stands.
class FamilyNoticeWatcher : public QObject {
    Q_OBJECT

public:
    explicit FamilyNoticeWatcher(QObject* parent = nullptr);
    ~FamilyNoticeWatcher() override;

    // Starts watching (once); stop() ends it, and an answer still on its
    // way is dropped.
    void start();
    void stop();
    bool running() const { return m_running; }
    // The last notice id seen; 0 before the first answer.
    qint64 ultimoId() const { return m_ultimoId; }
    // Whether the server told where the list stands (the first answer).
    bool hasCursor() const { return m_haveCursor; }

    // The first pause after a failure; it doubles up to 30 s.
    void setRetryDelay(std::chrono::milliseconds delay) { m_retryDelay = delay; }

signals:
    // After each answer that carried notices (tests, the guardian dashboard).
    void noticesShown(int count);

private:
    QCoro::Task<> watch(quint64 generation);
    bool current(quint64 generation) const { return m_running && generation == m_generation; }

    bool m_running = false;
    quint64 m_generation = 0;
    bool m_haveCursor = false;
    qint64 m_ultimoId = 0;
    std::chrono::milliseconds m_retryDelay{1000};
};
