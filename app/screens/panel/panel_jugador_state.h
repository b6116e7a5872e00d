#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// What the player's panel pages share: whose panel it is. A guardian picks
// one of the children (the same list the finances use, first child chosen);
// a player sees himself. Each page loads its own answer for the chosen
// player and shows a loading state, the server's refusal, or the figures.
class PanelJugadorState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool esAcudiente READ esAcudiente NOTIFY userChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    // Not empty: the error state with "Reintentar".
    Q_PROPERTY(QString mensaje READ mensaje NOTIFY mensajeChanged)
    // Selector entries: nombre ("Sin Nombre" when missing) and equipo.
    Q_PROPERTY(QVariantList hijos READ hijos NOTIFY hijosChanged)
    Q_PROPERTY(int indiceHijo READ indiceHijo NOTIFY jugadorChanged)
    Q_PROPERTY(qint64 codJugador READ codJugador NOTIFY jugadorChanged)
    Q_PROPERTY(QString nombreJugador READ nombreJugador NOTIFY jugadorChanged)
    // The seasons a page by season offers: {"anio", "etiqueta"}, this year
    // first and the four before it; empty for pages that are not by season.
    Q_PROPERTY(QVariantList temporadas READ temporadas CONSTANT)
    // The chosen season's year; 0 is the server's current season.
    Q_PROPERTY(int temporada READ temporada NOTIFY temporadaChanged)

public:
    explicit PanelJugadorState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool esAcudiente() const;
    bool cargando() const { return m_cargando; }
    QString mensaje() const { return m_mensaje; }
    QVariantList hijos() const;
    int indiceHijo() const { return m_indice; }
    qint64 codJugador() const;
    QString nombreJugador() const;
    QVariantList temporadas() const;
    int temporada() const { return m_temporada; }

    // Loads the children (a guardian) and then the chosen player's page.
    Q_INVOKABLE void reload();
    QCoro::Task<> cargar();
    // A different child loads its page; the same one does nothing.
    Q_INVOKABLE void seleccionarHijo(int indice);
    QCoro::Task<> cargarJugador();

    // Another season loads the page again; the same one does nothing.
    Q_INVOKABLE void elegirTemporada(int anio);

    // Fixtures for the screenshots, applied as the loads apply answers.
    Q_INVOKABLE void aplicarHijos(const QByteArray& body);
    Q_INVOKABLE void aplicarRespuesta(const QByteArray& body);

signals:
    void userChanged();
    void cargandoChanged();
    void mensajeChanged();
    void hijosChanged();
    void jugadorChanged();
    void temporadaChanged();
    // The page's data changed.
    void datosChanged();

protected:
    // The page's own answer for the player, and how it is shown.
    virtual QCoro::Task<QVariantMap> leer(qint64 codUsu) = 0;
    virtual void aplicar(const QVariantMap& answer) = 0;
    // Shown when the answer could not be read and the server gave no reason.
    virtual QString errorDeCarga() const = 0;
    // Whether the page shows one season (attendance, progress).
    virtual bool porTemporada() const { return false; }

    void setCargando(bool cargando);
    void setMensaje(const QString& mensaje);

private:
    void leerHijos(int status, const QByteArray& body);

    UserModel m_user;
    bool m_cargando = true;
    QString m_mensaje;
    QVariantList m_hijos;
    int m_indice = 0;
    int m_temporada = 0;
    int m_carga = 0; // the latest load; older answers are dropped
};
