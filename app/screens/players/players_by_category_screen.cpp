/*
 * Shows the players of one category as cards and carries out the actions on them: calling up,
 * reporting by WhatsApp, adding to a category and removing from this one. load() fetches the rows,
 * turns them into cards and hands them to showJugadores(), which fills the model m_jugadores. The
 * selection is held in m_selected as player codes and copied into each card's seleccionado field,
 * so it outlasts a reload. Call-up and removal first emit a question for the view, and a second
 * method does the work once the user agrees. codCat, the viewer's code and the user have to be set
 * before the actions that read them.
 */
#include "players_by_category_screen.h"

#include "models/lenient_fields.h"
#include "platform/platform.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/call_up_service.h"
#include "services/category_service.h"
#include "services/player_service.h"
#include "utils/constants.h"
#include "utils/json_codec.h"
#include "utils/person_display.h"
#include "utils/whatsapp_links.h"

#include <QPointer>

namespace {

// One role per key: these must be the keys that playerCard() fills in, and seleccionado is also
// written by name in showJugadores() and setSelection().
const QStringList kCardKeys{
    QStringLiteral("codUsu"),       QStringLiteral("nombre"),  QStringLiteral("documento"),
    QStringLiteral("posicion"),     QStringLiteral("fotoUrl"), QStringLiteral("iniciales"),
    QStringLiteral("seleccionado"),
};

// The server's text trimmed; the fallback only when it sent none.
QString _clean(const QVariant& value, const QString& fallback) {
    return LenientFields::textOr(value, fallback).trimmed();
}

// A photo is a text; any other value shows the initials.
QString _getFullImageUrl(const QVariant& photo) {
    if (photo.typeId() != QMetaType::QString)
        return {};
    return PersonDisplay::uploadedPhotoUrl(photo.toString(), PersonDisplay::PhotoHost::Media);
}

// The name "Sub 12" with the year "2013" gives "Sub 12 (2013)"; without a year the name stands
// alone, with no empty brackets.
QString categoryLabel(const QVariantMap& row) {
    const QString nombre = LenientFields::text(row.value(QStringLiteral("nomCat")));
    const QString ano = LenientFields::text(row.value(QStringLiteral("anoCat")));
    return ano.isEmpty() ? nombre : nombre + QStringLiteral(" (") + ano + QLatin1Char(')');
}

} // namespace

PlayersByCategoryScreenState::PlayersByCategoryScreenState(QObject* parent)
    : QObject(parent), m_jugadores(kCardKeys) {}

void PlayersByCategoryScreenState::setViewerCode(qint64 code) {
    m_viewerCode = code;
    emit argumentsChanged();
}

void PlayersByCategoryScreenState::setCodCat(qint64 code) {
    m_codCat = code;
    emit argumentsChanged();
}

void PlayersByCategoryScreenState::setTitle(const QString& title) {
    m_title = title;
    emit argumentsChanged();
}

void PlayersByCategoryScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit argumentsChanged();
}

// The initials come from the cleaned name, so a player without one gets the initials of "Sin
// nombre". seleccionado starts false because this static step knows nothing of the selection;
// showJugadores() sets the real value.
QVariantMap PlayersByCategoryScreenState::playerCard(const QVariantMap& row) {
    const QString nombre =
        _clean(row.value(QStringLiteral("nomUsu")), QStringLiteral("Sin nombre"));
    return {
        {QStringLiteral("codUsu"), LenientFields::integer(row.value(QStringLiteral("codUsu")))},
        {QStringLiteral("nombre"), nombre},
        {QStringLiteral("documento"), _clean(row.value(QStringLiteral("docUsu")), {})},
        {QStringLiteral("posicion"), _clean(row.value(QStringLiteral("nomPos")), {})},
        {QStringLiteral("fotoUrl"), _getFullImageUrl(row.value(QStringLiteral("fotUsu")))},
        {QStringLiteral("iniciales"), PersonDisplay::initialsOfWords(nombre)},
        {QStringLiteral("seleccionado"), false},
    };
}

