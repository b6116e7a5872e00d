#pragma once

#include "screens/live/rows_model.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// "Solicitudes Pendientes": the sign-ups of the club's public page that wait
// for approval, each approved or rejected from its card.
class SolicitudesViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int rolSolicitante READ rolSolicitante WRITE setRolSolicitante NOTIFY argsChanged)
    Q_PROPERTY(QString codEqu READ codEqu WRITE setCodEqu NOTIFY argsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QVariantList solicitudes READ solicitudes NOTIFY solicitudesChanged)
    // The same rows for the list: a processed request leaves it alone, so the
    // list keeps its place; each delegate reads its row as "fila".
    Q_PROPERTY(RowsModel* filas READ filas CONSTANT)
    // The modal progress indicator of a processing request.
    Q_PROPERTY(bool procesando READ procesando NOTIFY procesandoChanged)

public:
    explicit SolicitudesViewState(QObject* parent = nullptr);

    int rolSolicitante() const { return m_rol; }
    void setRolSolicitante(int rol);
    QString codEqu() const { return m_codEqu; }
    void setCodEqu(const QString& codEqu);
    bool loading() const { return m_loading; }
    QVariantList solicitudes() const { return m_solicitudes; }
    RowsModel* filas() { return &m_filas; }
    bool procesando() const { return m_procesando; }

    // What a card shows of a request map.
    Q_INVOKABLE static QString nombre(const QVariantMap& solicitud);
    Q_INVOKABLE static QString documento(const QVariantMap& solicitud);
    Q_INVOKABLE static QString etiquetaRol(const QVariantMap& solicitud);
    Q_INVOKABLE static QString fotoUrl(const QVariantMap& solicitud);

    QCoro::Task<> _cargarSolicitudes();
    QCoro::Task<> _procesarSolicitud(QString codUsu, QString accion);
    Q_INVOKABLE void cargar();
    // Shows `solicitudes` as if they had just loaded (fixture pictures).
    Q_INVOKABLE void mostrarSolicitudes(const QVariantList& solicitudes);
    Q_INVOKABLE void aprobar(const QVariant& codUsu);
    Q_INVOKABLE void rechazar(const QVariant& codUsu);

signals:
    void argsChanged();
    void loadingChanged();
    void solicitudesChanged();
    void procesandoChanged();
    void snackBar(const QString& text, const QColor& color);

private:
    void setLoading(bool loading);
    void setProcesando(bool procesando);
    void setSolicitudes(QVariantList solicitudes);

    int m_rol = 0;
    QString m_codEqu;
    bool m_loading = true;
    QVariantList m_solicitudes;
    RowsModel m_filas;
    bool m_procesando = false;
};
