#pragma once

#include <QString>
#include <QVariantMap>

// Calls the emergency contact of a medical file through the phone dialler
// (a tel: link through the link launcher). Answers the snack bar's text and
// kind ("success" or "error").
namespace EmergencyCall {

struct Outcome {
    QString text;
    QString kind;
};

Outcome llamar(const QVariantMap& ficha);

} // namespace EmergencyCall
