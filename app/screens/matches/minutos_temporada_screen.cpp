/*
 * Builds the season table of minutes per player for one category and year. cargar starts
 * _cargarMinutos, which awaits the service and passes the result to aplicarRespuesta; that either
 * fills rows and summary through filas or clears both and marks a failure. One signal, loaded,
 * announces the start of a load as well as its end. A generation counter ties each answer to the
 * load that asked for it.
 */
#include "minutos_temporada_screen.h"

#include "models/lenient_fields.h"
#include "services/match_summary_service.h"
#include "utils/json_codec.h"

#include <QDate>
#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

double shareOf(const QVariantMap& row) {
    const QVariant value = row.value(QStringLiteral("porcentaje"));
    bool ok = false;
    // A share sent as text counts as 0, even "45"; numbers are held within 0 to 100, so 130
    // becomes 100.
    const double share = value.typeId() == QMetaType::QString ? 0.0 : value.toDouble(&ok);
    return ok ? std::clamp(share, 0.0, 100.0) : 0.0;
}

QString shareText(double share) {
    static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    // Rounding comes before the whole-number test so that 45.04 shows as "45 %" and not "45,0 %";
    // 45.27 shows as "45,3 %".
    const double rounded = std::round(share * 10.0) / 10.0;
    const bool whole = rounded == std::floor(rounded);
    return spanish.toString(rounded, 'f', whole ? 0 : 1) + QStringLiteral(" %");
}

QString plural(qint64 count, const char* one, const char* many) {
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(count == 1 ? one : many);
}

} // namespace

MinutosTemporadaScreenState::MinutosTemporadaScreenState(QObject* parent)
    : QObject(parent), m_anio(QDate::currentDate().year()) {}

void MinutosTemporadaScreenState::setCodCat(qint64 codCat) {
    if (codCat == m_codCat)
        return;
    m_codCat = codCat;
    emit codCatChanged();
}

void MinutosTemporadaScreenState::setAnio(int anio) {
    if (anio == m_anio)
        return;
    m_anio = anio;
    emit anioChanged();
}

QVariantList MinutosTemporadaScreenState::filas(const QVariantList& jugadores) {
    // The mean needs the whole squad, hence a first pass. Both passes use shareOf, so the mean and
    // the rows agree on clamped and unreadable shares.
    double sum = 0.0;
    for (const QVariant& jugador : jugadores)
        sum += shareOf(jugador.toMap());
    const double mean = jugadores.isEmpty() ? 0.0 : sum / double(jugadores.size());

    QVariantList rows;
    for (const QVariant& jugador : jugadores) {
        const QVariantMap map = jugador.toMap();
        const double share = shareOf(map);
        const qint64 minutos = LenientFields::integer(map.value(QStringLiteral("minutos")));
        const qint64 partidos = LenientFields::integer(map.value(QStringLiteral("partidos")));
        const QString nombre = LenientFields::trimmedText(map.value(QStringLiteral("nomUsu")));
        // For shares of 80, 60 and 10 the mean is 50, so only the player with 10 falls under 25
        // and gets "pocos". With all shares at 0 nobody is marked.
        rows.append(QVariantMap{
            {QStringLiteral("nomUsu"), nombre.isEmpty() ? QStringLiteral("Jugador") : nombre},
            {QStringLiteral("minutos"), QString::number(minutos) + QLatin1Char('\'')},
            {QStringLiteral("partidos"), plural(partidos, "partido", "partidos")},
            {QStringLiteral("porcentaje"), share},
            {QStringLiteral("porcentajeTexto"), shareText(share)},
            {QStringLiteral("pocos"), mean > 0.0 && share < mean / 2.0},
        });
    }
    return rows;
}

void MinutosTemporadaScreenState::aplicarRespuesta(const QVariant& answer) {
    const QVariantMap map = answer.toMap();
    m_fallo = !LenientFields::okIsTrue(map);
    if (m_fallo) {
        // Cleared so that a failed season does not keep showing the rows of the one before.
        m_jugadores.clear();
        m_resumen.clear();
    } else {
        m_jugadores = filas(map.value(QStringLiteral("jugadores")).toList());
        const qint64 partidos = LenientFields::integer(map.value(QStringLiteral("partidos")));
        const qint64 posibles =
            LenientFields::integer(map.value(QStringLiteral("minutosPosibles")));
        m_resumen = plural(partidos, "partido finalizado", "partidos finalizados") +
                    QStringLiteral(" · ") + plural(posibles, "minuto posible", "minutos posibles");
    }
    m_cargando = false;
    emit loaded();
}

QCoro::Task<> MinutosTemporadaScreenState::_cargarMinutos() {
    QPointer<MinutosTemporadaScreenState> self(this);
    // Each load takes the next number. If load 4 is pending when the user changes season, load 5
    // starts, and the answer to 4 no longer matches and is dropped.
    const quint64 generation = ++m_loadGeneration;
    m_cargando = true;
    emit loaded();
    MatchSummaryService service;
    // Stays invalid when the request throws, which aplicarRespuesta then treats as a failure, so
    // errors need no path of their own.
    QVariant answer;
    try {
        answer = co_await service.getMinutosTemporada(m_codCat, m_anio);
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error cargando minutos de la temporada: "
                           << QString::fromUtf8(error.what());
    }
    // The pointer is tested first, since reading m_loadGeneration on a destroyed object would be
    // invalid.
    if (!self || generation != m_loadGeneration)
        co_return;
    aplicarRespuesta(answer);
}

void MinutosTemporadaScreenState::cargar() {
    QCoro::connect(_cargarMinutos(), this, [] {});
}

void MinutosTemporadaScreenState::cambiarTemporada(int paso) {
    // The year must change before the load, which reads m_anio as it starts.
    setAnio(m_anio + paso);
    cargar();
}
