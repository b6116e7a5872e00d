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
    Q_PROPERTY(QString notasError READ notasError NOTIFY changed)
    // The server's limits, in characters, shown by the fields.
    Q_PROPERTY(int maxNombre READ maxNombre CONSTANT)
    Q_PROPERTY(int maxLugar READ maxLugar CONSTANT)
    Q_PROPERTY(int maxNotas READ maxNotas CONSTANT)

public:
    using QObject::QObject;

    // What the server takes at most for the rival or description, the place
    // and the notes.
    static constexpr int kMaxNombre = 120;
    static constexpr int kMaxLugar = 200;
    static constexpr int kMaxNotas = 2000;
    int maxNombre() const { return kMaxNombre; }
    int maxLugar() const { return kMaxLugar; }
    int maxNotas() const { return kMaxNotas; }
    // The characters of a text as the server counts them (an emoji is one).
    Q_INVOKABLE static int caracteres(const QString& text) { return int(text.toUcs4().size()); }
    // "Máximo 200 caracteres" when the trimmed text is longer than `max`.
    static QString excesoDe(const QString& text, int max);
    QString notasError() const { return m_notasError; }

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
    // The messages of a save attempt; each clears once its field is filled
    // in (and within its limit) or a category is chosen.
    void setErrors(const QString& nombre, const QString& lugar, const QString& categoria,
                   const QString& notas = {});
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
    QString m_notasError;
};
