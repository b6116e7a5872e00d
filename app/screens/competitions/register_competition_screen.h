#pragma once

#include "models/user_model.h"
#include "platform/media_picker.h"
#include "services/competition_service.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>
#include <optional>

// "Alta de Certamen": registers a competition of the user's club for one of
// its categories, with a logo picked from the gallery, in one multipart
// request straight to the server. Closes itself after a registration.
class RegisterCompetitionScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    // "Equipo ID: N" when the user's team code is above 0, else empty.
    Q_PROPERTY(QString equipoTexto READ equipoTexto NOTIFY userChanged)
    Q_PROPERTY(QString nomCom READ nomCom WRITE setNomCom NOTIFY camposChanged)
    Q_PROPERTY(QString orgCom READ orgCom WRITE setOrgCom NOTIFY camposChanged)
    Q_PROPERTY(QString infCom READ infCom WRITE setInfCom NOTIFY camposChanged)
    // The chosen category code; invalid while none is chosen.
    Q_PROPERTY(QVariant codCat READ codCat WRITE setCodCat NOTIFY camposChanged)
    // The drop-down's entries in the server's order: {"codCat" (integer), "nomCat"}.
    Q_PROPERTY(QVariantList categorias READ categorias NOTIFY categoriasChanged)
    Q_PROPERTY(bool cargandoCategorias READ cargandoCategorias NOTIFY categoriasChanged)
    Q_PROPERTY(bool tieneImagen READ tieneImagen NOTIFY imagenChanged)
    // The picked picture as a data: address, so the box shows it before upload.
    Q_PROPERTY(QUrl imagenUrl READ imagenUrl NOTIFY imagenChanged)
    // The fields' messages after a save attempt, empty while valid.
    Q_PROPERTY(QString nomError READ nomError NOTIFY validacionChanged)
    Q_PROPERTY(QString orgError READ orgError NOTIFY validacionChanged)
    Q_PROPERTY(QString infError READ infError NOTIFY validacionChanged)
    Q_PROPERTY(QString catError READ catError NOTIFY validacionChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)
    // Off where the categories are given instead of loaded (the screenshot tool).
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY loadOnOpenChanged)

public:
    static constexpr int imageQuality = 70;

    explicit RegisterCompetitionScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    QString equipoTexto() const;
    QString nomCom() const { return m_nomCom; }
    void setNomCom(const QString& text);
    QString orgCom() const { return m_orgCom; }
    void setOrgCom(const QString& text);
    QString infCom() const { return m_infCom; }
    void setInfCom(const QString& text);
    QVariant codCat() const { return m_codCat ? QVariant(*m_codCat) : QVariant(); }
    void setCodCat(const QVariant& code);
    QVariantList categorias() const { return m_categorias; }
    bool cargandoCategorias() const { return m_cargandoCategorias; }
    bool tieneImagen() const { return m_imagen.has_value(); }
    QUrl imagenUrl() const { return m_imagen ? m_imagen->dataUrl() : QUrl(); }
    QString nomError() const { return m_nomError; }
    QString orgError() const { return m_orgError; }
    QString infError() const { return m_infError; }
    QString catError() const { return m_catError; }
    bool guardando() const { return m_guardando; }

    // The drop-down entries of category maps: rows whose "codCat" is no
    // integer (as a number or a text) are left out, there is nothing to send.
    static QVariantList entradasDeCategorias(const QVariantList& rows);
    // What a categories answer does (also how fixtures fill the screen):
    // the list on a 200 with "ok" true, a red message otherwise.
    Q_INVOKABLE void aplicarCategorias(int status, const QByteArray& body);

    QCoro::Task<> _cargarCategoriasDelEquipo();
    // Opens the gallery; a picked picture replaces the logo, a cancel keeps it.
    QCoro::Task<> _seleccionarImagen();
    Q_INVOKABLE void seleccionarImagen();
    // Validates and sends; the outcome arrives as snackBar and, on
    // success, closeRequested.
    QCoro::Task<> _registerCompetition();
    Q_INVOKABLE void guardar();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void userChanged();
    void camposChanged();
    void categoriasChanged();
    void imagenChanged();
    void validacionChanged();
    void guardandoChanged();
    void loadOnOpenChanged();
    void snackBar(const QString& text, const QColor& color);
    void closeRequested();

private:
    bool validarCampos();
    CompetitionService::NewCompetition typed() const;
    void setGuardando(bool guardando);
    void setCargandoCategorias(bool cargando);
    void setField(QString& field, const QString& text);
    void showError(const QString& text);

    UserModel m_user;
    QString m_nomCom;
    QString m_orgCom;
    QString m_infCom;
    std::optional<qint64> m_codCat;
    QVariantList m_categorias;
    bool m_cargandoCategorias = true;
    std::optional<PickedImage> m_imagen;
    QString m_nomError;
    QString m_orgError;
    QString m_infError;
    QString m_catError;
    bool m_guardando = false;
    bool m_loadOnOpen = true;
};
