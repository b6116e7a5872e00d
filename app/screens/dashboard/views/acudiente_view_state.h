#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

// The guardian's dashboard keeps itself up to date every 8 seconds: whether
// the family's team plays live now (and whether this guardian records it),
// the club's live matches and the family notices. Nothing it loads shows an
// error: failures are logged and the previous content stays.
class AcudienteViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool partidoActivo READ partidoActivo NOTIFY partidoChanged)
    Q_PROPERTY(bool soyCronista READ soyCronista NOTIFY partidoChanged)
    Q_PROPERTY(qint64 codCategoria READ codCategoria NOTIFY partidoChanged)
    // null when there is none
    Q_PROPERTY(QVariant codUsuCronista READ codUsuCronista NOTIFY partidoChanged)
    // The live-match alert's texts and colour for the current kind.
    Q_PROPERTY(QVariantMap alerta READ alerta NOTIFY partidoChanged)
    Q_PROPERTY(QVariantList partidosClub READ partidosClub NOTIFY partidosClubChanged)
    // "Hay N partidos jugándose ahora", plural whatever N.
    Q_PROPERTY(QString resumenPartidosClub READ resumenPartidosClub NOTIFY partidosClubChanged)
    Q_PROPERTY(bool avisosCargando READ avisosCargando NOTIFY avisosChanged)
    // The first three notices as rows: {"titulo", "subtitle", "mensaje",
    // "icon", "esPartido", "codCategoria"}.
    Q_PROPERTY(QVariantList avisos READ avisos NOTIFY avisosChanged)
    Q_PROPERTY(int intervalMs READ intervalMs CONSTANT)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit AcudienteViewState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool partidoActivo() const { return m_partidoActivo; }
    bool soyCronista() const { return m_soyCronista; }
    qint64 codCategoria() const { return m_codCategoria; }
    QVariant codUsuCronista() const { return m_codUsuCronista; }
    QVariantMap alerta() const;
    QVariantList partidosClub() const { return m_partidosClub; }
    QString resumenPartidosClub() const;
    bool avisosCargando() const { return m_avisosCargando; }
    QVariantList avisos() const;
    int intervalMs() const { return m_timer.interval(); }
    bool running() const { return m_timer.isActive(); }

    // A notice map as its row shows it.
    static QVariantMap avisoRow(const QVariantMap& aviso, qint64 codCategoriaActual);
    static bool esAvisoDePartido(const QVariantMap& aviso);

    // What each answer does (also how fixtures fill the dashboard).
    Q_INVOKABLE void aplicarPartidoAcudiente(const QVariant& answer);
    Q_INVOKABLE void aplicarPartidosClub(const QVariant& answer);
    Q_INVOKABLE void aplicarAvisos(const QVariantList& avisos);

    QCoro::Task<> _verificarPartidoEnVivo();
    QCoro::Task<> _obtenerPartidosEnVivoClub(bool silencioso);
    QCoro::Task<> _cargarAvisos(bool silencioso);

    // Opening and pull-to-refresh: the three loads, not silent; start also
    // starts the timer. The announcements are the DashboardState's.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // One tick of the timer: the check and silent loads.
    Q_INVOKABLE void tick();
    Q_INVOKABLE void reloadClubSilently();

signals:
    void userChanged();
    void partidoChanged();
    void partidosClubChanged();
    void avisosChanged();
    void runningChanged();

private:
    UserModel m_user;
    bool m_partidoActivo = false;
    bool m_soyCronista = false;
    qint64 m_codCategoria = 0;
    QVariant m_codUsuCronista;
    QVariantList m_partidosClub;
    QVariantList m_avisos;
    bool m_avisosCargando = true;
    QTimer m_timer;
};
