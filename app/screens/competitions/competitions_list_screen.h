#pragma once

#include "models/user_model.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// "Certámenes Activos": the competitions of the user's club, searchable by
// name, organiser or category, with a details sheet, an edit sheet and a
// delete confirmation. Its requests go straight to the server.
class CompetitionsListScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    // The search field's text; the query is it trimmed and lower-cased.
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY listaChanged)
    // The competitions the query lets through, in the server's order, as
    // the maps the server sent.
    Q_PROPERTY(QVariantList filtradas READ filtradas NOTIFY listaChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)

public:
    explicit CompetitionsListScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool cargando() const { return m_cargando; }
    QString busqueda() const { return m_busqueda; }
    void setBusqueda(const QString& text);
    QVariantList competiciones() const { return m_competiciones; }
    QVariantList filtradas() const;
    bool guardando() const { return m_guardando; }

    static bool pasaFiltro(const QVariantMap& competicion, const QString& query);
    // What the card shows: {"logo", "organizador", "nombre", "informacion",
    // "categoria"}.
    Q_INVOKABLE static QVariantMap tarjeta(const QVariantMap& competicion);
    // The details sheet's texts: {"logo", "nombre", "organiza", "categoria",
    // "informacion"}.
    Q_INVOKABLE static QVariantMap detalles(const QVariantMap& competicion);
    Q_INVOKABLE static QString logoUrl(const QVariant& fotCom);
    Q_INVOKABLE static QString textoEliminacion(const QVariantMap& competicion);

    // What a list answer does: a status 200 with "ok" true replaces the
    // list; anything else leaves it (also how fixtures fill the screen).
    Q_INVOKABLE void aplicarRespuesta(int status, const QByteArray& body);
    QCoro::Task<> _cargarCompeticiones();
    Q_INVOKABLE void cargar();
    // True when saved; the edit sheet closes on success.
    QCoro::Task<bool> _editarCompeticion(QVariant codCom, QString nomCom, QString orgCom,
                                         QString infCom);
    Q_INVOKABLE void editar(const QVariant& codCom, const QString& nomCom, const QString& orgCom,
                            const QString& infCom);
    QCoro::Task<> _eliminarCompeticion(QVariant codCom);
    Q_INVOKABLE void eliminar(const QVariant& codCom);

signals:
    void userChanged();
    void cargandoChanged();
    void listaChanged();
    void guardandoChanged();
    // The edit saved: the sheet closes.
    void edicionGuardada();
    // Replays the grid's fade-in from 0.
    void recargada();
    void snackBar(const QString& text, const QColor& color);

private:
    void setCargando(bool cargando);
    void setGuardando(bool guardando);

    UserModel m_user;
    bool m_cargando = true;
    bool m_guardando = false;
    QString m_busqueda;
    QVariantList m_competiciones;
};
