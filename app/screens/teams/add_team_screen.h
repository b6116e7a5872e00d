#pragma once

#include "team_form_state.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQmlIntegration>
#include <optional>

// "Agregar equipo": the light form that registers a team with its required
// photo through TeamService, and tells the outcome in a result overlay.
class AddTeamScreenState : public TeamFormState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool tieneFoto READ tieneFoto NOTIFY fotoChanged)
    // The picked photo as a data: address; empty without one.
    Q_PROPERTY(QUrl fotoUrl READ fotoUrl NOTIFY fotoChanged)
    // The result overlay: shown, its outcome, its message and whether the
    // spinner has turned into the mark yet.
    Q_PROPERTY(bool resultadoVisible READ resultadoVisible NOTIFY resultadoChanged)
    Q_PROPERTY(bool resultadoExito READ resultadoExito NOTIFY resultadoChanged)
    Q_PROPERTY(QString resultadoMensaje READ resultadoMensaje NOTIFY resultadoChanged)
    Q_PROPERTY(bool resultadoMarca READ resultadoMarca NOTIFY resultadoChanged)

public:
    // The overlay's spinner turns into the mark after markDelay; the
    // overlay ends outcomeDelay later.
    static constexpr std::chrono::milliseconds markDelay{350};
    static constexpr std::chrono::milliseconds outcomeDelay{1500};

    explicit AddTeamScreenState(QObject* parent = nullptr);

    bool tieneFoto() const { return m_foto.has_value(); }
    QUrl fotoUrl() const { return m_foto ? m_foto->dataUrl() : QUrl(); }
    bool resultadoVisible() const { return m_resultadoVisible; }
    bool resultadoExito() const { return m_resultadoExito; }
    QString resultadoMensaje() const { return m_resultadoMensaje; }
    bool resultadoMarca() const { return m_resultadoMarca; }

    // The file name the photo is uploaded under: "equipo_<nit>.png" for a
    // picked PNG file (by its name's extension), else "equipo_<nit>.jpg".
    static QString nombreArchivo(qint64 nit, const QString& pickedFileName);

    // Validates and registers the team; the outcome shows in the overlay
    // and, after a success, closeRequested(true).
    QCoro::Task<> doSaveTeam();
    Q_INVOKABLE void guardar();

    void _showResult(bool success, const QString& message);

signals:
    void resultadoChanged();
    void closeRequested(bool result);

private:
    void endResult();

    bool m_resultadoVisible = false;
    bool m_resultadoExito = false;
    QString m_resultadoMensaje;
    bool m_resultadoMarca = false;
    QTimer m_markTimer;
    QTimer m_outcomeTimer;
};
