#pragma once

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Changing, cancelling and reminding a planned event, and the families'
// answers to whether their players come. Every request is sent directly so a
// refusal (403, 404, 409, 400) raises ServerRefusal with the server's own
// reason, which the screens show as it came; other failures raise
// ApiException like the access layer.
class EventChangeService {
public:
    // What editar_evento.php may change; a missing value stays as it is.
    struct Cambio {
        qint64 codPar = 0;
        QVariant fecPar; // "yyyy-MM-dd HH:mm:ss" or invalid
        QVariant lugar;
        QVariant nomRivalExt; // blank clears
        QVariant notas;       // blank clears
    };
    static QVariantMap cambioBody(const Cambio& cambio);
    // The server's answer: "msg", "cambios", "notificados".
    static QCoro::Task<QVariantMap> editar(QVariantMap body);
    // The server's message ("Evento cancelado").
    static QCoro::Task<QString> cancelar(qint64 codPar, QString motivo);

    // One reminder as the sheet shows it: {"idRecordatorio", "minutosAntes",
    // "mensaje", "enviarEn", "estado", "texto"} where "texto" says when.
    static QVariantMap recordatorioRow(const QVariantMap& record);
    static QCoro::Task<QVariantList> recordatorios(qint64 codPar);
    static QCoro::Task<QVariantMap> programarRecordatorio(qint64 codPar, qint64 minutosAntes,
                                                          QString mensaje);
    static QCoro::Task<> eliminarRecordatorio(qint64 idRecordatorio);

    // The answers to one event. Staff get the counts; a family only its
    // own players' lines.
    struct Disponibilidad {
        bool cancelado = false;
        bool conResumen = false;
        qint64 asistire = 0;
        qint64 noAsistire = 0;
        qint64 talVez = 0;
        qint64 sinRespuesta = 0;
        qint64 total = 0;
        // {"codUsu", "nomUsu", "estado" (0 none, 1, 2, 3), "estadoTexto", "motivo"}
        QVariantList jugadores;
        QStringList sinResponder;
    };
    static Disponibilidad disponibilidadFrom(const QVariant& answer);
    // "12 ✓ · 3 ✗ · 2 ?", as an event card shows the counts.
    static QString conteo(const Disponibilidad& disponibilidad);
    static QCoro::Task<Disponibilidad> disponibilidad(qint64 codPar);
    // estado: 1 "Asistiré", 2 "No asistiré", 3 "Tal vez". The stored answer.
    static QCoro::Task<QVariantMap> guardarDisponibilidad(qint64 codPar, qint64 codUsu, int estado,
                                                          QString motivo);
    static QString estadoTexto(int estado);
    // The counts of each event, by its code as text; an event whose counts
    // cannot be read is left out (the card shows none).
    static QCoro::Task<QVariantMap> conteos(QList<qint64> codPars);
};
