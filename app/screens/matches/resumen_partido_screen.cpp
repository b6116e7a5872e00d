/*
 * Holds a finished match and derives from it what the summary screen shows. cargar starts
 * _cargarResumen, which awaits the service and lets aplicarRespuesta store the match and its
 * events. Score, timeline, minutes and chronicle are not cached: their getters rebuild them from
 * the stored data on each read, and loaded tells the view to read again. Sharing and copying take
 * the same chronicle text and report through snackBar.
 */
#include "resumen_partido_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/match_summary_service.h"
#include "utils/json_codec.h"
#include "utils/whatsapp_links.h"

#include <QClipboard>
#include <QColor>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>

namespace {

using LenientFields::textOr;

// How an event type looks in the timeline. The icon points at a string literal, so nothing has to
// own or free it.
struct Look {
    const char* icon;
    QRgb color;
};

Look lookOf(const QString& tipo) {
    if (tipo == QStringLiteral("GOL") || tipo == QStringLiteral("PENAL"))
        return {"sports_soccer", FootballTheme::emerald};
    if (tipo == QStringLiteral("TARJETA_AMARILLA"))
        return {"style", FootballTheme::amber};
    if (tipo == QStringLiteral("TARJETA_ROJA"))
        return {"style", FootballTheme::rose};
    if (tipo == QStringLiteral("CAMBIO"))
        return {"swap_horiz", FootballTheme::vividBlue};
    if (tipo == QStringLiteral("LESION"))
        return {"medical_services", FootballTheme::rose};
    // Types not listed above, including the empty one, still get a neutral row.
    return {"sports", FootballTheme::grey500};
}

} // namespace

ResumenPartidoScreenState::ResumenPartidoScreenState(QObject* parent) : QObject(parent) {}

// Setting the code does not load anything; it has to be in place before cargar, because the
// request reads m_codPar when it starts.
void ResumenPartidoScreenState::setCodPar(qint64 codPar) {
    m_codPar = codPar;
    emit codParChanged();
}

QString ResumenPartidoScreenState::nombreRival(const QVariantMap& partido) {
    if (!partido.contains(QStringLiteral("nomRivalExt")))
        return QStringLiteral("Rival");
    const QString name = Json::textForm(partido.value(QStringLiteral("nomRivalExt")));
    // A key that is absent gives "Rival", while one that is present but empty, or whose text is
    // "null", gives "Equipo Rival".
    return name.isEmpty() || name == QStringLiteral("null") ? QStringLiteral("Equipo Rival") : name;
}

QVariantMap ResumenPartidoScreenState::marcador() const {
    // Before a match is stored the empty map makes the card fall back to 0 and 0 against "Rival".
    const QVariantMap partido = m_partido.value_or(QVariantMap());
    // The category's name as the server keeps it, else the opener's.
    const QString categoria = textOr(partido, QStringLiteral("nomCategoria"), m_nomCategoria);
    return {{QStringLiteral("chip"), QStringLiteral("🏁 FINALIZADO • ") + categoria},
            {QStringLiteral("marcadorLocal"),
             textOr(partido, QStringLiteral("marcadorLocal"), QStringLiteral("0"))},
            {QStringLiteral("marcadorVis"),
             textOr(partido, QStringLiteral("marcadorVis"), QStringLiteral("0"))},
            {QStringLiteral("rival"), nombreRival(partido)}};
}

QVariantMap ResumenPartidoScreenState::filaDeEvento(const QVariantMap& evento) {
    const QVariant tipo = evento.value(QStringLiteral("tipo"));
    // Null is caught before the text conversion so that it ends as an empty code, which leads to
    // the title "OTRO" and the neutral look.
    const QString code = Json::isNull(tipo) ? QString() : Json::textForm(tipo);
    const Look look = lookOf(code);
    // Type "TARJETA_AMARILLA" at minute 12 gives "12'", the title "TARJETA AMARILLA", and the
    // "style" icon in amber. The look is chosen from the raw code, before its underscores are
    // replaced in a copy.
    return {{QStringLiteral("minuto"),
             textOr(evento, QStringLiteral("minuto"), QStringLiteral("0")) + QStringLiteral("'")},
            {QStringLiteral("titulo"),
             code.isEmpty() ? QStringLiteral("OTRO") : QString(code).replace(u'_', u' ')},
            {QStringLiteral("descripcion"),
             textOr(evento, QStringLiteral("descripcion"), QStringLiteral("Jugador"))},
            {QStringLiteral("icon"), QString::fromLatin1(look.icon)},
            {QStringLiteral("color"), FootballTheme::hex(look.color)}};
}

