/*
 * Holds the loaded month of events and the selected day for the calendar view, and turns a tapped
 * tile of an event's sheet into a screen to open, a server query or a message. A month load fills
 * m_eventos, rebuildIndex groups the positions by day in m_porDia, and marks, cards and counts are
 * read through that index. The view hands those positions back to name an event, so list and index
 * change together, before the signals that make the view read them. Server calls are coroutines
 * that can outlive the screen, so each holds a QPointer and tests it before touching members after
 * a wait.
 */
#include "futuros_eventos_screen.h"

#include "day_marks.h"
#include "futuros_eventos_rules.h"
#include "models/lenient_fields.h"
#include "models/user_model.h"
#include "platform/platform.h"
#include "services/api_errors.h"
#include "services/asistencia_service.h"
#include "services/call_up_service.h"
#include "services/event_change_service.h"
#include "services/family_panel_service.h"
#include "services/event_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/session.h"

#include <QPointer>
#include <QUrl>

using namespace FuturosEventosRules;

namespace {

const QString kMapsHost = QStringLiteral("https://www.google.com");

// Order and duplicates are kept; each entry goes through the lenient integer reader, as QML may
// hand over numbers or texts.
QList<qint64> codesOf(const QVariantList& list) {
    QList<qint64> codes;
    for (const QVariant& value : Json::fromScript(list).toList())
        codes.append(LenientFields::integer(value));
    return codes;
}

QVariantList listOf(const QList<qint64>& codes) {
    QVariantList list;
    for (qint64 code : codes)
        list.append(code);
    return list;
}

// An event whose dateTime is not a QDateTime yields an invalid date, which callers must test:
// rebuildIndex leaves such an event off the calendar.
QDate dayOf(const QVariantMap& event) {
    const QVariant when = event.value(QStringLiteral("dateTime"));
    return when.typeId() == QMetaType::QDateTime ? when.toDateTime().date() : QDate();
}

// Raises a missing or negative code to 1 and leaves the others alone: 0 and -3 give 1, 7 gives 7.
// Used where a screen or a request is given a team or category code.
qint64 atLeastOne(qint64 code) {
    return code > 0 ? code : 1;
}

} // namespace

FuturosEventosScreenState::FuturosEventosScreenState(QObject* parent) : QObject(parent) {}

void FuturosEventosScreenState::componentComplete() {
    // QML calls this once the declared properties are set, so the first load already sees the
    // teams, categories and loadOnOpen given by the view. Loading from the constructor would query
    // with empty lists.
    if (m_loadOnOpen)
        _cargarMes(QDate::currentDate());
}

QVariantList FuturosEventosScreenState::equipos() const {
    return listOf(m_equipos);
}

// Changing the teams does not load anything by itself; the new codes take effect at the next
// _cargarMes. setCategorias works the same way.
void FuturosEventosScreenState::setEquipos(const QVariantList& codes) {
    m_equipos = codesOf(codes);
    emit argumentsChanged();
}

QVariantList FuturosEventosScreenState::categorias() const {
    return listOf(m_categorias);
}

void FuturosEventosScreenState::setCategorias(const QVariantList& codes) {
    m_categorias = codesOf(codes);
    emit argumentsChanged();
}

// A role given by the view (1 or more) wins over the stored one, and a stored 0 counts as role 3.
// With m_rolCodigo 0 and a stored "2" the result is 2; with nothing stored it is 3.
qint64 FuturosEventosScreenState::actingRole() const {
    if (m_rolCodigo >= 1)
        return m_rolCodigo;
    return m_storedRole == 0 ? 3 : m_storedRole;
}

void FuturosEventosScreenState::readStoredRole() {
    PreferenceStore& preferences = Platform::instance().preferences();
    // The first key that holds a value decides and ends the search, even if its text is not a
    // number: that gives 0, which actingRole turns into 3. A value that is neither integer nor
    // text leaves m_storedRole as it was.
    for (const char* key : {"codRol", "cod_rol", "rol"}) {
        const QVariant value = preferences.value(QString::fromLatin1(key));
        if (!value.isValid())
            continue;
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            m_storedRole = value.toLongLong();
        else if (value.typeId() == QMetaType::QString)
            m_storedRole = Json::parseInteger(value.toString()).value_or(0);
        return;
    }
}

