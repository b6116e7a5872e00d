#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QtQmlIntegration>

// "Eliminar Cuenta": the data that identify the account, and the request to
// delete it (DeletionRequestService). Nothing local changes.
class SolicitarEliminacionViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString codUsu MEMBER m_codUsu NOTIFY argsChanged)
    Q_PROPERTY(QString cuenta MEMBER m_cuenta NOTIFY argsChanged)
    Q_PROPERTY(QString documento MEMBER m_documento NOTIFY argsChanged)
    Q_PROPERTY(QString equipo MEMBER m_equipo NOTIFY argsChanged)
    Q_PROPERTY(bool enviando READ enviando NOTIFY enviandoChanged)
    Q_PROPERTY(bool enviado READ enviado NOTIFY enviadoChanged)

public:
    explicit SolicitarEliminacionViewState(QObject* parent = nullptr);

    void setDatos(const QString& codUsu, const QString& cuenta, const QString& documento,
                  const QString& equipo);
    bool enviando() const { return m_enviando; }
    bool enviado() const { return m_enviado; }

    QCoro::Task<> _enviarSolicitud();
    Q_INVOKABLE void enviar();
    // The success view without a request (fixture pictures).
    Q_INVOKABLE void mostrarEnviado();

signals:
    void argsChanged();
    void enviandoChanged();
    void enviadoChanged();
    // `durationMs` is 0 for the snack bar's usual time.
    void snackBar(const QString& text, const QColor& color, int durationMs);

private:
    void setEnviando(bool enviando);

    QString m_codUsu;
    QString m_cuenta;
    QString m_documento;
    QString m_equipo;
    bool m_enviando = false;
    bool m_enviado = false;
};
