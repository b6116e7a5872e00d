#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// What every role dashboard holds besides its tiles: the active system
// announcements for the user's role, loaded when the dashboard opens and
// again on a pull-to-refresh or when a screen asks for it.
class DashboardState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(qint64 codRol READ codRol WRITE setCodRol NOTIFY codRolChanged)
    // The announcement maps in the server's order, as received.
    Q_PROPERTY(QVariantList anunciosSistema READ anunciosSistema WRITE setAnunciosSistema NOTIFY
                   anunciosSistemaChanged)
    // One {"titulo", "mensaje", "icon", "color"} per announcement, for the banners.
    Q_PROPERTY(QVariantList banners READ banners NOTIFY anunciosSistemaChanged)
    // A pull-to-refresh is running: its spinner shows until the load ends.
    Q_PROPERTY(bool reloading READ reloading NOTIFY reloadingChanged)

public:
    explicit DashboardState(QObject* parent = nullptr);

    qint64 codRol() const { return m_codRol; }
    void setCodRol(qint64 codRol);
    QVariantList anunciosSistema() const { return m_anunciosSistema; }
    void setAnunciosSistema(const QVariantList& anuncios);
    QVariantList banners() const;
    bool reloading() const { return m_runningReloads > 0; }

    // Reads the feed of codRol; the list changes only on a good answer.
    // Failures are logged and swallowed, never shown.
    QCoro::Task<> _obtenerAnunciosSistema();

    // Starts a load without a spinner (opening, coming back from a screen).
    Q_INVOKABLE void reloadSilently();
    // Starts a load for the pull-to-refresh gesture.
    Q_INVOKABLE void reload();

    // An announcement map with the defaults for what is missing or null.
    static QVariantMap withDefaults(const QVariantMap& anuncio);
    // The banner of an announcement: its texts and its kind's icon and colour.
    static QVariantMap bannerOf(const QVariantMap& anuncio);

    void classBegin() override {}
    // Opening the dashboard loads the feed once its role is set.
    void componentComplete() override;

signals:
    void codRolChanged();
    void anunciosSistemaChanged();
    void reloadingChanged();

private:
    void countReload(int change);

    qint64 m_codRol = 0;
    QVariantList m_anunciosSistema;
    int m_runningReloads = 0;
};
