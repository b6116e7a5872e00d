#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

// "Suscribirse al calendario": asks the server for the user's private feed
// address (a new one each time: the previous address stops working, so
// only the last one handed out is live) and offers it to copy or to open in
// the desktop's calendar application as a webcal: link. The address is not
// kept anywhere on the device.
class CalendarSubscriptionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString direccion READ direccion NOTIFY changed)
    Q_PROPERTY(bool cargando READ cargando NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    using QObject::QObject;

    QString direccion() const { return m_direccion; }
    bool cargando() const { return m_cargando; }
    QString error() const { return m_error; }
    // The same address with the webcal: scheme.
    QString webcal() const;

    QCoro::Task<> _generar();
    Q_INVOKABLE void generar() { _generar(); }
    Q_INVOKABLE void copiar();
    Q_INVOKABLE void abrir();

signals:
    void changed();
    void snackBar(const QString& text, bool isError);

private:
    QString m_direccion;
    bool m_cargando = false;
    QString m_error;
};