QList<QVariantMap> PlayersByCategoryScreenState::playerCards(const QVariantList& rows) {
    QList<QVariantMap> cards;
    cards.reserve(rows.size());
    for (const QVariant& row : rows)
        cards.append(playerCard(row.toMap()));
    return cards;
}

QString PlayersByCategoryScreenState::reportText(const QString& documento, const QString& nombre,
                                                 const QString& posicion, const QString& title) {
    // Document and position may be empty on a card, as playerCard() gives them no fallback text,
    // so the report fills the gap here. The name already has its fallback by then.
    const QString na = QStringLiteral("N/A");
    const QStringList lines{
        QStringLiteral("📌 *REPORTE DE JUGADOR*"),
        QStringLiteral("👤 Nombre: ") + nombre,
        QStringLiteral("🪪 Documento: ") + (documento.isEmpty() ? na : documento),
        QStringLiteral("⚽ Posición: ") + (posicion.isEmpty() ? na : posicion),
        QStringLiteral("🏷\uFE0F Categoría: ") + title,
        QString(),
        QStringLiteral("📝 Observación:"),
        QStringLiteral("- (Escribe aquí tu reporte...)"),
    };
    return lines.join(QLatin1Char('\n')).trimmed();
}

void PlayersByCategoryScreenState::showSuccess(const QString& text) {
    emit snackBar(text, FootballTheme::emerald);
}

void PlayersByCategoryScreenState::showError(const QString& text) {
    emit snackBar(text, FootballTheme::errorRed);
}

void PlayersByCategoryScreenState::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

QCoro::Task<> PlayersByCategoryScreenState::_loadJugadores() {
    QPointer<PlayersByCategoryScreenState> self(this);
    setLoading(true);
    // Declared outside the try so that a failure falls through with an empty list: the error is
    // shown, the old cards are cleared and loading still ends.
    QList<QVariantMap> cards;
    try {
        PlayerService service;
        const QVariantList rows =
            co_await service.getJugadoresPorEquipoYCategoria(m_codCat, m_viewerCode);
        if (!self)
            co_return;
        cards = playerCards(rows);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(errorTextForUser(error));
    }
    showJugadores(std::move(cards));
}

// Marks the cards before they enter the model, so a reload during selection shows the right marks
// from the first paint. The final signal goes out after each load, also for an empty list.
void PlayersByCategoryScreenState::showJugadores(QList<QVariantMap> cards) {
    for (QVariantMap& card : cards)
        card.insert(QStringLiteral("seleccionado"),
                    m_selected.contains(card.value(QStringLiteral("codUsu")).toLongLong()));
    m_jugadores.setRows(std::move(cards));
    setLoading(false);
    emit fadeRestart();
}

void PlayersByCategoryScreenState::load() {
    QCoro::connect(_loadJugadores(), this, [] {});
}

void PlayersByCategoryScreenState::_onPlayerTap(int index) {
    if (m_selectionMode)
        _toggleSeleccion(index);
    else
        _openPlayerModal(index);
}

void PlayersByCategoryScreenState::_openPlayerModal(int index) {
    // The model's get() answers an empty map for an index out of range, so without this test the
    // sheet would open with no player.
    if (index >= 0 && index < m_jugadores.count())
        emit playerSheetRequested(m_jugadores.get(index));
}

// The mode, the codes and the marks on the cards change together here, so other methods should go
// through it instead of setting the members. It updates single fields rather than resetting the
// rows, and emits once after the last card is up to date.
void PlayersByCategoryScreenState::setSelection(bool mode, QList<qint64> codes) {
    m_selectionMode = mode;
    m_selected = std::move(codes);
    const QString key = QStringLiteral("seleccionado");
    for (int i = 0; i < m_jugadores.count(); ++i) {
        const qint64 code = m_jugadores.rows().at(i).value(QStringLiteral("codUsu")).toLongLong();
        m_jugadores.setField(i, key, m_selected.contains(code));
    }
    emit selectionChanged();
}

void PlayersByCategoryScreenState::_activarSeleccion() {
    // Starts from an empty selection, whatever was chosen before.
    setSelection(true, {});
    showSuccess(QStringLiteral("Modo selección activado ✅"));
}

