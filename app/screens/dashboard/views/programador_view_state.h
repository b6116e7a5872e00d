#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// The scheduler's home: the club's next events under "Eventos Programados".
class ProgramadorViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codEqu MEMBER m_codEqu NOTIFY codEquChanged)
    Q_PROPERTY(qint64 codUsu MEMBER m_codUsu NOTIFY codEquChanged)
    // {"titulo", "subtitle", "icon"}, soonest first, at most kShown.
    Q_PROPERTY(QVariantList eventos READ eventos NOTIFY eventosChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY eventosChanged)
    // Empty, or why the events could not be read.
    Q_PROPERTY(QString error READ error NOTIFY eventosChanged)

public:
    static constexpr int kShown = 3;

    explicit ProgramadorViewState(QObject* parent = nullptr);

    QVariantList eventos() const { return m_eventos; }
    bool cargando() const { return m_cargando; }
    QString error() const { return m_error; }

    Q_INVOKABLE void cargar();
    QCoro::Task<> _cargar();
    // The tiles of the event records that start from `now` on.
    static QVariantList proximos(const QVariantList& records, const QDateTime& now);

signals:
    void codEquChanged();
    void eventosChanged();

private:
    qint64 m_codEqu = 0;
    qint64 m_codUsu = 0;
    QVariantList m_eventos;
    bool m_cargando = false;
    QString m_error;
};
