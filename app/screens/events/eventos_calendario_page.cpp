/*
 * Loads one team's events for a month, groups them by day and turns the selected day's events into
 * tiles for QML. Month loads and mostrarEventos() both end in ponerEventos(), which rebuilds the
 * day map that the dots, the tiles and the two screen openers read. Availability counts come
 * afterwards in a separate request and are kept by event id. Loads are coroutines, so after each
 * wait they check that the object still exists before touching it.
 */
#include "eventos_calendario_page.h"

#include "day_marks.h"
#include "futuros_eventos_rules.h"
#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/event_change_service.h"
#include "services/event_service.h"
#include "utils/json_codec.h"

#include <QColor>
#include <QLocale>
#include <QPointer>
#include <algorithm>

EventosCalendarioPageState::EventosCalendarioPageState(QObject* parent) : QObject(parent) {}

// The first load waits for this point because QML has set codUsu, codEqu and loadOnOpen by now; in
// the constructor the query would still see their defaults.
void EventosCalendarioPageState::componentComplete() {
    if (m_loadOnOpen)
        _fetchEventsForMonth(QDate::currentDate());
}

// Builds the title by type, and a record without a type counts as a match. Training is tested
// first, then match, and what remains is another activity.
QString EventosCalendarioPageState::tituloDe(const QVariantMap& record) {
    const QString tipo = LenientFields::textOr(record.value(QStringLiteral("tipoEvento")),
                                               QStringLiteral("PARTIDO"));
    const QString upper = tipo.toUpper();
    const QString equipo = LenientFields::textOr(record.value(QStringLiteral("nomEquipo")),
                                                 QStringLiteral("Mi Equipo"))
                               .trimmed();
    if (upper.contains(QStringLiteral("ENTRENAMIENTO")))
        return QStringLiteral("⚽ Entreno: ") + equipo;
    if (upper.contains(QStringLiteral("PARTIDO"))) {
        QString rival = LenientFields::text(record.value(QStringLiteral("nomRivalExt"))).trimmed();
        // The literal text "null" counts as no name. The visiting team's code then stands in: 45
        // gives "Equipo 45", and 0 or a missing code gives "Por definir".
        if (rival.isEmpty() || rival == QStringLiteral("null")) {
            const QString visitor = LenientFields::textOr(record.value(QStringLiteral("codequVis")),
                                                          QStringLiteral("0"));
            rival = visitor == QStringLiteral("0") ? QStringLiteral("Por definir")
                                                   : QStringLiteral("Equipo ") + visitor;
        }
        return QStringLiteral("🏆 ") + equipo + QStringLiteral(" vs ") + rival;
    }
    // Another activity is told by its description ("¿Qué evento es?"), which
    // travels as the rival's name; without one, by its type.
    const QString descripcion = FuturosEventosRules::descripcionActividad(record);
    if (!descripcion.isEmpty())
        return descripcion;
    const QString raw = LenientFields::text(record.value(QStringLiteral("tipoEvento")));
    return raw.isEmpty() ? QStringLiteral("Actividad Logística") : raw;
}

// Flattens a listed record into what the calendar needs, keeping the record itself for editar().
// An event without a code gets the id "0", which _cargarConteos() leaves out of its request. The
// start must already be a QDateTime here, which ponerEventos() checks first.
CalEvent EventosCalendarioPageState::calEventOf(const QVariantMap& record) {
    QString id = LenientFields::text(LenientFields::firstPresent(record, {"codPar", "idEvento"}));
    if (id.isEmpty())
        id = QStringLiteral("0");
    return {.id = id,
            .titulo = tituloDe(record),
            .dateTime = record.value(QStringLiteral("dateTime")).toDateTime(),
            .tipo = LenientFields::textOr(record.value(QStringLiteral("tipoEvento")),
                                          QStringLiteral("PARTIDO"))
                        .toUpper()
                        .trimmed(),
            .lugar = LenientFields::text(record.value(QStringLiteral("lugar"))),
            .nomEquipo = LenientFields::textOr(record.value(QStringLiteral("nomEquipo")),
                                               QStringLiteral("Mi Equipo"))
                             .trimmed(),
            .codCategoria = LenientFields::integer(record.value(QStringLiteral("codCategoria"))),
            .record = record};
}

QColor EventosCalendarioPageState::_badgeColor(const QString& tipo) {
    const QString upper = tipo.toUpper();
    if (upper.contains(QStringLiteral("PARTIDO")))
        return QColor::fromRgba(FootballTheme::rose);
    // The short stem matches both "ENTRENO" and "ENTRENAMIENTO", so it is wider than the test in
    // tituloDe().
    if (upper.contains(QStringLiteral("ENTREN")))
        return QColor::fromRgba(FootballTheme::vividBlue);
    // The value is ARGB: alpha 0x8C is 140 of 255, so this is black at about 55 % opacity.
    return QColor::fromRgba(0x8C000000);
}

