/*
 * Prepares a match before it starts: who of the call-up is present, whether a guardian takes over
 * the recording, and the start itself. Once the component is complete, `open` runs the load, which
 * either leaves for the live screen or gives its answers to `applyLoad`. Taps then change the
 * presence list and the guardian, and the signal `changed` carries those changes to the properties
 * and to the row model. `lanzar` sends the present players' codes to the server and, when that
 * succeeds, emits `openLive`.
 */
#include "screens/live/previa_partido_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "screens/live/live_match_rules.h"
#include "services/api_errors.h"
#include "services/live/live_match_service.h"
#include "services/live/previa_partido_service.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

using LenientFields::textOr;

PreviaPartidoScreenState::PreviaPartidoScreenState(QObject* parent) : QObject(parent) {
    // The model is refilled by the same signal the properties use, so code that changes presence
    // or the call-up only has to emit `changed`; without it the list keeps its old rows.
    connect(this, &PreviaPartidoScreenState::changed, this, [this] { m_convocadosModel.setRows(convocados()); });
}

QVariantList PreviaPartidoScreenState::convocados() const {
    QVariantList rows;
    for (const QVariant& row : m_convocados) {
        QVariantMap map = row.toMap();
        // "presente" is worked out at each read and not kept in `m_convocados`, so `m_presentes`
        // stays the one record of presence. With `m_presentes` holding 7, the rows 7 and 9 come
        // out as true and false.
        map.insert(QStringLiteral("presente"),
                   m_presentes.contains(map.value(QStringLiteral("codUsu")).toLongLong()));
        rows.append(map);
    }
    return rows;
}

QString PreviaPartidoScreenState::badge() const {
    return QStringLiteral("%1 Presentes / %2").arg(m_presentes.size()).arg(m_convocados.size());
}

void PreviaPartidoScreenState::open() {
    if (m_loadOnOpen)
        _cargarDatosDeLaCategoria();
}

QCoro::Task<> PreviaPartidoScreenState::_cargarDatosDeLaCategoria() {
    QPointer<PreviaPartidoScreenState> self(this);
    PreviaPartidoService previa;
    LiveMatchService liveMatch;
    // A QCoro task starts running when it is called, so these two are under way before the call-up
    // is asked for and awaited below.
    auto guardians = previa.obtenerAcudientesPorCategoria(m_codCategoria, m_user.codEqu());
    auto live = liveMatch.getPartidoEnVivo(m_codCategoria, m_codPar);
    QVariant callUp;
    QString failure;
    try {
        callUp = co_await previa.getConvocatoria(m_codPar);
    } catch (const std::exception& error) {
        // Only the text is kept here: the live answer must still be read, because a match that has
        // started goes to the live screen even when its call-up failed to load.
        failure = errorText(error);
    }
    // The requests run together; the guardians' one never fails.
    const QVariantList acudientes = co_await std::move(guardians);
    bool started = false;
    try {
        const QVariant liveAnswer = co_await std::move(live);
        started = yaIniciado(liveAnswer);
    } catch (const std::exception&) {
        // Unknown: the server refuses a second start anyway.
    }
    if (!self)
        co_return;
    if (started) {
        // A match that has started is followed on the live screen, never
        // prepared again.
        emit openLive(QVariant(), QVariantList());
        // `m_loading` stays true on this way out: nothing was applied, so the preparation has no
        // data to show while the screen is being replaced.
        co_return;
    }
    if (failure.isEmpty()) {
        applyLoad(callUp, acudientes);
    } else {
        qDebug().noquote() << "Error cargando datos de previa: " + failure;
        // The log line above has the whole text; the snack works on a copy, since `remove` changes
        // the string it is called on.
        emit snack(QStringLiteral("Error al cargar la convocatoria: ") +
                       QString(failure).remove(QStringLiteral("Exception: ")),
                   QStringLiteral("error"));
    }
    // The signals emitted above may have led to the screen's destruction, so it is checked again.
    // After `applyLoad` the flag is already false; this is what ends the loading when the call-up
    // failed.
    if (self) {
        m_loading = false;
        emit changed();
    }
}

