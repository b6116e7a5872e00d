#pragma once

#include "panel_jugador_state.h"

#include <QString>
#include <QStringList>

// Texts the panel pages share.
namespace PanelTexts {
// 66.7 reads "66,7 %"; whole numbers lose the decimal ("100 %").
QString porcentaje(double value);
// "2024-03" reads "Marzo 2024"; anything else as it came.
QString mes(const QString& yyyyMm);
// "2024-03-05..." reads "05/03/2024"; anything else as it came.
QString fecha(const QString& isoDate);
} // namespace PanelTexts

// "Asistencia": the season's trainings per month, present, absent and
// excused (each excuse shown), the season's rate, and the monthly rates
// for the chart. An excused day does not count against the player.
class AsistenciaJugadorState : public PanelJugadorState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int anio READ anio NOTIFY datosChanged)
    // presente, ausente, excusado, total, porcentajeTexto.
    Q_PROPERTY(QVariantMap resumen READ resumen NOTIFY datosChanged)
    // mes (label), corto, presente, ausente, excusado, total, porcentaje,
    // porcentajeTexto, dias [fecha, estado, estadoTexto, excusa, nomCat].
    Q_PROPERTY(QVariantList meses READ meses NOTIFY datosChanged)
    Q_PROPERTY(bool vacio READ vacio NOTIFY datosChanged)

public:
    using PanelJugadorState::PanelJugadorState;
    int anio() const { return m_anio; }
    QVariantMap resumen() const { return m_resumen; }
    QVariantList meses() const { return m_meses; }
    bool vacio() const { return m_meses.isEmpty(); }

protected:
    QCoro::Task<QVariantMap> leer(qint64 codUsu) override;
    void aplicar(const QVariantMap& answer) override;
    QString errorDeCarga() const override {
        return QStringLiteral("No se pudo cargar la asistencia.");
    }
    bool porTemporada() const override { return true; }

private:
    int m_anio = 0;
    QVariantMap m_resumen;
    QVariantList m_meses;
};

// "Progreso": the season's figures from the live log and the call-ups, and
// the minutes of each match beside the category's average for the chart.
class ProgresoJugadorState : public PanelJugadorState {
    Q_OBJECT
    QML_ELEMENT
    // etiqueta, valor, icono.
    Q_PROPERTY(QVariantList cifras READ cifras NOTIFY datosChanged)
    // codPar, fecha, corto, rival, nomCat, minutos, promedio, promedioTexto,
    // titular, goles.
    Q_PROPERTY(QVariantList partidos READ partidos NOTIFY datosChanged)
    // The chart's top: the largest minutes or average, at least 1.
    Q_PROPERTY(double maximo READ maximo NOTIFY datosChanged)
    Q_PROPERTY(bool vacio READ vacio NOTIFY datosChanged)

public:
    using PanelJugadorState::PanelJugadorState;
    QVariantList cifras() const { return m_cifras; }
    QVariantList partidos() const { return m_partidos; }
    double maximo() const { return m_maximo; }
    bool vacio() const { return m_partidos.isEmpty(); }

    // Reads an answer as the page shows it (the bench feeds it directly).
    void mostrar(const QVariantMap& answer) { aplicar(answer); }

protected:
    QCoro::Task<QVariantMap> leer(qint64 codUsu) override;
    void aplicar(const QVariantMap& answer) override;
    QString errorDeCarga() const override {
        return QStringLiteral("No se pudo cargar el progreso.");
    }
    bool porTemporada() const override { return true; }

private:
    QVariantList m_cifras;
    QVariantList m_partidos;
    double m_maximo = 1;
};

// "Palmarés": the finished matches he was called up to, by competition,
// with each result and his goals.
class PalmaresJugadorState : public PanelJugadorState {
    Q_OBJECT
    QML_ELEMENT
    // nomCom, resumenTexto, goles, partidos [codPar, fecha, rival, nomCat,
    // marcador, resultado, resultadoTexto, goles].
    Q_PROPERTY(QVariantList competiciones READ competiciones NOTIFY datosChanged)
    Q_PROPERTY(int goles READ goles NOTIFY datosChanged)
    Q_PROPERTY(int partidosJugados READ partidosJugados NOTIFY datosChanged)
    Q_PROPERTY(bool vacio READ vacio NOTIFY datosChanged)

public:
    using PanelJugadorState::PanelJugadorState;
    QVariantList competiciones() const { return m_competiciones; }
    int goles() const { return m_goles; }
    int partidosJugados() const { return m_partidosJugados; }
    bool vacio() const { return m_competiciones.isEmpty(); }

protected:
    QCoro::Task<QVariantMap> leer(qint64 codUsu) override;
    void aplicar(const QVariantMap& answer) override;
    QString errorDeCarga() const override {
        return QStringLiteral("No se pudo cargar el palmarés.");
    }

private:
    QVariantList m_competiciones;
    int m_goles = 0;
    int m_partidosJugados = 0;
};

// "Ficha Médica": the guardian keeps the file, the player reads his own; the
// guardian also sees who of the staff read it. A refused save shows the
// server's reason and keeps what was typed.
class FichaMedicaState : public PanelJugadorState {
    Q_OBJECT
    QML_ELEMENT
    // The stored file: the keys of FamilyPanelService::claves(), texts.
    Q_PROPERTY(QVariantMap ficha READ ficha NOTIFY datosChanged)
    Q_PROPERTY(QString actualizada READ actualizada NOTIFY datosChanged)
    // nomUsu, fecha; only the guardians get them.
    Q_PROPERTY(QVariantList lecturas READ lecturas NOTIFY datosChanged)
    Q_PROPERTY(bool editable READ esAcudiente NOTIFY userChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)
    // "" and the eight blood types.
    Q_PROPERTY(QStringList tiposSangre READ tiposSangre CONSTANT)
    Q_PROPERTY(bool vacia READ vacia NOTIFY datosChanged)

public:
    using PanelJugadorState::PanelJugadorState;
    QVariantMap ficha() const { return m_ficha; }
    QString actualizada() const { return m_actualizada; }
    QVariantList lecturas() const { return m_lecturas; }
    bool guardando() const { return m_guardando; }
    static QStringList tiposSangre();
    bool vacia() const;

    // Sends the typed file; on success the stored one is shown.
    Q_INVOKABLE void guardar(const QVariantMap& cambios);
    QCoro::Task<bool> _guardar(QVariantMap cambios);
    // Calls the emergency contact through the phone dialler.
    Q_INVOKABLE void llamarContacto();

signals:
    void guardandoChanged();
    void guardada();
    // A message for the snack bar: text and kind ("success", "error").
    void aviso(const QString& text, const QString& kind);

protected:
    QCoro::Task<QVariantMap> leer(qint64 codUsu) override;
    void aplicar(const QVariantMap& answer) override;
    QString errorDeCarga() const override {
        return QStringLiteral("No se pudo cargar la ficha médica.");
    }

private:
    void aplicarFicha(const QVariantMap& answer);

    QVariantMap m_ficha;
    QString m_actualizada;
    QVariantList m_lecturas;
    bool m_guardando = false;
};
