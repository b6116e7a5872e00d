/*
 * Drives the form that creates a category: it keeps the typed fields, the coach rows and the
 * selected coach codes, and gives QML cards and chips derived from them. When QML completes the
 * object, open() takes the team code from the user and may start loading the coaches, so the user
 * has to be set by then. guardar() starts _save(), which validates, settles the team code, sends
 * the request and asks to be closed on success. Both coroutines hold a QPointer to the screen and
 * stop after their co_await if it was destroyed meanwhile.
 */
#include "register_category_screen.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/category_service.h"
#include "utils/json_codec.h"
#include "utils/person_display.h"
#include "utils/session.h"

#include <QDate>
#include <QPointer>

namespace {

// Inclusive lower bound; validateAnio accepts 1900 itself.
constexpr qint64 kFirstYear = 1900;

// Cards and chips both read the code through here, so the comparisons with m_seleccionados see the
// same number for the same row.
qint64 codUsuOf(const QVariant& row) {
    return LenientFields::integer(row.toMap().value(QStringLiteral("codUsu")));
}

QString nombreOf(const QVariantMap& row) {
    return LenientFields::textOr(row, QStringLiteral("nomUsu"), QStringLiteral("Sin nombre"));
}

} // namespace

RegisterCategoryScreenState::RegisterCategoryScreenState(QObject* parent) : QObject(parent) {}

void RegisterCategoryScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

// The message from the last validation stays while the user types; only validate() rewrites it.
void RegisterCategoryScreenState::setNombre(const QString& nombre) {
    if (nombre == m_nombre)
        return;
    m_nombre = nombre;
    emit nombreChanged();
}

void RegisterCategoryScreenState::setAnio(const QString& anio) {
    if (anio == m_anio)
        return;
    m_anio = anio;
    emit anioChanged();
}

QStringList RegisterCategoryScreenState::colores() {
    return {QStringLiteral("10B981"), QStringLiteral("2563EB"), QStringLiteral("E11D48"),
            QStringLiteral("8B5CF6"), QStringLiteral("F59E0B"), QStringLiteral("06B6D4")};
}

// A colour outside colores() is ignored without a signal, so m_colorCat is always one of the texts
// offered and color() can parse it.
void RegisterCategoryScreenState::setColorCat(const QString& colorCat) {
    if (colorCat == m_colorCat || !colores().contains(colorCat))
        return;
    m_colorCat = colorCat;
    emit colorCatChanged();
}

QColor RegisterCategoryScreenState::color() const {
    // The text has no alpha, and fromRgba would read that as fully transparent. The mask makes it
    // opaque: "10B981" becomes 0xFF10B981.
    return QColor::fromRgba(0xFF000000 | m_colorCat.toUInt(nullptr, 16));
}

// The cards are built anew on each read, because "selected" depends on m_seleccionados. That is
// why _toggleFormador emits formadoresChanged although the rows are the same.
QVariantList RegisterCategoryScreenState::formadores() const {
    QVariantList cards;
    for (const QVariant& value : m_formadoresRows) {
        const QVariantMap row = value.toMap();
        const qint64 codUsu = codUsuOf(row);
        cards.append(QVariantMap{
            {QStringLiteral("codUsu"), codUsu},
            {QStringLiteral("nombre"), nombreOf(row)},
            {QStringLiteral("email"), LenientFields::text(row.value(QStringLiteral("emaUsu")))},
            {QStringLiteral("photoUrl"), _getFullImageUrl(row.value(QStringLiteral("fotUsu")))},
            {QStringLiteral("selected"), m_seleccionados.contains(codUsu)},
        });
    }
    return cards;
}

QVariantList RegisterCategoryScreenState::chips() const {
    QVariantList result;
    for (const qint64 code : m_seleccionados) {
        // Replacing the rows does not prune the selection, so a chosen code may have no row. Its
        // chip then falls back to the number: code 7 shows "Formador 7".
        const auto row = std::find_if(m_formadoresRows.begin(), m_formadoresRows.end(),
                                      [&](const QVariant& r) { return codUsuOf(r) == code; });
        result.append(QVariantMap{
            {QStringLiteral("codUsu"), code},
            {QStringLiteral("label"), row != m_formadoresRows.end()
                                          ? nombreOf(row->toMap())
                                          : QStringLiteral("Formador ") + QString::number(code)},
        });
    }
    return result;
}

void RegisterCategoryScreenState::open() {
    // Must come before the load, which takes a team from the coach rows only while m_codEqu is
    // still 0.
    setCodEqu(m_user.codEqu());
    if (m_loadOnOpen)
        QCoro::connect(_loadFormadores(), this, [] {});
}

