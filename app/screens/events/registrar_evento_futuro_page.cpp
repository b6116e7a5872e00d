#include "registrar_evento_futuro_page.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/direct_request.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QPointer>
#include <QUrl>

namespace {

constexpr std::chrono::milliseconds kTimeOut(15000);
const QString kRequired = QStringLiteral("Campo requerido");
const QString kChooseCategory = QStringLiteral("Selecciona una categoría");

QUrl endpoint(const QString& name) {
    return QUrl(Constants::baseUrl() + u'/' + name);
}

DirectRequest::JsonPostOptions requestOptions() {
    return {.timeOut = kTimeOut, .acceptJson = true};
}

QVariant trimmedOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json::null() : QVariant(trimmed);
}

// The category list of an answer: a map's "data", else its "categorias";
// anything else must itself be the list.
QVariantList categoryRows(const QVariant& answer) {
    if (!Json::isMap(answer))
        return answer.toList();
    const QVariantMap map = answer.toMap();
    for (const char* key : {"data", "categorias"}) {
        const QVariant value = map.value(QString::fromLatin1(key));
        if (value.isValid() && !Json::isNull(value))
            return value.toList();
    }
    return {};
}

} // namespace

RegistrarEventoFuturoPageState::RegistrarEventoFuturoPageState(QObject* parent) : QObject(parent) {}

void RegistrarEventoFuturoPageState::componentComplete() {
    if (m_loadOnOpen)
        cargarCategorias();
}

QString RegistrarEventoFuturoPageState::equipoEtiqueta() const {
    return m_tipoEvento == QStringLiteral("PARTIDO") ? QStringLiteral("Mi Equipo (Local)")
                                                     : QStringLiteral("Equipo Principal");
}

QString RegistrarEventoFuturoPageState::equipoTexto() const {
    const QString name = m_nomEquipo.trimmed();
    if (name.isEmpty() || name == QStringLiteral("null") || name == QStringLiteral("NULL"))
        return QStringLiteral("Mi Equipo (ID: %1)").arg(m_codeQuLocal);
    return name;
}

void RegistrarEventoFuturoPageState::setTipoEvento(const QString& tipo) {
    if (tipo != QStringLiteral("ENTRENAMIENTO") && tipo != QStringLiteral("PARTIDO"))
        return;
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
    const qint64 first =
        categorias.isEmpty()
            ? 0
            : categorias.first().toMap().value(QStringLiteral("codCat")).toLongLong();
    m_deportivo.setCodCategoria(first);
    m_otros.setCodCategoria(first);
    emit categoriasChanged();
}

void RegistrarEventoFuturoPageState::mostrarCategorias(const QVariantList& categorias,
                                                       const QString& error) {
    setCategorias(Json::fromScript(categorias).toList(), error);
}