bool PreviaPartidoScreenState::yaIniciado(const QVariant& liveAnswer) const {
    const QVariantMap partido = liveAnswer.toMap().value(QStringLiteral("partido")).toMap();
    // `codeOf` gives 0 for a missing code, so without the first test a screen whose `codPar` is
    // still 0 would take an answer without a match for its own.
    return m_codPar > 0 && LiveMatchRules::codeOf(partido.value(QStringLiteral("codPar"))) == m_codPar;
}

// Replaces the call-up and marks as present each player with a usable code, so the user only has
// to untick the absent ones. Codes "12" and null give two rows, 12 and 0, but only 12 is present.
// An answer whose "ok" is not true leaves both lists empty.
void PreviaPartidoScreenState::applyLoad(const QVariant& convocatoria,
                                         const QVariantList& acudientes) {
    const QVariantMap answer = convocatoria.toMap();
    m_convocados.clear();
    m_presentes.clear();
    if (answer.value(QStringLiteral("ok")).toBool()) {
        for (const QVariant& row : answer.value(QStringLiteral("data")).toList()) {
            const QVariantMap map = row.toMap();
            const qint64 code = LiveMatchRules::codeOf(map.value(QStringLiteral("codUsu")));
            QVariantMap kept = map;
            // Stored as a number whatever form the server used, so the later `toLongLong` reads
            // and the row model's key comparison work on one type.
            kept.insert(QStringLiteral("codUsu"), code);
            kept.insert(QStringLiteral("nomUsu"),
                        textOr(map.value(QStringLiteral("nomUsu")), QStringLiteral("Desconocido")));
            kept.insert(QStringLiteral("nomPos"),
                        textOr(map.value(QStringLiteral("nomPos")), QStringLiteral("Jugador")));
            m_convocados.append(kept);
            if (code != 0)
                m_presentes.append(code);
        }
    }
    m_acudientes = acudientes;
    if (!m_acudientes.isEmpty()) {
        const QVariantMap first = m_acudientes.first().toMap();
        const qint64 code = LiveMatchRules::codeOf(first.value(QStringLiteral("codUsu")));
        // The first guardian is preselected. A code that is not above 0 counts as no choice, and
        // `setDelegacion` then refuses the hand-over.
        m_acudienteCodigo = code > 0 ? std::optional(code) : std::nullopt;
        m_acudienteNombre =
            textOr(first.value(QStringLiteral("nomUsu")), QStringLiteral("Acudiente Registrado"));
    }
    m_loading = false;
    emit changed();
}

void PreviaPartidoScreenState::togglePresente(int index) {
    if (index < 0 || index >= m_convocados.size())
        return;
    const qint64 code = m_convocados[index].toMap().value(QStringLiteral("codUsu")).toLongLong();
    // `removeOne` tells whether the code was there: true means the tap took the player out, false
    // means the player has to be added.
    if (!m_presentes.removeOne(code))
        m_presentes.append(code);
    emit changed();
}

void PreviaPartidoScreenState::setDelegacion(bool on) {
    if (!on) {
        m_delegated = false;
        emit changed();
        return;
    }
    if (!m_acudienteCodigo) {
        emit snack(QStringLiteral("Debes seleccionar un acudiente primero."),
                   QStringLiteral("error"));
        // Emitted although the hand-over was refused, so that controls bound to `delegated` read
        // it again and drop the position the user just gave them.
        emit changed();
        return;
    }
    m_delegated = true;
    emit changed();
    emit snack(QStringLiteral("Acceso concedido a ") + m_acudienteNombre + QStringLiteral(" 🚀"),
               QStringLiteral("success"));
}

void PreviaPartidoScreenState::elegirAcudiente(qint64 codUsu) {
    m_acudienteCodigo = codUsu;
    for (const QVariant& row : m_acudientes) {
        const QVariantMap map = row.toMap();
        // `m_acudientes` keeps the codes as the server sent them, so they go through `codeOf`: the
        // text "15" matches 15.
        if (LiveMatchRules::codeOf(map.value(QStringLiteral("codUsu"))) == codUsu) {
            m_acudienteNombre = map.value(QStringLiteral("nomUsu")).toString();
            break;
        }
    }
    emit changed();
}

