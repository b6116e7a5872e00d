#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

// "Minutos de la Temporada": how many minutes each player of a category was
// on the pitch over the season's finished matches, least played first, so
// the coach sees at a glance who needs minutes.
class MinutosTemporadaScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codCat READ codCat WRITE setCodCat NOTIFY codCatChanged)
    // The season's year; the current year until the user moves it.
    Q_PROPERTY(int anio READ anio WRITE setAnio NOTIFY anioChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY loaded)
    // False after a failed load: the list's place shows the failure.
    Q_PROPERTY(bool fallo READ fallo NOTIFY loaded)
    // "N partidos finalizados · M minutos posibles" for the season.
    Q_PROPERTY(QString resumen READ resumen NOTIFY loaded)
    // One row per player in the server's order (least minutes first):
    // {"nomUsu", "minutos" ("N'"), "partidos" ("N partidos"), "porcentaje"
    // (0..100), "porcentajeTexto" ("N %"), "pocos" (bool)}.
    Q_PROPERTY(QVariantList jugadores READ jugadores NOTIFY loaded)

public:
    explicit MinutosTemporadaScreenState(QObject* parent = nullptr);

    qint64 codCat() const { return m_codCat; }
    void setCodCat(qint64 codCat);
    int anio() const { return m_anio; }
    void setAnio(int anio);
    bool cargando() const { return m_cargando; }
    bool fallo() const { return m_fallo; }
    QString resumen() const { return m_resumen; }
    QVariantList jugadores() const { return m_jugadores; }

    // The rows of the answer's "jugadores". A player is marked as having
    // played little when their share is under half of the squad's mean
    // share, once the season has minutes at all.
    static QVariantList filas(const QVariantList& jugadores);

    // What an answer does (also how fixtures fill the screen): a map with
    // "ok" true fills the table, anything else is a failure.
    Q_INVOKABLE void aplicarRespuesta(const QVariant& answer);
    QCoro::Task<> _cargarMinutos();
    Q_INVOKABLE void cargar();
    // Moves to the previous (-1) or next (+1) season and loads it.
    Q_INVOKABLE void cambiarTemporada(int paso);

signals:
    void codCatChanged();
    void anioChanged();
    void loaded();

private:
    qint64 m_codCat = 0;
    int m_anio;
    bool m_cargando = true;
    bool m_fallo = false;
    QString m_resumen;
    QVariantList m_jugadores;
    // Answers of a season the user already left are dropped.
    quint64 m_loadGeneration = 0;
};
