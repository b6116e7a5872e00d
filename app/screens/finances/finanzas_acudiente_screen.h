#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// "Mis Finanzas": a guardian's children, the chosen child's pending and paid
// charges, the receipt of a payment, and "Pagar" through the gateway's
// checkout link that the server builds. Every request goes through FinanceService.
class FinanzasAcudienteScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    // Not empty: the error state with "Reintentar".
    Q_PROPERTY(QString mensaje READ mensaje NOTIFY mensajeChanged)
    // Selector entries: nombre ("Sin Nombre" when missing) and equipo.
    Q_PROPERTY(QVariantList hijos READ hijos NOTIFY hijosChanged)
    Q_PROPERTY(int indiceHijo READ indiceHijo NOTIFY hijoChanged)
    Q_PROPERTY(QString equipoLinea READ equipoLinea NOTIFY hijoChanged)
    // The statement card: chip, deuda (owes), titulo, saldoTexto.
    Q_PROPERTY(QVariantMap tarjeta READ tarjeta NOTIFY hijoChanged)
    // Display maps: idObligacion, concepto, montoTexto (and fecha for paid).
    Q_PROPERTY(QVariantList pendientes READ pendientes NOTIFY cobrosChanged)
    Q_PROPERTY(QVariantList pagados READ pagados NOTIFY cobrosChanged)
    Q_PROPERTY(bool procesando READ procesando NOTIFY procesandoChanged)

public:
    explicit FinanzasAcudienteScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool cargando() const { return m_cargando; }
    QString mensaje() const { return m_mensaje; }
    QVariantList hijos() const;
    int indiceHijo() const { return m_indice; }
    QString equipoLinea() const { return _obtenerEquipoCategoria(); }
    QVariantMap tarjeta() const;
    QVariantList pendientes() const;
    QVariantList pagados() const;
    bool procesando() const { return m_procesando; }
    const QVariantList& cobrosPendientes() const { return m_pendientes; }
    const QVariantList& cobrosPagados() const { return m_pagados; }

    QString _obtenerEquipoCategoria() const;

    Q_INVOKABLE void reload();
    QCoro::Task<> _cargarDatosAcudiente();
    QCoro::Task<> _fetchHistorialHijo();
    // The chosen child's charges, applied when they arrive; loading untouched.
    QCoro::Task<> _cargarCobrosDelHijo();
    // The selector: a different child loads its charges; the same does nothing.
    Q_INVOKABLE void seleccionarHijo(int indice);
    Q_INVOKABLE void pagar(int fila);
    QCoro::Task<> _procederAPagarConWompi(qint64 idObligacion);
    // The app is in front again: after a checkout was opened, the debt, the
    // pending charges and the receipts are loaded again.
    Q_INVOKABLE void alVolverALaApp();
    QCoro::Task<> _actualizarEstado();
    bool pagoEnCurso() const { return m_pagoEnCurso; }
    // The receipt of the paid charge at this row.
    Q_INVOKABLE QVariantMap recibo(int fila) const;

    // Fixtures for the screenshots, applied as the loads apply answers.
    Q_INVOKABLE void aplicarHijos(const QByteArray& body);
    Q_INVOKABLE void aplicarCobros(const QByteArray& body);
    Q_INVOKABLE void terminarCarga() { setCargando(false); }

signals:
    void userChanged();
    void cargandoChanged();
    void mensajeChanged();
    void hijosChanged();
    void hijoChanged();
    void cobrosChanged();
    void procesandoChanged();
    // A red message with the error icon.
    void alerta(const QString& text);

private:
    void setCargando(bool cargando);
    void setMensaje(const QString& mensaje);
    void setProcesando(bool procesando);
    QVariantMap hijo() const;

    UserModel m_user;
    bool m_cargando = true;
    QString m_mensaje;
    QVariantList m_hijos;
    int m_indice = 0;
    QVariantList m_pendientes;
    QVariantList m_pagados;
    bool m_procesando = false;
    bool m_pagoEnCurso = false;
};