// Runs up to the server call at once and finishes when the answer comes. Success replaces the
// list, the day index and possibly the selected day; failure leaves all three alone. Both ends
// then clear the loading flag and ask for the counts.
QCoro::Task<> FuturosEventosScreenState::_cargarMes(QDate day) {
    QPointer<FuturosEventosScreenState> self(this);
    m_cargando = true;
    emit eventosChanged();
    readStoredRole();
    // Only the latest month asked for is shown: a late answer for a month
    // left meanwhile is dropped.
    const quint64 carga = ++m_cargaMes;
    try {
        const EventService::Rango rango = EventService::rangoMes(day);
        EventService service;
        EventService::FuturosQuery query{.equipos = m_equipos,
                                         .categorias = m_categorias,
                                         .desde = rango.desde,
                                         .hasta = rango.hasta,
                                         .codUsu = Session::codUsu()};
        QVariantList eventos = co_await service.listarFuturos(query);
        // self is tested first because m_cargaMes is read through the object, which may be gone.
        // Example: load 4 is waiting when the user moves on and load 5 starts; the answer to 4
        // finds m_cargaMes at 5 and leaves. It also leaves m_cargando set, since load 5 is the one
        // to clear it.
        if (!self || carga != m_cargaMes)
            co_return;
        // Stored role 2 keeps just the events of its own categories. The test looks at the stored
        // role, not at actingRole, and an empty category list filters nothing, as it would
        // otherwise hide the whole month.
        if (m_storedRole == 2 && !m_categorias.isEmpty()) {
            QVariantList own;
            for (const QVariant& event : eventos)
                if (m_categorias.contains(_categoriaId(event.toMap())))
                    own.append(event);
            eventos = own;
        }
        m_eventos = eventos;
        // cargarConteos skips codes it already holds, so without this a reload would keep showing
        // the old counts.
        m_conteos.clear();
        rebuildIndex();
        // A selection inside the loaded month survives a reload. Otherwise the first day is taken:
        // with the 17th selected, moving to the next month selects its 1st.
        if (m_selectedDay.year() != day.year() || m_selectedDay.month() != day.month())
            m_selectedDay = QDate(day.year(), day.month(), 1);
    } catch (const std::exception&) {
        // A background load keeps what was shown.
        if (!self || carga != m_cargaMes)
            co_return;
    }
    // Reached after a success and after the failure of the latest load, so the view does not stay
    // in its loading state when the server cannot be reached.
    m_cargando = false;
    emit eventosChanged();
    emit diaChanged();
    // Comes last because it needs the new index and the final selected day; the cards show without
    // counts until it answers.
    cargarConteos();
}

// Roles 1, 3, 6 and 7 count as staff. This decides who gets availability counts and, negated, the
// `familia` flag of accionEvento.
bool FuturosEventosScreenState::esStaff() const {
    const qint64 role = actingRole();
    return role == 1 || role == 3 || role == 6 || role == 7;
}

QCoro::Task<> FuturosEventosScreenState::cargarConteos() {
    if (!esStaff())
        co_return;
    QList<qint64> codes;
    // m_porDia positions are used here without a range check, which holds as long as rebuildIndex
    // follows each change of m_eventos.
    for (int index : m_porDia.value(m_selectedDay)) {
        const QString code = codigoEvento(m_eventos.at(index).toMap());
        const qint64 codPar = Json::parseInteger(code).value_or(0);
        // Asks just for what is missing. For a day with codes "12", "x" and "15" and a count
        // already held for "12", "x" parses to 0 and is skipped, so the request carries 15 alone.
        if (codPar > 0 && !m_conteos.contains(code))
            codes.append(codPar);
    }
    if (codes.isEmpty())
        co_return;
    QPointer<FuturosEventosScreenState> self(this);
    const QVariantMap counts = co_await EventChangeService::conteos(codes);
    if (!self)
        co_return;
    // Merges into the counts already read instead of replacing them. They are keyed by event code,
    // so an answer that arrives after another day was selected still belongs to its own events.
    m_conteos.insert(counts);
    emit diaChanged();
}