QString EventosCalendarioPageState::lugarMostrado(const QString& lugar) {
    const QString trimmed = lugar.trimmed();
    return trimmed.isEmpty() || trimmed == QStringLiteral("null") || trimmed == QStringLiteral("0")
               ? QStringLiteral("Por definir")
               : lugar;
}

// Uses a 12-hour clock in Spanish whatever the device's locale: 18:30 shows as 06:30 with the
// afternoon marker.
QString EventosCalendarioPageState::horaMostrada(const QDateTime& when) {
    return QLocale(QLocale::Spanish).toString(when.time(), QStringLiteral("hh:mm AP"));
}

// Replaces everything shown with the given records and settles which day is focused and selected.
// It emits nothing itself, so the caller must emit estadoChanged() afterwards. Dropping the counts
// makes the next _cargarConteos() read them afresh.
void EventosCalendarioPageState::ponerEventos(const QVariantList& records, QDate day) {
    m_porDia.clear();
    m_conteos.clear();
    for (const QVariant& value : records) {
        const QVariantMap record = value.toMap();
        // Without a real date and time the record has no day to be filed under, so it is left out.
        if (record.value(QStringLiteral("dateTime")).typeId() != QMetaType::QDateTime)
            continue;
        const CalEvent event = calEventOf(record);
        m_porDia[event.dateTime.date()].append(event);
    }
    // The sort is stable, so events that start at the same moment keep the order in which they
    // were listed.
    for (QList<CalEvent>& events : m_porDia)
        std::stable_sort(events.begin(), events.end(), [](const CalEvent& a, const CalEvent& b) {
            return a.dateTime < b.dateTime;
        });
    // QMap keeps its keys sorted, so firstKey() is the earliest day with events. The flag is set
    // only when there are some: if the opening month is empty, the jump waits for the first load
    // that brings any.
    if (!m_jumped && !m_porDia.isEmpty()) {
        m_selectedDay = m_porDia.firstKey();
        m_focusedDay = m_selectedDay;
        m_jumped = true;
    } else {
        m_focusedDay = day;
        // A selection inside the loaded month is kept, otherwise it moves to the first: with 14
        // March selected, loading April selects 1 April.
        if (m_selectedDay.year() != day.year() || m_selectedDay.month() != day.month())
            m_selectedDay = QDate(day.year(), day.month(), 1);
    }
}

// Reads the month that contains the given day. On failure only the error text changes, and the
// events of the previous load stay in the day map.
QCoro::Task<> EventosCalendarioPageState::_fetchEventsForMonth(QDate day) {
    QPointer<EventosCalendarioPageState> self(this);
    m_cargando = true;
    m_error.clear();
    emit estadoChanged();
    // Only the latest month asked for is shown: a late answer for a month
    // left meanwhile is dropped.
    const quint64 carga = ++m_cargaMes;
    try {
        const EventService::Rango rango = EventService::rangoMes(day);
        EventService service;
        EventService::FuturosQuery query{.equipos = {m_codEqu},
                                         .categorias = {},
                                         .desde = rango.desde,
                                         .hasta = rango.hasta,
                                         .codUsu = m_codUsu};
        const QVariantList records = co_await service.listarFuturos(query);
        // A newer load has already raised m_cargaMes and will reset the loading flag itself, so an
        // outdated one leaves without touching any state. The failure path below makes the same
        // check, which keeps an old error off a newer month.
        if (!self || carga != m_cargaMes)
            co_return;
        ponerEventos(records, day);
        // Not awaited, so the events appear at once and the counts fill in when they arrive.
        _cargarConteos();
    } catch (const std::exception& failure) {
        if (!self || carga != m_cargaMes)
            co_return;
        m_error = errorTextForUser(failure);
    }
    m_cargando = false;
    emit estadoChanged();
}

void EventosCalendarioPageState::mostrarEventos(const QVariantList& events, QDate today,
                                                const QString& error) {
    QVariantList records;
    // The records are normalised first because ponerEventos() skips those whose "dateTime" is not
    // a QDateTime.
    for (const QVariant& event : Json::fromScript(events).toList())
        records.append(EventService::normalizarEvento(event.toMap()));
    m_focusedDay = today;
    m_selectedDay = today;
    ponerEventos(records, today);
    m_error = error;
    m_cargando = false;
    emit estadoChanged();
}

// The focus moves and is announced before the request, so the view turns to the new month at once.
// The selected day follows only when ponerEventos() runs.
void EventosCalendarioPageState::cambiarMes(QDate day) {
    m_focusedDay = day;
    emit estadoChanged();
    _fetchEventsForMonth(day);
}

