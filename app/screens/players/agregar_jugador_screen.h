#pragma once

#include "display_rows_model.h"
#include "services/roster_service.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

// Adds a player to one category: either a player of the club's roster who
// is not in it yet, or a new player account the server puts in it at once.
//
// The candidates' rows carry nombre and detalle (the "Doc: ... • Pos: ..."
// line) for the view.
class AgregarJugadorScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codCat READ codCat WRITE setCodCat NOTIFY argumentsChanged)
    Q_PROPERTY(QString nomCat READ nomCat WRITE setNomCat NOTIFY argumentsChanged)
    Q_PROPERTY(qint64 codEqu READ codEqu WRITE setCodEqu NOTIFY argumentsChanged)
    Q_PROPERTY(DisplayRowsModel* candidatos READ candidatos CONSTANT)
    Q_PROPERTY(bool rosterLoading READ rosterLoading NOTIFY rosterLoadingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY busquedaChanged)
    // The new-player form, as typed.
    Q_PROPERTY(QString nombre MEMBER m_nombre NOTIFY formChanged)
    Q_PROPERTY(QString documento MEMBER m_documento NOTIFY formChanged)
    Q_PROPERTY(QString telefono MEMBER m_telefono NOTIFY formChanged)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY formChanged)
    Q_PROPERTY(QString dorsal MEMBER m_dorsal NOTIFY formChanged)
    // Empty until chosen.
    Q_PROPERTY(QString posicion MEMBER m_posicion NOTIFY formChanged)
    // Invalid until chosen.
    Q_PROPERTY(
        QDate fechaNacimiento READ fechaNacimiento WRITE setFechaNacimiento NOTIFY formChanged)
    Q_PROPERTY(QString fechaTexto READ fechaTexto NOTIFY formChanged)
    // "Requerido" on a required field left blank at the last save.
    Q_PROPERTY(QString nombreError READ nombreError NOTIFY validacionChanged)
    Q_PROPERTY(QString documentoError READ documentoError NOTIFY validacionChanged)
    Q_PROPERTY(QString telefonoError READ telefonoError NOTIFY validacionChanged)
    Q_PROPERTY(QStringList posiciones READ posiciones CONSTANT)

public:
    explicit AgregarJugadorScreenState(QObject* parent = nullptr);

    qint64 codCat() const { return m_codCat; }
    void setCodCat(qint64 code);
    QString nomCat() const { return m_nomCat; }
    void setNomCat(const QString& nombre);
    qint64 codEqu() const { return m_codEqu; }
    void setCodEqu(qint64 code);
    DisplayRowsModel* candidatos() { return &m_shown; }
    const QList<QVariantMap>& plantilla() const { return m_plantilla; }
    bool rosterLoading() const { return m_rosterLoading; }
    bool saving() const { return m_saving; }
    QString busqueda() const { return m_busqueda; }
    void setBusqueda(const QString& busqueda);
    QDate fechaNacimiento() const { return m_fecha; }
    void setFechaNacimiento(QDate fecha);
    QString fechaTexto() const;
    QString nombreError() const { return m_nombreError; }
    QString documentoError() const { return m_documentoError; }
    QString telefonoError() const { return m_telefonoError; }
    static QStringList posiciones();

    // The roster rows offered for a category: those of players not in it,
    // each player once (first row met).
    static QList<QVariantMap> candidatesFor(const QVariantList& rows, qint64 codCat);

    // The date picker's range and start.
    Q_INVOKABLE static QDate fechaMinima();
    Q_INVOKABLE static QDate fechaMaxima();
    Q_INVOKABLE static QDate fechaInicial();

    QCoro::Task<> _fetchPlantillaEquipo();
    // Takes the candidates of a decoded roster answer; keeps the lists as
    // they are unless the answer is a success. Raises UnexpectedAnswerError
    // for a "data" that is not a list.
    void showRoster(const QVariantList& rows);
    void setRosterLoading(bool loading);
    void setSaving(bool saving);
    Q_INVOKABLE void load();
    void _filtrarPlantilla();

    // Asks assignmentConfirmationRequested for the shown row.
    Q_INVOKABLE void _asignarJugadorExistente(int index);
    // After "Asignar".
    QCoro::Task<> asignarPendiente();
    Q_INVOKABLE void confirmarAsignacion();
    Q_INVOKABLE void cancelarAsignacion();

    // The create request's fields, in the order the server reads them.
    RosterService::NuevoJugador jugadorNuevo() const;
    QCoro::Task<> _guardarJugadorNuevo();
    Q_INVOKABLE void guardar();

signals:
    void argumentsChanged();
    void rosterLoadingChanged();
    void savingChanged();
    void busquedaChanged();
    void formChanged();
    void validacionChanged();
    void snackBar(const QString& text, const QColor& color);
    void assignmentConfirmationRequested(const QString& text);
    void closeRequested(bool result);

private:
    void _mostrarExito(const QString& text);
    void _mostrarError(const QString& text);
    bool validarFormulario();
    void finishWithSuccess(const QString& text);
    // Raise UnexpectedAnswerError for a message that is not a text.
    void showAssignmentAnswer(const QByteArray& body, const QVariantMap& row);
    void showCreationAnswer(const QByteArray& body);

    qint64 m_codCat = 0;
    QString m_nomCat;
    qint64 m_codEqu = 0;
    QList<QVariantMap> m_plantilla;
    // The rows behind the shown list, in its order.
    QList<QVariantMap> m_shownRows;
    DisplayRowsModel m_shown;
    bool m_rosterLoading = true;
    bool m_saving = false;
    QString m_busqueda;
    QVariantMap m_pendiente;
    QString m_nombre;
    QString m_documento;
    QString m_telefono;
    QString m_email;
    QString m_dorsal;
    QString m_posicion;
    QDate m_fecha;
    QString m_nombreError;
    QString m_documentoError;
    QString m_telefonoError;
};