QString RegistrarEventoFuturoPageState::_parseApiError(int status, const QByteArray& body) {
    try {
        const QVariant answer = Json::decode(body);
        if (Json::isMap(answer)) {
            const QVariantMap map = answer.toMap();
            const QString error = Json::textForm(map.value(QStringLiteral("error")));
            if (map.contains(QStringLiteral("error")) && !error.trimmed().isEmpty())
                return error;
            if (map.contains(QStringLiteral("message")))
                return Json::textForm(map.value(QStringLiteral("message")));
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("HTTP %1").arg(status);
}

void RegistrarEventoFuturoPageState::cargarCategorias() {
    _cargarCategorias();
}

QCoro::Task<> RegistrarEventoFuturoPageState::_cargarCategorias() {
    QPointer<RegistrarEventoFuturoPageState> self(this);
    m_cargandoCategorias = true;
    m_errorCategorias.clear();
    m_categorias.clear();
    m_deportivo.setCodCategoria(0);
    m_otros.setCodCategoria(0);
    emit categoriasChanged();
    try {
        const QUrl address = endpoint(QStringLiteral("categorias_listar.php"));
        const QVariantMap body;
        const DirectAnswer answer =
            co_await DirectRequest::postJson(address, body, requestOptions());
        if (!self)
            co_return;
        if (answer.status != 200)
            throw ApiException(_parseApiError(answer.status, answer.body));
        const QVariant decoded = Json::decode(answer.body);
        const QVariantMap map = decoded.toMap();
        const QVariant ok = map.value(QStringLiteral("ok"));
        if (Json::isMap(decoded) && ok.typeId() == QMetaType::Bool && !ok.toBool()) {
            const QVariant error = map.value(QStringLiteral("error"));
            throw ApiException(error.isValid() ? Json::textForm(error)
                                               : QStringLiteral("Error API"));
        }
        QVariantList categorias;
        for (const QVariant& row : categoryRows(decoded)) {
            const QVariantMap fields = row.toMap();
            const auto code =
                Json::parseInteger(Json::textForm(fields.value(QStringLiteral("codCat"))));
            if (!code)
                throw ApiException(QStringLiteral("codCat inválido"));
            categorias.append(
                QVariantMap{{QStringLiteral("codCat"), *code},
                            {QStringLiteral("nomCat"),
                             Json::textForm(fields.value(QStringLiteral("nomCat")))}});
        }
        setCategorias(categorias,
                      categorias.isEmpty() ? QStringLiteral("No hay categorías") : QString());
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setCategorias({}, QStringLiteral("Error: ") + errorText(error));
    }
}

QVariantMap RegistrarEventoFuturoPageState::cuerpo(const QString& tipo, const QVariant& nombre,
                                                   const EventoFormState& form) const {
    // Keys in the order the server's form reads them.
    QVariantMap body;
    body.insert(QStringLiteral("codUsuCronista"), m_codUsuCronista);
    body.insert(QStringLiteral("tipoEvento"), tipo);
    body.insert(QStringLiteral("codeQuLocal"), m_codeQuLocal);
    body.insert(QStringLiteral("nomRivalExt"), nombre);
    body.insert(QStringLiteral("lugar"), form.lugar().trimmed());
    body.insert(QStringLiteral("fecPar"), EventoFormState::fecPar(form.fecha(), form.hora()));
    body.insert(QStringLiteral("codCategoria"), form.codCategoria());
    body.insert(QStringLiteral("notas"), trimmedOrNull(form.notas()));
    return body;
}

QVariantMap RegistrarEventoFuturoPageState::cuerpoDeportivo() const {
    const QVariant rival = m_tipoEvento == QStringLiteral("PARTIDO")
                               ? QVariant(m_deportivo.nombre().trimmed())
                               : Json::null();
    return cuerpo(m_tipoEvento, rival, m_deportivo);
}

QVariantMap RegistrarEventoFuturoPageState::cuerpoOtros() const {
    return cuerpo(QStringLiteral("OTROS"), m_otros.nombre().trimmed(), m_otros);
}

bool RegistrarEventoFuturoPageState::validarDeportivo() {
    const bool match = m_tipoEvento == QStringLiteral("PARTIDO");
    const QString rival = match && m_deportivo.nombre().trimmed().isEmpty()
                              ? QStringLiteral("Escribe el nombre del rival")
                              : QString();
    const QString lugar = m_deportivo.lugar().trimmed().isEmpty() ? kRequired : QString();
    // The drop-down (and so its check) is there only after a good load.
    const bool listShown = !m_cargandoCategorias && m_errorCategorias.isEmpty();
    const QString categoria =
        listShown && m_deportivo.codCategoria() == 0 ? kChooseCategory : QString();
    m_deportivo.setErrors(rival, lugar, categoria);
    return rival.isEmpty() && lugar.isEmpty() && categoria.isEmpty();
}

bool RegistrarEventoFuturoPageState::validarOtros() {
    const QString nombre = m_otros.nombre().trimmed().isEmpty() ? kRequired : QString();
    const QString lugar = m_otros.lugar().trimmed().isEmpty() ? kRequired : QString();
    const QString categoria =
        !m_cargandoCategorias && m_otros.codCategoria() == 0 ? kChooseCategory : QString();
    m_otros.setErrors(nombre, lugar, categoria);
    return nombre.isEmpty() && lugar.isEmpty() && categoria.isEmpty();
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
    if (m_deportivo.codCategoria() == 0) {
        emit snackBar(kChooseCategory);
        co_return;
    }
    QPointer<RegistrarEventoFuturoPageState> self(this);
    m_deportivo.setGuardando(true);
    try {
        const QUrl address = endpoint(QStringLiteral("guardar_evento.php"));
        const QVariantMap body = cuerpoDeportivo();
        const DirectAnswer answer =
            co_await DirectRequest::postJson(address, body, requestOptions());
        if (!self)
            co_return;
        if (answer.status >= 400 && answer.status < 500) {
            // A refusal of what was typed (a date already past, a category
            // not one's own) is the server's reason, not a connection error.
            emit snackBar(_parseApiError(answer.status, answer.body));
            m_deportivo.setGuardando(false);
            co_return;
        }
        if (answer.status != 200)
            throw ApiException(_parseApiError(answer.status, answer.body));
        QVariant decoded;
        try {
            decoded = Json::decode(answer.body);
        } catch (const std::exception&) {
            // An answer that is not JSON counts as stored.
        }
        const QVariantMap map = decoded.toMap();
        const QVariant ok = map.value(QStringLiteral("ok"));
        if (Json::isMap(decoded) && ok.typeId() == QMetaType::Bool && !ok.toBool()) {
            const QVariant detail = LenientFields::firstPresent(map, {"detail", "error"});
            emit snackBar(QStringLiteral("Error BD: ") +
                          (detail.isValid()
                               ? Json::textForm(detail)
                               : QStringLiteral("No se pudo guardar en la base de datos")));
        } else {
            emit snackBar(QStringLiteral("✅ Evento creado con éxito"));
            emit closeRequested(true);
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("Error de conexión: ") + errorText(error));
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
    if (m_otros.codCategoria() == 0) {
        emit snackBar(QStringLiteral("Selecciona categoría"));
        co_return;
    }
    QPointer<RegistrarEventoFuturoPageState> self(this);
    m_otros.setGuardando(true);
    bool stored = false;
    QString refusal;
    try {
        const QUrl address = endpoint(QStringLiteral("guardar_evento.php"));
        const QVariantMap body = cuerpoOtros();
        const DirectAnswer answer =
            co_await DirectRequest::postJson(address, body, requestOptions());
        stored = answer.status == 200;
        if (answer.status >= 400 && answer.status < 500)
            refusal = _parseApiError(answer.status, answer.body);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (stored) {
        emit snackBar(QStringLiteral("✅ Evento creado"));
        emit closeRequested(true);
    } else {
        emit snackBar(refusal.isEmpty() ? QStringLiteral("Error al guardar") : refusal);
    }
    m_otros.setGuardando(false);
}
