#pragma once

#include "services/direct_request.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

// The club's money on the server: the finance desk's loads, charges and
// gateway keys, and a family's statement and payment links. Every request is
// a direct one (the "status" envelope, read by status and body). Loads hand
// back the server's answer for the screens to apply as they do fixtures;
// writes and the payment link apply their answer rules here and never throw.
namespace FinanceService {

// What a charge, a credentials save or a payment link came to: `ok` with
// the server's message (or the screen's default), or the reason to show.
struct Outcome {
    bool ok = false;
    QString message;
    QVariantMap answer; // the JSON map of a 200 answer, when there was one
    int status = 0;     // the HTTP status; 0 when no answer came
};

QUrl address(const QString& endpointAndQuery);

// The desk (a club's code).
QCoro::Task<DirectAnswer> getFinanzas(qint64 codEqu);
QCoro::Task<DirectAnswer> getJugadoresFinanzas(qint64 codEqu);
QCoro::Task<DirectAnswer> getEstadoJugadores(qint64 codEqu);
// Every movement of the club ("Ver todo"), a page at a time (1 the newest),
// filtered by kind ("ingreso", "egreso") and month ("yyyy-MM"), "" for all:
// the JSON map of a 200 answer; a refusal raises ServerRefusal with the
// server's reason, any other failure ApiException.
QCoro::Task<QVariantMap> getMovimientos(qint64 codEqu, int pagina, QString tipo, QString mes);
// A charge of whole pesos for the player of `docUsu`.
QCoro::Task<Outcome> crearObligacion(qint64 codEqu, QString docUsu, QString concepto, qint64 monto);
QCoro::Task<Outcome> guardarCredencialesWompi(qint64 codEqu, QString publicKey, QString eventSecret,
                                              QString integritySecret);

// A family (the guardian's and a child's documents).
QCoro::Task<DirectAnswer> getHijosAcudiente(qint64 docAcudiente);
// The children of a getHijosAcudiente answer: the "data" list of a 200
// "success" answer, none for another envelope. Another status raises
// ServerRefusal with the server's reason, else ApiException("Error en el
// servidor: <status>"); a body that is not a JSON object raises as
// LenientFields::decodeObject does.
QVariantList hijosFrom(int status, const QByteArray& body);
QCoro::Task<DirectAnswer> getObligacionesUsuario(QString docUsu);
// The gateway's checkout address of a pending charge in `answer["url"]`.
QCoro::Task<Outcome> generarPagoWompi(qint64 idObligacion);

// The server's reason in a 4xx JSON answer ("message", else "error");
// empty when the answer carries none.
QString refusalOf(const DirectAnswer& answer);

} // namespace FinanceService
