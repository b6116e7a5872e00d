/*
 * Loads which players of a category carry the medical mark and, on request, one player's file, and
 * turns that file into rows and a contact line for QML. Both loads are coroutines started from
 * plain invokable methods; their answers go into members and are announced with marcadosChanged or
 * fichaChanged. The rows, the contact line and the call flag are worked out from m_ficha at each
 * read, so m_ficha has to be replaced before fichaChanged goes out.
 */
#include "fichas_cuidado_state.h"

#include "emergency_call.h"
#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/family_panel_service.h"

#include <QDebug>
#include <QPointer>

namespace {

// The fields shown on match day, in the form's order; the first three are
// what makes the mark.
struct Campo {
    const char* clave;
    const char* etiqueta;
    bool alerta;
};
constexpr Campo kCampos[] = {
    {"alergias", "Alergias", true},      {"condiciones", "Condiciones médicas", true},
    {"medicamentos", "Medicamentos", true}, {"tipo_sangre", "Tipo de sangre", false},
    {"eps", "EPS", false},              {"notas", "Notas", false},
};

// Trimmed, so a value made of blanks counts as empty for the rows, the contact line and
// puedeLlamar() alike.
QString campo(const QVariantMap& ficha, const char* clave) {
    return ficha.value(QString::fromLatin1(clave)).toString().trimmed();
}

} // namespace

FichasCuidadoState::FichasCuidadoState(QObject* parent) : QObject(parent) {}

// With the starting category 0 this is false, so _cargar() sends no request until a category is
// set.
bool FichasCuidadoState::disponible() const {
    // The manager and the coaches; the server checks the coach's category.
    return m_codCategoria > 0 && (m_user.codRol() == 1 || m_user.codRol() == 3);
}

QVariantList FichasCuidadoState::marcados() const {
    QVariantList codes;
    for (const qint64 code : m_marcados)
        codes.append(code);
    return codes;
}

QVariantList FichasCuidadoState::filas() const {
    QVariantList rows;
    for (const Campo& field : kCampos) {
        const QString value = campo(m_ficha, field.clave);
        if (!value.isEmpty())
            rows.append(QVariantMap{{"etiqueta", QString::fromUtf8(field.etiqueta)},
                                    {"valor", value},
                                    {"alerta", field.alerta}});
    }
    return rows;
}

// The name Ana, the relation Madre and the phone 123 give "Ana (Madre) · 123". Without a name the
// relation is left out and the phone stands alone.
QString FichasCuidadoState::contacto() const {
    const QString name = campo(m_ficha, "contacto_nombre");
    const QString relation = campo(m_ficha, "contacto_parentesco");
    const QString phone = campo(m_ficha, "contacto_telefono");
    QStringList parts;
    if (!name.isEmpty())
        parts.append(relation.isEmpty() ? name : name + QStringLiteral(" (") + relation + ')');
    if (!phone.isEmpty())
        parts.append(phone);
    return parts.join(QStringLiteral(" · "));
}

bool FichasCuidadoState::puedeLlamar() const {
    return !campo(m_ficha, "contacto_telefono").isEmpty();
}

// QML calls this once the initial properties are set, so user, codCategoria and loadOnOpen already
// hold the screen's values; in the constructor they would still be the defaults.
void FichasCuidadoState::componentComplete() {
    if (m_loadOnOpen)
        cargar();
}

void FichasCuidadoState::cargar() {
    QCoro::connect(_cargar(), this, [] {});
}

QCoro::Task<> FichasCuidadoState::_cargar() {
    if (!disponible())
        co_return;
    // The screen can close while the request is pending. The pointer is then null and the
    // coroutine ends before it touches a member.
    QPointer<FichasCuidadoState> self(this);
    try {
        const QList<qint64> codes = co_await FamilyPanelService::conFichaDeCuidado(m_codCategoria);
        if (!self)
            co_return;
        m_marcados = codes;
        emit marcadosChanged();
    } catch (const std::exception& error) {
        // The mark is a help: without it the screen works as before.
        qDebug().noquote() << "Error cargando fichas médicas:" << error.what();
    }
}

void FichasCuidadoState::abrir(qint64 codUsu, const QString& nombre) {
    m_nombre = nombre;
    QCoro::connect(_abrir(codUsu), this, [] {});
}

QCoro::Task<> FichasCuidadoState::_abrir(qint64 codUsu) {
    QPointer<FichasCuidadoState> self(this);
    // Each opening takes the next number. If one player is opened as 1 and another as 2 before the
    // first answer arrives, that answer finds 1 against 2 and is dropped, so it cannot appear
    // under the other player's name.
    const int apertura = ++m_apertura;
    m_cargandoFicha = true;
    m_error.clear();
    // Emptied before the request, so the previous player's data is not shown under the new name
    // while loading.
    m_ficha.clear();
    emit fichaChanged();
    try {
        const QVariantMap answer = co_await FamilyPanelService::ficha(codUsu);
        if (!self || apertura != m_apertura)
            co_return;
        leerFicha(answer);
    } catch (const std::exception& error) {
        // A replaced request must not show its error or end the loading state of the newer one.
        if (!self || apertura != m_apertura)
            co_return;
        m_error = refusalOr(error, QStringLiteral("No se pudo cargar la ficha médica."));
    }
    m_cargandoFicha = false;
    emit fichaChanged();
}

void FichasCuidadoState::leerFicha(const QVariantMap& answer) {
    const QVariantMap file = LenientFields::map(answer.value(QStringLiteral("ficha")));
    m_ficha.clear();
    // Only the keys of claves() are copied, each as text; other fields of the answer do not reach
    // QML.
    for (const QString& key : FamilyPanelService::claves())
        m_ficha.insert(key, LenientFields::text(file.value(key)));
}

void FichasCuidadoState::llamarContacto() {
    const EmergencyCall::Outcome outcome = EmergencyCall::llamar(m_ficha);
    emit snack(outcome.text, outcome.kind);
}

void FichasCuidadoState::aplicarMarcados(const QVariantList& codes) {
    m_marcados.clear();
    for (const QVariant& code : codes)
        m_marcados.append(LenientFields::integer(code));
    emit marcadosChanged();
}

void FichasCuidadoState::aplicarFicha(const QString& nombre, const QByteArray& body) {
    m_nombre = nombre;
    leerFicha(FamilyPanelService::okAnswer(200, body));
    m_cargandoFicha = false;
    m_error.clear();
    emit fichaChanged();
}