QCoro::Task<> RegisterCategoryScreenState::_loadFormadores() {
    // The coroutine is suspended during the request and the screen can be closed in that time. The
    // pointer turns null then, and no member may be touched after that, in the catch block either.
    QPointer<RegisterCategoryScreenState> self(this);
    setCargandoFormadores(true);
    try {
        CategoryService service;
        const QVariantList rows = co_await service.getFormadoresMiEquipo();
        if (!self)
            co_return;
        setFormadoresRows(rows);
        // Fallback for a user without a team: with m_codEqu at 0 and a first row holding codEqu
        // 12, the category goes to team 12. A row value of 0 or less is ignored and leaves the
        // choice to teamCodeToSend().
        if (m_codEqu == 0 && !rows.isEmpty()) {
            const QVariant codEqu = rows.first().toMap().value(QStringLiteral("codEqu"));
            const qint64 code = LenientFields::integer(codEqu);
            if (code > 0)
                setCodEqu(code);
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _showSnack(QStringLiteral("Error cargando formadores: ") + errorTextForUser(error), true);
    }
    // Reached after success and after failure alike, so an error does not leave the loading state
    // on.
    setCargandoFormadores(false);
}

void RegisterCategoryScreenState::_toggleFormador(qint64 codUsu) {
    // removeOne reports whether the code was there, so one call decides between removing and
    // adding. A code is thus never added twice, and a coach removed and chosen again moves to the
    // end.
    if (!m_seleccionados.removeOne(codUsu))
        m_seleccionados.append(codUsu);
    emit formadoresChanged();
}

QString RegisterCategoryScreenState::validateNombre(const QString& nombre) {
    return nombre.trimmed().isEmpty() ? QStringLiteral("Por favor ingresa un nombre") : QString();
}

QString RegisterCategoryScreenState::validateAnio(const QString& anio) {
    const QString text = anio.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Ingresa el año");
    const std::optional<qint64> year = Json::parseInteger(text);
    if (!year)
        return QStringLiteral("Debe ser un número válido");
    // Both ends are inclusive and next year is allowed: during 2025, 2026 passes and 2027 is
    // refused.
    if (*year < kFirstYear || *year > QDate::currentDate().year() + 1)
        return QStringLiteral("Año fuera de rango");
    return {};
}

// Both fields are checked before the signal, so the user sees both messages at once rather than
// one per attempt.
bool RegisterCategoryScreenState::validate() {
    m_nombreError = validateNombre(m_nombre);
    m_anioError = validateAnio(m_anio);
    emit validacionChanged();
    return m_nombreError.isEmpty() && m_anioError.isEmpty();
}

// The first positive code wins: the screen's own, the user's, then the session's. The second step
// matters when the user is set after open(), since setUser does not update m_codEqu. The session's
// code is returned unchecked, so the caller must still refuse 0 or less.
qint64 RegisterCategoryScreenState::teamCodeToSend() const {
    if (m_codEqu > 0)
        return m_codEqu;
    if (m_user.codEqu() >= 1)
        return m_user.codEqu();
    return Session::codEqu();
}

QCoro::Task<> RegisterCategoryScreenState::_save() {
    // The button is disabled while saving; a second tap must not create the
    // category twice.
    if (m_guardando || !validate())
        co_return;
    const QString nombre = m_nombre.trimmed();
    // validate() has just parsed this same trimmed text, so the 0 is only a formal default.
    const qint64 anio = Json::parseInteger(m_anio.trimmed()).value_or(0);
    const qint64 codEqu = teamCodeToSend();
    if (codEqu <= 0) {
        _showSnack(QStringLiteral("No se pudo determinar a qué equipo pertenece la categoría."),
                   true);
        co_return;
    }
    QPointer<RegisterCategoryScreenState> self(this);
    setGuardando(true);
    try {
        CategoryService service;
        const QVariantMap created = co_await service.createCategoriaWithFormadores(
            anio, codEqu, m_colorCat, m_seleccionados, nombre);
        if (!self)
            co_return;
        const QVariant nomCat = created.value(QStringLiteral("nomCat"));
        // The server's name is preferred; otherwise the name that was sent is shown, not the
        // field's current text, which may have changed during the request.
        const QString shownName = LenientFields::textOr(nomCat, nombre);
        const QVariant assigned = created.value(QStringLiteral("formadores"));
        // Counts the coaches the server says it assigned: with three chosen and two in the answer,
        // the message says 2. An answer without a list falls back to the size of the selection.
        const qsizetype count = assigned.typeId() == QMetaType::QVariantList
                                    ? assigned.toList().size()
                                    : m_seleccionados.size();
        _showSnack(
            QStringLiteral("Categoría creada: %1 (Formadores: %2)").arg(shownName).arg(count),
            false);
        // The saving state ends before the close request, because whoever handles that signal may
        // discard the screen. Nothing touches a member afterwards.
        setGuardando(false);
        emit closeRequested(true);
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _showSnack(errorTextForUser(error), true);
    }
    setGuardando(false);
}

void RegisterCategoryScreenState::guardar() {
    QCoro::connect(_save(), this, [] {});
}

QString RegisterCategoryScreenState::_getFullImageUrl(const QVariant& photo) {
    return PersonDisplay::uploadedPhotoUrl(LenientFields::text(photo),
                                           PersonDisplay::PhotoHost::Server);
}

void RegisterCategoryScreenState::_showSnack(const QString& text, bool isError) {
    QString shown = text;
    // Removes the prefix wherever it occurs, also behind a lead such as "Error cargando
    // formadores: ".
    shown.remove(QStringLiteral("Exception: "));
    emit snackBar(shown, isError ? FootballTheme::red600 : FootballTheme::darkEmerald);
}

void RegisterCategoryScreenState::setFormadoresRows(const QVariantList& rows) {
    m_formadoresRows = rows;
    emit formadoresChanged();
}

void RegisterCategoryScreenState::setCodEqu(qint64 codEqu) {
    if (codEqu == m_codEqu)
        return;
    m_codEqu = codEqu;
    emit codEquChanged();
}

void RegisterCategoryScreenState::setCargandoFormadores(bool cargando) {
    if (cargando == m_cargandoFormadores)
        return;
    m_cargandoFormadores = cargando;
    emit cargandoFormadoresChanged();
}

void RegisterCategoryScreenState::setGuardando(bool guardando) {
    if (guardando == m_guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}
