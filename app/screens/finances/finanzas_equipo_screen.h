#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// A movement of the ledger as the rows show it: ingreso, concepto ("Sin
// concepto" when missing), fecha, montoTexto ("+" or "-" and the money).
QVariantMap movimientoMostrado(const QVariantMap& movement);

// "Gestión Financiera": the club's balance and movements (refreshed every
// 30 s while open), charges to players, the players' accounts and the
// gateway credentials. Every request goes through FinanceService.
class FinanzasEquipoScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    Q_PROPERTY(double balance READ balance NOTIFY finanzasChanged)
    Q_PROPERTY(double ingresos READ ingresos NOTIFY finanzasChanged)
    Q_PROPERTY(double gastos READ gastos NOTIFY finanzasChanged)
    Q_PROPERTY(QString balanceTexto READ balanceTexto NOTIFY finanzasChanged)
    Q_PROPERTY(QString ingresosTexto READ ingresosTexto NOTIFY finanzasChanged)
    Q_PROPERTY(QString gastosTexto READ gastosTexto NOTIFY finanzasChanged)
    // Display maps of the movements: concepto, fecha, montoTexto, ingreso.
    Q_PROPERTY(QVariantList movimientos READ movimientos NOTIFY finanzasChanged)
    // Payments the gateway approved twice for one charge, owed back to the
    // families: nombre, concepto, fecha, montoTexto. Never in the balance.
    Q_PROPERTY(QVariantList duplicados READ duplicados NOTIFY finanzasChanged)
    Q_PROPERTY(QString duplicadosTotalTexto READ duplicadosTotalTexto NOTIFY finanzasChanged)
    // Drop-down entries: nomUsu + " (Doc: " + docUsu + ")".
    Q_PROPERTY(QStringList opcionesJugadores READ opcionesJugadores NOTIFY jugadoresChanged)
    // The undismissable progress indicator of a charge or a credentials save.
    Q_PROPERTY(bool procesando READ procesando NOTIFY procesandoChanged)
    // The players' accounts sheet: "cargando", "mensaje" (cuentasMensaje in
    // cuentasMensajeError's colour) or "lista" (cuentas).
    Q_PROPERTY(QString cuentasEstado READ cuentasEstado NOTIFY cuentasChanged)
    Q_PROPERTY(QString cuentasMensaje READ cuentasMensaje NOTIFY cuentasChanged)
    Q_PROPERTY(bool cuentasMensajeError READ cuentasMensajeError NOTIFY cuentasChanged)
    Q_PROPERTY(QVariantList cuentas READ cuentas NOTIFY cuentasChanged)

public:
    static constexpr int kRefreshMs = 30'000;

    explicit FinanzasEquipoScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool cargando() const { return m_cargando; }
    double balance() const { return m_balance; }
    double ingresos() const { return m_ingresos; }
    double gastos() const { return m_gastos; }
    QString balanceTexto() const;
    QString ingresosTexto() const;
    QString gastosTexto() const;
    QVariantList movimientos() const;
    QVariantList duplicados() const;
    QString duplicadosTotalTexto() const;
    const QVariantList& movimientosRecibidos() const { return m_movimientos; }
    const QVariantList& jugadores() const { return m_jugadores; }
    QStringList opcionesJugadores() const;
    bool procesando() const { return m_procesando; }
    QString cuentasEstado() const { return m_cuentasEstado; }
    QString cuentasMensaje() const { return m_cuentasMensaje; }
    bool cuentasMensajeError() const { return m_cuentasMensajeError; }
    QVariantList cuentas() const { return m_cuentas; }
    const QTimer& refreshTimer() const { return m_refresh; }

    // On opening: the load and the 30-second refresh.
    Q_INVOKABLE void abrir();
    Q_INVOKABLE void reload();
    QCoro::Task<> _cargarDatosIniciales();
    QCoro::Task<> _fetchFinanzas();
    QCoro::Task<> _fetchJugadoresEquipo();
    QCoro::Task<> _actualizarEnCaliente();

    // The charge sheet's checks, in the screen's order: the red message, or
    // "" when the charge may be sent.
    Q_INVOKABLE QString validarCobro(int jugador, const QString& concepto,
                                     const QString& monto) const;
    // What the amount field will charge, as the person types: valido, and
    // texto ("Se cobrará $ 50.000", or why it cannot be sent; "" when empty).
    Q_INVOKABLE QVariantMap montoACobrar(const QString& monto) const;
    Q_INVOKABLE void registrarCobro(int jugador, const QString& concepto, const QString& monto);
    QCoro::Task<> _crearObligacion(QString docUsu, QString concepto, qint64 monto);

    Q_INVOKABLE QString validarCredenciales(const QString& publicKey, const QString& eventSecret,
                                            const QString& integritySecret) const;
    Q_INVOKABLE void guardarCredenciales(const QString& publicKey, const QString& eventSecret,
                                         const QString& integritySecret);
    QCoro::Task<> _guardarCredenciales(QString publicKey, QString eventSecret,
                                       QString integritySecret);

    // The players' accounts sheet, loaded each time it opens.
    Q_INVOKABLE void abrirCuentas();
    QCoro::Task<> _fetchCuentas();

    // Applies the desk's finance answer as the load does (also how the
    // screenshots give the screen its fixtures).
    Q_INVOKABLE void aplicarFinanzas(const QByteArray& body, bool soloExito = false);
    Q_INVOKABLE void aplicarJugadores(const QByteArray& body);
    Q_INVOKABLE void aplicarCuentas(int status, const QByteArray& body);
    Q_INVOKABLE void setCargandoVisible(bool cargando) { setCargando(cargando); }

signals:
    void userChanged();
    void cargandoChanged();
    void finanzasChanged();
    void jugadoresChanged();
    void procesandoChanged();
    void cuentasChanged();
    void snackBar(const QString& text, const QString& color);
    // A charge or a credentials save that did not go through: what the
    // manager typed, so the sheet opens again with it (jugador, concepto,
    // monto for a charge).
    void cobroRechazado(const QVariantMap& escrito);
    void credencialesRechazadas(const QString& publicKey, const QString& eventSecret,
                                const QString& integritySecret);

private:
    void setCargando(bool cargando);
    void setProcesando(bool procesando);
    void setCuentas(const QString& estado, const QString& mensaje, bool error,
                    QVariantList cuentas = {});
    void _calcularResumenReciente();

    UserModel m_user;
    bool m_cargando = true;
    double m_balance = 0;
    double m_ingresos = 0;
    double m_gastos = 0;
    QVariantList m_movimientos;
    QVariantList m_duplicados;
    QVariantMap m_cobroEscrito; // the sheet's values of the charge being sent
    QVariantList m_jugadores;
    bool m_procesando = false;
    QString m_cuentasEstado = QStringLiteral("cargando");
    QString m_cuentasMensaje;
    bool m_cuentasMensajeError = false;
    QVariantList m_cuentas;
    QTimer m_refresh;
};
