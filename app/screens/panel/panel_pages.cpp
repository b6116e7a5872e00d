/*
 * Turns the server's answers on attendance, progress, honours and the medical file into the lists,
 * maps and texts that QML shows. On a load the base class awaits a page's leer(), which picks the
 * service call, and passes the answer to aplicar(), which rebuilds the page's members and then
 * emits datosChanged. Dates, months and rates are formatted here, so QML receives finished texts
 * beside the raw numbers. The medical file has a second path: _guardar() sends the typed changes
 * and stores the answer through aplicarFicha(), the same step a load uses.
 */
#include "panel_pages.h"

#include "emergency_call.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/family_panel_service.h"

#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <cmath>

using LenientFields::integer;
using LenientFields::list;
using LenientFields::text;

namespace {

const QStringList kMeses{"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                         "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// 45 reads "45" and 45.5 reads "45,5". QString::number writes a dot whatever the locale, so the
// comma is put in afterwards.
QString minutosTexto(double minutes) {
    return QString::number(minutes, 'f', minutes == std::floor(minutes) ? 0 : 1)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

namespace PanelTexts {

// Rounding to one decimal comes first, so that the test for a whole number sees the rounded value:
// 99.96 becomes 100 and reads "100 %", where the unrounded value would read "100,0 %".
QString porcentaje(double value) {
    return minutosTexto(std::round(value * 10) / 10) + QStringLiteral(" %");
}

QString mes(const QString& yyyyMm) {
    const QStringList parts = yyyyMm.split(QLatin1Char('-'));
    bool okYear = false;
    bool okMonth = false;
    const int month = parts.size() == 2 ? parts.at(1).toInt(&okMonth) : 0;
    if (parts.size() == 2)
        parts.at(0).toInt(&okYear);
    // The year only has to be a number, while the month must lie from 1 to 12 because it picks an
    // entry of kMeses. "2024-13" comes back unchanged; "2024-03" takes index 2, "Marzo".
    if (!okYear || !okMonth || month < 1 || month > 12)
        return yyyyMm;
    return kMeses.at(month - 1) + QLatin1Char(' ') + parts.at(0);
}

QString fecha(const QString& isoDate) {
    // Cuts the time off a full stamp, so the day is not followed by it after the split. When the
    // shape does not fit, the whole text is returned, not this cut one.
    const QString day = isoDate.left(10);
    const QStringList parts = day.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts.at(0).size() != 4)
        return isoDate;
    return parts.at(2) + QLatin1Char('/') + parts.at(1) + QLatin1Char('/') + parts.at(0);
}

} // namespace PanelTexts

// --- Asistencia ---

QCoro::Task<QVariantMap> AsistenciaJugadorState::leer(qint64 codUsu) {
    return FamilyPanelService::asistencia(codUsu, temporada());
}

void AsistenciaJugadorState::aplicar(const QVariantMap& answer) {
    // The position is the state's code; the empty entry at 0 keeps codes 1 to 3 in line with their
    // texts. The range check below keeps at() within the list, so 0 or 7 reads "Sin registro".
    static const QStringList kEstados{QString(), QStringLiteral("Presente"),
                                      QStringLiteral("Ausente"), QStringLiteral("Excusado")};
    // Taken from the answer, because temporada() is 0 until a season is chosen and the server then
    // decides the year.
    m_anio = static_cast<int>(integer(answer, QStringLiteral("anio")));
    const QVariantMap resumen = LenientFields::map(answer.value(QStringLiteral("resumen")));
    m_resumen = {{"presente", integer(resumen, QStringLiteral("presente"))},
                 {"ausente", integer(resumen, QStringLiteral("ausente"))},
                 {"excusado", integer(resumen, QStringLiteral("excusado"))},
                 {"total", integer(resumen, QStringLiteral("total"))},
                 {"porcentajeTexto", PanelTexts::porcentaje(LenientFields::decimal(
                                         resumen, QStringLiteral("porcentaje")))}};
    m_meses.clear();
    for (const QVariant& row : list(answer.value(QStringLiteral("meses")))) {
        const QVariantMap month = row.toMap();
        // Built anew for each month, so that a month carries only its own days.
        QVariantList days;
        for (const QVariant& dayRow : list(month.value(QStringLiteral("dias")))) {
            const QVariantMap day = dayRow.toMap();
            const qint64 estado = integer(day, QStringLiteral("estado"));
            days.append(QVariantMap{
                {"fecha", PanelTexts::fecha(text(day, QStringLiteral("fecha")))},
                {"estado", estado},
                {"estadoTexto",
                 estado >= 1 && estado <= 3 ? kEstados.at(estado) : QStringLiteral("Sin registro")},
                {"excusa", LenientFields::trimmedText(day.value(QStringLiteral("excusa")))},
                {"nomCat", text(day, QStringLiteral("nomCat"))}});
        }
        // "2024-03" becomes "Marzo 2024", and its first three letters, "Mar", are the short label.
        const QString label = PanelTexts::mes(text(month, QStringLiteral("mes")));
        // Kept as a number for the chart and also as text, so that the rounding of the text does
        // not reach the chart.
        const double rate = LenientFields::decimal(month, QStringLiteral("porcentaje"));
        m_meses.append(QVariantMap{{"mes", label},
                                   {"corto", label.left(3)},
                                   {"presente", integer(month, QStringLiteral("presente"))},
                                   {"ausente", integer(month, QStringLiteral("ausente"))},
                                   {"excusado", integer(month, QStringLiteral("excusado"))},
                                   {"total", integer(month, QStringLiteral("total"))},
                                   {"porcentaje", rate},
                                   {"porcentajeTexto", PanelTexts::porcentaje(rate)},
                                   {"dias", days}});
    }
    emit datosChanged();
}

// --- Progreso ---

QCoro::Task<QVariantMap> ProgresoJugadorState::leer(qint64 codUsu) {
    return FamilyPanelService::progreso(codUsu, temporada());
}

void ProgresoJugadorState::aplicar(const QVariantMap& answer) {
    struct Figure {
        const char* key;
        const char* label;
        const char* icon;
    };
    // The order here is the order on the page. The key is the field's name in the answer, read
    // from its top level, so a row added here shows as one more figure.
    static const Figure kFigures[] = {
        {"convocatorias", "Convocatorias", "badge"},
        {"titular", "Titular", "star"},
        {"minutos", "Minutos jugados", "timer"},
        {"goles", "Goles", "sports_soccer"},
        {"penales", "Penales", "adjust"},
        {"amarillas", "Amarillas", "style"},
        {"rojas", "Rojas", "style"},
        {"lesiones", "Lesiones", "healing"},
    };
    m_cifras.clear();
    for (const Figure& figure : kFigures)
        m_cifras.append(QVariantMap{{"etiqueta", QString::fromUtf8(figure.label)},
                                    {"valor", integer(answer, QString::fromLatin1(figure.key))},
                                    {"icono", QString::fromLatin1(figure.icon)}});
    m_partidos.clear();
    // Starts again with each answer, so a high match of another season or child does not stretch
    // this chart. Starting at 1 keeps the scale above zero when there are no matches or no
    // minutes.
    m_maximo = 1;
    const QVariantList matches = list(answer.value(QStringLiteral("partidos")));
    m_partidos.reserve(matches.size());
    for (const QVariant& row : matches) {
        const QVariantMap match = row.toMap();
        const qint64 minutes = integer(match, QStringLiteral("minutos"));
        const double average = LenientFields::decimal(match, QStringLiteral("promedioCategoria"));
        // The minutes are converted because std::max needs one type in its list. A match with 60
        // minutes and an average of 72.5 raises a maximum of 70 to 72.5.
        m_maximo = std::max({m_maximo, double(minutes), average});
        // "2024-03-05" becomes "05/03/2024", and its first five characters, "05/03", are the short
        // label.
        const QString day = PanelTexts::fecha(text(match, QStringLiteral("fecPar")));
        m_partidos.append(QVariantMap{
            {"codPar", integer(match, QStringLiteral("codPar"))},
            {"fecha", day},
            {"corto", day.left(5)},
            {"rival", LenientFields::filledOr(text(match, QStringLiteral("nomRivalExt")),
                                              QStringLiteral("Rival"))},
            {"nomCat", text(match, QStringLiteral("nomCat"))},
            {"minutos", minutes},
            {"promedio", average},
            {"promedioTexto", minutosTexto(average)},
            {"titular", LenientFields::isTrue(match.value(QStringLiteral("titular")))},
            {"goles", integer(match, QStringLiteral("goles"))}});
    }
    emit datosChanged();
}

// --- Palmarés ---

QCoro::Task<QVariantMap> PalmaresJugadorState::leer(qint64 codUsu) {
    return FamilyPanelService::palmares(codUsu);
}

void PalmaresJugadorState::aplicar(const QVariantMap& answer) {
    m_competiciones.clear();
    m_partidosJugados = 0;
    // The goals are the answer's own total, not a sum over the competitions, while the number of
    // matches is counted from the lists below.
    m_goles = static_cast<int>(integer(answer, QStringLiteral("goles")));
    for (const QVariant& row : list(answer.value(QStringLiteral("competiciones")))) {
        const QVariantMap competition = row.toMap();
        QVariantList matches;
        for (const QVariant& matchRow : list(competition.value(QStringLiteral("partidos")))) {
            const QVariantMap match = matchRow.toMap();
            // G, E and P are won, drawn and lost. The letter is passed on as it came, and an
            // unknown one gets an empty text.
            const QString result = text(match, QStringLiteral("resultado"));
            const QString local = text(match, QStringLiteral("nomEqu"));
            const QString rival = LenientFields::filledOr(
                text(match, QStringLiteral("nomRivalExt")), QStringLiteral("Rival"));
            matches.append(QVariantMap{
                {"codPar", integer(match, QStringLiteral("codPar"))},
                {"fecha", PanelTexts::fecha(text(match, QStringLiteral("fecPar")))},
                {"partido", (local.isEmpty() ? QStringLiteral("Mi equipo") : local) +
                                QStringLiteral(" vs ") + rival},
                {"nomCat", text(match, QStringLiteral("nomCat"))},
                {"marcador", QString::number(integer(match, QStringLiteral("marcadorLocal"))) +
                                 QStringLiteral(" - ") +
                                 QString::number(integer(match, QStringLiteral("marcadorVis")))},
                {"resultado", result},
                {"resultadoTexto", result == QLatin1String("G")   ? QStringLiteral("Ganado")
                                   : result == QLatin1String("E") ? QStringLiteral("Empatado")
                                   : result == QLatin1String("P") ? QStringLiteral("Perdido")
                                                                  : QString()},
                {"goles", integer(match, QStringLiteral("goles"))}});
        }
        // Adds up over the competitions: lists of 3 and 2 matches give 5. The reset at the top
        // keeps a reload from counting them twice.
        m_partidosJugados += matches.size();
        // A competition without a name is shown as friendlies, "Amistosos". Two wins, one draw and
        // no defeat read "2 G · 1 E · 0 P".
        m_competiciones.append(QVariantMap{
            {"nomCom", LenientFields::filledOr(text(competition, QStringLiteral("nomCom")),
                                               QStringLiteral("Amistosos"))},
            {"resumenTexto", QStringLiteral("%1 G · %2 E · %3 P")
                                 .arg(integer(competition, QStringLiteral("ganados")))
                                 .arg(integer(competition, QStringLiteral("empatados")))
                                 .arg(integer(competition, QStringLiteral("perdidos")))},
            {"goles", integer(competition, QStringLiteral("goles"))},
            {"partidos", matches}});
    }
    emit datosChanged();
}

// --- Ficha Médica ---

QStringList FichaMedicaState::tiposSangre() {
    return {QString(),
            QStringLiteral("A+"),
            QStringLiteral("A-"),
            QStringLiteral("B+"),
            QStringLiteral("B-"),
            QStringLiteral("AB+"),
            QStringLiteral("AB-"),
            QStringLiteral("O+"),
            QStringLiteral("O-")};
}

// all_of is true for an empty map, so the file also counts as empty before the first answer.
bool FichaMedicaState::vacia() const {
    return std::all_of(m_ficha.cbegin(), m_ficha.cend(),
                       [](const QVariant& value) { return value.toString().isEmpty(); });
}

QCoro::Task<QVariantMap> FichaMedicaState::leer(qint64 codUsu) {
    return FamilyPanelService::ficha(codUsu);
}

// Shared by a load and a save. It emits nothing, so the caller sends datosChanged once all its
// members are in place.
void FichaMedicaState::aplicarFicha(const QVariantMap& answer) {
    const QVariantMap file = LenientFields::map(answer.value(QStringLiteral("ficha")));
    m_ficha.clear();
    for (const QString& key : FamilyPanelService::claves())
        m_ficha.insert(key, text(file.value(key)));
    const QString stamp = text(answer, QStringLiteral("actualizada"));
    // "2024-03-05 14:30:00" gives "05/03/2024" and then the six characters from position 10, "
    // 14:30", which bring their own separator. A stamp with only the date adds nothing.
    m_actualizada = stamp.isEmpty() ? QString() : PanelTexts::fecha(stamp) + stamp.mid(10, 6);
}

void FichaMedicaState::aplicar(const QVariantMap& answer) {
    aplicarFicha(answer);
    // Cleared here and not in aplicarFicha(), so a save leaves the list of reads as the last load
    // gave it.
    m_lecturas.clear();
    for (const QVariant& row : list(answer.value(QStringLiteral("lecturas")))) {
        const QVariantMap read = row.toMap();
        const QString stamp = text(read, QStringLiteral("fecha"));
        m_lecturas.append(
            QVariantMap{{"nomUsu", LenientFields::filledOr(text(read, QStringLiteral("nomUsu")),
                                                           QStringLiteral("Sin Nombre"))},
                        {"fecha", PanelTexts::fecha(stamp) + stamp.mid(10, 6)}});
    }
    emit datosChanged();
}

// The result is dropped here; QML learns how the save went through aviso and guardada.
void FichaMedicaState::guardar(const QVariantMap& cambios) {
    QCoro::connect(_guardar(cambios), this, [](bool) {});
}

// The changes are taken by value because the coroutine goes on after guardar() has returned, when
// a reference to the caller's map could be dangling.
QCoro::Task<bool> FichaMedicaState::_guardar(QVariantMap cambios) {
    // A second tap during a save ends here without a message, so two saves of this page do not
    // overlap. A user who is not a guardian sends nothing.
    if (m_guardando || !esAcudiente())
        co_return false;
    QPointer<FichaMedicaState> self(this);
    m_guardando = true;
    emit guardandoChanged();
    bool saved = false;
    try {
        const QVariantMap answer = co_await FamilyPanelService::guardarFicha(codJugador(), cambios);
        if (!self)
            co_return false;
        // The page takes the file from the server's answer, not from the typed text, so it shows
        // what was stored.
        aplicarFicha(answer);
        emit datosChanged();
        emit aviso(QStringLiteral("Ficha médica guardada"), QStringLiteral("success"));
        emit guardada();
        saved = true;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        // On a refusal m_ficha is left alone and datosChanged is not sent, so nothing prompts the
        // form to read the stored values over the typed ones.
        emit aviso(refusalOr(error, QStringLiteral("No se pudo guardar la ficha médica.")),
                   QStringLiteral("error"));
    }
    // Reached after a success and after a refusal, so the guardian can try again. It has to come
    // after the checks on self, since it writes a member.
    m_guardando = false;
    emit guardandoChanged();
    co_return saved;
}

// Uses the stored file, so a phone number that is typed but not yet saved is not the one called.
void FichaMedicaState::llamarContacto() {
    const EmergencyCall::Outcome outcome = EmergencyCall::llamar(m_ficha);
    emit aviso(outcome.text, outcome.kind);
}
