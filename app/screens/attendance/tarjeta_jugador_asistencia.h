#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

// One player's card while attendance is taken: it keeps its own state, which
// changes only through its three chips and the excuse dialog, and reports
// every change (the excuse only for state 3).
class TarjetaJugadorAsistenciaState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int estadoActivo READ estadoActivo WRITE setEstadoInicial NOTIFY estadoChanged)
    Q_PROPERTY(QString excusa READ excusa WRITE setExcusaInicial NOTIFY estadoChanged)
    Q_PROPERTY(bool bloqueada READ bloqueada WRITE setBloqueada NOTIFY bloqueadaChanged)
    Q_PROPERTY(bool muestraExcusa READ muestraExcusa NOTIFY estadoChanged)

public:
    using QObject::QObject;

    int estadoActivo() const { return m_estado; }
    void setEstadoInicial(int estado);
    QString excusa() const { return m_excusa; }
    void setExcusaInicial(const QString& excusa);
    bool bloqueada() const { return m_bloqueada; }
    void setBloqueada(bool bloqueada);
    bool muestraExcusa() const { return m_estado == 3 && !m_excusa.isEmpty(); }

    Q_INVOKABLE void marcarAsistio() { marcar(1, QString()); }
    Q_INVOKABLE void marcarFalto() { marcar(2, QString()); }
    // The excuse dialog's "Guardar": a text that is blank after trimming
    // changes nothing and keeps the dialog open (false).
    Q_INVOKABLE bool guardarExcusa(const QString& texto);
    // Whether the "Excusa" chip or the edit button may open the dialog.
    Q_INVOKABLE bool puedeEditar() const { return !m_bloqueada; }

signals:
    void estadoChanged();
    void bloqueadaChanged();
    void cambiado(int estado, const QString& excusa);

private:
    void marcar(int estado, const QString& excusa);

    int m_estado = 1;
    QString m_excusa;
    bool m_bloqueada = false;
};
