/*
 * Holds the state behind a form that creates an event or edits a listed one, with two sub-forms
 * that share one category list. Once QML has set the properties, the category load starts, and
 * setCategorias picks a category for both sub-forms. Saving validates, checks date and category,
 * then branches: with a positive m_codPar, guardarCambios sends the differences from the values
 * setEvento remembered; otherwise a full body goes to EventService::guardarEvento. Results reach
 * the page through snackBar and closeRequested(true). The coroutines keep a QPointer to the
 * object, because the page can be destroyed while a request is running.
 */
#include "registrar_evento_futuro_page.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/event_change_service.h"
#include "services/event_service.h"
#include "screens/events/futuros_eventos_rules.h"
#include "utils/json_codec.h"

#include <QPointer>
#include <QUrl>

namespace {

const QString kRequired = QStringLiteral("Campo requerido");
const QString kChooseCategory = QStringLiteral("Selecciona una categoría");

} // namespace

RegistrarEventoFuturoPageState::RegistrarEventoFuturoPageState(QObject* parent) : QObject(parent) {}

// QML calls this after the initial properties are assigned, so a loadOnOpen of false is respected.
// In the constructor the flag would still hold its default, true.
void RegistrarEventoFuturoPageState::componentComplete() {
    if (m_loadOnOpen)
        cargarCategorias();
}

QString RegistrarEventoFuturoPageState::equipoEtiqueta() const {
    return m_tipoEvento == QStringLiteral("PARTIDO") ? QStringLiteral("Mi Equipo (Local)")
                                                     : QStringLiteral("Equipo Principal");
}

QString RegistrarEventoFuturoPageState::equipoTexto() const {
    // The literal texts "null" and "NULL" count as a missing name. With codeQuLocal 7 the field
    // then reads "Mi Equipo (ID: 7)".
    const QString name = m_nomEquipo.trimmed();
    if (name.isEmpty() || name == QStringLiteral("null") || name == QStringLiteral("NULL"))
        return QStringLiteral("Mi Equipo (ID: %1)").arg(m_codeQuLocal);
    return name;
}

// Other values are ignored, so m_tipoEvento holds one of two kinds and code that tests for
// "PARTIDO" can treat the rest as training.
void RegistrarEventoFuturoPageState::setTipoEvento(const QString& tipo) {
    if (tipo != QStringLiteral("ENTRENAMIENTO") && tipo != QStringLiteral("PARTIDO"))
        return;
    // Runs before the unchanged check, so choosing "ENTRENAMIENTO" again still empties the rival.
    if (tipo == QStringLiteral("ENTRENAMIENTO"))
        m_deportivo.setNombre({});
    if (tipo == m_tipoEvento)
        return;
    m_tipoEvento = tipo;
    emit tipoEventoChanged();
}

void RegistrarEventoFuturoPageState::setCategorias(const QVariantList& categorias,
                                                   const QString& error) {
    m_categorias = categorias;
    m_errorCategorias = error;
    m_cargandoCategorias = false;
    // An edited event keeps its listed category, whatever the loaded list starts with and even
    // when the load failed. A new event takes the first entry's codCat, or 0 for an empty list;
    // the validators read 0 as nothing chosen.
    const qint64 listed = FuturosEventosRules::_categoriaId(m_evento);
    const qint64 first =
        editando() ? listed
        : categorias.isEmpty()
            ? 0
            : categorias.first().toMap().value(QStringLiteral("codCat")).toLongLong();
    m_deportivo.setCodCategoria(first);
    m_otros.setCodCategoria(first);
    emit categoriasChanged();
}

// Ends in setCategorias like a real load, so the loading flag drops and both sub-forms get their
// category.
void RegistrarEventoFuturoPageState::mostrarCategorias(const QVariantList& categorias,
                                                       const QString& error) {
    setCategorias(Json::fromScript(categorias).toList(), error);
}

