#pragma once

#include "platform/preference_store.h"

#include <QSettings>

// The desktop's per-user preference store: a JSON file kept by QSettings
// (organisation and application "Fulvane"). JSON rather than the native ini
// format because ini keeps every value as text, and the session reads its
// integer keys back as integers: a text there is a store error.
class SettingsPreferenceStore : public PreferenceStore {
public:
    SettingsPreferenceStore();
    // For tests: a file of their own instead of the user's.
    explicit SettingsPreferenceStore(const QString& fileName);

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;

    QString fileName() const { return m_settings.fileName(); }

private:
    QSettings m_settings;
};
