#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// "Mis Convocatorias": the events a player was called to, with how the
// attendance went. Read-only; every failure ends in the empty state.
class ConvocatoriasViewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(qint64 codUsu MEMBER m_codUsu NOTIFY openingChanged)
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY openingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // One card per entry, in server order: {"mes", "dia", "anio",
    // "descripcion", "estado", "icono", "color", "fondo"}.
    Q_PROPERTY(QVariantList tarjetas READ tarjetas NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)

public:
    explicit ConvocatoriasViewState(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantList tarjetas() const;
    QString total() const;

    Q_INVOKABLE void open();
    QCoro::Task<> _fetchConvocatorias();
    // Applies one answer of the history request (any status, raw body).
    Q_INVOKABLE void applyAnswer(int status, const QByteArray& body);

    // The date tile of "YYYY-MM-DD": {"mes", "dia", "anio"}.
    static QVariantMap dateTile(const QString& fecEveAsi);
    // The status chip of `codEstAsi`: {"estado", "icono", "color", "fondo"}.
    static QVariantMap statusChip(const QVariant& codEstAsi);
    static QString description(const QVariant& infEveAsi);

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void openingChanged();
    void changed();

private:
    qint64 m_codUsu = 0;
    bool m_loadOnOpen = true;
    bool m_loading = true;
    QVariantList m_entradas;
};