void RegistrarEventoFuturoPageState::setEvento(const QVariantMap& evento) {
    m_evento = Json::fromScript(evento).toMap();
    // A missing or unreadable code becomes 0, which leaves editando() false and the page creating
    // a new event. The signal is still emitted on that path so QML reads the arguments again.
    m_codPar = Json::parseInteger(FuturosEventosRules::codigoEvento(m_evento)).value_or(0);
    if (m_codPar <= 0) {
        emit argumentsChanged();
        return;
    }
    const QString tipo = LenientFields::trimmedText(m_evento.value(QStringLiteral("tipoEvento"))).toUpper();
    // Matches by substring on the upper-cased kind: "Partido amistoso" lands on the "Deportivo"
    // tab as "PARTIDO". A text with both words also counts as "PARTIDO".
    const bool deportivo = tipo.contains(QStringLiteral("ENTRENAMIENTO")) ||
                           tipo.contains(QStringLiteral("PARTIDO"));
    m_tabEdicion = deportivo ? 0 : 1;
    EventoFormState& form = deportivo ? m_deportivo : m_otros;
    // Must come before form.setNombre below, because setTipoEvento empties the name of m_deportivo
    // for a training.
    if (deportivo)
        setTipoEvento(tipo.contains(QStringLiteral("PARTIDO")) ? QStringLiteral("PARTIDO")
                                                               : QStringLiteral("ENTRENAMIENTO"));
    QString rival = LenientFields::trimmedText(m_evento.value(QStringLiteral("nomRivalExt")));
    if (rival == QStringLiteral("null"))
        rival.clear();
    // The remembered texts are trimmed, and cuerpoCambios trims the typed ones before comparing,
    // so outer spaces alone are not a change.
    m_nombreAntes = rival;
    form.setNombre(rival);
    m_lugarAntes = LenientFields::trimmedText(m_evento.value(QStringLiteral("lugar")));
    form.setLugar(m_lugarAntes);
    const QDateTime when = m_evento.value(QStringLiteral("dateTime")).toDateTime();
    // Seconds are dropped, so 18:30:45 fills the form as 18:30. Without a valid date the form
    // keeps the date and time it already had.
    if (when.isValid()) {
        form.setFecha(when.date());
        form.setHora(QTime(when.time().hour(), when.time().minute()));
    }
    // Taken from the form rather than from the record, so both sides of the later comparison are
    // built alike. Dropped seconds or a missing date therefore don't look like an edit.
    m_fecParAntes = EventoFormState::fecPar(form.fecha(), form.hora());
    form.setCodCategoria(FuturosEventosRules::_categoriaId(m_evento));
    emit argumentsChanged();
}

QVariantMap RegistrarEventoFuturoPageState::cuerpoCambios(const EventoFormState& form) const {
    EventChangeService::Cambio cambio{.codPar = m_codPar};
    const QString fecPar = EventoFormState::fecPar(form.fecha(), form.hora());
    if (fecPar != m_fecParAntes)
        cambio.fecPar = fecPar;
    if (form.lugar().trimmed() != m_lugarAntes)
        cambio.lugar = form.lugar().trimmed();
    // The tab is recognised by address, so the caller must pass m_otros itself and not a copy. A
    // training's name is left out of the change.
    const bool conNombre = &form == &m_otros || m_tipoEvento == QStringLiteral("PARTIDO");
    if (conNombre && form.nombre().trimmed() != m_nombreAntes)
        cambio.nomRivalExt = form.nombre().trimmed();
    // The listed event carries no notes: typed notes are sent.
    if (!form.notas().trimmed().isEmpty())
        cambio.notas = form.notas().trimmed();
    return EventChangeService::cambioBody(cambio);
}

QCoro::Task<> RegistrarEventoFuturoPageState::guardarCambios(EventoFormState* form) {
    const QVariantMap body = cuerpoCambios(*form);
    // The event's code is in the body even when nothing differs, so a single entry means there is
    // nothing to send.
    if (body.size() == 1) {
        emit snackBar(QStringLiteral("Sin cambios"));
        co_return;
    }
    QPointer<RegistrarEventoFuturoPageState> self(this);
    form->setGuardando(true);
    try {
        const QVariantMap answer = co_await EventChangeService::editar(body);
        // form points at a member of this object, so it is gone as well once self is null.
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("✅ ") +
                      LenientFields::message(answer, {"msg"}, QStringLiteral("Evento actualizado")));
        emit closeRequested(true);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, QStringLiteral("Error de conexión: ") + errorTextForUser(error)));
    }
    // The signals above run their direct slots at once, and closing the page may delete this
    // object, so self is tested again before form is used.
    if (self)
        form->setGuardando(false);
}

