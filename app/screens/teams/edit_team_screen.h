#pragma once

#include "models/team_model.h"
#include "team_form_state.h"

#include <QColor>
#include <QUrl>

// "Editar Equipo": the administrator's edit of a team, filled from the team
// record, with the checks of the light registration form; the logo stays
// unless a new one is picked. A refusal shows the server's reason and keeps
// what was typed; a save closes the screen (the list reloads).
class EditTeamScreenState : public TeamFormState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TeamModel team READ team WRITE setTeam NOTIFY teamChanged)
    // The picked logo (a data: address), else the stored one's address;
    // empty without either.
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY fotoChanged)
    Q_PROPERTY(bool logoNuevo READ logoNuevo NOTIFY fotoChanged)

public:
    using TeamFormState::TeamFormState;

    TeamModel team() const { return m_team; }
    // Fills the fields from the record.
    void setTeam(const TeamModel& team);
    QUrl logoUrl() const;
    bool logoNuevo() const { return m_foto.has_value(); }

    // The date picker starts at the typed date when it is one in range.
    Q_INVOKABLE QDate fechaInicial() const;

    QCoro::Task<> _guardar();
    Q_INVOKABLE void guardar();

signals:
    void teamChanged();
    // A refusal: the server's reason.
    void snackBar(const QString& text, const QColor& color);
    // Saved: the screen closes, the list says so.
    void guardado();

private:
    TeamModel m_team;
};