void PlayersByCategoryScreenState::_cancelarSeleccion() {
    setSelection(false, {});
}

void PlayersByCategoryScreenState::_toggleSeleccion(int index) {
    if (index < 0 || index >= m_jugadores.count())
        return;
    const qint64 code = m_jugadores.get(index).value(QStringLiteral("codUsu")).toLongLong();
    // Works on a copy and hands it to setSelection(), which compares it with every card.
    // removeOne() is false when the code was not there, and the code is then added: with 4 and 9
    // chosen, a tap on 9 leaves 4, and a tap on 7 gives 4, 9, 7.
    QList<qint64> codes = m_selected;
    if (!codes.removeOne(code))
        codes.append(code);
    setSelection(m_selectionMode, codes);
}

// Calls up a single player by the same path as a group: this player replaces the current
// selection, and the usual question follows. Selection mode stays on while the question is open.
void PlayersByCategoryScreenState::convocarJugador(qint64 codUsu) {
    setSelection(true, {codUsu});
    _convocarSeleccionados();
}

// Sends nothing itself. The selection stays in m_selected, and convocarConfirmado() reads it from
// there after the user agrees.
void PlayersByCategoryScreenState::_convocarSeleccionados() {
    if (m_selected.isEmpty()) {
        showError(QStringLiteral("Selecciona al menos 1 jugador."));
        return;
    }
    emit callUpConfirmationRequested(
        QStringLiteral("¿Deseas convocar a %1 jugador(es)?").arg(m_selected.size()));
}

QCoro::Task<> PlayersByCategoryScreenState::convocarConfirmado() {
    // The selection is tested again because it may have changed while the question was open;
    // m_convocando stops a second confirmation from sending the call-up twice.
    if (m_convocando || m_selected.isEmpty())
        co_return;
    QPointer<PlayersByCategoryScreenState> self(this);
    // The user can go on tapping cards during the request. This copy keeps the list sent and the
    // number in the success text the same.
    const QList<qint64> jugadores = m_selected;
    m_convocando = true;
    emit convocandoChanged();
    try {
        CallUpService service;
        // Built before the co_await: GCC 12 mishandles temporaries in an
        // expression that suspends.
        const CallUpService::Convocatoria convocatoria{
            .codEqu = m_user.codEqu(),
            .codCat = m_codCat,
            .codUsuEmisor = m_viewerCode,
            .jugadores = jugadores,
        };
        const CallUpService::Outcome outcome = co_await service.convocar(convocatoria);
        if (!self)
            co_return;
        // Without a scheduled match the selection is kept. It is cleared only after a success, so
        // the user can try again without choosing the players anew.
        if (outcome == CallUpService::Outcome::NoMatch) {
            showError(QStringLiteral("No hay un partido programado para esta categoría."));
        } else {
            showSuccess(QStringLiteral("Convocados exitosamente: %1 ✅").arg(jugadores.size()));
            _cancelarSeleccion();
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(QStringLiteral("Error convocando: ") + errorTextForUser(error));
    }
    m_convocando = false;
    emit convocandoChanged();
}

void PlayersByCategoryScreenState::confirmarConvocatoria() {
    QCoro::connect(convocarConfirmado(), this, [] {});
}

void PlayersByCategoryScreenState::_sendWhatsAppReport(const QString& documento,
                                                       const QString& nombre,
                                                       const QString& posicion) {
    const QString text = reportText(documento, nombre, posicion, m_title);
    LinkLauncher& links = Platform::instance().links();
    const QUrl app = WhatsAppLinks::sendLink(Constants::whatsappReportPhone(), text);
    // Tries the app first and goes on to the web link if the app cannot be opened or the launch
    // itself fails. The app link is addressed to the configured report phone, while the web link
    // is built from the text alone.
    if (links.canLaunch(app) && links.launch(app))
        return;
    // Without WhatsApp and without a browser the tap would do nothing at all.
    if (!links.launch(WhatsAppLinks::webLink(text)))
        showError(
            QStringLiteral("No se pudo abrir WhatsApp ni el navegador para enviar el reporte."));
}

QCoro::Task<> PlayersByCategoryScreenState::_asignarCategoriaJugador(qint64 codUsu) {
    const qint64 codEqu = m_user.codEqu();
    // A team code of 0 means that the user has no team, so there is nothing to ask the server for.
    if (codEqu == 0) {
        showError(QStringLiteral("No se encontró equipo para listar categorías."));
        co_return;
    }
    QPointer<PlayersByCategoryScreenState> self(this);
    CategoryService service;
    const QVariantList rows = co_await service.getCategoriasPorEquipo(codEqu);
    if (!self)
        co_return;
    if (rows.isEmpty()) {
        showError(QStringLiteral("No hay categorías disponibles en este equipo."));
        co_return;
    }
    // The dialog gets just a code and a ready label per category. The player's code travels with
    // the signal, because nothing about the pending choice is stored here.
    QVariantList categorias;
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        categorias.append(QVariantMap{
            {QStringLiteral("codCat"), LenientFields::integer(row.value(QStringLiteral("codCat")))},
            {QStringLiteral("label"), categoryLabel(row)},
        });
    }
    emit categoryDialogRequested(codUsu, categorias);
}

