#pragma once

#include "models/user_model.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration>
#include <chrono>
#include <optional>

// Taking one training's attendance for a whole category: everyone starts
// present, the coach marks the absent and excused ones, one save sends the
// whole training, then a prepared WhatsApp message goes to the guardian of
// every absent player, one after another.
class CrearAsistenciaScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codEqu READ codEqu WRITE setCodEqu NOTIFY argumentosChanged)
    Q_PROPERTY(qint64 codCategoria READ codCategoria WRITE setCodCategoria NOTIFY argumentosChanged)
    Q_PROPERTY(QString nomEquipo READ nomEquipo WRITE setNomEquipo NOTIFY argumentosChanged)
    Q_PROPERTY(UserModel registrador READ registrador WRITE setRegistrador NOTIFY argumentosChanged)
    // The day of the training the screen was opened from ("yyyy-MM-dd"), or
    // "" when it was opened for no particular one.
    Q_PROPERTY(QString fechaEvento READ fechaEvento WRITE setFechaEvento NOTIFY argumentosChanged)
    Q_PROPERTY(QVariantList jugadores READ jugadores NOTIFY jugadoresChanged)
    Q_PROPERTY(QVariantList jugadoresFiltrados READ jugadoresFiltrados NOTIFY filtroChanged)
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY filtroChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)
    Q_PROPERTY(QString errorTexto READ errorTexto NOTIFY errorTextoChanged)
    Q_PROPERTY(QString fecha READ fecha NOTIFY argumentosChanged)
    Q_PROPERTY(QString fechaLegible READ fechaLegible NOTIFY argumentosChanged)
    // Which day the save records, said in full (the training opened may be
    // another day: attendance is always recorded for today).
    Q_PROPERTY(QString avisoFecha READ avisoFecha NOTIFY argumentosChanged)
    // The day's attendance was saved before: the cards show those marks.
    Q_PROPERTY(bool yaTomada READ yaTomada NOTIFY estadosChanged)
    // The marks saved earlier that day could not be read: a save would
    // overwrite them unseen, so it waits for a successful retry.
    Q_PROPERTY(bool marcasDesconocidas READ marcasDesconocidas NOTIFY estadosChanged)
    Q_PROPERTY(int asistio READ asistio NOTIFY estadosChanged)
    Q_PROPERTY(int falto READ falto NOTIFY estadosChanged)
    Q_PROPERTY(int excusa READ excusa NOTIFY estadosChanged)
    Q_PROPERTY(int marcados READ marcados NOTIFY estadosChanged)
    Q_PROPERTY(double progreso READ progreso NOTIFY estadosChanged)
    Q_PROPERTY(QString textoBoton READ textoBoton NOTIFY estadosChanged)
    // Follows both the players and the saving flag.
    Q_PROPERTY(bool puedeGuardar READ puedeGuardar NOTIFY estadosChanged)

public:
    explicit CrearAsistenciaScreenState(QObject* parent = nullptr);

    qint64 codEqu() const { return m_codEqu; }
    void setCodEqu(qint64 codEqu);
    qint64 codCategoria() const { return m_codCategoria; }
    void setCodCategoria(qint64 codCategoria);
    QString nomEquipo() const { return m_nomEquipo; }
    void setNomEquipo(const QString& nombre);
    UserModel registrador() const { return m_registrador; }
    void setRegistrador(const UserModel& user);
    QString fechaEvento() const { return m_fechaEvento; }
    void setFechaEvento(const QString& fecha);

    QVariantList jugadores() const { return m_jugadores; }
    QVariantList jugadoresFiltrados() const;
    QString busqueda() const { return m_busqueda; }
    void setBusqueda(const QString& texto);
    bool cargando() const { return m_cargando; }
    bool guardando() const { return m_guardando; }
    QString errorTexto() const { return m_errorTexto; }
    QString fecha() const { return m_fecha; }
    QString fechaLegible() const;
    QString avisoFecha() const;
    bool yaTomada() const { return m_yaTomada; }
    bool marcasDesconocidas() const { return m_marcasDesconocidas; }
    int asistio() const { return contar(1); }
    int falto() const { return contar(2); }
    int excusa() const { return contar(3); }
    int marcados() const { return asistio() + falto() + excusa(); }
    double progreso() const;
    QString textoBoton() const;
    bool puedeGuardar() const {
        return !m_guardando && !m_cargando && !m_marcasDesconocidas && !m_jugadores.isEmpty();
    }

    // A player's state (1 when none) and excuse ("" when none).
    Q_INVOKABLE int estadoDe(qint64 codUsu) const { return m_estados.value(codUsu, 1); }
    Q_INVOKABLE QString excusaDe(qint64 codUsu) const { return m_excusas.value(codUsu); }
    // What a card reports after every change.
    Q_INVOKABLE void cambiarEstado(qint64 codUsu, int estado, const QString& excusa);
    Q_INVOKABLE void cerrarError();

    // Takes the rows of a players answer as the loaded list, everyone present;
    // raises when a row is not a map with an integer codUsu.
    void mostrarJugadores(const QVariantList& rows);
    // Puts the marks saved earlier that day (detail lines with codUsu,
    // estado, excusa) on the loaded players; the others stay present.
    void aplicarMarcasGuardadas(const QVariantList& lineas);
    // Loads the category's players and the marks already saved today; a
    // player without a saved mark starts present.
    QCoro::Task<> _cargarJugadores();
    Q_INVOKABLE void cargar();
    QCoro::Task<> _guardarAsistencia();
    Q_INVOKABLE void guardar();

    // The absence message to the guardian of `jugador` for a training on
    // `fecha`, and the link that opens it; none without a usable phone.
    static QString mensajeAusencia(const QVariantMap& jugador, const QString& fecha);
    static std::optional<QUrl> enlaceAusencia(const QVariantMap& jugador, const QString& fecha);

    // The pause after each opened message (600 ms; tests shorten it).
    void setPausaEntreMensajes(std::chrono::milliseconds pausa) { m_pausa = pausa; }

signals:
    void argumentosChanged();
    void jugadoresChanged();
    void filtroChanged();
    void cargandoChanged();
    void guardandoChanged();
    void errorTextoChanged();
    void estadosChanged();
    void snackBar(const QString& text, const QColor& color);
    void closeRequested(bool result);

private:
    int contar(int estado) const;
    // The players of `rows` with the marks of `guardadas`, told to the view
    // once all are in place; raises like mostrarJugadores.
    void ponerJugadores(const QVariantList& rows, const QVariantList& guardadas);
    void setCargando(bool cargando);
    void setGuardando(bool guardando);
    void setErrorTexto(const QString& texto);
    QCoro::Task<> enviarMensajesAusencia(QVariantList ausentes);

    qint64 m_codEqu = 0;
    qint64 m_codCategoria = 0;
    QString m_nomEquipo;
    QString m_fechaEvento;
    UserModel m_registrador;
    QVariantList m_jugadores;
    QHash<qint64, int> m_estados;
    QHash<qint64, QString> m_excusas;
    QString m_busqueda;
    bool m_cargando = true;
    bool m_guardando = false;
    bool m_yaTomada = false;
    bool m_marcasDesconocidas = false;
    QString m_errorTexto;
    QString m_fecha;
    QString m_informacion; // sent as infEveAsi; no control edits it
    std::chrono::milliseconds m_pausa{600};
};
