#pragma once

#include "platform/media_picker.h"
#include "services/team_service.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QUrl>
#include <QtQmlIntegration>
#include <optional>

// "Registrar Nuevo Club": the dark form that registers a club with an
// optional logo (TeamService::crearEquipo).
class RegisterTeamScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nomEqu READ nomEqu WRITE setNomEqu NOTIFY camposChanged)
    Q_PROPERTY(QString nitEqu READ nitEqu WRITE setNitEqu NOTIFY camposChanged)
    Q_PROPERTY(QString repEqu READ repEqu WRITE setRepEqu NOTIFY camposChanged)
    Q_PROPERTY(QString lugEqu READ lugEqu WRITE setLugEqu NOTIFY camposChanged)
    // The club's time zone (IANA name), "America/Bogota" until changed.
    Q_PROPERTY(QString zonaHoraria READ zonaHoraria WRITE setZonaHoraria NOTIFY camposChanged)
    // Common zones to pick from; any other name may be typed.
    Q_PROPERTY(QStringList zonasSugeridas READ zonasSugeridas CONSTANT)
    // Invalid until picked.
    Q_PROPERTY(QDate fecha READ fecha WRITE setFecha NOTIFY fechaChanged)
    Q_PROPERTY(QString fechaTexto READ fechaTexto NOTIFY fechaChanged)
    Q_PROPERTY(bool tieneLogo READ tieneLogo NOTIFY logoChanged)
    // The picked logo as a data: address; empty without one.
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY logoChanged)
    // The fields' own messages, empty while valid.
    Q_PROPERTY(QString nomError READ nomError NOTIFY validacionChanged)
    Q_PROPERTY(QString nitError READ nitError NOTIFY validacionChanged)
    Q_PROPERTY(QString repError READ repError NOTIFY validacionChanged)
    Q_PROPERTY(QString lugError READ lugError NOTIFY validacionChanged)
    Q_PROPERTY(QString zonaError READ zonaError NOTIFY validacionChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)

public:
    static constexpr int imageQuality = 70;

    explicit RegisterTeamScreenState(QObject* parent = nullptr);

    QString nomEqu() const { return m_nomEqu; }
    void setNomEqu(const QString& text);
    QString nitEqu() const { return m_nitEqu; }
    void setNitEqu(const QString& text);
    QString repEqu() const { return m_repEqu; }
    void setRepEqu(const QString& text);
    QString lugEqu() const { return m_lugEqu; }
    void setLugEqu(const QString& text);
    QString zonaHoraria() const { return m_zonaHoraria; }
    void setZonaHoraria(const QString& text);
    static QStringList zonasSugeridas();
    QString zonaError() const { return m_zonaError; }
    QDate fecha() const { return m_fecha; }
    void setFecha(QDate fecha);
    QString fechaTexto() const;
    bool tieneLogo() const { return m_logo.has_value(); }
    QUrl logoUrl() const { return m_logo ? m_logo->dataUrl() : QUrl(); }
    QString nomError() const { return m_nomError; }
    QString nitError() const { return m_nitError; }
    QString repError() const { return m_repError; }
    QString lugError() const { return m_lugError; }
    bool guardando() const { return m_guardando; }

    // The date picker's range and start: 1 January 1900 to today, from today.
    Q_INVOKABLE static QDate primeraFecha();
    Q_INVOKABLE static QDate ultimaFecha();

    // Opens the gallery; a picked picture replaces the logo, a cancel keeps it.
    QCoro::Task<> _elegirLogo();
    Q_INVOKABLE void elegirLogo();

    // Validates and sends; the outcome arrives as snackBar and, on success,
    // closeRequested(true).
    QCoro::Task<> _guardarEquipo();
    Q_INVOKABLE void guardar();

signals:
    void camposChanged();
    void fechaChanged();
    void logoChanged();
    void validacionChanged();
    void guardandoChanged();
    void snackBar(const QString& text, const QColor& color);
    void closeRequested(bool result);

private:
    // The upload: the trimmed fields, the date, the logo when picked.
    TeamService::NewClub typed() const;
    bool validarCampos();
    void setGuardando(bool guardando);
    void setField(QString& field, const QString& text);

    QString m_nomEqu;
    QString m_nitEqu;
    QString m_repEqu;
    QString m_lugEqu;
    QString m_zonaHoraria = QStringLiteral("America/Bogota");
    QDate m_fecha;
    std::optional<PickedImage> m_logo;
    QString m_nomError;
    QString m_nitError;
    QString m_repError;
    QString m_lugError;
    QString m_zonaError;
    bool m_guardando = false;
};