QVariantList ResumenPartidoScreenState::lineaDeTiempo() const {
    QVariantList rows;
    for (const QVariant& evento : m_eventos)
        rows.append(filaDeEvento(evento.toMap()));
    return rows;
}

QVariantList ResumenPartidoScreenState::minutosJugados() const {
    if (!m_partido)
        return {};
    QVariantList rows = m_partido->value(QStringLiteral("minutos_jugados")).toList();
    QVariantList shown;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        // Minutes may come as a number or as text; whatever does not parse as a whole number
        // becomes 0, and the player stays in the list.
        shown.append(
            QVariantMap{{QStringLiteral("nomUsu"),
                         textOr(map, QStringLiteral("nomUsu"), QStringLiteral("Jugador"))},
                        {QStringLiteral("minutos"),
                         Json::textForm(map.value(QStringLiteral("minutos"))).toLongLong()}});
    }
    // The sort is stable, so players with equal minutes keep the server's order: A 45, B 90, C 90
    // becomes B, C, A.
    std::stable_sort(shown.begin(), shown.end(), [](const QVariant& a, const QVariant& b) {
        return a.toMap().value(QStringLiteral("minutos")).toLongLong() >
               b.toMap().value(QStringLiteral("minutos")).toLongLong();
    });
    return shown;
}

QString ResumenPartidoScreenState::cronica() const {
    if (!m_partido)
        return {};
    const QVariant text = m_partido->value(QStringLiteral("cronica"));
    // Only a real text counts as a chronicle; null or another type gives an empty string, which
    // compartirCronica takes as nothing to share.
    return text.typeId() == QMetaType::QString ? text.toString() : QString();
}

void ResumenPartidoScreenState::aplicarRespuesta(const QVariant& answer) {
    const QVariantMap map = answer.toMap();
    const QVariant partido = map.value(QStringLiteral("partido"));
    // A refused answer, or one whose "partido" is not a map, leaves the stored match as it was and
    // only ends the loading state.
    if (LenientFields::okIsTrue(map) && Json::isMap(partido)) {
        m_partido = partido.toMap();
        const QVariant eventos = m_partido->value(QStringLiteral("eventos"));
        if (eventos.typeId() == QMetaType::QVariantList)
            m_eventos = eventos.toList();
    }
    m_cargando = false;
    emit loaded();
}

QCoro::Task<> ResumenPartidoScreenState::_cargarResumen() {
    // The screen may close during the request; this pointer shows it after the co_await, before
    // any member is used.
    QPointer<ResumenPartidoScreenState> self(this);
    MatchSummaryService service;
    try {
        const QVariant answer = co_await service.getResumenPartido(m_codPar);
        if (!self)
            co_return;
        aplicarRespuesta(answer);
        // aplicarRespuesta has already ended the loading and emitted loaded, so returning here
        // avoids a second signal. The lines after the catch serve the failed request only.
        co_return;
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error cargando resumen: " << QString::fromUtf8(error.what());
        if (!self)
            co_return;
    }
    m_cargando = false;
    emit loaded();
}

void ResumenPartidoScreenState::cargar() {
    _cargarResumen();
}

bool ResumenPartidoScreenState::compartirCronica() {
    const QString text = cronica();
    // With no chronicle the result is false and no message appears; the message below is for a
    // link that could not be opened.
    if (text.isEmpty())
        return false;
    if (Platform::instance().links().launch(WhatsAppLinks::webLink(text)))
        return true;
    emit snackBar(QStringLiteral("No se pudo abrir WhatsApp ni el navegador."),
                  FootballTheme::rose);
    return false;
}

void ResumenPartidoScreenState::copiarCronica() {
    // The application's clipboard pointer is checked before use.
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(cronica());
    emit snackBar(QStringLiteral("Crónica copiada"), FootballTheme::emerald);
}
