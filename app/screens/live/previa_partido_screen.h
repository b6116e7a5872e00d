#pragma once

#include "models/user_model.h"
#include "screens/live/rows_model.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQmlIntegration>

// "Pizarra Táctica": who of the call-up is at the pitch, the hand-over of
// the recording to a guardian, and the start of the match, which hands the
// present players to the live screen.
class PreviaPartidoScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(UserModel user MEMBER m_user NOTIFY openingChanged)
    Q_PROPERTY(qint64 codCategoria MEMBER m_codCategoria NOTIFY openingChanged)
    Q_PROPERTY(qint64 codPar MEMBER m_codPar NOTIFY openingChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY openingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool launching READ launching NOTIFY changed)
    Q_PROPERTY(bool delegated READ delegated NOTIFY changed)
    // [{"codUsu", "nomUsu", "nomPos", "presente"}] in call-up order.
    Q_PROPERTY(QVariantList convocados READ convocados NOTIFY changed)
    // The same rows for the list: updated in place, so a tap keeps the
    // list's scroll position and delegates.
    Q_PROPERTY(RowsModel* convocadosModel READ convocadosModel CONSTANT)
    Q_PROPERTY(QVariantList acudientes READ acudientes NOTIFY changed)
    Q_PROPERTY(QVariant acudienteCodigo READ acudienteCodigo NOTIFY changed)
    Q_PROPERTY(QString acudienteNombre READ acudienteNombre NOTIFY changed)
    Q_PROPERTY(int presentes READ presentes NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)

public:
    explicit PreviaPartidoScreenState(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool launching() const { return m_launching; }
    bool delegated() const { return m_delegated; }
    QVariantList convocados() const;
    RowsModel* convocadosModel() { return &m_convocadosModel; }
    QVariantList acudientes() const { return m_acudientes; }
    QVariant acudienteCodigo() const {
        return m_acudienteCodigo ? QVariant(*m_acudienteCodigo) : QVariant();
    }
    QString acudienteNombre() const { return m_acudienteNombre; }
    int presentes() const { return int(m_presentes.size()); }
    QString badge() const;

    Q_INVOKABLE void open();
    QCoro::Task<> _cargarDatosDeLaCategoria();
    // Applies the two answers of the load (the call-up's answer, the guardians).
    Q_INVOKABLE void applyLoad(const QVariant& convocatoria, const QVariantList& acudientes);
    // Whether the live answer is this match: started (live or finished).
    bool yaIniciado(const QVariant& liveAnswer) const;
    Q_INVOKABLE void togglePresente(int index);
    Q_INVOKABLE void setDelegacion(bool on);
    Q_INVOKABLE void elegirAcudiente(qint64 codUsu);
    // The drop-down's choice by row: the rows went through QML, their codes did not.
    Q_INVOKABLE void elegirAcudienteEn(int index);
    // The present players in call-up order, as the live screen takes them.
    Q_INVOKABLE QVariantList jugadoresPresentes() const;
    Q_INVOKABLE void lanzar();
    QCoro::Task<> _lanzar();
    // The directory's phone button: opens a tel: link, and says so only when
    // something opened it.
    Q_INVOKABLE void llamar(const QVariantMap& acudiente);
    Q_INVOKABLE void llamarA(int index);

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void openingChanged();
    void changed();
    void snack(const QString& text, const QString& kind);
    // Replace this screen by the live one.
    void openLive(const QVariant& codUsuCronista, const QVariantList& jugadores);

private:
    UserModel m_user;
    qint64 m_codCategoria = 0;
    qint64 m_codPar = 0;
    bool m_loadOnOpen = true;
    bool m_loading = true;
    bool m_launching = false;
    bool m_delegated = false;
    QVariantList m_convocados; // rows with codUsu parsed
    QVariantList m_acudientes;
    QList<qint64> m_presentes;
    std::optional<qint64> m_acudienteCodigo;
    QString m_acudienteNombre;
    RowsModel m_convocadosModel;
};