// Fills the same state as a finished load without asking the server for the month. The records are
// passed through normalizarEvento here, because they come straight from the view.
void FuturosEventosScreenState::mostrarEventos(const QVariantList& events, QDate day) {
    m_eventos.clear();
    for (const QVariant& event : Json::fromScript(events).toList())
        m_eventos.append(EventService::normalizarEvento(event.toMap()));
    rebuildIndex();
    m_focusedDay = day;
    m_selectedDay = day;
    m_cargando = false;
    emit eventosChanged();
    emit diaChanged();
}

// Rebuilds from scratch, since old positions mean nothing in a new list. Walking the list in order
// keeps each day's positions ascending: events 0 and 2 on one day and 1 on another give {0, 2} and
// {1}.
void FuturosEventosScreenState::rebuildIndex() {
    m_porDia.clear();
    for (int i = 0; i < m_eventos.size(); ++i) {
        const QDate day = dayOf(m_eventos.at(i).toMap());
        if (day.isValid())
            m_porDia[day].append(i);
    }
}

// Moves the focused day at once so the calendar follows the user, while the events and the
// selected day change when the load ends.
void FuturosEventosScreenState::cambiarMes(QDate day) {
    m_focusedDay = day;
    emit diaChanged();
    _cargarMes(day);
}

// Works on the events already loaded; the one request it can cause is for the counts of that day.
void FuturosEventosScreenState::seleccionarDia(QDate day) {
    m_selectedDay = day;
    m_focusedDay = day;
    emit diaChanged();
    cargarConteos();
}

QVariantMap FuturosEventosScreenState::marcas() const {
    // The property is notified by eventosChanged, so the index must be rebuilt before that signal
    // is emitted.
    return dayMarks(m_porDia);
}

// Serves both the sheet and the day's cards. An index out of range gives an empty map, an event
// without a time gives an empty "hora", and "conteo" stays empty until cargarConteos has an answer
// for the event's code.
QVariantMap FuturosEventosScreenState::detalle(int index) const {
    if (index < 0 || index >= m_eventos.size())
        return {};
    const QVariantMap event = m_eventos.at(index).toMap();
    const QVariant when = event.value(QStringLiteral("dateTime"));
    return {{QStringLiteral("index"), index},
            {QStringLiteral("titulo"), _tituloDinamico(event)},
            {QStringLiteral("hora"), when.typeId() == QMetaType::QDateTime
                                         ? when.toDateTime().toString(QStringLiteral("HH:mm"))
                                         : QString()},
            {QStringLiteral("lugar"), _lugarLimpio(event)},
            {QStringLiteral("categoria"), nombreCategoria(event)},
            {QStringLiteral("color"), _colorIndicador(event)},
            {QStringLiteral("estado"), _determinarEstadoReal(event)},
            {QStringLiteral("esPartido"), esPartido(event)},
            {QStringLiteral("nomEquipo"), nombreEquipo(event)},
            {QStringLiteral("marcador"),
             LenientFields::text(event.value(QStringLiteral("marcadorLocal"))) +
                 QStringLiteral(" - ") +
                 LenientFields::text(event.value(QStringLiteral("marcadorVis")))},
            {QStringLiteral("nomRivalExt"),
             LenientFields::text(event.value(QStringLiteral("nomRivalExt")))},
            {QStringLiteral("conteo"), m_conteos.value(codigoEvento(event)).toString()}};
}

QVariantList FuturosEventosScreenState::eventosDelDia() const {
    QVariantList cards;
    for (int index : m_porDia.value(m_selectedDay))
        cards.append(detalle(index));
    return cards;
}

QVariantList FuturosEventosScreenState::acciones(int index) const {
    if (index < 0 || index >= m_eventos.size())
        return {};
    // The namespace must be spelled out: inside this method a plain `acciones` finds the member
    // function and hides the free one.
    return FuturosEventosRules::acciones(m_eventos.at(index).toMap(), actingRole());
}

