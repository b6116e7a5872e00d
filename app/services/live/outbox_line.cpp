#include "services/live/outbox_line.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <map>

namespace {

// Keyed by the file's absolute path. Emptied before the application object
// is gone, while the SQL driver and the event loop's objects still exist.
std::map<QString, std::unique_ptr<OutboxLine>>& lines() {
    static std::map<QString, std::unique_ptr<OutboxLine>> all;
    static const bool cleanupRegistered = [] {
        qAddPostRoutine([] { lines().clear(); });
        return true;
    }();
    Q_UNUSED(cleanupRegistered);
    return all;
}

} // namespace

OutboxLine::OutboxLine(const QString& filePath)
    : m_outbox(std::make_unique<MatchOutbox>(filePath)),
      m_sender(std::make_unique<OutboxSender>(*m_outbox)) {}

OutboxLine::~OutboxLine() {
    // The sender goes first: it holds a reference to the outbox.
    m_sender.reset();
}

OutboxLine& OutboxLine::forPath(const QString& filePath) {
    const QString key = QFileInfo(filePath).absoluteFilePath();
    auto& all = lines();
    auto found = all.find(key);
    if (found == all.end())
        found = all.emplace(key, std::unique_ptr<OutboxLine>(new OutboxLine(key))).first;
    return *found->second;
}

int OutboxLine::drainWaiting(const QString& filePath) {
    if (!QFileInfo::exists(filePath))
        return 0;
    try {
        OutboxLine& line = forPath(filePath);
        const int waiting = line.outbox().count();
        if (waiting > 0)
            line.sender().wake();
        return waiting;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("outbox: ") + QString::fromUtf8(error.what());
        return 0;
    }
}
