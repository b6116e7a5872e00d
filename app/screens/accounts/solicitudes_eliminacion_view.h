#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// "Solicitudes de Eliminación": the accounts whose owners asked to have them
// deleted, waiting for the club's manager (or the administrator) to approve
// or reject each. The manager's dashboard holds one too, only for the count
// of its row.
class SolicitudesEliminacionViewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Off where the rows are given instead of loaded (the screenshot tool).
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY loadOnOpenChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QVariantList solicitudes READ solicitudes NOTIFY solicitudesChanged)
    Q_PROPERTY(int pendientes READ pendientes NOTIFY solicitudesChanged)
    // Why the last load failed; empty after a good one.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // A decision is on its way: the modal progress indicator shows.
    Q_PROPERTY(bool procesando READ procesando NOTIFY procesandoChanged)

public:
    explicit SolicitudesEliminacionViewState(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantList solicitudes() const { return m_solicitudes; }
    int pendientes() const { return static_cast<int>(m_solicitudes.size()); }
    QString error() const { return m_error; }
    bool procesando() const { return m_procesando; }

    // What a card shows of a request row.
    Q_INVOKABLE static QString nombre(const QVariantMap& solicitud);
    Q_INVOKABLE static QString etiquetaRol(const QVariantMap& solicitud);
    Q_INVOKABLE static QString documento(const QVariantMap& solicitud);
    // The account's e-mail, its club and when the request was made.
    Q_INVOKABLE static QString detalle(const QVariantMap& solicitud);
    Q_INVOKABLE static QString fotoUrl(const QVariantMap& solicitud);
    // What the confirmation of a decision says will happen.
    Q_INVOKABLE static QString textoConfirmacion(const QVariantMap& solicitud,
                                                 const QString& accion);
    // "1 solicitud por revisar", "3 solicitudes por revisar".
    Q_INVOKABLE static QString resumen(int pendientes);

    QCoro::Task<> _cargarSolicitudes();
    QCoro::Task<> _procesarSolicitud(qint64 id, QString accion);
    Q_INVOKABLE void cargar();
    // Decides the request with this "id" ("aprobar" or "rechazar").
    Q_INVOKABLE void procesar(const QVariant& id, const QString& accion);
    // Shows the rows as if they had just loaded (fixture pictures).
    Q_INVOKABLE void mostrarSolicitudes(const QVariantList& solicitudes);
    // Shows a failed first load (fixture pictures).
    Q_INVOKABLE void mostrarError(const QString& error);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void loadOnOpenChanged();
    void loadingChanged();
    void solicitudesChanged();
    void errorChanged();
    void procesandoChanged();
    void snackBar(const QString& text, const QColor& color);

private:
    void setLoading(bool loading);
    void setError(const QString& error);
    void setProcesando(bool procesando);

    bool m_loadOnOpen = true;
    bool m_loading = true;
    QVariantList m_solicitudes;
    QString m_error;
    bool m_procesando = false;
};
