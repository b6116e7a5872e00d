#pragma once

#include "models/user_model.h"
#include "platform/media_picker.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// "Mi Perfil": the user's own card and the settings sheet (e-mail, new
// password, photo; name and birth date for the roles that may change them).
// Changing the e-mail or the password asks for the current password too: the
// server refuses either change without it, so a stolen session cannot take
// the account over. Keeps its own copy of the record and writes the photo,
// name and codes back into the session.
class ProfileScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY loadOnOpenChanged)

    Q_PROPERTY(QString nombre READ nombre NOTIFY userChanged)
    Q_PROPERTY(QString correo READ correo NOTIFY userChanged)
    Q_PROPERTY(QString fotoUrl READ fotoUrl NOTIFY userChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY userChanged)
    Q_PROPERTY(bool esGerencia READ esGerencia NOTIFY userChanged)
    Q_PROPERTY(bool editaDatosPersonales READ editaDatosPersonales NOTIFY userChanged)
    // The password rule, shown under the new password's field.
    Q_PROPERTY(QString passwordHint READ passwordHint CONSTANT)
    // The info cards: {"label", "value", "icon"}, in the order shown.
    Q_PROPERTY(QVariantList tarjetas READ tarjetas NOTIFY userChanged)
    Q_PROPERTY(bool videoUploading READ videoUploading NOTIFY videoUploadingChanged)
    // The local copy of the team video that the header's player plays;
    // empty while there is none (no video, not fetched yet, failed).
    Q_PROPERTY(QUrl videoSource READ videoSource NOTIFY videoSourceChanged)
    // The team video plays behind the header (set by the view's player).
    Q_PROPERTY(bool videoReady READ videoReady NOTIFY videoReadyChanged)
    // The latest failure of the team video, "" while none.
    Q_PROPERTY(QString videoError READ videoError NOTIFY videoReadyChanged)

    // The settings sheet's fields.
    Q_PROPERTY(QString correoEdit MEMBER m_correoEdit NOTIFY sheetChanged)
    Q_PROPERTY(QString passwordActual MEMBER m_passwordActual NOTIFY sheetChanged)
    Q_PROPERTY(QString nuevaPassword MEMBER m_nuevaPassword NOTIFY sheetChanged)
    Q_PROPERTY(QString confirmarPassword MEMBER m_confirmarPassword NOTIFY sheetChanged)
    Q_PROPERTY(QString nombreEdit MEMBER m_nombreEdit NOTIFY sheetChanged)
    Q_PROPERTY(QString fechaEdit MEMBER m_fechaEdit NOTIFY sheetChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit ProfileScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    QString nombre() const { return m_user.nomUsu(); }
    QString correo() const { return m_user.emaUsu(); }
    QString fotoUrl() const;
    QString videoUrl() const;
    bool esGerencia() const { return m_user.codRol() == 1 || m_user.codRol() == 7; }
    bool editaDatosPersonales() const;
    static QString passwordHint();
    QVariantList tarjetas() const;
    bool videoUploading() const { return m_videoUploading; }
    QUrl videoSource() const { return m_videoSource; }
    bool videoReady() const { return m_videoReady; }
    QString videoError() const { return m_videoError; }
    bool saving() const { return m_saving; }

    // The record's photo file name, else the session's; never "default.png".
    QString _effectiveFotUsu() const;
    // "Cargando..." while the lookup runs, "Sin posición" without a name.
    QString _positionLabel() const;
    qint64 codUsuToSend() const;
    qint64 docUsuToSend() const;

    void open();
    QCoro::Task<> _restoreSessionBasics();
    QCoro::Task<> _fetchPositionName();
    // Sends the user's changes (the body completed with the codes and
    // e-mail) through the profile service; true on success.
    QCoro::Task<bool> _updateUser(QVariantMap body);
    QCoro::Task<> _guardarCambios();
    QCoro::Task<> _pickAndUploadPhoto(MediaPicker::Source source);
    // The manager group's team video: picked from the gallery, sent as is.
    QCoro::Task<> _pickAndUploadTeamVideo();

    // Fills the sheet's fields from the record.
    Q_INVOKABLE void abrirAjustes();
    Q_INVOKABLE void guardarCambios();
    Q_INVOKABLE void cambiarFoto(bool camera);
    Q_INVOKABLE void cambiarVideo();
    // Fetches the team video (once; then from the device) for the player.
    QCoro::Task<> _initCardVideo();
    // The view's player: the video plays, or it failed (written to the
    // debug log as "Error cargando video: " and the error).
    Q_INVOKABLE void videoPreparado();
    Q_INVOKABLE void videoFallo(const QString& error);
    // Shows the video button as while a video is sent (fixture pictures).
    Q_INVOKABLE void mostrarSubiendoVideo() { setVideoUploading(true); }
    // The arguments of "Eliminar Cuenta": codUsu, cuenta, documento, equipo.
    Q_INVOKABLE QVariantMap datosEliminacion() const;

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void userChanged();
    void loadOnOpenChanged();
    void sheetChanged();
    void savingChanged();
    void videoUploadingChanged();
    void videoReadyChanged();
    void videoSourceChanged();
    void snackBar(const QString& text, const QColor& color);
    // The settings sheet closes after a successful save.
    void ajustesGuardados();

private:
    void setSaving(bool saving);
    void setVideoUploading(bool uploading);
    void showError(const std::exception& error);

    UserModel m_user;
    bool m_loadOnOpen = true;
    QString m_positionName;
    bool m_positionLoading = false;
    bool m_videoUploading = false;
    bool m_opened = false;
    QUrl m_videoSource;
    int m_videoLoad = 0; // the latest preparation; older ones are dropped
    bool m_videoReady = false;
    QString m_videoError;
    bool m_saving = false;
    QString m_correoEdit;
    QString m_passwordActual;
    QString m_nuevaPassword;
    QString m_confirmarPassword;
    QString m_nombreEdit;
    QString m_fechaEdit;
};
