/*
 * Stores preferences in a JSON file by teaching QSettings a custom format. QSettings calls
 * readJsonSettings() to fill its key map from the file and writeJsonSettings() to save it, while
 * fromJson() restores integer types on the way in. The store's own methods work on that QSettings
 * object and sync after each change.
 */
#include "platform/settings_preference_store.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace {

// JSON has one number type; integral values come back as the integer types
// they were stored as, so an int written is an int read.
QVariant fromJson(const QJsonValue& json) {
    if (json.isDouble()) {
        const double number = json.toDouble();
        // Below 2^53 a double holds each whole number exactly, so the cast loses nothing. For
        // example 3.0 comes back as int 3, 3000000000.0 exceeds int and comes back as qint64, and
        // 2.5 stays a double.
        if (std::trunc(number) == number && std::abs(number) < 9007199254740992.0) {
            const auto integer = static_cast<qint64>(number);
            if (integer >= std::numeric_limits<int>::min() &&
                integer <= std::numeric_limits<int>::max())
                return static_cast<int>(integer);
            return integer;
        }
        return number;
    }
    return json.toVariant();
}

bool readJsonSettings(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray data = device.readAll();
    // An empty or blank file counts as a store without keys, not as a broken one.
    if (data.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Returning false makes QSettings report a format error. The top level has to be an object
    // because its members become the keys.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), fromJson(it.value()));
    return true;
}

bool writeJsonSettings(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    // Keys stay flat: a grouped key such as "a/b" becomes one member of that name, which the
    // reader takes back unchanged.
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return device.write(QJsonDocument(object).toJson()) >= 0;
}

QSettings::Format jsonFormat() {
    // Each registration takes up another of QSettings' limited custom formats, so it is done once
    // and the result shared by both constructors.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJsonSettings, writeJsonSettings);
    return format;
}

} // namespace

SettingsPreferenceStore::SettingsPreferenceStore()
    : m_settings(jsonFormat(), QSettings::UserScope, QStringLiteral("Fulvane"),
                 QStringLiteral("Fulvane")) {}

SettingsPreferenceStore::SettingsPreferenceStore(const QString& fileName)
    : m_settings(fileName, jsonFormat()) {}

QVariant SettingsPreferenceStore::value(const QString& key) const {
    return m_settings.value(key);
}

void SettingsPreferenceStore::setValue(const QString& key, const QVariant& value) {
    m_settings.setValue(key, value);
    // Written through at once, so a crash right after login keeps the session.
    m_settings.sync();
}

void SettingsPreferenceStore::remove(const QString& key) {
    // QSettings also removes the keys below this one, so removing "a" takes "a/b" with it.
    m_settings.remove(key);
    m_settings.sync();
}
