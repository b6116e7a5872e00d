/*
 * Loads the categories of the user's team, turns the rows that match the search into cards and
 * asks the view to open other screens for a chosen card. open copies the team code from the user
 * and starts the load; the rows then pass through setCategorias, which tells the view to read
 * cards again. The open methods do not navigate themselves: they emit openScreen with a name,
 * arguments and a fade time, and the view answers through screenReturned, which may load again.
 */
#include "categories_screen.h"

#include "models/category_row.h"
#include "models/lenient_fields.h"
#include "qml/football_theme.h"
#include "services/api_errors.h"
#include "services/category_service.h"
#include "utils/json_codec.h"

#include <QPointer>
#include "utils/search_text.h"

namespace {

using LenientFields::textOr;

QString anoCat(const QVariantMap& row) {
    return LenientFields::text(row.value(QStringLiteral("anoCat")));
}

QString screenName(const QVariantMap& row) {
    return textOr(row, QStringLiteral("nomCat"), QStringLiteral("Categoría"));
}

// The whole row travels inside the card, so the open methods can later read the category's code
// and name from it.
QVariantMap cardOf(const QVariantMap& row) {
    QVariantList competitions;
    for (const CategoryRow::Competition& competition : CategoryRow::competitions(row))
        competitions.append(QVariantMap{{QStringLiteral("name"), competition.name},
                                        {QStringLiteral("logoUrl"), competition.logoUrl}});
    // A nameless category shows "-" on its card, while the screens opened from it get "Categoría"
    // from screenName.
    const QString nombre = textOr(row, QStringLiteral("nomCat"), QStringLiteral("-"));
    return {
        {QStringLiteral("row"), row},
        {QStringLiteral("nombre"), nombre},
        {QStringLiteral("anio"), anoCat(row)},
        {QStringLiteral("color"), CategoryRow::color(row)},
        {QStringLiteral("icon"), CategoriesScreenState::_iconForCategory(nombre)},
        {QStringLiteral("competiciones"), competitions},
    };
}

} // namespace

CategoriesScreenState::CategoriesScreenState(QObject* parent) : QObject(parent) {}

void CategoriesScreenState::setUser(const UserModel& user) {
    m_user = user;
    emit userChanged();
}

void CategoriesScreenState::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Computed before the signals, because query is announced by searchTextChanged and cards
    // filters with it.
    m_query = SearchText::folded(text.trimmed());
    emit searchTextChanged();
    emit cardsChanged();
}

// Expects a query already folded as in setSearchText; only the row's side is folded here.
bool CategoriesScreenState::matches(const QVariantMap& row, const QString& query) {
    if (query.isEmpty())
        return true;
    // Each field is searched on its own: for a row with nomCat "Sub 15" and anoCat "2010", "sub"
    // and "201" match, but "15 2010" does not span the two.
    for (const char* key : {"nomCat", "anoCat", "nombresCom"}) {
        if (SearchText::folded(LenientFields::text(row.value(QLatin1String(key)))).contains(query))
            return true;
    }
    return false;
}

QVariantList CategoriesScreenState::cards() const {
    QVariantList result;
    for (const QVariant& row : m_categorias) {
        if (matches(row.toMap(), m_query))
            result.append(cardOf(row.toMap()));
    }
    return result;
}

// Runs from componentComplete, when the user given in QML is already set. A later setUser does not
// change the team shown until open is called again.
void CategoriesScreenState::open() {
    m_codEqu = m_user.codEqu();
    emit codEquChanged();
    if (m_codEqu > 0 && m_loadOnOpen)
        reload();
}

QCoro::Task<> CategoriesScreenState::_loadCategorias() {
    if (m_codEqu <= 0)
        co_return;
    QPointer<CategoriesScreenState> self(this);
    setLoading(true);
    // The old cards go before the request starts, so after a failure the grid stays empty and the
    // snack bar tells why.
    setCategorias({});
    try {
        CategoryService service;
        const QVariantList rows = co_await service.getCategoriasPorEquipo(m_codEqu);
        if (!self)
            co_return;
        setCategorias(rows);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        emit snackBar(errorTextForUser(error), FootballTheme::red600);
    }
    // Reached after success and after a reported error alike; loading is already false when
    // loadFinished is emitted.
    setLoading(false);
    emit loadFinished();
}