// Reads no events, since the day's list is taken from those already loaded; only missing counts
// are requested.
void EventosCalendarioPageState::seleccionarDia(QDate day) {
    m_selectedDay = day;
    m_focusedDay = day;
    emit estadoChanged();
    _cargarConteos();
}

QCoro::Task<> EventosCalendarioPageState::_cargarConteos() {
    if (esFamilia())
        co_return;
    QList<qint64> codes;
    for (const CalEvent& event : m_porDia.value(m_selectedDay)) {
        const qint64 code = Json::parseInteger(event.id).value_or(0);
        // Events already counted are skipped, so returning to a day sends no second request for
        // them until a month load clears the counts.
        if (code > 0 && !m_conteos.contains(event.id))
            codes.append(code);
    }
    if (codes.isEmpty())
        co_return;
    QPointer<EventosCalendarioPageState> self(this);
    const QVariantMap counts = co_await EventChangeService::conteos(codes);
    if (!self)
        co_return;
    // The counts are merged by id, because tile() looks them up by event id. An answer that
    // arrives after another day was selected therefore still belongs to the right events. An event
    // absent from the answer is asked for again the next time its day is selected.
    m_conteos.insert(counts);
    emit estadoChanged();
}

// Searches all loaded days, not just the selected one, and passes the record on as it was listed.
// An id that is not loaded opens nothing.
void EventosCalendarioPageState::editar(const QString& id) {
    for (const QList<CalEvent>& day : m_porDia) {
        for (const CalEvent& event : day) {
            if (event.id != id)
                continue;
            emit openScreen(QStringLiteral("RegistrarEventoFuturoPage"),
                            {{QStringLiteral("codUsuCronista"), m_codUsu},
                             {QStringLiteral("codeQuLocal"), m_codEqu},
                             {QStringLiteral("nomEquipo"), event.nomEquipo},
                             {QStringLiteral("evento"), event.record}});
            return;
        }
    }
}

QVariantMap EventosCalendarioPageState::marcas() const {
    return dayMarks(m_porDia);
}

QVariantMap EventosCalendarioPageState::tile(const CalEvent& event) const {
    // Codes below 1 mean the whole squad. Any other code goes into the label as it stands, so 12
    // gives "Sub-12".
    const bool general = event.codCategoria < 1;
    return {
        {QStringLiteral("id"), event.id},
        {QStringLiteral("titulo"), event.titulo},
        {QStringLiteral("hora"), horaMostrada(event.dateTime)},
        {QStringLiteral("lugar"), lugarMostrado(event.lugar)},
        {QStringLiteral("color"), _badgeColor(event.tipo)},
        {QStringLiteral("esPartido"), event.tipo.contains(QStringLiteral("PARTIDO"))},
        {QStringLiteral("etiqueta"),
         general ? QStringLiteral("🏷️ Plantel General")
                 : QStringLiteral("🏷️ Categoría Sub-%1").arg(event.codCategoria)},
        {QStringLiteral("inicio"), event.dateTime},
        {QStringLiteral("conteo"), m_conteos.value(event.id).toString()},
        {QStringLiteral("etiquetaCorta"),
         general ? QStringLiteral("General") : QStringLiteral("Sub-%1").arg(event.codCategoria)}};
}

QVariantList EventosCalendarioPageState::eventosDelDia() const {
    QVariantList tiles;
    for (const CalEvent& event : m_porDia.value(m_selectedDay))
        tiles.append(tile(event));
    return tiles;
}

// The role is checked here as well as offered to QML as a property, so a call from another role
// does nothing.
void EventosCalendarioPageState::irAPrevia(const QString& id) {
    if (!gestionaPartidos())
        return;
    for (const QList<CalEvent>& day : m_porDia) {
        for (const CalEvent& event : day) {
            if (event.id != id)
                continue;
            const QVariantMap user{{QStringLiteral("codUsu"), m_codUsu},
                                   {QStringLiteral("docUsu"), m_codUsu},
                                   {QStringLiteral("nomUsu"), QStringLiteral("Formador")},
                                   {QStringLiteral("codRol"), 0},
                                   {QStringLiteral("codEqu"), m_codEqu},
                                   {QStringLiteral("nomEqu"), event.nomEquipo},
                                   {QStringLiteral("categorias"), QVariantList()}};
            // A negative category is raised to 0, and an id that does not read as a number becomes
            // 0.
            emit openScreen(
                QStringLiteral("PreviaPartidoScreen"),
                {{QStringLiteral("user"), user},
                 {QStringLiteral("codCategoria"), std::max<qint64>(event.codCategoria, 0)},
                 {QStringLiteral("codPar"), Json::parseInteger(event.id).value_or(0)}});
            return;
        }
    }
}
