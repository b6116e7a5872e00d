#pragma once

#include "asistencia_format.h"

#include <QObject>
#include <QtQmlIntegration>

// The attendance texts for the views, so that QML holds no rule of its own.
class AsistenciaTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString iniciales(const QString& nombre) {
        return AsistenciaFormat::iniciales(nombre);
    }
    Q_INVOKABLE static QString etiquetaChip(int estado) {
        return AsistenciaFormat::etiquetaChip(estado);
    }
    Q_INVOKABLE static QString etiquetaBadge(int estado) {
        return AsistenciaFormat::etiquetaBadge(estado);
    }
    Q_INVOKABLE static QString fechaLegible(const QString& fecha) {
        return AsistenciaFormat::fechaLegible(fecha);
    }
};