// Builds the user that the opened screens act as. A spectator keeps the acting role; otherwise the
// record is a "Formador" with role 3, whatever the acting role is.
QVariantMap FuturosEventosScreenState::userRecord(const QVariantMap& event, bool spectator) const {
    // The attendance the record registers is checked against the user's
    // document on the server, so it carries the session's document; the user
    // code stands in only when the session has none.
    const qint64 documento = Session::docUsu() > 0 ? Session::docUsu() : Session::codUsu();
    return {{QStringLiteral("codUsu"), Session::codUsu()},
            {QStringLiteral("docUsu"), documento},
            {QStringLiteral("nomUsu"),
             spectator ? QStringLiteral("Espectador") : QStringLiteral("Formador")},
            {QStringLiteral("codRol"), spectator ? actingRole() : qint64(3)},
            {QStringLiteral("nomRol"), spectator ? QString() : QStringLiteral("Formador")},
            {QStringLiteral("codEqu"), atLeastOne(_equipoId(event))},
            {QStringLiteral("nomEqu"), nombreEquipo(event)},
            {QStringLiteral("categorias"), QVariantList()}};
}

// Maps a tile id to its effect; an unknown id or an index out of range does nothing. The order of
// the branches matters: "previa" appears twice, and the live test has to come first.
void FuturosEventosScreenState::ejecutarAccion(int index, const QString& id) {
    if (index < 0 || index >= m_eventos.size())
        return;
    const QVariantMap event = m_eventos.at(index).toMap();
    const qint64 categoria = atLeastOne(_categoriaId(event));
    const qint64 codPar = Json::parseInteger(codigoEvento(event)).value_or(0);
    if (id == QStringLiteral("mapa")) {
        _abrirEnMapa(_lugarLimpio(event));
    } else if (id == QStringLiteral("asistencia")) {
        emit openScreen(QStringLiteral("CrearAsistenciaScreen"),
                        {{QStringLiteral("codEqu"), atLeastOne(_equipoId(event))},
                         {QStringLiteral("codCategoria"), categoria},
                         {QStringLiteral("nomEquipo"), nombreEquipo(event)},
                         // The screen says when the training's day is not today.
                         {QStringLiteral("fechaEvento"), dayOf(event).toString(Qt::ISODate)},
                         // The attendance screen requires a user record, not its map.
                         {QStringLiteral("user"),
                          QVariant::fromValue(UserModel::fromJson(userRecord(event, false)))}});
    } else if (id == QStringLiteral("enVivo") ||
               (id == QStringLiteral("previa") &&
                _determinarEstadoReal(event) == QStringLiteral("EN_VIVO"))) {
        // A live match is followed on the live screen, never prepared again;
        // a family follows it as a spectator.
        emit openScreen(QStringLiteral("JuegoEnVivoScreen"),
                        {{QStringLiteral("user"), userRecord(event, id == QStringLiteral("enVivo"))},
                         {QStringLiteral("codCategoria"), categoria},
                         {QStringLiteral("codUsuCronista"), QVariant()},
                         {QStringLiteral("jugadores"), QVariantList()}});
    } else if (id == QStringLiteral("convocatoria") || id == QStringLiteral("previa")) {
        // "previa" gets here just for a match that is not live, as the branch above has taken the
        // live ones.
        emit openScreen(id == QStringLiteral("convocatoria")
                            ? QStringLiteral("ConvocatoriaScreen")
                            : QStringLiteral("PreviaPartidoScreen"),
                        {{QStringLiteral("user"), userRecord(event, false)},
                         {QStringLiteral("codCategoria"), categoria},
                         {QStringLiteral("codPar"), codPar}});
    } else if (id == QStringLiteral("resumen")) {
        emit openScreen(
            QStringLiteral("ResumenPartidoScreen"),
            {{QStringLiteral("codPar"), codPar},
             {QStringLiteral("nomCategoria"), nombreCategoria(event)}});
    } else if (id == QStringLiteral("estadoConvocatoria")) {
        emit snackBar(QStringLiteral("Buscando lista de convocados..."), false);
        // The returned task is dropped: the coroutine goes on by itself and reports through
        // consultaLista or snackBar.
        _verConvocatoria(index);
    } else if (id == QStringLiteral("miAsistencia")) {
        emit snackBar(QStringLiteral("Buscando estado de asistencia..."), false);
        _verMiAsistencia(index);
    } else if (id == QStringLiteral("editar")) {
        emit openScreen(QStringLiteral("RegistrarEventoFuturoPage"),
                        {{QStringLiteral("codUsuCronista"), Session::codUsu()},
                         {QStringLiteral("codeQuLocal"), atLeastOne(_equipoId(event))},
                         {QStringLiteral("nomEquipo"), nombreEquipo(event)},
                         {QStringLiteral("evento"), event}});
    } else if (id == QStringLiteral("eliminar") || id == QStringLiteral("recordar") ||
               id == QStringLiteral("disponibilidad")) {
        // These three are left to the view, which gets the tile id unchanged together with the
        // event's code, title and start.
        emit accionEvento(id,
                          {{QStringLiteral("codPar"), codPar},
                           {QStringLiteral("titulo"), _tituloDinamico(event)},
                           {QStringLiteral("inicio"), event.value(QStringLiteral("dateTime"))}},
                          !esStaff());
    } else if (id == QStringLiteral("recordatorio")) {
        // Sends nothing yet. It asks the view for the reminder sheet, and the text written there
        // comes back through enviarRecordatorio with the same index.
        const QString nombre = nombreCategoria(event);
        emit recordatorioRequested(index, QStringLiteral("Notificar a Padres\n") + nombre,
                                   QStringLiteral("Aviso Importante: ") + nombre);
    }
}

