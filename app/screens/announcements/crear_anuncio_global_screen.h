#pragma once

#include "models/user_model.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <QtQmlIntegration>

// The administrator's form for a system announcement: kind, title, message,
// target roles and expiry, published through AnnouncementService.
class CrearAnuncioGlobalScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString tipoAlerta READ tipoAlerta WRITE setTipoAlerta NOTIFY tipoAlertaChanged)
    Q_PROPERTY(QString titulo READ titulo WRITE setTitulo NOTIFY tituloChanged)
    Q_PROPERTY(QString mensaje READ mensaje WRITE setMensaje NOTIFY mensajeChanged)
    Q_PROPERTY(bool enviarATodos READ enviarATodos WRITE setEnviarATodos NOTIFY destinoChanged)
    // Role codes ("1".."4") in the order they were chosen.
    Q_PROPERTY(QStringList rolesSeleccionados READ rolesSeleccionados NOTIFY destinoChanged)
    // Invalid until chosen.
    Q_PROPERTY(QDate fechaExpiracion READ fechaExpiracion WRITE setFechaExpiracion NOTIFY
                   expiracionChanged)
    Q_PROPERTY(
        QTime horaExpiracion READ horaExpiracion WRITE setHoraExpiracion NOTIFY expiracionChanged)
    Q_PROPERTY(QString fechaTexto READ fechaTexto NOTIFY expiracionChanged)
    Q_PROPERTY(QString horaTexto READ horaTexto NOTIFY expiracionChanged)
    // The fields' own messages, empty while valid.
    Q_PROPERTY(QString tituloError READ tituloError NOTIFY validacionChanged)
    Q_PROPERTY(QString mensajeError READ mensajeError NOTIFY validacionChanged)
    Q_PROPERTY(bool publicando READ publicando NOTIFY publicandoChanged)
    // {"value", "label", "icon", "color"} per kind of alert, in the form's order.
    Q_PROPERTY(QVariantList tiposAlerta READ tiposAlerta CONSTANT)
    // {"code", "label"} per role offered, in the form's order.
    Q_PROPERTY(QVariantList rolesDestino READ rolesDestino CONSTANT)
    Q_PROPERTY(int maxTitulo MEMBER kMaxTitulo CONSTANT)
    Q_PROPERTY(int maxMensaje MEMBER kMaxMensaje CONSTANT)

public:
    // What the title and message fields let the user type.
    static constexpr int maxTitulo = 50;
    static constexpr int maxMensaje = 250;

    explicit CrearAnuncioGlobalScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    QString tipoAlerta() const { return m_tipoAlerta; }
    void setTipoAlerta(const QString& tipo);
    QString titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo);
    QString mensaje() const { return m_mensaje; }
    void setMensaje(const QString& mensaje);
    bool enviarATodos() const { return m_enviarATodos; }
    void setEnviarATodos(bool todos);
    QStringList rolesSeleccionados() const { return m_roles; }
    QDate fechaExpiracion() const { return m_fecha; }
    void setFechaExpiracion(QDate fecha);
    QTime horaExpiracion() const { return m_hora; }
    void setHoraExpiracion(QTime hora);
    QString fechaTexto() const;
    QString horaTexto() const;
    QString tituloError() const { return m_tituloError; }
    QString mensajeError() const { return m_mensajeError; }
    bool publicando() const { return m_publicando; }
    static QVariantList tiposAlerta();
    static QVariantList rolesDestino();

    // The time picker's answer; seconds are always 0.
    Q_INVOKABLE void elegirHora(int hour, int minute) { setHoraExpiracion(QTime(hour, minute)); }

    // Adds the role when it is not chosen, removes it when it is.
    Q_INVOKABLE void toggleRol(const QString& code);

    // The date picker's range and start, from the current moment: today to
    // a year ahead, starting tomorrow; the time picker starts now.
    Q_INVOKABLE static QDate primeraFecha();
    Q_INVOKABLE static QDate ultimaFecha();
    Q_INVOKABLE static QDate fechaInicial();
    Q_INVOKABLE static QTime horaInicial();

    // The request body for what the form holds now.
    QVariantMap cuerpo() const;

    // Validates, then posts; the outcome arrives as mensaje() and, on
    // success, closeRequested(true).
    QCoro::Task<> _publicarAnuncio();
    Q_INVOKABLE void publicar();

signals:
    void userChanged();
    void tipoAlertaChanged();
    void tituloChanged();
    void mensajeChanged();
    void destinoChanged();
    void expiracionChanged();
    void validacionChanged();
    void publicandoChanged();
    // A floating message: green for success, red for errors.
    void snackBar(const QString& text, const QColor& color);
    void closeRequested(bool result);

private:
    bool validarCampos();
    void setPublicando(bool publicando);
    void showError(const QString& text);

    UserModel m_user;
    QString m_tipoAlerta = QStringLiteral("warning");
    QString m_titulo;
    QString m_mensaje;
    bool m_enviarATodos = true;
    QStringList m_roles;
    QDate m_fecha;
    QTime m_hora;
    QString m_tituloError;
    QString m_mensajeError;
    bool m_publicando = false;
    const int kMaxTitulo = maxTitulo;
    const int kMaxMensaje = maxMensaje;
};
