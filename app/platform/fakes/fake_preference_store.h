/*
 * Holds preferences in a hash that lives as long as the object; values() lets a test inspect
 * everything stored.
 */
#pragma once

#include "platform/preference_store.h"

#include <QHash>

// In-memory preference store for tests and screenshots.
class FakePreferenceStore : public PreferenceStore {
public:
    // An unknown key gives an invalid QVariant.
    QVariant value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) override { m_values.insert(key, value); }
    void remove(const QString& key) override { m_values.remove(key); }

    const QHash<QString, QVariant>& values() const { return m_values; }

private:
    QHash<QString, QVariant> m_values;
};
