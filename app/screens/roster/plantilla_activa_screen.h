#pragma once

#include "models/user_model.h"
#include "roster_entry.h"
#include "roster_sticker_model.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

class QUrl;

// The club's roster as a sticker album: loads it (RosterService),
// filters it by search text and position, opens a player's file card, calls
// or messages the player or the guardian, and assigns a player to a category.
class PlantillaActivaScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    // Not empty: the body shows it with "Reintentar" in place of the album.
    Q_PROPERTY(QString mensaje READ mensaje NOTIFY mensajeChanged)
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY busquedaChanged)
    Q_PROPERTY(QString filtro READ filtro WRITE setFiltro NOTIFY filtroChanged)
    Q_PROPERTY(QStringList filtros READ filtros CONSTANT)
    Q_PROPERTY(QString nombreClub READ nombreClub NOTIFY clubChanged)
    Q_PROPERTY(QString logoClub READ logoClub NOTIFY clubChanged)
    // The album: the top row (club card and at most two goalkeepers' sticker
    // maps) and the grid of everybody else.
    Q_PROPERTY(bool hayJugadores READ hayJugadores NOTIFY albumChanged)
    Q_PROPERTY(bool mostrarFilaSuperior READ mostrarFilaSuperior NOTIFY albumChanged)
    Q_PROPERTY(QVariantList porteros READ porteros NOTIFY albumChanged)
    Q_PROPERTY(RosterStickerModel* otros READ otros CONSTANT)
    // The file card last asked for (RosterEntry::fileCard()).
    Q_PROPERTY(QVariantMap ficha READ ficha NOTIFY fichaChanged)

public:
    explicit PlantillaActivaScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool cargando() const { return m_cargando; }
    QString mensaje() const { return m_mensaje; }
    QString busqueda() const { return m_busqueda; }
    void setBusqueda(const QString& text);
    QString filtro() const { return m_filtro; }
    void setFiltro(const QString& filtro);
    static QStringList filtros();
    QString nombreClub() const { return m_nombreClub; }
    QString logoClub() const { return m_logoClub; }
    bool hayJugadores() const { return !m_filtrados.isEmpty(); }
    bool mostrarFilaSuperior() const { return m_mostrarFilaSuperior; }
    QVariantList porteros() const { return m_porteros; }
    RosterStickerModel* otros() { return &m_otros; }
    QVariantMap ficha() const { return m_ficha; }

    // The whole roster as last loaded, and the rows that pass the filters.
    const QList<RosterEntry>& jugadores() const { return m_jugadores; }
    const QList<RosterEntry>& filtrados() const { return m_filtrados; }

    QCoro::Task<> _fetchPlantilla();
    // Starts _fetchPlantilla: on opening, refresh, "Reintentar" and a pull.
    Q_INVOKABLE void reload();
    // Shows a roster answer as the load does (also how the screenshots give
    // the screen its fixture).
    Q_INVOKABLE void aplicarRespuesta(int status, const QByteArray& body);

    void _aplicarFiltros();

    // Opens the file card of the row at this index of the roster.
    Q_INVOKABLE void _showUserDetailsModal(int fila);
    Q_INVOKABLE void _makePhoneCall(const QString& number);
    Q_INVOKABLE void _openWhatsApp(const QString& number);
    // Asks the view for the category dialog for this row.
    Q_INVOKABLE void _mostrarDialogoAsignarCategoria(const QVariantMap& row);

    QCoro::Task<> _enviarAsignacionCategoria(QString codUsu, QString codCat);
    // The dialog's "Guardar".
    Q_INVOKABLE void asignarCategoria(const QString& codUsu, const QString& codCat);

signals:
    void userChanged();
    void cargandoChanged();
    void mensajeChanged();
    void busquedaChanged();
    void filtroChanged();
    void clubChanged();
    void albumChanged();
    void fichaChanged();
    // The view opens the file card showing ficha.
    void fichaRequested();
    // The view opens the category dialog for this player.
    void asignacionRequested(const QString& codUsu, const QString& nombre);
    // A floating message: red accent for errors, green for success.
    void snackBar(const QString& text, const QColor& color);

private:
    void setCargando(bool cargando);
    void setMensaje(const QString& mensaje);
    void setClub(const QString& nombre, const QString& logo);
    void mostrarJugadores(const QVariantList& rows);
    void _buildAlbum();
    void showError(const QString& text);
    void openLink(const QUrl& address, const QString& cannotOpen, const QString& failurePrefix);

    UserModel m_user;
    bool m_cargando = true;
    QString m_mensaje;
    QString m_busqueda;
    QString m_filtro;
    QString m_nombreClub;
    QString m_logoClub;
    QList<RosterEntry> m_jugadores;
    QList<RosterEntry> m_filtrados;
    bool m_mostrarFilaSuperior = true;
    QVariantList m_porteros;
    RosterStickerModel m_otros;
    QVariantMap m_ficha;
};
