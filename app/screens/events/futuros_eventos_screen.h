#pragma once

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// "Calendario Deportivo", the events hub of coaches and families: the month
// of the viewer's teams and categories, the selected day's events, and for
// each an action sheet whose tiles depend on the acting role, the kind and
// the real state of the event (map, call-up, pre-match, attendance, live
// match, summary, reminder to parents).
class FuturosEventosScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int rolCodigo MEMBER m_rolCodigo NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantList equipos READ equipos WRITE setEquipos NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantList categorias READ categorias WRITE setCategorias NOTIFY argumentsChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY argumentsChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY eventosChanged)
    Q_PROPERTY(qint64 actingRole READ actingRole NOTIFY eventosChanged)
    Q_PROPERTY(QDate focusedDay READ focusedDay NOTIFY diaChanged)
    Q_PROPERTY(QDate selectedDay READ selectedDay NOTIFY diaChanged)
    // The same days as "yyyy-MM-dd", as the calendar view takes them.
    Q_PROPERTY(QString focusedIso READ focusedIso NOTIFY diaChanged)
    Q_PROPERTY(QString selectedIso READ selectedIso NOTIFY diaChanged)
    // Marker counts (at most 4) by day, "yyyy-MM-dd".
    Q_PROPERTY(QVariantMap marcas READ marcas NOTIFY eventosChanged)
    // The selected day's event cards in index order: {"index", "titulo",
    // "hora", "lugar", "categoria", "color", "estado", "esPartido", "conteo"
    // (staff: "12 ✓ · 3 ✗ · 2 ?" once read)}.
    Q_PROPERTY(QVariantList eventosDelDia READ eventosDelDia NOTIFY diaChanged)

public:
    explicit FuturosEventosScreenState(QObject* parent = nullptr);

    QVariantList equipos() const;
    void setEquipos(const QVariantList& codes);
    QVariantList categorias() const;
    void setCategorias(const QVariantList& codes);
    bool cargando() const { return m_cargando; }
    qint64 storedRole() const { return m_storedRole; }
    qint64 actingRole() const;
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
    QVariantList eventos() const { return m_eventos; }

    QCoro::Task<> _cargarMes(QDate day);
    Q_INVOKABLE void cargarMes(QDate day) { _cargarMes(day); }
    // The calendar moved to another month.
    Q_INVOKABLE void cambiarMes(QDate day);
    Q_INVOKABLE void reload() { _cargarMes(m_focusedDay); }
    Q_INVOKABLE void seleccionarDia(QDate day);
    // For screenshots: the month's events as if loaded.
    Q_INVOKABLE void mostrarEventos(const QVariantList& events, QDate day);

    // The sheet of the event at `index` of the month's list.
    Q_INVOKABLE QVariantMap detalle(int index) const;
    Q_INVOKABLE QVariantList acciones(int index) const;
    // A tile of the sheet was tapped (the view closed the sheet first).
    Q_INVOKABLE void ejecutarAccion(int index, const QString& id);

    Q_INVOKABLE void _abrirEnMapa(const QString& place);
    // A player's "Estado de Convocatoria": whether they are called up to the
    // match, with the list of those called up.
    QCoro::Task<> _verConvocatoria(int index);
    // A player's "Mi Asistencia": their mark for the training's day.
    QCoro::Task<> _verMiAsistencia(int index);
    // True when the server took the reminder; the sheet closes then.
    QCoro::Task<bool> _enviarRecordatorio(int index, QString asunto, QString mensaje);
    Q_INVOKABLE void enviarRecordatorio(int index, const QString& asunto, const QString& mensaje);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void argumentsChanged();
    void eventosChanged();
    void diaChanged();
    void snackBar(const QString& text, bool isError);
    // Opens a screen by its view's name with its construction arguments.
    void openScreen(const QString& screen, const QVariantMap& arguments);
    // The reminder sheet for the event, with its title and subject.
    void recordatorioRequested(int index, const QString& titulo, const QString& asunto);
    void recordatorioTerminado(bool enviado);
    // "eliminar", "recordar" or "disponibilidad" for the event
    // {"codPar", "titulo", "inicio"}; `familia` answers instead of reading.
    void accionEvento(const QString& accion, const QVariantMap& evento, bool familia);
    void envioEnCurso(bool enviando);
    // What a player asked for from a sheet: a title, a sentence and, for a
    // call-up, the names of those called up.
    void consultaLista(const QString& titulo, const QString& mensaje, const QStringList& nombres);

private:
    void readStoredRole();
    bool esStaff() const;
    // Staff: the availability counts of the selected day's events.
    QCoro::Task<> cargarConteos();
    void rebuildIndex();
    QVariantMap userRecord(const QVariantMap& event, bool spectator) const;

    int m_rolCodigo = 0;
    QList<qint64> m_equipos;
    QList<qint64> m_categorias;
    bool m_loadOnOpen = true;
    bool m_cargando = true;
    qint64 m_storedRole = 0;
    QVariantList m_eventos;
    QVariantMap m_conteos; // by event code
    QHash<QDate, QList<int>> m_porDia;
    QDate m_focusedDay = QDate::currentDate();
    QDate m_selectedDay = QDate::currentDate();
    quint64 m_cargaMes = 0; // counts the month loads
};
