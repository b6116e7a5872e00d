#pragma once

#include "models/user_model.h"
#include "screens/live/rows_model.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQmlIntegration>

// "Armar Convocatoria": the category's players with this week's
// attendances; those who reach the minimum are pre-selected, and the coach
// changes the selection among the eligible ones before sending it.
class ConvocatoriaScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user MEMBER m_user NOTIFY openingChanged)
    Q_PROPERTY(qint64 codCategoria MEMBER m_codCategoria NOTIFY openingChanged)
    Q_PROPERTY(qint64 codPar MEMBER m_codPar NOTIFY openingChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY openingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(int minimo READ minimo WRITE setMinimo NOTIFY changed)
    // [{"codUsu", "nomUsu", "nomPos", "asistencias", "elegible", "seleccionado",
    //   "disponibilidad", "minutos", "detalle" (position · answer · minutes)}]
    Q_PROPERTY(QVariantList filas READ filas NOTIFY changed)
    // The same rows for the list: updated in place, so a tap keeps the
    // list's scroll position and delegates.
    Q_PROPERTY(RowsModel* filasModel READ filasModel CONSTANT)
    Q_PROPERTY(QList<qint64> seleccion READ seleccion NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    // How the proposal orders the candidates, in one line.
    Q_PROPERTY(QString orden READ orden CONSTANT)

public:
    explicit ConvocatoriaScreenState(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    int minimo() const { return m_minimo; }
    void setMinimo(int minimo);
    QVariantList filas() const;
    RowsModel* filasModel() { return &m_filasModel; }
    QList<qint64> seleccion() const { return m_seleccion; }
    QString badge() const;
    QString orden() const;

    Q_INVOKABLE void open();
    QCoro::Task<> _cargarJugadores();
    // Replaces all rows, ends the loading state and selects the eligible players afresh.
    Q_INVOKABLE void setJugadores(const QVariantList& rows);
    void _aplicarFiltroDeConvocatoria();
    Q_INVOKABLE void toggle(int index);
    Q_INVOKABLE void guardar();
    QCoro::Task<> _guardar();

    void classBegin() override {}
    // Runs after QML has assigned the initial properties; a load started in the constructor would
    // use the default category and an unset user.
    void componentComplete() override { open(); }

signals:
    void openingChanged();
    void changed();
    // The kind is "success" or "error".
    void snack(const QString& text, const QString& kind);
    // Emitted after the server confirmed the save, with the codes that were sent.
    void closeWith(const QList<qint64>& seleccion);

private:
    struct Row {
        qint64 codUsu;
        QString nomUsu;
        QString nomPos;
        qint64 asistencias;
        int disponibilidad = 0; // 0 none, 1 "Asistiré", 2 "No asistiré", 3 "Tal vez"
        QString motivo;
        qint64 minutos = 0; // this season's
    };
    // Asistiré, Tal vez, no answer, No asistiré; then more attendance this
    // week; then fewer season minutes, so playing time evens out.
    static bool antes(const Row& a, const Row& b);
    bool preseleccionable(const Row& row) const;
    QHash<qint64, qint64> m_minutos;
    UserModel m_user;
    qint64 m_codCategoria = 1;
    qint64 m_codPar = 0;
    bool m_loadOnOpen = true;
    bool m_loading = true;
    bool m_saving = false;
    int m_minimo = 2;
    QList<Row> m_rows;
    QList<qint64> m_seleccion; // in insertion order
    RowsModel m_filasModel;
};