void FuturosEventosScreenState::_abrirEnMapa(const QString& place) {
    // _lugarLimpio puts "Cancha Principal" in place of a missing location, so that name is treated
    // like an empty one: searching the map for it would lead nowhere useful.
    if (place.isEmpty() || place == QStringLiteral("Cancha Principal")) {
        emit snackBar(QStringLiteral("Ubicación no especificada para este evento."), true);
        return;
    }
    QUrl address(kMapsHost + QStringLiteral("/maps/search/"));
    // The place is encoded first so that its own signs cannot split the query: "Campo 2 & Sur"
    // becomes "Campo%202%20%26%20Sur", where a bare & would end the parameter. Strict mode takes
    // the text as already encoded.
    address.setQuery(QStringLiteral("api=1&query=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(place)),
                     QUrl::StrictMode);
    try {
        LinkLauncher& links = Platform::instance().links();
        // launch is tried just when canLaunch agrees; a false from either one falls through to the
        // message below.
        if (links.canLaunch(address) && links.launch(address))
            return;
        emit snackBar(QStringLiteral("No se pudo abrir el mapa."), true);
    } catch (const std::exception&) {
        emit snackBar(QStringLiteral("Error al intentar abrir el mapa."), true);
    }
}

QCoro::Task<> FuturosEventosScreenState::_verConvocatoria(int index) {
    if (index < 0 || index >= m_eventos.size())
        co_return;
    QPointer<FuturosEventosScreenState> self(this);
    // The event is copied before the wait because a month load may replace m_eventos meanwhile,
    // and the index would then name another event.
    const QVariantMap event = m_eventos.at(index).toMap();
    const qint64 codPar = Json::parseInteger(codigoEvento(event)).value_or(0);
    const qint64 yo = Session::codUsu();
    try {
        CallUpService service;
        const QVariantList rows = co_await service.listaConvocados(codPar);
        if (!self)
            co_return;
        QStringList nombres;
        bool convocado = false;
        for (const QVariant& row : rows) {
            const QVariantMap map = row.toMap();
            // Once a row matches the session's user the flag stays true. The loop still runs to
            // the end, because the list shows the name of every person called up.
            convocado = convocado || LenientFields::integer(map.value(QStringLiteral("codUsu"))) == yo;
            nombres.append(
                LenientFields::textOr(map.value(QStringLiteral("nomUsu")), QStringLiteral("Jugador")));
        }
        // An empty list is told apart from a list without the user: the first means no call-up
        // exists yet, the second that the user was left out.
        const QString mensaje =
            rows.isEmpty() ? QStringLiteral("Aún no hay convocatoria para este partido.")
            : convocado    ? QStringLiteral("¡Estás convocado para este partido!")
                           : QStringLiteral("No estás en la convocatoria de este partido.");
        emit consultaLista(_tituloDinamico(event), mensaje, nombres);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, QStringLiteral("No se pudo consultar la convocatoria.")),
                      true);
    }
}

