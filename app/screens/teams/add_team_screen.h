#pragma once

#include "platform/media_picker.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQmlIntegration>
#include <optional>

// "Agregar equipo": the light form that registers a team with its required
// photo through TeamService, and tells the outcome in a result overlay.
class AddTeamScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY camposChanged)
    Q_PROPERTY(QString nit READ nit WRITE setNit NOTIFY camposChanged)
    Q_PROPERTY(QString representante READ representante WRITE setRepresentante NOTIFY camposChanged)
    Q_PROPERTY(QString lugar READ lugar WRITE setLugar NOTIFY camposChanged)
    // "YYYY-MM-DD" as the date picker writes it; empty until picked.
    Q_PROPERTY(QString fecha READ fecha WRITE setFecha NOTIFY camposChanged)
    Q_PROPERTY(bool tieneFoto READ tieneFoto NOTIFY fotoChanged)
    // The picked photo as a data: address; empty without one.
    Q_PROPERTY(QUrl fotoUrl READ fotoUrl NOTIFY fotoChanged)
    // The fields' own messages, empty while valid.
    Q_PROPERTY(QString nombreError READ nombreError NOTIFY validacionChanged)
    Q_PROPERTY(QString nitError READ nitError NOTIFY validacionChanged)
    Q_PROPERTY(QString representanteError READ representanteError NOTIFY validacionChanged)
    Q_PROPERTY(QString lugarError READ lugarError NOTIFY validacionChanged)
    Q_PROPERTY(QString fechaError READ fechaError NOTIFY validacionChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)
    // The result overlay: shown, its outcome, its message and whether the
    // spinner has turned into the mark yet.
    Q_PROPERTY(bool resultadoVisible READ resultadoVisible NOTIFY resultadoChanged)
    Q_PROPERTY(bool resultadoExito READ resultadoExito NOTIFY resultadoChanged)
    Q_PROPERTY(QString resultadoMensaje READ resultadoMensaje NOTIFY resultadoChanged)
    Q_PROPERTY(bool resultadoMarca READ resultadoMarca NOTIFY resultadoChanged)

public:
    static constexpr int imageQuality = 75;
    // The overlay's spinner turns into the mark after markDelay; the
    // overlay ends outcomeDelay later.
    static constexpr std::chrono::milliseconds markDelay{350};
    static constexpr std::chrono::milliseconds outcomeDelay{1500};

    explicit AddTeamScreenState(QObject* parent = nullptr);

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
    bool tieneFoto() const { return m_foto.has_value(); }
    QUrl fotoUrl() const { return m_foto ? m_foto->dataUrl() : QUrl(); }
    QString nombreError() const { return m_nombreError; }
    QString nitError() const { return m_nitError; }
    QString representanteError() const { return m_representanteError; }
    QString lugarError() const { return m_lugarError; }
    QString fechaError() const { return m_fechaError; }
    bool guardando() const { return m_guardando; }
    bool resultadoVisible() const { return m_resultadoVisible; }
    bool resultadoExito() const { return m_resultadoExito; }
    QString resultadoMensaje() const { return m_resultadoMensaje; }
    bool resultadoMarca() const { return m_resultadoMarca; }

    // The date picker's range and start: 1 January 1900 to today, from today.
    Q_INVOKABLE static QDate primeraFecha();
    Q_INVOKABLE static QDate ultimaFecha();
    // Writes the picked date as "YYYY-MM-DD".
    Q_INVOKABLE void elegirFecha(QDate fecha);

    // The file name the photo is uploaded under: "equipo_<nit>.png" for a
    // picked PNG file (by its name's extension), else "equipo_<nit>.jpg".
    static QString nombreArchivo(qint64 nit, const QString& pickedFileName);

    // Opens the gallery; a picked picture replaces the photo.
    QCoro::Task<> _elegirFoto();
    Q_INVOKABLE void elegirFoto();

    // Validates and registers the team; the outcome shows in the overlay
    // and, after a success, closeRequested(true).
    QCoro::Task<> doSaveTeam();
    Q_INVOKABLE void guardar();

    void _showResult(bool success, const QString& message);

signals:
    void camposChanged();
    void fotoChanged();
    void validacionChanged();
    void guardandoChanged();
    void resultadoChanged();
    void closeRequested(bool result);

private:
    bool validarCampos();
    void setGuardando(bool guardando);
    void setField(QString& field, const QString& text);
    void endResult();

    QString m_nombre;
    QString m_nit;
    QString m_representante;
    QString m_lugar;
    QString m_fecha;
    std::optional<PickedImage> m_foto;
    QString m_nombreError;
    QString m_nitError;
    QString m_representanteError;
    QString m_lugarError;
    QString m_fechaError;
    bool m_guardando = false;
    bool m_resultadoVisible = false;
    bool m_resultadoExito = false;
    QString m_resultadoMensaje;
    bool m_resultadoMarca = false;
    QTimer m_markTimer;
    QTimer m_outcomeTimer;
};