// Starts the coroutine for QML and drops the task; QCoro runs it up to its first suspension and
// resumes it when the answer arrives. guardarDeportivo and guardarOtros work the same way.
void RegistrarEventoFuturoPageState::cargarCategorias() {
    _cargarCategorias();
}

QCoro::Task<> RegistrarEventoFuturoPageState::_cargarCategorias() {
    QPointer<RegistrarEventoFuturoPageState> self(this);
    m_cargandoCategorias = true;
    m_errorCategorias.clear();
    m_categorias.clear();
    // Category 0 during the load keeps a save from going out with a stale choice; setCategorias
    // fills it again when the load ends, well or badly.
    m_deportivo.setCodCategoria(0);
    m_otros.setCodCategoria(0);
    emit categoriasChanged();
    try {
        const QVariantList categorias = co_await EventService::categoriasDelFormulario();
        if (!self)
            co_return;
        // An empty list is reported as an error text, which validarDeportivo treats like a failed
        // load.
        setCategorias(categorias,
                      categorias.isEmpty() ? QStringLiteral("No hay categorías") : QString());
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setCategorias({}, refusalOr(error, QStringLiteral("Error: ") + errorTextForUser(error)));
    }
}

QVariantMap RegistrarEventoFuturoPageState::cuerpo(const QString& tipo, const QVariant& nombre,
                                                   const EventoFormState& form) const {
    return EventService::eventoBody({.codUsuCronista = m_codUsuCronista,
                                     .tipoEvento = tipo,
                                     .codeQuLocal = m_codeQuLocal,
                                     .nomRivalExt = nombre,
                                     .lugar = form.lugar(),
                                     .fecPar = EventoFormState::fecPar(form.fecha(), form.hora()),
                                     .codCategoria = form.codCategoria(),
                                     .notas = form.notas()});
}

QVariantMap RegistrarEventoFuturoPageState::cuerpoDeportivo() const {
    // A training sends an explicit JSON null as its rival, where a match sends the trimmed name.
    const QVariant rival = m_tipoEvento == QStringLiteral("PARTIDO")
                               ? QVariant(m_deportivo.nombre().trimmed())
                               : Json::null();
    return cuerpo(m_tipoEvento, rival, m_deportivo);
}

QVariantMap RegistrarEventoFuturoPageState::cuerpoOtros() const {
    // The activity's name travels in the same nomRivalExt field that carries a match's rival.
    return cuerpo(QStringLiteral("OTROS"), m_otros.nombre().trimmed(), m_otros);
}

namespace {

// A required text's message: blank, then over its limit.
QString requerido(const QString& text, int max, const QString& blank = kRequired) {
    // An empty result means the text passes, which is what the validators test for.
    return text.trimmed().isEmpty() ? blank : EventoFormState::excesoDe(text, max);
}

} // namespace

bool RegistrarEventoFuturoPageState::validarDeportivo() {
    const bool match = m_tipoEvento == QStringLiteral("PARTIDO");
    const QString rival =
        match ? requerido(m_deportivo.nombre(), EventoFormState::kMaxNombre,
                          QStringLiteral("Escribe el nombre del rival"))
              : QString();
    const QString lugar = requerido(m_deportivo.lugar(), EventoFormState::kMaxLugar);
    const QString notas = EventoFormState::excesoDe(m_deportivo.notas(), EventoFormState::kMaxNotas);
    // The drop-down (and so its check) is there only after a good load.
    const bool listShown = !m_cargandoCategorias && m_errorCategorias.isEmpty();
    const QString categoria =
        listShown && m_deportivo.codCategoria() == 0 ? kChooseCategory : QString();
    // Set on success too, so messages left by an earlier attempt disappear.
    m_deportivo.setErrors(rival, lugar, categoria, notas);
    return rival.isEmpty() && lugar.isEmpty() && categoria.isEmpty() && notas.isEmpty();
}