void PreviaPartidoScreenState::elegirAcudienteEn(int index) {
    if (index >= 0 && index < m_acudientes.size())
        elegirAcudiente(
            LiveMatchRules::codeOf(m_acudientes[index].toMap().value(QStringLiteral("codUsu"))));
}

// Walks the call-up and not `m_presentes`, whose order changes with the taps: from 7, 9, 12,
// tapping 7 twice leaves 9, 12, 7, yet the result is still 7, 9, 12.
QVariantList PreviaPartidoScreenState::jugadoresPresentes() const {
    QVariantList present;
    for (const QVariant& row : m_convocados) {
        const qint64 code = row.toMap().value(QStringLiteral("codUsu")).toLongLong();
        if (code != 0 && m_presentes.contains(code))
            present.append(row);
    }
    return present;
}

void PreviaPartidoScreenState::lanzar() {
    // `_lanzar` sets `m_launching` before its first wait, so a second tap during the request stops
    // here and does not start the match twice.
    if (m_presentes.isEmpty() || m_launching)
        return;
    _lanzar();
}

QCoro::Task<> PreviaPartidoScreenState::_lanzar() {
    QPointer<PreviaPartidoScreenState> self(this);
    m_launching = true;
    emit changed();
    // The recorder is the chosen guardian after a hand-over, otherwise the signed-in user. It is
    // settled before the wait, so the request is built from one consistent choice.
    const qint64 cronista = m_delegated ? m_acudienteCodigo.value_or(0) : m_user.codUsu();
    QVariantList presentes;
    for (const QVariant& player : jugadoresPresentes())
        presentes.append(player.toMap().value(QStringLiteral("codUsu")));
    // The server tells the families of the kick-off when it starts the match.
    PreviaPartidoService previa;
    try {
        co_await previa.iniciarPartido(m_codPar, m_codCategoria, cronista, presentes);
        if (!self)
            co_return;
        emit snack(QStringLiteral("Sincronizando reloj y abriendo panel... 📡"),
                   QStringLiteral("success"));
        // The live screen gets a recorder's code only after a hand-over; otherwise it gets an
        // invalid QVariant.
        emit openLive(m_delegated && m_acudienteCodigo ? QVariant(*m_acudienteCodigo) : QVariant(),
                      jugadoresPresentes());
    } catch (const std::exception& error) {
        if (self)
            emit snack(QStringLiteral("Error al iniciar: ") + errorTextForUser(error),
                       QStringLiteral("error"));
    }
    // Reached after success and failure alike, so a failed start can be tried again. The check is
    // repeated because a handler of `openLive` may already have removed the screen.
    if (self) {
        m_launching = false;
        emit changed();
    }
}

void PreviaPartidoScreenState::llamarA(int index) {
    if (index >= 0 && index < m_acudientes.size())
        llamar(m_acudientes[index].toMap());
}

void PreviaPartidoScreenState::llamar(const QVariantMap& acudiente) {
    const QString name =
        textOr(acudiente.value(QStringLiteral("nomUsu")), QStringLiteral("Acudiente"));
    QString phone = acudiente.value(QStringLiteral("telUsu")).toString();
    // Keeps digits and "+" only, so "+34 (600) 11-22" becomes "+346001122"; a text with none of
    // them ends up empty and is answered like a missing number.
    phone.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
    if (phone.isEmpty()) {
        emit snack(QStringLiteral("Sin teléfono registrado"), QStringLiteral("error"));
        return;
    }
    const QUrl link(QStringLiteral("tel:") + phone);
    LinkLauncher& links = Platform::instance().links();
    if (!links.canLaunch(link) || !links.launch(link)) {
        emit snack(QStringLiteral("No se pudo iniciar la llamada"), QStringLiteral("error"));
        return;
    }
    emit snack(QStringLiteral("Llamando a ") + name + QStringLiteral("... 📞"),
               QStringLiteral("success"));
}
