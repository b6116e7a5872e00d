#pragma once

#include "models/user_model.h"
#include "screens/live/live_match_rules.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <memory>

class MatchOutbox;
class OutboxSender;
class OutboxLine;

// "PANEL TÁCTICO": follows the category's live match (a poll every 10 s and
// a clock from the real kick-off) and, for whoever may record it, registers
// the starting eleven, publishes events and finishes the match. What the
// recorder does goes first into the device's outbox and is confirmed only
// once the server has stored it; until then the log shows it as pending and
// a banner counts what waits.
class JuegoEnVivoScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user MEMBER m_user NOTIFY openingChanged)
    Q_PROPERTY(qint64 codCategoria MEMBER m_codCategoria NOTIFY openingChanged)
    // The chronicler's code when the opener knows it; null otherwise.
    Q_PROPERTY(QVariant codUsuCronista MEMBER m_codUsuCronista NOTIFY openingChanged)
    // The players on the pitch: those handed over, else the match's present
    // called-up players, loaded once the match is known.
    Q_PROPERTY(QVariantList jugadores READ jugadores WRITE setJugadores NOTIFY jugadoresChanged)
    // Off where the state is given instead of loaded (screenshots, benches).
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY openingChanged)
    // Where the outbox lives; the app's data folder unless a test says otherwise.
    Q_PROPERTY(QString outboxPath MEMBER m_outboxPath NOTIFY openingChanged)

    Q_PROPERTY(QVariantMap partido READ partido NOTIFY partidoChanged)
    Q_PROPERTY(QVariantList eventos READ eventos NOTIFY eventosChanged)
    Q_PROPERTY(QString marcador READ marcador NOTIFY partidoChanged)
    Q_PROPERTY(QString rival READ rival NOTIFY partidoChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(bool blink READ blink NOTIFY blinkChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool puedeRegistrar READ puedeRegistrar NOTIFY puedeRegistrarChanged)
    // The event shown over the pitch; empty when none.
    Q_PROPERTY(QVariantMap destacado READ destacado NOTIFY destacadoChanged)
    Q_PROPERTY(bool destacadoEsGol READ destacadoEsGol NOTIFY destacadoChanged)
    // What this device recorded that the server has not confirmed yet, in
    // order: {"tipo", "minuto", "codUsu", "descripcion", "idCliente"}.
    Q_PROPERTY(QVariantList pendientes READ pendientes NOTIFY pendientesChanged)
    // "Sin conexión: N eventos pendientes" while the outbox is not empty and
    // the server could not be reached (not while a request is on its way).
    Q_PROPERTY(QString bannerPendientes READ bannerPendientes NOTIFY pendientesChanged)
    Q_PROPERTY(bool titularesBloqueados READ titularesBloqueados NOTIFY titularesChanged)
    Q_PROPERTY(bool finalizando READ finalizando NOTIFY finalizandoChanged)
    // The match was finished: the clock stands at its last minute, nothing
    // more is recorded or polled.
    Q_PROPERTY(bool finalizado READ finalizado NOTIFY partidoChanged)
    // The log as shown, newest first: what waits on this device, then what
    // the server stored; each row names its player (LiveMatchRules::logRow).
    Q_PROPERTY(QVariantList bitacora READ bitacora NOTIFY bitacoraChanged)
    // The eleven places of the pitch after substitutions and send-offs.
    Q_PROPERTY(QVariantList alineacion READ alineacion NOTIFY bitacoraChanged)
    // The players were asked for and came (even none), or were handed over.
    Q_PROPERTY(bool jugadoresListos READ jugadoresListos NOTIFY jugadoresChanged)

public:
    explicit JuegoEnVivoScreenState(QObject* parent = nullptr);
    ~JuegoEnVivoScreenState() override;

    QVariantMap partido() const { return m_partido; }
    QVariantList eventos() const { return m_eventos; }
    QString marcador() const;
    QString rival() const;
    QString clockText() const { return LiveMatchRules::clockText(m_clock); }
    LiveMatchRules::Clock clock() const { return m_clock; }
    bool blink() const { return m_blink; }
    bool loading() const { return m_loading; }
    bool puedeRegistrar() const { return m_puedeRegistrar; }
    QVariantMap destacado() const { return m_destacado; }
    bool destacadoEsGol() const { return LiveMatchRules::isGoal(m_destacado); }
    QVariantList pendientes() const { return m_pendientes; }
    QString bannerPendientes() const;
    bool titularesBloqueados() const { return m_titularesBloqueados; }
    bool finalizando() const { return m_finalizando; }
    bool finalizado() const;
    QVariantList jugadores() const { return m_jugadores; }
    QVariantList bitacora() const { return m_bitacora; }
    QVariantList alineacion() const { return m_alineacion; }
    bool jugadoresListos() const { return !m_jugadores.isEmpty() || m_jugadoresCargados; }
    void setJugadores(const QVariantList& jugadores);
    // Loads the match's players when none were handed over.
    QCoro::Task<> cargarJugadores(qint64 codPar);

    Q_INVOKABLE void open();
    QCoro::Task<> _cargarDatosPartido(bool isPolling);
    // Applies one answer of the live match poll (the poll's work).
    void applyAnswer(const QVariant& answer);
    // The same for a fixture answer handed over from QML or a shot.
    Q_INVOKABLE void applyAnswerFromView(const QVariant& answer) { applyAnswer(answer); }
    // One clock tick: the blink, then the clock from the kick-off (or one
    // second more locally when there is none).
    void tick(const QDateTime& now = QDateTime::currentDateTimeUtc());

    // The sheet's players: the players handed over, then "Equipo Rival" (0):
    // [{"code", "name"}].
    Q_INVOKABLE QVariantList opcionesJugadores() const;
    Q_INVOKABLE void _registrarTitulares();
    // Publishes one event of the sheet at the minute shown now.
    Q_INVOKABLE void publicarEvento(const QString& kind, qint64 mainCode, qint64 offCode,
                                    qint64 onCode, const QString& penaltyResult);
    Q_INVOKABLE void finalizar();
    Q_INVOKABLE void _ocultarEventoDestacado();
    // How fast the outbox retries (first and longest pause) and how long one
    // of its requests may take; the defaults suit a phone at the touchline.
    void setOutboxPace(std::chrono::milliseconds firstPause, std::chrono::milliseconds longestPause,
                       std::chrono::milliseconds requestTimeout);

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void openingChanged();
    void partidoChanged();
    void eventosChanged();
    void clockChanged();
    void blinkChanged();
    void loadingChanged();
    void puedeRegistrarChanged();
    void destacadoChanged();
    void pendientesChanged();
    void titularesChanged();
    void finalizandoChanged();
    void jugadoresChanged();
    void bitacoraChanged();
    // kind: "success", "error" or "info"
    void snack(const QString& text, const QString& kind);
    // The server confirmed the finish: close and tell the screen below.
    void closeWith(const QString& message);

private:
    qint64 codPar() const;
    QString nameOf(qint64 code) const;
    void setLoading(bool loading);
    void setPuedeRegistrar(bool allowed);
    void enqueue(const QString& endpoint, const QVariantMap& body);
    void refreshPendientes();
    void onDelivered(const QString& endpoint, const QVariantMap& body);
    void onRefused(const QString& endpoint, const QVariantMap& body, const QString& message);
    void mostrarEventoDestacado(const QVariantMap& event);
    void ensureOutbox();
    void rebuildBitacora();
    void setSinConexion(bool lost);

    UserModel m_user;
    qint64 m_codCategoria = 0;
    QVariant m_codUsuCronista;
    QVariantList m_jugadores;
    bool m_loadOnOpen = true;
    QString m_outboxPath;

    QVariantMap m_partido;
    QVariantList m_eventos;
    LiveMatchRules::Clock m_clock;
    bool m_blink = true;
    bool m_loading = true;
    bool m_puedeRegistrar = false;
    bool m_firstLoadDone = false;
    qint64 m_highestSeen = 0;
    QVariantMap m_destacado;
    QVariantList m_pendientes;
    // The sender failed since its last delivery, or the screen found entries
    // waiting from before: only then is the connection called lost (a
    // request in flight is not).
    bool m_sinConexion = false;
    QVariantList m_bitacora;
    QVariantList m_alineacion;
    bool m_titularesBloqueados = false;
    int m_titularesPorConfirmar = 0;
    bool m_finalizando = false;
    bool m_cargandoJugadores = false;
    // Loaded once (even an empty call-up); failed attempts so far.
    bool m_jugadoresCargados = false;
    int m_intentosJugadores = 0;
    // The "published" message waits for the server's confirmation of the
    // publication's last request (the server tells the families then):
    // by that request's client id.
    QSet<QString> m_notifyOnDelivery;

    QTimer m_clockTimer;
    QTimer m_pollTimer;
    QTimer m_hideTimer;
    // The app's outbox is the process's shared line (the app's start drains
    // it too); a file given by a test or a shot gets a line of its own.
    std::unique_ptr<OutboxLine> m_ownLine;
    MatchOutbox* m_outbox = nullptr;
    OutboxSender* m_sender = nullptr;
};