bool RegistrarEventoFuturoPageState::validarOtros() {
    const QString nombre = requerido(m_otros.nombre(), EventoFormState::kMaxNombre);
    const QString lugar = requerido(m_otros.lugar(), EventoFormState::kMaxLugar);
    const QString notas = EventoFormState::excesoDe(m_otros.notas(), EventoFormState::kMaxNotas);
    // Unlike in validarDeportivo, a failed load doesn't suspend this check; only a running one
    // does.
    const QString categoria =
        !m_cargandoCategorias && m_otros.codCategoria() == 0 ? kChooseCategory : QString();
    m_otros.setErrors(nombre, lugar, categoria, notas);
    return nombre.isEmpty() && lugar.isEmpty() && categoria.isEmpty() && notas.isEmpty();
}

void RegistrarEventoFuturoPageState::guardarDeportivo() {
    _guardarDeportivo();
}

QCoro::Task<> RegistrarEventoFuturoPageState::_guardarDeportivo() {
    if (!validarDeportivo())
        co_return;
    if (!m_deportivo.fecha().isValid() || !m_deportivo.hora().isValid()) {
        emit snackBar(QStringLiteral("Selecciona fecha y hora"));
        co_return;
    }
    // Reached when the category list is loading or failed, since validarDeportivo lets 0 through
    // in those cases.
    if (m_deportivo.codCategoria() == 0) {
        emit snackBar(kChooseCategory);
        co_return;
    }
    if (editando()) {
        co_await guardarCambios(&m_deportivo);
        co_return;
    }
    QPointer<RegistrarEventoFuturoPageState> self(this);
    // Raised only after the checks, so the early returns above leave no saving flag behind.
    m_deportivo.setGuardando(true);
    try {
        const QVariantMap body = cuerpoDeportivo();
        const DirectAnswer answer = co_await EventService::guardarEvento(body);
        if (!self)
            co_return;
        // A completed request can still carry a refusal; its text is shown and the page stays open
        // with what was typed.
        if (const std::optional<QString> refused = EventService::eventoRechazado(answer)) {
            emit snackBar(QStringLiteral("Error BD: ") + *refused);
        } else {
            emit snackBar(QStringLiteral("✅ Evento creado con éxito"));
            emit closeRequested(true);
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(refusalOr(error, QStringLiteral("Error de conexión: ") + errorTextForUser(error)));
    }
    if (self)
        m_deportivo.setGuardando(false);
}

void RegistrarEventoFuturoPageState::guardarOtros() {
    _guardarOtros();
}

QCoro::Task<> RegistrarEventoFuturoPageState::_guardarOtros() {
    if (!validarOtros())
        co_return;
    if (!m_otros.fecha().isValid() || !m_otros.hora().isValid()) {
        emit snackBar(QStringLiteral("Selecciona fecha/hora"));
        co_return;
    }
    // Only a save during the category load gets here with 0, because validarOtros stops it
    // otherwise.
    if (m_otros.codCategoria() == 0) {
        emit snackBar(QStringLiteral("Selecciona categoría"));
        co_return;
    }
    if (editando()) {
        co_await guardarCambios(&m_otros);
        co_return;
    }
    QPointer<RegistrarEventoFuturoPageState> self(this);
    m_otros.setGuardando(true);
    bool stored = false;
    QString failure = QStringLiteral("Error al guardar");
    try {
        const QVariantMap body = cuerpoOtros();
        const DirectAnswer answer = co_await EventService::guardarEvento(body);
        // Success depends on the status alone. Any other status that arrives without an exception
        // shows the default text in failure.
        stored = answer.status == 200;
    } catch (const std::exception& error) {
        failure = refusalOr(error, failure);
    }
    if (!self)
        co_return;
    if (stored) {
        emit snackBar(QStringLiteral("✅ Evento creado"));
        emit closeRequested(true);
    } else {
        emit snackBar(failure);
    }
    m_otros.setGuardando(false);
}
