#pragma once

#include "models/team_model.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// "Listado de Equipos": every team with its details and deletion.
class TeamsListScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // teamModel values in the server's order.
    Q_PROPERTY(QVariantList equipos READ equipos WRITE setEquipos NOTIFY equiposChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setLoading NOTIFY isLoadingChanged)
    // The failed load's text form, shown unchanged; empty when none.
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY errorTextChanged)
    // The team whose details dialog is open.
    Q_PROPERTY(TeamModel seleccionado READ seleccionado NOTIFY detallesChanged)
    Q_PROPERTY(bool detallesAbiertos READ detallesAbiertos NOTIFY detallesChanged)
    // The deletion waiting for the user's answer, and its question.
    Q_PROPERTY(bool confirmacionPendiente READ confirmacionPendiente NOTIFY confirmacionChanged)
    Q_PROPERTY(QString confirmacionTexto READ confirmacionTexto NOTIFY confirmacionChanged)

public:
    explicit TeamsListScreenState(QObject* parent = nullptr);

    QVariantList equipos() const;
    void setEquipos(const QVariantList& equipos);
    QList<TeamModel> teams() const { return m_equipos; }
    bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading);
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString& text);
    TeamModel seleccionado() const { return m_seleccionado; }
    bool detallesAbiertos() const { return m_detallesAbiertos; }
    bool confirmacionPendiente() const { return m_pendiente.has_value(); }
    QString confirmacionTexto() const;

    // Columns of the grid for the width it has.
    Q_INVOKABLE static int columnasPara(qreal width);
    // The team's logo address, made afresh on every call so a changed logo
    // shows at once; empty when the team has none.
    Q_INVOKABLE static QString logoUrl(const QString& fotEqu);
    // The details dialog's rows: {"label", "value"}, empty values as "-".
    Q_INVOKABLE static QVariantList detalles(const TeamModel& team);

    QCoro::Task<> _loadEquipos();
    Q_INVOKABLE void cargar();

    Q_INVOKABLE void abrirDetalles(int index);
    Q_INVOKABLE void cerrarDetalles();
    // Closes the details and asks for the open team's edit view.
    Q_INVOKABLE void editar();
    // The edit view closed after a save: says so and loads the list again.
    Q_INVOKABLE void edicionGuardada();

    // Asks to confirm deleting the open team; the answer comes back through
    // responderConfirmacion (a dismissed dialog answers no).
    Q_INVOKABLE void pedirEliminacion();
    Q_INVOKABLE void responderConfirmacion(bool eliminar);
    QCoro::Task<> _eliminarEquipo(TeamModel team);

signals:
    void equiposChanged();
    void isLoadingChanged();
    void errorTextChanged();
    void detallesChanged();
    void confirmacionChanged();
    // A floating message on the given background.
    void snackBar(const QString& text, const QColor& color);
    // The edit view of the team opens over the list.
    void editarEquipo(const TeamModel& team);

private:
    QList<TeamModel> m_equipos;
    bool m_isLoading = true;
    QString m_errorText;
    TeamModel m_seleccionado;
    bool m_detallesAbiertos = false;
    std::optional<TeamModel> m_pendiente;
};
