/*
 * Holds the list of a club's competitions, filters it by the search text, and edits or deletes
 * entries through the server. The full list stays in m_competiciones and filtradas() derives the
 * visible part on each read, so searching needs no request. Answers pass through
 * aplicarRespuesta(), which replaces the list only when the answer yields rows. A successful edit
 * or delete changes nothing locally but loads the list again. The coroutines check a QPointer
 * after waiting, since the screen may be gone by then.
 */
#include "competitions_list_screen.h"

#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/competition_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"

#include <QDebug>
#include <QPointer>
#include "utils/search_text.h"

namespace {

using LenientFields::textOr;

// The birth year when there is one: absent or 0 is none. A row shown by the
// view comes back through QML, where 2012 became the number 2012.0: the year
// is read as the whole number it is.
QString anoOf(const QVariantMap& map) {
    const qint64 year =
        LenientFields::integer(Json::fromScript(map.value(QStringLiteral("anoCat"))));
    // The empty text tells tarjeta() and detalles() to leave out the brackets around the year.
    return year == 0 ? QString() : QString::number(year);
}

} // namespace

CompetitionsListScreenState::CompetitionsListScreenState(QObject* parent) : QObject(parent) {}

void CompetitionsListScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

// Reports real changes only, so the overlapping calls made while loading and deleting do not make
// the view flicker.
void CompetitionsListScreenState::setCargando(bool cargando) {
    if (m_cargando == cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

void CompetitionsListScreenState::setGuardando(bool guardando) {
    if (m_guardando == guardando)
        return;
    m_guardando = guardando;
    emit guardandoChanged();
}

void CompetitionsListScreenState::setBusqueda(const QString& text) {
    if (m_busqueda == text)
        return;
    m_busqueda = text;
    // busqueda and filtradas share this signal, so a new search text also makes the view read the
    // filtered list again.
    emit listaChanged();
}

// One matching field is enough, and an empty query lets every row through. The query is used as
// given; filtradas() has already trimmed and lower-cased it.
bool CompetitionsListScreenState::pasaFiltro(const QVariantMap& competicion, const QString& query) {
    if (query.isEmpty())
        return true;
    for (const char* key : {"nomCom", "orgCom", "nomCat"}) {
        if (SearchText::contains(LenientFields::text(competicion.value(QString::fromLatin1(key))),
                                 query))
            return true;
    }
    return false;
}

QVariantList CompetitionsListScreenState::filtradas() const {
    // Prepared once for the whole pass: "  LIGA " becomes "liga", and a text of spaces only
    // becomes empty and so filters nothing.
    const QString query = m_busqueda.trimmed().toLower();
    QVariantList shown;
    for (const QVariant& competicion : m_competiciones) {
        if (pasaFiltro(competicion.toMap(), query))
            shown.append(competicion);
    }
    return shown;
}

QString CompetitionsListScreenState::logoUrl(const QVariant& fotCom) {
    const QString name = LenientFields::text(fotCom);
    // Without a file name the result is empty instead of the bare folder address, so the view can
    // tell that there is no logo.
    if (name.isEmpty())
        return {};
    return Constants::baseUrl() + QStringLiteral("/uploads/competiciones/") + name;
}

// Missing organiser, name and information get default texts. The year is added only when known:
// "Infantil" with 2012 gives "Categoría: Infantil (2012)", without a year "Categoría: Infantil".
QVariantMap CompetitionsListScreenState::tarjeta(const QVariantMap& competicion) {
    const QString year = anoOf(competicion);
    return {
        {QStringLiteral("logo"), logoUrl(competicion.value(QStringLiteral("fotCom")))},
        {QStringLiteral("organizador"),
         textOr(competicion, QStringLiteral("orgCom"), QStringLiteral("Liga")).toUpper()},
        {QStringLiteral("nombre"),
         textOr(competicion, QStringLiteral("nomCom"), QStringLiteral("Torneo"))},
        {QStringLiteral("informacion"), textOr(competicion, QStringLiteral("infCom"),
                                               QStringLiteral("Sin información adicional."))},
        {QStringLiteral("categoria"),
         QStringLiteral("Categoría: ") +
             LenientFields::text(competicion.value(QStringLiteral("nomCat"))) +
             (year.isEmpty() ? QString() : QStringLiteral(" (") + year + QStringLiteral(")"))},
    };
}

// Unlike the card, the sheet keeps the organiser's own casing and has no "Liga" default for it.
QVariantMap CompetitionsListScreenState::detalles(const QVariantMap& competicion) {
    const QString year = anoOf(competicion);
    return {
        {QStringLiteral("logo"), logoUrl(competicion.value(QStringLiteral("fotCom")))},
        {QStringLiteral("nombre"),
         textOr(competicion, QStringLiteral("nomCom"), QStringLiteral("Torneo"))},
        {QStringLiteral("organiza"),
         QStringLiteral("Organiza: ") +
             LenientFields::text(competicion.value(QStringLiteral("orgCom")))},
        {QStringLiteral("categoria"),
         LenientFields::text(competicion.value(QStringLiteral("nomCat"))) + QStringLiteral(" ") +
             (year.isEmpty() ? QString() : QStringLiteral("(") + year + QStringLiteral(")"))},
        {QStringLiteral("informacion"), textOr(competicion, QStringLiteral("infCom"),
                                               QStringLiteral("Sin información adicional."))},
    };
}

QString CompetitionsListScreenState::textoEliminacion(const QVariantMap& competicion) {
    return QStringLiteral("Esta acción eliminará el certamen '") +
           LenientFields::text(competicion.value(QStringLiteral("nomCom"))) +
           QStringLiteral("' y no se puede deshacer.");
}

QCoro::Task<> CompetitionsListScreenState::_cargarCompeticiones() {
    QPointer<CompetitionsListScreenState> self(this);
    // m_cargando starts as true, so the first load emits no change here; later ones do.
    setCargando(true);
    try {
        // The temporary service lives until the whole co_await expression ends, so it outlasts the
        // request.
        const DirectAnswer answer = co_await CompetitionService().listarPorEquipo(m_user.codEqu());
        if (!self)
            co_return;
        aplicarRespuesta(answer.status, answer.body);
    } catch (const std::exception& error) {
        // A failed load is only logged: the user gets no message and the list shown before stays.
        qDebug().noquote() << "Error cargando competiciones: " << QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // aplicarRespuesta() has already done this when an answer came; the call is needed for the
    // path through the catch block and is harmless otherwise.
    setCargando(false);
    // Sent after a failed load too, so the grid fades in again whatever the outcome.
    emit recargada();
}

void CompetitionsListScreenState::aplicarRespuesta(int status, const QByteArray& body) {
    try {
        // No rows means the answer was not a usable list, and the current one is kept. An empty
        // list is different: it does replace the rows and clears the screen.
        if (std::optional<QVariantList> rows = CompetitionService::competitionsIn(status, body)) {
            m_competiciones = std::move(*rows);
            // Emitted before the loading state ends, so the view already has the new rows when it
            // shows the grid.
            emit listaChanged();
        }
    } catch (const std::exception& error) {
        qDebug().noquote() << "Error cargando competiciones: " << QString::fromUtf8(error.what());
    }
    setCargando(false);
}

void CompetitionsListScreenState::cargar() {
    // A QCoro task starts at once and keeps running when its Task object is dropped, so the result
    // can be ignored here.
    _cargarCompeticiones();
}

// The arguments are taken by value because the coroutine outlives the call from editar();
// references to the caller's texts could dangle after the first suspension.
QCoro::Task<bool> CompetitionsListScreenState::_editarCompeticion(QVariant codCom, QString nomCom,
                                                                  QString orgCom, QString infCom) {
    QPointer<CompetitionsListScreenState> self(this);
    setGuardando(true);
    // Filled in the catch block but shown below it, after the check that the screen still exists.
    QString failure;
    try {
        co_await CompetitionService().editar(codCom, nomCom, orgCom, infCom);
        if (!self)
            co_return false;
        setGuardando(false);
        emit edicionGuardada();
        emit snackBar(QStringLiteral("Torneo actualizado ✅"), FootballTheme::emerald);
        // Not awaited: the edit counts as done and returns true while the list is still being
        // refreshed.
        _cargarCompeticiones();
        co_return true;
    } catch (const std::exception& error) {
        failure = refusalOr(error, QStringLiteral("Error: ") + errorTextForUser(error));
    }
    if (!self)
        co_return false;
    setGuardando(false);
    emit snackBar(failure, FootballTheme::red500);
    co_return false;
}

void CompetitionsListScreenState::editar(const QVariant& codCom, const QString& nomCom,
                                         const QString& orgCom, const QString& infCom) {
    if (nomCom.trimmed().isEmpty())
        return; // the sheet's own check says "Requerido"
    // The code went through QML, where 7 may come back as 7.0; fromScript restores the whole
    // number before it is sent.
    _editarCompeticion(Json::fromScript(codCom), nomCom, orgCom, infCom);
}

QCoro::Task<> CompetitionsListScreenState::_eliminarCompeticion(QVariant codCom) {
    QPointer<CompetitionsListScreenState> self(this);
    // Deleting uses the loading state rather than guardando, so it runs on without a break into
    // the reload that follows.
    setCargando(true);
    QString failure;
    try {
        co_await CompetitionService().eliminar(codCom);
        if (!self)
            co_return;
        emit snackBar(QStringLiteral("Certamen eliminado exitosamente"), FootballTheme::emerald);
        // The reload ends the loading state itself, which is why this path returns without
        // resetting it; only the failure path below has to.
        co_await _cargarCompeticiones();
        co_return;
    } catch (const std::exception& error) {
        failure = refusalOr(error, QStringLiteral("Error: ") + errorTextForUser(error));
    }
    if (!self)
        co_return;
    setCargando(false);
    emit snackBar(failure, FootballTheme::red500);
}

// Deletes without asking; the view has to get the confirmation first, with the text from
// textoEliminacion().
void CompetitionsListScreenState::eliminar(const QVariant& codCom) {
    _eliminarCompeticion(Json::fromScript(codCom));
}