void CategoriesScreenState::reload() {
    QCoro::connect(_loadCategorias(), this, [] {});
}

QString CategoriesScreenState::_iconForCategory(const QString& nomCat) {
    return CategoryRow::iconName(nomCat);
}

void CategoriesScreenState::_openJugadores(const QVariantMap& cardRow) {
    const QVariantMap row = Json::fromScript(cardRow).toMap();
    const QString anio = anoCat(row);
    // The year is added in brackets when there is one: "Sub 15" with "2010" becomes "Sub 15
    // (2010)".
    const QString title = screenName(row) + QLatin1Char(' ') +
                          (anio.isEmpty() ? QString() : QLatin1Char('(') + anio + QLatin1Char(')'));
    emit openScreen(playersScreen,
                    {{QStringLiteral("viewerCode"), m_user.codUsu()},
                     {QStringLiteral("codCat"), CategoryRow::codCat(row)},
                     {QStringLiteral("title"), title},
                     {QStringLiteral("flag"), false},
                     {QStringLiteral("user"), QVariant::fromValue(m_user)}},
                    playersFadeMs);
}

void CategoriesScreenState::_navigateToAddPlayer(const QVariantMap& cardRow) {
    const QVariantMap row = Json::fromScript(cardRow).toMap();
    emit openScreen(addPlayerScreen,
                    {{QStringLiteral("codCat"), CategoryRow::codCat(row)},
                     {QStringLiteral("nomCat"), screenName(row)},
                     {QStringLiteral("codEqu"), m_user.codEqu()}},
                    addPlayerFadeMs);
}

void CategoriesScreenState::_openAsistencia(const QVariantMap& cardRow) {
    const QVariantMap row = Json::fromScript(cardRow).toMap();
    emit openScreen(QStringLiteral("CrearAsistenciaScreen"),
                    {{QStringLiteral("codEqu"), m_user.codEqu()},
                     {QStringLiteral("codCategoria"), CategoryRow::codCat(row)},
                     {QStringLiteral("nomEquipo"), m_user.nomEqu()},
                     {QStringLiteral("user"), QVariant::fromValue(m_user)}},
                    addPlayerFadeMs);
}

void CategoriesScreenState::_openHistorialAsistencia(const QVariantMap& cardRow) {
    const QVariantMap row = Json::fromScript(cardRow).toMap();
    // The history screen works on a list of categories, so the single code is wrapped in one.
    emit openScreen(QStringLiteral("HistorialAsistenciaScreen"),
                    {{QStringLiteral("codEqu"), m_user.codEqu()},
                     {QStringLiteral("categorias"), QVariantList{CategoryRow::codCat(row)}},
                     {QStringLiteral("nomEquipo"), m_user.nomEqu()}},
                    addPlayerFadeMs);
}

void CategoriesScreenState::_openMinutosTemporada(const QVariantMap& cardRow) {
    const QVariantMap row = Json::fromScript(cardRow).toMap();
    emit openScreen(QStringLiteral("MinutosTemporadaScreen"),
                    {{QStringLiteral("codCat"), CategoryRow::codCat(row)},
                     {QStringLiteral("nomCategoria"), screenName(row)}},
                    addPlayerFadeMs);
}

void CategoriesScreenState::screenReturned(const QString& screen, const QVariant& result) {
    const bool saved = LenientFields::isTrue(result);
    // Only an added player causes a new load; a true result from another screen, such as the
    // attendance one, is ignored.
    if (screen == addPlayerScreen && saved)
        reload();
}

void CategoriesScreenState::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// Both signals are needed, since cards has no storage of its own and is derived from these rows.
// Equal rows are announced again too.
void CategoriesScreenState::setCategorias(const QVariantList& rows) {
    m_categorias = rows;
    emit categoriasChanged();
    emit cardsChanged();
}
