#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class ApiService;

// Attendance states as the server stores them.
namespace AsistenciaEstado {
inline constexpr int presente = 1;
inline constexpr int ausente = 2;
inline constexpr int excusa = 3;
} // namespace AsistenciaEstado

// The three attendance requests: saving one training of a whole category,
// a category's past trainings with their totals and one training's players.
class AsistenciaService {
public:
    explicit AsistenciaService(ApiService& api);
    AsistenciaService();

    // One line of `asistencias`: the player's document as a whole number (0
    // when it is not one) and the excuse only for state 3.
    static QVariantMap lineaAsistencia(qint64 codUsu, const QVariant& docUsu, int codEstAsi,
                                       const QString& excusa);

    // The server's answer map, or {"msg": "Procesado correctamente"} for any
    // answer that is not a map; the access layer's failures pass through.
    QCoro::Task<QVariantMap> guardarAsistenciaMasiva(QVariantList asistencias, qint64 codReg,
                                                     qint64 docReg, QString fecha,
                                                     QString informacion);
    // Raises "Fallo al obtener el historial de asistencia: ..." on failure.
    QCoro::Task<QVariantList> obtenerHistorial(qint64 codEqu, qint64 codCategoria);
    // Raises "Fallo al obtener detalle de asistencia: ..." on failure.
    QCoro::Task<QVariantList> obtenerDetalleAsistencia(qint64 codEqu, qint64 codCategoria,
                                                       QString fecha);

    // The answer rules, apart so that any decoded answer can be fed to them.
    static QVariantMap resultadoGuardado(const QVariant& answer);
    static QVariantList historialDeRespuesta(const QVariant& answer);
    static QVariantList detalleDeRespuesta(const QVariant& answer);

    // The players whose families are to be told of an absence after a save:
    // the server names those absent now who were not before that day
    // ("nuevosAusentes"), so a day taken again tells nobody twice; an answer
    // without that list (an older server) leaves every absent player sent.
    static QList<qint64> nuevosAusentes(const QVariantMap& resultado,
                                        const QList<qint64>& ausentesEnviados);

private:
    ApiService& m_api;
};
