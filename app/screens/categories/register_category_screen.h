#pragma once

#include "models/user_model.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

// "Nueva Categoría": creates a category of the user's club with its name,
// base birth year, label colour and, optionally, coaches of the club. Closes
// itself with the result true after a successful creation.
class RegisterCategoryScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    // The club of the category: the user's, or the first coach row's when
    // the user has none.
    Q_PROPERTY(qint64 codEqu READ codEqu NOTIFY codEquChanged)
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY nombreChanged)
    Q_PROPERTY(QString anio READ anio WRITE setAnio NOTIFY anioChanged)
    // The fields' messages after a save attempt, empty while valid.
    Q_PROPERTY(QString nombreError READ nombreError NOTIFY validacionChanged)
    Q_PROPERTY(QString anioError READ anioError NOTIFY validacionChanged)
    // The colours offered, as RRGGBB texts, in the order shown.
    Q_PROPERTY(QStringList colores READ colores CONSTANT)
    Q_PROPERTY(QString colorCat READ colorCat WRITE setColorCat NOTIFY colorCatChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorCatChanged)
    Q_PROPERTY(bool cargandoFormadores READ cargandoFormadores WRITE setCargandoFormadores NOTIFY
                   cargandoFormadoresChanged)
    Q_PROPERTY(bool guardando READ guardando WRITE setGuardando NOTIFY guardandoChanged)
    // The coach rows as the server sent them.
    Q_PROPERTY(QVariantList formadoresRows READ formadoresRows WRITE setFormadoresRows NOTIFY
                   formadoresChanged)
    // Off where the coaches are given instead of loaded (the screenshot tool).
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY loadOnOpenChanged)
    // One card per coach in the server's order: {"codUsu", "nombre",
    // "email", "photoUrl", "selected"}.
    Q_PROPERTY(QVariantList formadores READ formadores NOTIFY formadoresChanged)
    // The selected coach codes in the order they were chosen.
    Q_PROPERTY(QList<qint64> seleccionados READ seleccionados NOTIFY formadoresChanged)
    // One chip per selected coach, in that order: {"codUsu", "label"}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY formadoresChanged)

public:
    explicit RegisterCategoryScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    qint64 codEqu() const { return m_codEqu; }
    QString nombre() const { return m_nombre; }
    void setNombre(const QString& nombre);
    QString anio() const { return m_anio; }
    void setAnio(const QString& anio);
    QString nombreError() const { return m_nombreError; }
    QString anioError() const { return m_anioError; }
    static QStringList colores();
    QString colorCat() const { return m_colorCat; }
    void setColorCat(const QString& colorCat);
    QColor color() const;
    bool cargandoFormadores() const { return m_cargandoFormadores; }
    void setCargandoFormadores(bool cargando);
    bool guardando() const { return m_guardando; }
    void setGuardando(bool guardando);
    QVariantList formadoresRows() const { return m_formadoresRows; }
    void setFormadoresRows(const QVariantList& rows);
    QVariantList formadores() const;
    QList<qint64> seleccionados() const { return m_seleccionados; }
    QVariantList chips() const;

    // Takes the team code from the user and loads the coaches (when
    // loadOnOpen holds).
    Q_INVOKABLE void open();

    QCoro::Task<> _loadFormadores();
    // Adds the coach to the selection, or removes it when already there.
    Q_INVOKABLE void _toggleFormador(qint64 codUsu);
    QCoro::Task<> _save();
    Q_INVOKABLE void guardar();

    // The address of a coach's photo; empty when there is none.
    static QString _getFullImageUrl(const QVariant& photo);
    void _showSnack(const QString& text, bool isError);

    // The field messages for the texts typed; empty when valid.
    static QString validateNombre(const QString& nombre);
    static QString validateAnio(const QString& anio);

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void userChanged();
    void codEquChanged();
    void nombreChanged();
    void anioChanged();
    void validacionChanged();
    void colorCatChanged();
    void cargandoFormadoresChanged();
    void guardandoChanged();
    void formadoresChanged();
    void loadOnOpenChanged();
    void snackBar(const QString& text, const QColor& color);
    void closeRequested(bool result);

private:
    bool validate();
    qint64 teamCodeToSend() const;
    void setCodEqu(qint64 codEqu);

    UserModel m_user;
    qint64 m_codEqu = 0;
    QString m_nombre;
    QString m_anio;
    QString m_nombreError;
    QString m_anioError;
    QString m_colorCat = QStringLiteral("10B981");
    bool m_cargandoFormadores = false;
    bool m_guardando = false;
    QVariantList m_formadoresRows;
    QList<qint64> m_seleccionados;
    bool m_loadOnOpen = true;
};
