#pragma once

#include <QString>
#include <QVariant>

// The app's ordinary per-user key-value store (not for secrets).
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // An invalid QVariant when the key is not stored.
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
};
