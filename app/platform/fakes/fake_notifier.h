#pragma once

#include "platform/notifier.h"

#include <QList>
#include <utility>

// Notifier for tests: records every message, in order.
class FakeNotifier : public Notifier {
public:
    void notify(const QString& title, const QString& body) override { shown.append({title, body}); }

    QList<std::pair<QString, QString>> shown;
};
