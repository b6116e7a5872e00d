#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// "Todos los Movimientos" (the desk's "Ver todo"): every movement of the
// club, newest first, a page at a time ("Cargar más" appends the next),
// filtered by kind and month, and the income and expense of each month for
// the chart. A refusal shows the server's reason with "Reintentar".
class MovimientosEquipoScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY estadoChanged)
    Q_PROPERTY(bool cargandoMas READ cargandoMas NOTIFY estadoChanged)
    // Not empty: the error state.
    Q_PROPERTY(QString mensaje READ mensaje NOTIFY estadoChanged)
    // "" (all), "ingreso" or "egreso"; "" (all) or "yyyy-MM".
    Q_PROPERTY(QString tipo READ tipo NOTIFY filtrosChanged)
    Q_PROPERTY(QString mes READ mes NOTIFY filtrosChanged)
    // The rows shown (movimientoMostrado), the pages loaded.
    Q_PROPERTY(QVariantList movimientos READ movimientos NOTIFY movimientosChanged)
    Q_PROPERTY(int total READ total NOTIFY movimientosChanged)
    Q_PROPERTY(bool hayMas READ hayMas NOTIFY movimientosChanged)
    // "Mostrando 50 de 130 movimientos".
    Q_PROPERTY(QString resumen READ resumen NOTIFY movimientosChanged)
    // The month filter's entries: {"mes", "etiqueta"}, "Todos los meses"
    // first, then the months with movements, newest first.
    Q_PROPERTY(QVariantList opcionesMes READ opcionesMes NOTIFY mesesChanged)
    // The chart: the last twelve months with movements, oldest first:
    // mes, etiqueta ("Mar 26"), ingresos, gastos, ingresosTexto, gastosTexto.
    Q_PROPERTY(QVariantList grafica READ grafica NOTIFY mesesChanged)
    // The chart's top: the largest income or expense of those months, at least 1.
    Q_PROPERTY(double maximo READ maximo NOTIFY mesesChanged)

public:
    static constexpr int kMesesGrafica = 12;

    explicit MovimientosEquipoScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool cargando() const { return m_cargando; }
    bool cargandoMas() const { return m_cargandoMas; }
    QString mensaje() const { return m_mensaje; }
    QString tipo() const { return m_tipo; }
    QString mes() const { return m_mes; }
    QVariantList movimientos() const { return m_movimientos; }
    int total() const { return m_total; }
    bool hayMas() const { return m_pagina < m_paginas; }
    QString resumen() const;
    QVariantList opcionesMes() const;
    QVariantList grafica() const;
    double maximo() const;

    // The first page with the current filters.
    Q_INVOKABLE void recargar();
    QCoro::Task<> _cargar(bool siguiente);
    // The next page, after the rows shown.
    Q_INVOKABLE void cargarMas();
    // A filter changed: the first page again. Unknown values count as "all".
    Q_INVOKABLE void filtrarTipo(const QString& tipo);
    Q_INVOKABLE void filtrarMes(const QString& mes);

    // Applies an answer as a load does (the screenshots' fixtures).
    Q_INVOKABLE void aplicarRespuesta(const QByteArray& body);

signals:
    void userChanged();
    void estadoChanged();
    void filtrosChanged();
    void movimientosChanged();
    void mesesChanged();

private:
    void aplicar(const QVariantMap& answer, bool siguiente);

    UserModel m_user;
    bool m_cargando = true;
    bool m_cargandoMas = false;
    QString m_mensaje;
    QString m_tipo;
    QString m_mes;
    QVariantList m_movimientos;
    int m_total = 0;
    int m_pagina = 0;
    int m_paginas = 0;
    QVariantList m_meses; // as the server sent them, oldest first
    int m_carga = 0; // the latest load; older answers are dropped
};
