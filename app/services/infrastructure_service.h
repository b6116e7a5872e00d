#pragma once

#include "models/infrastructure_model.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QVariantMap>

struct InfrastructureData {
    QVariantMap resumen; // {"canchas": n, "materiales": n}
    QList<CanchaModel> canchas;
    QList<MaterialModel> materiales;
};

// The three requests under "/infrastructure/" and the stock entry, sent
// directly with JSON headers. A refusal with the server's reason is raised as
// ServerRefusal; every other failure becomes
// ApiException("Error de conexión: " + the first failure's text form).
class InfrastructureService {
public:
    // The registration bodies. The pitch's slots are sorted and travel as the
    // JSON text of a list inside the JSON body; none chosen sends the three
    // default slots.
    static QVariantMap canchaBody(qint64 codEqu, const QString& nombre, const QString& colorHex,
                                  const QString& ubicacion, const QString& estado,
                                  const QStringList& horarios);
    static QVariantMap materialBody(qint64 codEqu, const QString& nombre, const QString& colorHex,
                                    qint64 stockTotal, const QString& icono);

    QCoro::Task<InfrastructureData> getInfrastructure(qint64 codEqu);
    QCoro::Task<bool> createCancha(QVariantMap body);
    QCoro::Task<bool> createMaterial(QVariantMap body);
    // Adds units to a material; the server's updated record, or a failure
    // carrying the server's refusal.
    QCoro::Task<MaterialModel> ingresarStock(qint64 idMaterial, qint64 cantidad);
};
