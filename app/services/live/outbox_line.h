#pragma once

#include "services/live/match_outbox.h"
#include "services/live/outbox_sender.h"

#include <QString>
#include <memory>

// One outbox file and the one sender that drains it, shared by the whole
// process: the live screen and the app's start both reach the same pair,
// so two senders never post the same entries side by side, and what waits
// keeps going out after the screen that recorded it has closed.
class OutboxLine {
public:
    // The line of this file, opened on first use; it lives until the
    // application object goes. Throws std::runtime_error when the file
    // cannot be opened.
    static OutboxLine& forPath(const QString& filePath);

    // At the app's start: when an earlier run left entries in the outbox
    // file, starts sending them, with no screen open. Does nothing (and
    // creates no file) when there is no outbox yet. Returns the entries
    // found waiting.
    static int drainWaiting(const QString& filePath = MatchOutbox::defaultPath());

    // A line of one's own, outside the shared ones: for a screen given a
    // file of its own (tests, shots), whose sender ends with it.
    explicit OutboxLine(const QString& filePath);

    MatchOutbox& outbox() { return *m_outbox; }
    OutboxSender& sender() { return *m_sender; }

    ~OutboxLine();

private:
    std::unique_ptr<MatchOutbox> m_outbox;
    std::unique_ptr<OutboxSender> m_sender;
};
