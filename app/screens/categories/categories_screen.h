#pragma once

#include "models/user_model.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// "Estructura Base": the categories of the user's team as a searchable grid
// of cards, from which a category's players and the adding of a player to it
// are opened. Loads when it opens, and again after a player was added.
class CategoriesScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    // The team whose categories are shown, taken from the user on opening.
    Q_PROPERTY(qint64 codEqu READ codEqu NOTIFY codEquChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The search field trimmed and lower-cased.
    Q_PROPERTY(QString query READ query NOTIFY searchTextChanged)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged)
    // The category rows as the server sent them, in its order.
    Q_PROPERTY(QVariantList categorias READ categorias WRITE setCategorias NOTIFY categoriasChanged)
    // Off where the rows are given instead of loaded (the screenshot tool).
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY loadOnOpenChanged)
    // One card per row that matches the query: {"row", "nombre", "anio",
    // "color", "icon", "competiciones": [{"name", "logoUrl"}]}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)

public:
    static inline const QString playersScreen = QStringLiteral("PlayersByCategoryScreen");
    static inline const QString addPlayerScreen = QStringLiteral("AgregarJugadorScreen");
    static constexpr int playersFadeMs = 220;
    static constexpr int addPlayerFadeMs = 250;

    explicit CategoriesScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    qint64 codEqu() const { return m_codEqu; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString query() const { return m_query; }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QVariantList categorias() const { return m_categorias; }
    void setCategorias(const QVariantList& rows);
    QVariantList cards() const;

    // Takes the team code from the user and loads when it is positive (and
    // loadOnOpen holds).
    Q_INVOKABLE void open();

    QCoro::Task<> _loadCategorias();
    Q_INVOKABLE void reload();

    Q_INVOKABLE static QString _iconForCategory(const QString& nomCat);

    // Ask the view, through openScreen, to open the players of the category
    // or the adding of a player to it. The row comes from a card, so its
    // integers arrive as JavaScript numbers.
    Q_INVOKABLE void _openJugadores(const QVariantMap& row);
    Q_INVOKABLE void _navigateToAddPlayer(const QVariantMap& row);
    // Taking the category's attendance, and its attendance history.
    Q_INVOKABLE void _openAsistencia(const QVariantMap& row);
    Q_INVOKABLE void _openHistorialAsistencia(const QVariantMap& row);
    // The category's season playing time, least played first.
    Q_INVOKABLE void _openMinutosTemporada(const QVariantMap& row);

    // A screen opened through openScreen has closed with this result.
    Q_INVOKABLE void screenReturned(const QString& screen, const QVariant& result);

    // Whether a row matches a query already trimmed and lower-cased.
    static bool matches(const QVariantMap& row, const QString& query);

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void userChanged();
    void codEquChanged();
    void searchTextChanged();
    void loadingChanged();
    void loadOnOpenChanged();
    void categoriasChanged();
    void cardsChanged();
    // A load has ended, whatever its outcome: the result area fades in.
    void loadFinished();
    void openScreen(const QString& screen, const QVariantMap& arguments, int fadeMs);
    void snackBar(const QString& text, const QColor& color);

private:
    UserModel m_user;
    qint64 m_codEqu = 0;
    QString m_searchText;
    QString m_query;
    bool m_loading = false;
    QVariantList m_categorias;
    bool m_loadOnOpen = true;
};