QCoro::Task<> FuturosEventosScreenState::_verMiAsistencia(int index) {
    if (index < 0 || index >= m_eventos.size())
        co_return;
    QPointer<FuturosEventosScreenState> self(this);
    const QVariantMap event = m_eventos.at(index).toMap();
    const QDate day = dayOf(event);
    try {
        // The service is asked for a whole year, and the training's day is then searched for in
        // the answer. An event without a valid day asks with year 0.
        const QVariantMap answer =
            co_await FamilyPanelService::asistencia(Session::codUsu(), day.isValid() ? day.year() : 0);
        if (!self)
            co_return;
        const QString fecha = day.toString(Qt::ISODate);
        QString mensaje = QStringLiteral("Aún no hay asistencia registrada para este entrenamiento.");
        for (const QVariant& mes : answer.value(QStringLiteral("meses")).toList()) {
            // Marks are nested as months with days and compared as ISO text. The initial sentence
            // stays if no day matches; if several match, the last one decides.
            for (const QVariant& dia : mes.toMap().value(QStringLiteral("dias")).toList()) {
                const QVariantMap marca = dia.toMap();
                if (LenientFields::text(marca.value(QStringLiteral("fecha"))) != fecha)
                    continue;
                const int estado = int(LenientFields::integer(marca.value(QStringLiteral("estado"))));
                const QString excusa = LenientFields::trimmedText(marca.value(QStringLiteral("excusa")));
                // A status that is neither present nor absent is told as an excuse. With the
                // reason "viaje" the sentence is "Tu excusa quedó registrada: viaje."; without one
                // it ends right after "registrada".
                mensaje = estado == AsistenciaEstado::presente ? QStringLiteral("Asististe a este entrenamiento.")
                          : estado == AsistenciaEstado::ausente
                              ? QStringLiteral("Quedaste registrado como ausente en este entrenamiento.")
                              : QStringLiteral("Tu excusa quedó registrada") +
                                    (excusa.isEmpty() ? QString() : QStringLiteral(": ") + excusa) +
                                    QStringLiteral(".");
            }
        }
        emit consultaLista(_tituloDinamico(event), mensaje, {});
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, QStringLiteral("No se pudo consultar tu asistencia.")), true);
    }
}

// Entry point for QML, which does not wait for the task: the outcome reaches the view through
// envioEnCurso, snackBar and recordatorioTerminado.
void FuturosEventosScreenState::enviarRecordatorio(int index, const QString& asunto,
                                                   const QString& mensaje) {
    _enviarRecordatorio(index, asunto, mensaje);
}

// The texts are taken by value on purpose: the coroutine uses them after its caller may have
// returned, when references could dangle.
QCoro::Task<bool> FuturosEventosScreenState::_enviarRecordatorio(int index, QString asunto,
                                                                 QString mensaje) {
    // A blank message or a bad index ends here with false and without any signal, so the view sees
    // no sending state start.
    if (mensaje.trimmed().isEmpty() || index < 0 || index >= m_eventos.size())
        co_return false;
    QPointer<FuturosEventosScreenState> self(this);
    const QVariantMap event = m_eventos.at(index).toMap();
    emit envioEnCurso(true);
    EventService service;
    EventService::Notificacion notice{.titulo = asunto.trimmed(),
                                      .mensaje = mensaje.trimmed(),
                                      .codCategoria = _categoriaId(event),
                                      .codequ = atLeastOne(_equipoId(event)),
                                      .codUsuEmisor = Session::codUsu(),
                                      .codUsuDelegado = 0};
    const bool sent = co_await service.enviarNotificacionPadres(notice);
    // With the screen gone there is nobody to signal, but the result is still returned to whoever
    // awaits the task.
    if (!self)
        co_return sent;
    emit envioEnCurso(false);
    if (sent)
        emit snackBar(QStringLiteral("📢 ¡Recordatorio enviado con éxito!"), false);
    else
        emit snackBar(QStringLiteral("Error al procesar el envío masivo."), true);
    emit recordatorioTerminado(sent);
    co_return sent;
}
