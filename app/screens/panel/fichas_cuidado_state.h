#pragma once

#include "models/user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// The match-day medical mark of the pre-match and the live screen: which
// players of the category have something in their medical file that the
// staff must know, and, on a tap, that player's file with a call to the
// emergency contact. Only the staff (the manager, the category's coaches)
// may read the files, so for anyone else nothing is asked and nothing is
// marked. The server records every file the staff opens.
class FichasCuidadoState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user MEMBER m_user NOTIFY openingChanged)
    Q_PROPERTY(qint64 codCategoria MEMBER m_codCategoria NOTIFY openingChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY openingChanged)
    // The user may read the category's files.
    Q_PROPERTY(bool disponible READ disponible NOTIFY openingChanged)
    // The marked players' codes.
    Q_PROPERTY(QVariantList marcados READ marcados NOTIFY marcadosChanged)
    // The open file: whose, loading, the server's refusal, and its rows.
    Q_PROPERTY(QString nombre READ nombre NOTIFY fichaChanged)
    Q_PROPERTY(bool cargandoFicha READ cargandoFicha NOTIFY fichaChanged)
    Q_PROPERTY(QString error READ error NOTIFY fichaChanged)
    // The file's keys as texts.
    Q_PROPERTY(QVariantMap ficha READ ficha NOTIFY fichaChanged)
    // etiqueta, valor, alerta: the filled fields in the form's order; the
    // emergency contact has its own lines.
    Q_PROPERTY(QVariantList filas READ filas NOTIFY fichaChanged)
    Q_PROPERTY(QString contacto READ contacto NOTIFY fichaChanged)
    Q_PROPERTY(bool puedeLlamar READ puedeLlamar NOTIFY fichaChanged)

public:
    explicit FichasCuidadoState(QObject* parent = nullptr);

    bool disponible() const;
    QVariantList marcados() const;
    QString nombre() const { return m_nombre; }
    bool cargandoFicha() const { return m_cargandoFicha; }
    QString error() const { return m_error; }
    QVariantMap ficha() const { return m_ficha; }
    QVariantList filas() const;
    QString contacto() const;
    bool puedeLlamar() const;

    Q_INVOKABLE bool marcado(qint64 codUsu) const { return m_marcados.contains(codUsu); }
    Q_INVOKABLE void cargar();
    QCoro::Task<> _cargar();
    // Loads the player's file (the server records the read).
    Q_INVOKABLE void abrir(qint64 codUsu, const QString& nombre);
    QCoro::Task<> _abrir(qint64 codUsu);
    Q_INVOKABLE void llamarContacto();

    // Fixtures for the screenshots, applied as the loads apply answers.
    Q_INVOKABLE void aplicarMarcados(const QVariantList& codes);
    Q_INVOKABLE void aplicarFicha(const QString& nombre, const QByteArray& body);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void openingChanged();
    void marcadosChanged();
    void fichaChanged();
    void snack(const QString& text, const QString& kind);

private:
    void leerFicha(const QVariantMap& answer);

    UserModel m_user;
    qint64 m_codCategoria = 0;
    bool m_loadOnOpen = true;
    QList<qint64> m_marcados;
    QString m_nombre;
    bool m_cargandoFicha = false;
    QString m_error;
    QVariantMap m_ficha;
    int m_apertura = 0; // the latest file asked for; older answers are dropped
};