void PlayersByCategoryScreenState::asignarCategoria(qint64 codUsu) {
    QCoro::connect(_asignarCategoriaJugador(codUsu), this, [] {});
}

QCoro::Task<> PlayersByCategoryScreenState::categoriaElegida(qint64 codUsu, qint64 codCat) {
    // A code of 0 stands for no category, so it ends here without a request.
    if (codCat == 0)
        co_return;
    QPointer<PlayersByCategoryScreenState> self(this);
    try {
        PlayerService service;
        // The service takes the category first and the player second, the reverse of this method's
        // own parameters. Both are qint64, so the compiler would not notice a swap.
        const QVariantMap answer = co_await service.asociarJugadorACategoria(codCat, codUsu);
        if (!self)
            co_return;
        showSuccess(
            LenientFields::message(answer, {"msg"}, QStringLiteral("Categoría asignada ✅")));
    } catch (const std::exception& error) {
        // The coroutine ends here whether or not the screen still exists, so the test covers just
        // the message. A failed request changes nothing in the list and needs no reload.
        if (self)
            showError(QStringLiteral("Error asignando: ") + errorTextForUser(error));
        co_return;
    }
    // Reads the list again from the server instead of patching the model. _loadJugadores() handles
    // its own errors, so it can stay outside the try.
    co_await _loadJugadores();
}

void PlayersByCategoryScreenState::elegirCategoria(qint64 codUsu, qint64 codCat) {
    QCoro::connect(categoriaElegida(codUsu, codCat), this, [] {});
}

// Just asks. The player's code goes out with the question, so that the view can hand it back to
// quitarJugador() on agreement.
void PlayersByCategoryScreenState::_eliminarJugadorDeCategoriaActual(qint64 codUsu) {
    emit removalConfirmationRequested(
        codUsu, QStringLiteral("¿Deseas quitar este jugador de la categoría:\n\n") + m_title +
                    QLatin1Char('?'));
}

QCoro::Task<> PlayersByCategoryScreenState::eliminarConfirmado(qint64 codUsu) {
    QPointer<PlayersByCategoryScreenState> self(this);
    try {
        PlayerService service;
        // Category first, then player, as in categoriaElegida(). m_codCat is the category on
        // screen, so the player's other categories are not named in the request.
        const QVariantMap answer = co_await service.eliminarJugadorDeCategoria(m_codCat, codUsu);
        if (!self)
            co_return;
        showSuccess(LenientFields::message(answer, {"msg"},
                                           QStringLiteral("Jugador removido de la categoría ✅")));
    } catch (const std::exception& error) {
        if (self)
            showError(QStringLiteral("Error eliminando: ") + errorTextForUser(error));
        co_return;
    }
    // Reached only after a successful removal; the reload is what takes the card off the screen.
    co_await _loadJugadores();
}

void PlayersByCategoryScreenState::quitarJugador(qint64 codUsu) {
    QCoro::connect(eliminarConfirmado(codUsu), this, [] {});
}
