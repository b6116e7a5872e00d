#pragma once

#include "models/team_model.h"
#include "platform/media_picker.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QUrl>
#include <QtQmlIntegration>
#include <optional>

// "Editar Equipo": the administrator's edit of a team, filled from the team
// record, with the checks of the light registration form; the logo stays
// unless a new one is picked. A refusal shows the server's reason and keeps
// what was typed; a save closes the screen (the list reloads).
class EditTeamScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TeamModel team READ team WRITE setTeam NOTIFY teamChanged)
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY camposChanged)
    Q_PROPERTY(QString nit READ nit WRITE setNit NOTIFY camposChanged)
    Q_PROPERTY(QString representante READ representante WRITE setRepresentante NOTIFY camposChanged)
    Q_PROPERTY(QString lugar READ lugar WRITE setLugar NOTIFY camposChanged)
    // "YYYY-MM-DD".
    Q_PROPERTY(QString fecha READ fecha WRITE setFecha NOTIFY camposChanged)
    // The picked logo (a data: address), else the stored one's address;
    // empty without either.
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY logoChanged)
    Q_PROPERTY(bool logoNuevo READ logoNuevo NOTIFY logoChanged)
    Q_PROPERTY(QString nombreError READ nombreError NOTIFY validacionChanged)
    Q_PROPERTY(QString nitError READ nitError NOTIFY validacionChanged)
    Q_PROPERTY(QString representanteError READ representanteError NOTIFY validacionChanged)
    Q_PROPERTY(QString lugarError READ lugarError NOTIFY validacionChanged)
    Q_PROPERTY(QString fechaError READ fechaError NOTIFY validacionChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)

public:
    static constexpr int imageQuality = 75;

    explicit EditTeamScreenState(QObject* parent = nullptr);

    TeamModel team() const { return m_team; }
    // Fills the fields from the record.
    void setTeam(const TeamModel& team);
    QString nombre() const { return m_nombre; }
    void setNombre(const QString& text);
    QString nit() const { return m_nit; }
    void setNit(const QString& text);
    QString representante() const { return m_representante; }
    void setRepresentante(const QString& text);
    QString lugar() const { return m_lugar; }
    void setLugar(const QString& text);
    QString fecha() const { return m_fecha; }
    void setFecha(const QString& text);
    QUrl logoUrl() const;
    bool logoNuevo() const { return m_logo.has_value(); }
    QString nombreError() const { return m_nombreError; }
    QString nitError() const { return m_nitError; }
    QString representanteError() const { return m_representanteError; }
    QString lugarError() const { return m_lugarError; }
    QString fechaError() const { return m_fechaError; }
    bool guardando() const { return m_guardando; }

    // The date picker: 1 January 1900 to today, from the typed date.
    Q_INVOKABLE static QDate primeraFecha();
    Q_INVOKABLE static QDate ultimaFecha();
    Q_INVOKABLE QDate fechaInicial() const;
    Q_INVOKABLE void elegirFecha(QDate fecha);

    QCoro::Task<> _elegirLogo();
    Q_INVOKABLE void elegirLogo();

    QCoro::Task<> _guardar();
    Q_INVOKABLE void guardar();

signals:
    void teamChanged();
    void camposChanged();
    void logoChanged();
    void validacionChanged();
    void guardandoChanged();
    void snackBar(const QString& text, const QColor& color);
    void guardado();

private:
    bool validarCampos();
    void setField(QString& field, const QString& text);
    void setGuardando(bool guardando);

    TeamModel m_team;
    QString m_nombre;
    QString m_nit;
    QString m_representante;
    QString m_lugar;
    QString m_fecha;
    std::optional<PickedImage> m_logo;
    QString m_nombreError;
    QString m_nitError;
    QString m_representanteError;
    QString m_lugarError;
    QString m_fechaError;
    bool m_guardando = false;
};
