#pragma once

#include <QDate>
#include <QObject>
#include <QTime>
#include <QtQmlIntegration>

// What one tab of "Programar evento" holds: the typed texts, the chosen
// date, time and category, the field messages after a save attempt and the
// saving flag. The page's state validates and saves it.
class EventoFormState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by RegistrarEventoFuturoPageState")
    // "Deportivo": the rival; "Otros": the description ("¿Qué evento es?").
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY changed)
    Q_PROPERTY(QString lugar READ lugar WRITE setLugar NOTIFY changed)
    Q_PROPERTY(QString notas READ notas WRITE setNotas NOTIFY changed)
    // Invalid until chosen.
    Q_PROPERTY(QDate fecha READ fecha WRITE setFecha NOTIFY changed)
    Q_PROPERTY(QTime hora READ hora WRITE setHora NOTIFY changed)
    // "Seleccionar" or the choice, as the picker cards show it.
    Q_PROPERTY(QString fechaTexto READ fechaTexto NOTIFY changed)
    Q_PROPERTY(QString horaTexto READ horaTexto NOTIFY changed)
    // 0 until chosen.
    Q_PROPERTY(qint64 codCategoria READ codCategoria WRITE setCodCategoria NOTIFY changed)
    Q_PROPERTY(bool guardando READ guardando NOTIFY changed)
    Q_PROPERTY(QString nombreError READ nombreError NOTIFY changed)
    Q_PROPERTY(QString lugarError READ lugarError NOTIFY changed)
    Q_PROPERTY(QString categoriaError READ categoriaError NOTIFY changed)

public:
    using QObject::QObject;

    QString nombre() const { return m_nombre; }
    void setNombre(const QString& value);
    QString lugar() const { return m_lugar; }
    void setLugar(const QString& value);
    QString notas() const { return m_notas; }
    void setNotas(const QString& value);
    QDate fecha() const { return m_fecha; }
    void setFecha(QDate value);
    QTime hora() const { return m_hora; }
    void setHora(QTime value);
    QString fechaTexto() const;
    QString horaTexto() const;
    qint64 codCategoria() const { return m_codCategoria; }
    void setCodCategoria(qint64 value);
    bool guardando() const { return m_guardando; }
    void setGuardando(bool value);
    QString nombreError() const { return m_nombreError; }
    QString lugarError() const { return m_lugarError; }
    QString categoriaError() const { return m_categoriaError; }
    void setErrors(const QString& nombre, const QString& lugar, const QString& categoria);
    // From the pickers (month 1 to 12).
    Q_INVOKABLE void elegirFecha(int year, int month, int day) {
        setFecha(QDate(year, month, day));
    }
    Q_INVOKABLE void elegirHora(int hour, int minute) { setHora(QTime(hour, minute)); }

    // "yyyy-MM-dd HH:mm:00" of the chosen date and time.
    static QString fecPar(QDate fecha, QTime hora);

signals:
    void changed();

private:
    QString m_nombre;
    QString m_lugar;
    QString m_notas;
    QDate m_fecha;
    QTime m_hora;
    qint64 m_codCategoria = 0;
    bool m_guardando = false;
    QString m_nombreError;
    QString m_lugarError;
    QString m_categoriaError;
};
