#pragma once

#include "display_rows_model.h"
#include "models/user_model.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// The players of one category as a grid, with a sheet of actions per
// player: a report by WhatsApp, a call-up to the category's next match,
// moving the player to a category and removing them from this one.
//
// The grid's rows carry codUsu, nombre, documento, posicion (the server's
// texts, trimmed), fotoUrl, iniciales and seleccionado.
class PlayersByCategoryScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 viewerCode READ viewerCode WRITE setViewerCode NOTIFY argumentsChanged)
    Q_PROPERTY(qint64 codCat READ codCat WRITE setCodCat NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY argumentsChanged)
    Q_PROPERTY(bool flag MEMBER m_flag NOTIFY argumentsChanged)
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY argumentsChanged)
    Q_PROPERTY(DisplayRowsModel* jugadores READ jugadores CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool convocando READ convocando NOTIFY convocandoChanged)

public:
    explicit PlayersByCategoryScreenState(QObject* parent = nullptr);

    qint64 viewerCode() const { return m_viewerCode; }
    void setViewerCode(qint64 code);
    qint64 codCat() const { return m_codCat; }
    void setCodCat(qint64 code);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    DisplayRowsModel* jugadores() { return &m_jugadores; }
    bool loading() const { return m_loading; }
    bool selectionMode() const { return m_selectionMode; }
    int selectedCount() const { return int(m_selected.size()); }
    QList<qint64> selected() const { return m_selected; }
    bool convocando() const { return m_convocando; }

    // One server row as the grid shows it.
    static QVariantMap playerCard(const QVariantMap& row);
    static QList<QVariantMap> playerCards(const QVariantList& rows);
    static QString reportText(const QString& documento, const QString& nombre,
                              const QString& posicion, const QString& title);

    QCoro::Task<> _loadJugadores();
    // The end of a load: the grid shows these cards, marked as selected
    // where they are.
    void showJugadores(QList<QVariantMap> cards);
    Q_INVOKABLE void load();

    // By grid position: toggles in selection mode, else opens the sheet.
    Q_INVOKABLE void _onPlayerTap(int index);
    Q_INVOKABLE void _openPlayerModal(int index);

    Q_INVOKABLE void _activarSeleccion();
    Q_INVOKABLE void _cancelarSeleccion();
    Q_INVOKABLE void _toggleSeleccion(int index);
    // The sheet's "Convocar": only this player selected, then the question.
    Q_INVOKABLE void convocarJugador(qint64 codUsu);
    // Asks callUpConfirmationRequested, or says nothing is selected.
    Q_INVOKABLE void _convocarSeleccionados();
    // After "Sí, convocar".
    QCoro::Task<> convocarConfirmado();
    Q_INVOKABLE void confirmarConvocatoria();

    Q_INVOKABLE void _sendWhatsAppReport(const QString& documento, const QString& nombre,
                                         const QString& posicion);

    // Lists the club's categories for categoryDialogRequested.
    QCoro::Task<> _asignarCategoriaJugador(qint64 codUsu);
    Q_INVOKABLE void asignarCategoria(qint64 codUsu);
    // The dialog's choice; 0 (cancel) sends nothing.
    QCoro::Task<> categoriaElegida(qint64 codUsu, qint64 codCat);
    Q_INVOKABLE void elegirCategoria(qint64 codUsu, qint64 codCat);

    // Asks removalConfirmationRequested.
    Q_INVOKABLE void _eliminarJugadorDeCategoriaActual(qint64 codUsu);
    // After "Sí, quitar".
    QCoro::Task<> eliminarConfirmado(qint64 codUsu);
    Q_INVOKABLE void quitarJugador(qint64 codUsu);

signals:
    void argumentsChanged();
    void loadingChanged();
    void selectionChanged();
    void convocandoChanged();
    // The grid fades in again from its start.
    void fadeRestart();
    void snackBar(const QString& text, const QColor& color);
    // The sheet shows one player: a grid row's keys.
    void playerSheetRequested(const QVariantMap& player);
    void callUpConfirmationRequested(const QString& text);
    // {"codCat", "label"} per category, in the server's order.
    void categoryDialogRequested(qint64 codUsu, const QVariantList& categorias);
    void removalConfirmationRequested(qint64 codUsu, const QString& text);

private:
    void showSuccess(const QString& text);
    void showError(const QString& text);
    void setLoading(bool loading);
    void setSelection(bool mode, QList<qint64> codes);

    qint64 m_viewerCode = 0;
    qint64 m_codCat = 0;
    QString m_title;
    bool m_flag = false;
    UserModel m_user;
    DisplayRowsModel m_jugadores;
    bool m_loading = true;
    bool m_selectionMode = false;
    QList<qint64> m_selected;
    bool m_convocando = false;
};
