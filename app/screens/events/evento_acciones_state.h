#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// What the events' sheets do to one planned event beyond opening screens:
// cancelling it with a reason, the reminders staff schedule for it, and the
// availability of its players (a family answers for its players; staff read
// the counts and the reasons). Typed texts stay when the server refuses; its
// reason is shown as it came.
class EventoAccionesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codPar READ codPar WRITE setCodPar NOTIFY eventoChanged)
    // The event's start, for a reminder at a chosen time.
    Q_PROPERTY(QDateTime inicio MEMBER m_inicio NOTIFY eventoChanged)
    Q_PROPERTY(QString titulo MEMBER m_titulo NOTIFY eventoChanged)
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // {"idRecordatorio", "mensaje", "texto", "pendiente"} by sending time.
    Q_PROPERTY(QVariantList recordatorios READ recordatorios NOTIFY changed)
    // {"codUsu", "nomUsu", "estado", "estadoTexto", "motivo"}
    Q_PROPERTY(QVariantList jugadores READ jugadores NOTIFY changed)
    // Staff only: "12 ✓ · 3 ✗ · 2 ?" and who has not answered.
    Q_PROPERTY(QString conteo READ conteo NOTIFY changed)
    Q_PROPERTY(QString sinResponder READ sinResponder NOTIFY changed)
    // The event was cancelled: answers are no longer taken.
    Q_PROPERTY(bool eventoCancelado READ eventoCancelado NOTIFY changed)

public:
    explicit EventoAccionesState(QObject* parent = nullptr);

    qint64 codPar() const { return m_codPar; }
    void setCodPar(qint64 codPar);
    bool ocupado() const { return m_ocupado; }
    QString error() const { return m_error; }
    QVariantList recordatorios() const { return m_recordatorios; }
    QVariantList jugadores() const { return m_jugadores; }
    QString conteo() const { return m_conteo; }
    QString sinResponder() const { return m_sinResponder; }
    bool eventoCancelado() const { return m_cancelado; }

    // Minutes between a chosen sending time and the event's start; -1 when
    // the time is not before the start.
    static qint64 minutosAntesDe(const QDateTime& inicio, const QDateTime& envio);

    QCoro::Task<bool> _cancelar(QString motivo);
    Q_INVOKABLE void cancelar(const QString& motivo) { _cancelar(motivo); }

    QCoro::Task<> _cargarRecordatorios();
    Q_INVOKABLE void cargarRecordatorios() { _cargarRecordatorios(); }
    QCoro::Task<bool> _programar(qint64 minutosAntes, QString mensaje);
    Q_INVOKABLE void programar(int minutosAntes, const QString& mensaje) {
        _programar(minutosAntes, mensaje);
    }
    // At a chosen local day ("yyyy-MM-dd") and time.
    Q_INVOKABLE void programarEn(const QString& dia, int hora, int minuto, const QString& mensaje);
    QCoro::Task<bool> _eliminarRecordatorio(qint64 idRecordatorio);
    Q_INVOKABLE void eliminarRecordatorio(qint64 idRecordatorio) {
        _eliminarRecordatorio(idRecordatorio);
    }

    QCoro::Task<> _cargarDisponibilidad();
    Q_INVOKABLE void cargarDisponibilidad() { _cargarDisponibilidad(); }
    QCoro::Task<bool> _responder(qint64 codUsu, int estado, QString motivo);
    Q_INVOKABLE void responder(qint64 codUsu, int estado, const QString& motivo) {
        _responder(codUsu, estado, motivo);
    }

signals:
    void eventoChanged();
    void changed();
    // The event was cancelled (the calendar reloads).
    void cancelado(const QString& mensaje);
    // A reminder was scheduled or removed, or an answer stored.
    void hecho(const QString& mensaje);

private:
    void empezar();
    void fallo(const std::exception& error, const QString& otherwise);

    qint64 m_codPar = 0;
    QDateTime m_inicio;
    QString m_titulo;
    bool m_ocupado = false;
    QString m_error;
    QVariantList m_recordatorios;
    QVariantList m_jugadores;
    QString m_conteo;
    QString m_sinResponder;
    bool m_cancelado = false;
};
