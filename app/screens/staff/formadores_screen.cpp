/*
 * Loads a club's staff, filters it by the search text and prepares the sheet of a chosen coach.
 * reload starts _fetchFormadores, which awaits the service and passes the answer to
 * aplicarRespuesta; a good answer goes on to mostrarFormadores. m_todos holds the full list and
 * m_mostrados the part on display, so a search can be widened again without another request. Set
 * codEqu before reload, because changing it does not start a load.
 */
#include "formadores_screen.h"

#include "models/lenient_fields.h"
#include "services/api_errors.h"
#include "services/staff_service.h"
#include "utils/json_codec.h"
#include "utils/person_display.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include "utils/search_text.h"

namespace {

const QString kClubPorDefecto = QStringLiteral("CLUB DEPORTIVO");

} // namespace

FormadoresScreenState::FormadoresScreenState(QObject* parent)
    : QObject(parent), m_nombreClub(kClubPorDefecto) {}

void FormadoresScreenState::setCodEqu(qint64 codEqu) {
    if (codEqu == m_codEqu)
        return;
    m_codEqu = codEqu;
    emit codEquChanged();
}

void FormadoresScreenState::setBusqueda(const QString& text) {
    if (text == m_busqueda)
        return;
    m_busqueda = text;
    emit busquedaChanged();
    // Runs on every change of the text and works on the loaded list only; no request is sent.
    _filterFormadores(text);
}

QVariantList FormadoresScreenState::formadores() const {
    // The maps are built anew on each read of the property, so formadoresChanged has to follow
    // every change of m_mostrados. setMostrados takes care of that.
    QVariantList stickers;
    stickers.reserve(m_mostrados.size());
    for (const CoachEntry& entry : m_mostrados)
        stickers.append(entry.sticker());
    return stickers;
}

QString FormadoresScreenState::apiUrl() const {
    return StaffService::staffAddress(m_codEqu);
}

QCoro::Task<> FormadoresScreenState::_fetchFormadores() {
    QPointer<FormadoresScreenState> self(this);
    setCargando(true);
    // Clears the message of an earlier failure, which would otherwise keep standing in place of
    // the album.
    setMensaje(QString());
    try {
        const DirectAnswer answer = co_await StaffService::getStaff(m_codEqu);
        // The screen may be gone by the time the answer arrives, so self is tested before any
        // member is used, here and in the handler below.
        if (!self)
            co_return;
        aplicarRespuesta(answer.status, answer.body);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setMensaje(
            refusalOr(error, QStringLiteral("Error de red. Verifica tu conexión o la URL.")));
        // Needed on this path only: after an answer, aplicarRespuesta ends the loading state
        // itself.
        setCargando(false);
    }
}

void FormadoresScreenState::reload() {
    QCoro::connect(_fetchFormadores(), this, [] {});
}

void FormadoresScreenState::aplicarRespuesta(int status, const QByteArray& body) {
    if (status != 200) {
        setMensaje(QStringLiteral("Error de conexión HTTP: ") + QString::number(status));
        setCargando(false);
        return;
    }
    // mostrarFormadores also runs inside this try, so a "data" that is not a list, or a row that
    // fromRow refuses, ends in the same message as an unreadable body. Only "success" touches the
    // lists; the other statuses just set a message.
    try {
        const QVariantMap answer = LenientFields::decodeObject(body);
        if (LenientFields::statusIs(answer, "success"))
            mostrarFormadores(answer);
        else if (LenientFields::statusIs(answer, "empty"))
            setMensaje(LenientFields::textOr(answer, QStringLiteral("message"),
                                             QStringLiteral("No hay formadores asignados.")));
        else
            setMensaje(
                LenientFields::textOr(answer, QStringLiteral("message"),
                                      QStringLiteral("Error en el servidor al cargar datos.")));
    } catch (const std::exception&) {
        setMensaje(QStringLiteral("Error de red. Verifica tu conexión o la URL."));
    }
    setCargando(false);
}

// The whole list is read before anything is replaced, so a row the screen
// cannot show leaves the previous staff in place. A reload shows every coach,
// whatever the search field holds.
void FormadoresScreenState::mostrarFormadores(const QVariantMap& answer) {
    const QVariant data = answer.value(QStringLiteral("data"));
    if (data.typeId() != QMetaType::QVariantList)
        throw UnexpectedAnswerError("\"data\" is not a list");
    const QVariantList rows = data.toList();
    // One timestamp serves the whole load, so the photos and the club logo get their addresses
    // from the same moment.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    QList<CoachEntry> todos;
    todos.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        todos.append(CoachEntry::fromRow(rows.at(i), i, nowMs));
    // The club's name and logo come with the coaches' rows. An empty list has no row to read them
    // from, so both keep their present values.
    if (!todos.isEmpty()) {
        const QVariantMap& first = todos.first().row;
        m_nombreClub = LenientFields::textOr(first, QStringLiteral("nomEqu"), kClubPorDefecto,
                                             LenientFields::TextRule::TextOnly);
        m_logoClub = PersonDisplay::versionedClubLogoUrl(
            LenientFields::text(first.value(QStringLiteral("fotEqu"))), nowMs);
        emit clubChanged();
    }
    m_todos = todos;
    setMostrados(std::move(todos));
}

void FormadoresScreenState::_filterFormadores(const QString& text) {
    // Clearing the search restores the full list in its loaded order.
    if (text.isEmpty()) {
        setMostrados(m_todos);
        return;
    }
    const QString query = SearchText::folded(text);
    QList<CoachEntry> mostrados;
    // m_todos can share its data with m_mostrados; as_const keeps the loop from detaching it into
    // a needless copy.
    for (const CoachEntry& entry : std::as_const(m_todos))
        if (entry.matches(query))
            mostrados.append(entry);
    setMostrados(std::move(mostrados));
}

void FormadoresScreenState::_showFormadorDetailsModal(int fila) {
    // fila counts in m_todos, whatever the search shows. An index left over from a longer list is
    // ignored.
    if (fila < 0 || fila >= m_todos.size())
        return;
    // ficha is filled and announced before the request to open, so the view already finds the new
    // coach when it opens the sheet.
    m_ficha = m_todos.at(fila).sheet();
    emit fichaChanged();
    emit fichaRequested();
}

void FormadoresScreenState::setMostrados(QList<CoachEntry> mostrados) {
    m_mostrados = std::move(mostrados);
    emit formadoresChanged();
}

void FormadoresScreenState::setCargando(bool cargando) {
    // m_cargando starts as true, so the first load emits no cargandoChanged on its way in, only
    // when it ends.
    if (cargando == m_cargando)
        return;
    m_cargando = cargando;
    emit cargandoChanged();
}

void FormadoresScreenState::setMensaje(const QString& mensaje) {
    if (mensaje == m_mensaje)
        return;
    m_mensaje = mensaje;
    emit mensajeChanged();
}
