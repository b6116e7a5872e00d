#pragma once

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQmlIntegration>

// One event as the month calendar shows it.
struct CalEvent {
    QString id;
    QString titulo;
    QDateTime dateTime;
    QString tipo; // upper-cased, trimmed
    QString lugar;
    QString nomEquipo;
    qint64 codCategoria = 0;
    QVariantMap record; // as listed, for the edit form
};

// "Calendario Deportivo" of one team: a month calendar with a dot per event,
// the selected day's events in time order, and an event's sheet leading to
// the pre-match screen for matches. Loads month by month; on opening it
// jumps once to the first day with events.
class EventosCalendarioPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(qint64 codUsu MEMBER m_codUsu NOTIFY argumentsChanged)
    Q_PROPERTY(qint64 codEqu MEMBER m_codEqu NOTIFY argumentsChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY argumentsChanged)
    // The viewer's role: a player (2) or a guardian (4) answers whether he
    // comes; anyone else plans (edit, cancel, remind) and reads the counts.
    Q_PROPERTY(int rolCodigo MEMBER m_rolCodigo NOTIFY argumentsChanged)
    Q_PROPERTY(bool esFamilia READ esFamilia NOTIFY argumentsChanged)
    // Whether the viewer may prepare a match (manager, coach, administrator):
    // only they are offered the pre-match.
    Q_PROPERTY(bool gestionaPartidos READ gestionaPartidos NOTIFY argumentsChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY estadoChanged)
    Q_PROPERTY(QString error READ error NOTIFY estadoChanged)
    Q_PROPERTY(QDate focusedDay READ focusedDay NOTIFY estadoChanged)
    Q_PROPERTY(QDate selectedDay READ selectedDay NOTIFY estadoChanged)
    // The same days as "yyyy-MM-dd", as the calendar view takes them.
    Q_PROPERTY(QString focusedIso READ focusedIso NOTIFY estadoChanged)
    Q_PROPERTY(QString selectedIso READ selectedIso NOTIFY estadoChanged)
    // Dots (at most 4) by day, "yyyy-MM-dd".
    Q_PROPERTY(QVariantMap marcas READ marcas NOTIFY estadoChanged)
    // The selected day's tiles in time order: {"id", "titulo", "hora",
    // "lugar", "color", "esPartido", "etiqueta", "etiquetaCorta", "inicio",
    // "conteo" (staff: the availability counts, "" until read)}.
    Q_PROPERTY(QVariantList eventosDelDia READ eventosDelDia NOTIFY estadoChanged)

public:
    explicit EventosCalendarioPageState(QObject* parent = nullptr);

    bool cargando() const { return m_cargando; }
    QString error() const { return m_error; }
    QDate focusedDay() const { return m_focusedDay; }
    QDate selectedDay() const { return m_selectedDay; }
    QString focusedIso() const { return m_focusedDay.toString(Qt::ISODate); }
    QString selectedIso() const { return m_selectedDay.toString(Qt::ISODate); }
    Q_INVOKABLE void seleccionarIso(const QString& day) {
        seleccionarDia(QDate::fromString(day, Qt::ISODate));
    }
    Q_INVOKABLE void cambiarMesIso(const QString& day) {
        cambiarMes(QDate::fromString(day, Qt::ISODate));
    }
    QVariantMap marcas() const;
    QVariantList eventosDelDia() const;
    QList<CalEvent> eventosDe(QDate day) const { return m_porDia.value(day); }

    QCoro::Task<> _fetchEventsForMonth(QDate day);
    Q_INVOKABLE void cambiarMes(QDate day);
    Q_INVOKABLE void reload() { _fetchEventsForMonth(m_focusedDay); }
    Q_INVOKABLE void seleccionarDia(QDate day);
    // For screenshots: the month as if loaded, or a failed load.
    Q_INVOKABLE void mostrarEventos(const QVariantList& events, QDate today, const QString& error);
    // "Ir a Previa de Juego" on the sheet of the event with this id.
    Q_INVOKABLE void irAPrevia(const QString& id);
    // "Editar": the registering form, filled with the event.
    Q_INVOKABLE void editar(const QString& id);
    bool esFamilia() const { return m_rolCodigo == 2 || m_rolCodigo == 4; }
    bool gestionaPartidos() const {
        return m_rolCodigo == 1 || m_rolCodigo == 3 || m_rolCodigo == 7;
    }
    // Staff: the counts of the selected day's events.
    QCoro::Task<> _cargarConteos();

    static CalEvent calEventOf(const QVariantMap& record);
    static QString tituloDe(const QVariantMap& record);
    static QColor _badgeColor(const QString& tipo);
    static QString lugarMostrado(const QString& lugar);
    static QString horaMostrada(const QDateTime& when);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void argumentsChanged();
    void estadoChanged();
    void openScreen(const QString& screen, const QVariantMap& arguments);

private:
    void ponerEventos(const QVariantList& records, QDate day);
    QVariantMap tile(const CalEvent& event) const;

    qint64 m_codUsu = 0;
    qint64 m_codEqu = 0;
    bool m_loadOnOpen = true;
    int m_rolCodigo = 0;
    QVariantMap m_conteos;
    bool m_cargando = true;
    QString m_error;
    bool m_jumped = false;
    QMap<QDate, QList<CalEvent>> m_porDia;
    QDate m_focusedDay = QDate::currentDate();
    QDate m_selectedDay = QDate::currentDate();
    quint64 m_cargaMes = 0; // counts the month loads
};
