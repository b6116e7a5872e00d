#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQmlIntegration>

// The club's live matches, reloaded silently on a timer while the screen
// that holds them is open: the coach's dashboard (every 15 s) and the live
// matches board (every 10 s, naming the club under both keys). The first
// load and the ones the user asks for show the spinner; the timer's never
// do, so the list does not flicker. A refusal or a failure keeps the list
// (logged only); an answer without "ok" true and a "partidos" list empties it.
class LiveMatchesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(int intervalMs READ intervalMs WRITE setIntervalMs NOTIFY intervalMsChanged)
    // The board sends {"codEqu", "codequ"}; the dashboards {"codEqu"}.
    Q_PROPERTY(bool boardRequest MEMBER m_boardRequest NOTIFY boardRequestChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    // Cards as LiveMatchCard::read gives them, in the server's order.
    Q_PROPERTY(QVariantList partidos READ partidos NOTIFY partidosChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit LiveMatchesState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    int intervalMs() const { return m_timer.interval(); }
    void setIntervalMs(int interval);
    bool cargando() const { return m_cargando; }
    QVariantList partidos() const { return m_partidos; }
    bool running() const { return m_timer.isActive(); }

    QCoro::Task<> cargar(bool silencioso);
    // What an answer does to the board (also how fixtures fill it).
    Q_INVOKABLE void aplicarRespuesta(const QVariant& answer);

    // Opening: a load with the spinner, then the timer.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    // A load with the spinner (pull-to-refresh, "Comprobar de nuevo").
    Q_INVOKABLE void reload();
    // A silent load (the timer, coming back from a screen).
    Q_INVOKABLE void reloadSilently();

signals:
    void userChanged();
    void intervalMsChanged();
    void boardRequestChanged();
    void cargandoChanged();
    void partidosChanged();
    void runningChanged();

private:
    void setCargando(bool cargando);

    UserModel m_user;
    bool m_boardRequest = false;
    bool m_cargando = true;
    QVariantList m_partidos;
    QTimer m_timer;
};
