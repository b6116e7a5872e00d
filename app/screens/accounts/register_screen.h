#pragma once

#include "models/position_model.h"
#include "models/role_model.h"
#include "models/team_model.h"
#include "models/user_model.h"
#include "platform/media_picker.h"
#include "services/direct_request.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <optional>

// "Registro de Personal": staff create an account. What the form offers
// depends on the registrar: the administrator gives any role and chooses the
// team; a coach registers only players and family members; anyone else any
// role but the administrator's, in their own team. A player also needs a
// position, a category and a guardian.
class RegisterScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY loadOnOpenChanged)

    Q_PROPERTY(QString nombre MEMBER m_nombre NOTIFY formChanged)
    Q_PROPERTY(QString documento MEMBER m_documento NOTIFY formChanged)
    Q_PROPERTY(QString fechaNacimiento MEMBER m_fechaNacimiento NOTIFY formChanged)
    Q_PROPERTY(QString telefono MEMBER m_telefono NOTIFY formChanged)
    Q_PROPERTY(QString correo MEMBER m_correo NOTIFY formChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY formChanged)
    Q_PROPERTY(bool passwordHidden MEMBER m_passwordHidden NOTIFY formChanged)
    // The password rule, shown under the field.
    Q_PROPERTY(QString passwordHint READ passwordHint CONSTANT)
    Q_PROPERTY(QString busquedaAcudiente READ busquedaAcudiente WRITE setBusquedaAcudiente NOTIFY
                   busquedaAcudienteChanged)
    // The picked photo as a data address; empty while none is picked.
    Q_PROPERTY(QUrl fotoUrl READ fotoUrl NOTIFY fotoChanged)

    // Lists as {"code", "label"} rows, in the order shown.
    Q_PROPERTY(QVariantList roles READ roles NOTIFY rolesChanged)
    Q_PROPERTY(bool rolesLoading READ rolesLoading NOTIFY rolesChanged)
    Q_PROPERTY(qint64 selectedRol READ selectedRol NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList equipos READ equipos NOTIFY equiposChanged)
    Q_PROPERTY(bool equiposLoading READ equiposLoading NOTIFY equiposChanged)
    Q_PROPERTY(QString selectedEquipo READ selectedEquipo NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList posiciones READ posiciones NOTIFY posicionesChanged)
    Q_PROPERTY(bool posicionesLoading READ posicionesLoading NOTIFY posicionesChanged)
    Q_PROPERTY(QString selectedPosicion READ selectedPosicion NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList categorias READ categorias NOTIFY categoriasChanged)
    Q_PROPERTY(bool categoriasLoading READ categoriasLoading NOTIFY categoriasChanged)
    Q_PROPERTY(QString selectedCategoria READ selectedCategoria NOTIFY selectionChanged)
    // The first five guardians found: {"nombre", "detalle"}.
    Q_PROPERTY(QVariantList acudientes READ acudientes NOTIFY acudientesChanged)
    Q_PROPERTY(bool buscando READ buscando NOTIFY acudientesChanged)
    Q_PROPERTY(bool acudienteSeleccionado READ acudienteSeleccionado NOTIFY selectionChanged)
    Q_PROPERTY(bool sinResultados READ sinResultados NOTIFY acudientesChanged)

    Q_PROPERTY(bool isDirectorRol7 READ isDirectorRol7 NOTIFY userChanged)
    Q_PROPERTY(bool isJugadorSeleccionado READ isJugadorSeleccionado NOTIFY selectionChanged)
    Q_PROPERTY(bool equipoElegido READ equipoElegido NOTIFY selectionChanged)

    // Field messages after a save attempt, by field name; empty while valid.
    Q_PROPERTY(QVariantMap errores READ errores NOTIFY erroresChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

    // The result card: shown, its badge finished (check or cross instead of
    // the spinner), success and message.
    Q_PROPERTY(bool resultShown READ resultShown NOTIFY resultChanged)
    Q_PROPERTY(bool resultFinished READ resultFinished NOTIFY resultChanged)
    Q_PROPERTY(bool resultSuccess READ resultSuccess NOTIFY resultChanged)
    Q_PROPERTY(QString resultMessage READ resultMessage NOTIFY resultChanged)

public:
    static constexpr int kSearchDelayMs = 350;
    static constexpr int kBadgeDelayMs = 350;
    static constexpr int kFailureCardMs = 2000;
    static constexpr int kCloseAfterSuccessMs = 1500;
    static constexpr int kPhotoQuality = 75;

    explicit RegisterScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    QString busquedaAcudiente() const { return m_busqueda; }
    void setBusquedaAcudiente(const QString& text);
    QUrl fotoUrl() const { return m_foto ? m_foto->dataUrl() : QUrl(); }

    QVariantList roles() const;
    bool rolesLoading() const { return m_rolesLoading; }
    qint64 selectedRol() const { return m_selectedRol ? m_selectedRol->codRol : 0; }
    QVariantList equipos() const;
    bool equiposLoading() const { return m_equiposLoading; }
    QString selectedEquipo() const { return m_selectedEquipo; }
    QVariantList posiciones() const;
    bool posicionesLoading() const { return m_posicionesLoading; }
    QString selectedPosicion() const { return m_selectedPosicion; }
    QVariantList categorias() const;
    bool categoriasLoading() const { return m_categoriasLoading; }
    QString selectedCategoria() const { return m_codCat; }
    QVariantList acudientes() const;
    bool buscando() const { return m_buscando; }
    bool acudienteSeleccionado() const { return m_acudiente.has_value(); }
    bool sinResultados() const;

    bool isDirectorRol7() const { return m_user.codRol() == 7; }
    bool isDirectorRol3() const { return m_user.codRol() == 3; }
    bool isJugadorSeleccionado() const;
    // The new user answers for a player: a guardian must be an adult.
    bool isAcudienteSeleccionado() const;
    bool equipoElegido() const { return _codEquParaJugador().value_or(0) >= 1; }
    // The new user's team: the chosen one for the administrator, else the
    // registrar's.
    std::optional<qint64> _codEquParaJugador() const;

    QVariantMap errores() const { return m_errores; }
    bool saving() const { return m_saving; }
    bool resultShown() const { return m_resultShown; }
    bool resultFinished() const { return m_resultFinished; }
    bool resultSuccess() const { return m_resultSuccess; }
    QString resultMessage() const { return m_resultMessage; }

    // Lower case, trimmed, Spanish accents and ñ plain, single spaces.
    static QString _norm(const QString& text);
    // Later duplicates of a code replace the earlier entry in its place, then
    // the registrar's filter.
    static QList<RoleModel> rolesOfferedTo(qint64 registrarRol, const QList<RoleModel>& roles);
    // registro_usuario for players and family members, else registro_personal.
    static QString registrationAddress(const QString& roleName);
    // 18 or older on `today`: one born on 29 February comes of age on 1 March
    // of a common year, as the server counts.
    static bool isAdult(const QDate& birth, const QDate& today);
    // The form's fields by name, in the order they show from top to bottom.
    static const QStringList& fieldOrder();

    void open();
    QCoro::Task<> _loadRoles();
    QCoro::Task<> _loadEquipos();
    QCoro::Task<> _loadPosiciones();
    QCoro::Task<> _cargarCategoriasSiAplica();
    QCoro::Task<> _buscarAcudientes(QString query);
    QCoro::Task<> _elegirFoto();
    QCoro::Task<> _doRegister();

    Q_INVOKABLE void seleccionarRol(qint64 codRol);
    Q_INVOKABLE void seleccionarEquipo(const QString& codEqu);
    Q_INVOKABLE void seleccionarPosicion(const QString& nomPos);
    Q_INVOKABLE void seleccionarCategoria(const QString& codCat);
    Q_INVOKABLE void seleccionarAcudiente(int index);
    Q_INVOKABLE void elegirFoto();
    Q_INVOKABLE void guardar();
    Q_INVOKABLE static QDate fechaMinima();
    Q_INVOKABLE static QDate fechaMaxima();
    Q_INVOKABLE static QDate fechaInicial();
    Q_INVOKABLE void setFecha(const QDate& date);
    // Fixture lists in place of the server's answers (the screenshot tool):
    // "roles", "equipos", "posiciones", "categorias", "acudientes", as the
    // server sends their entries. Roles pass the registrar's filter.
    Q_INVOKABLE void mostrarDatos(const QVariantMap& fixture);
    Q_INVOKABLE void mostrarResultado(bool success, const QString& message) {
        _showResult(success, message);
    }

    // The multipart parts of the registration, in the order sent.
    QList<MultipartPart> formParts() const;

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void userChanged();
    void loadOnOpenChanged();
    void formChanged();
    void busquedaAcudienteChanged();
    void fotoChanged();
    void rolesChanged();
    void equiposChanged();
    void posicionesChanged();
    void categoriasChanged();
    void acudientesChanged();
    void selectionChanged();
    void erroresChanged();
    void savingChanged();
    void resultChanged();
    void snackBar(const QString& text, const QColor& color);
    void closeRequested(bool result);
    // A save found problems: the first field in error, top to bottom, for
    // the view to bring into sight.
    void primerError(const QString& campo);

private:
    // Every failing field's message, by field name.
    QVariantMap problems() const;
    // Why the chosen category does not take a player of this birth date (a
    // youth category gathers those born in its year and after); empty when
    // it does or cannot tell.
    QString categoryMisfit() const;
    bool validate();
    // After a save attempt, the fields it found wrong show their problem as
    // they are edited (gone once fixed, back if broken again); fields that
    // were fine stay quiet until the next save.
    void revalidate();
    QString firstBlockingCheck() const;
    static QString passwordHint();
    void _showResult(bool success, const QString& message);
    void clearPlayerChoices();
    // What depends on the chosen team: categories, guardian search and choice.
    void clearTeamChoices();
    void loadPlayerLists(bool withPositions);
    void setSaving(bool saving);
    void setBuscando(bool buscando);
    void startSearch();
    void showError(const QString& prefix, const std::exception& error);

    UserModel m_user;
    bool m_loadOnOpen = true;
    QString m_nombre;
    QString m_documento;
    QString m_fechaNacimiento;
    QString m_telefono;
    QString m_correo;
    QString m_password;
    bool m_passwordHidden = true;
    QString m_busqueda;
    std::optional<PickedImage> m_foto;

    QList<RoleModel> m_roles;
    bool m_rolesLoading = true;
    std::optional<RoleModel> m_selectedRol;
    QList<TeamModel> m_equipos;
    bool m_equiposLoading = false;
    QString m_selectedEquipo;
    QList<PositionModel> m_posiciones;
    bool m_posicionesLoading = false;
    QString m_selectedPosicion;
    QVariantList m_categorias;
    bool m_categoriasLoading = false;
    QString m_codCat;
    QList<UserModel> m_resultados;
    bool m_buscando = false;
    std::optional<UserModel> m_acudiente;
    QString m_lastQuery;
    QTimer m_searchTimer;

    QVariantMap m_errores;
    // The fields the last save found wrong.
    QStringList m_vigilados;
    bool m_saving = false;
    bool m_resultShown = false;
    bool m_resultFinished = false;
    bool m_resultSuccess = false;
    QString m_resultMessage;
    // Each result card has its number, so a late timer of an earlier card
    // leaves a newer one alone.
    int m_resultSerial = 0;
};
