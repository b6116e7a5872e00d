#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

// "Resumen del Partido": a finished match's score, its timeline, the
// minutes each player was on the pitch and the written chronicle, which the
// family can share through WhatsApp or copy.
class ResumenPartidoScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codPar READ codPar WRITE setCodPar NOTIFY codParChanged)
    Q_PROPERTY(QString nomCategoria MEMBER m_nomCategoria NOTIFY nomCategoriaChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY loaded)
    Q_PROPERTY(bool tienePartido READ tienePartido NOTIFY loaded)
    // {"chip", "marcadorLocal", "marcadorVis", "rival"} for the score card.
    Q_PROPERTY(QVariantMap marcador READ marcador NOTIFY loaded)
    // One row per event: {"minuto" ("12'"), "titulo", "descripcion", "icon",
    // "color"}, in the server's order.
    Q_PROPERTY(QVariantList lineaDeTiempo READ lineaDeTiempo NOTIFY loaded)
    // {"nomUsu", "minutos"} per player, most minutes first.
    Q_PROPERTY(QVariantList minutosJugados READ minutosJugados NOTIFY loaded)
    Q_PROPERTY(QString cronica READ cronica NOTIFY loaded)

public:
    explicit ResumenPartidoScreenState(QObject* parent = nullptr);

    qint64 codPar() const { return m_codPar; }
    void setCodPar(qint64 codPar);
    bool cargando() const { return m_cargando; }
    bool tienePartido() const { return m_partido.has_value(); }
    QVariantMap marcador() const;
    QVariantList lineaDeTiempo() const;
    QVariantList minutosJugados() const;
    QString cronica() const;

    // A timeline row of an event map.
    static QVariantMap filaDeEvento(const QVariantMap& evento);
    // The rival's name as the score card shows it.
    static QString nombreRival(const QVariantMap& partido);

    // What an answer does (also how fixtures fill the screen).
    Q_INVOKABLE void aplicarRespuesta(const QVariant& answer);
    QCoro::Task<> _cargarResumen();
    Q_INVOKABLE void cargar();
    // WhatsApp (the user picks the chat); false when nothing could open it.
    Q_INVOKABLE bool compartirCronica();
    Q_INVOKABLE void copiarCronica();

signals:
    void codParChanged();
    void nomCategoriaChanged();
    void loaded();
    void snackBar(const QString& text, const QColor& color);

private:
    qint64 m_codPar = 0;
    QString m_nomCategoria;
    bool m_cargando = true;
    std::optional<QVariantMap> m_partido;
    QVariantList m_eventos;
};
