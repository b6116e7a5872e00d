#pragma once

#include "platform/media_picker.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QtQmlIntegration>
#include <optional>

// What the light team forms (adding a team, editing one) share: the five
// fields with their checks and messages, the date picker's range, the
// picked photo and the saving flag.
class TeamFormState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString nombre READ nombre WRITE setNombre NOTIFY camposChanged)
    Q_PROPERTY(QString nit READ nit WRITE setNit NOTIFY camposChanged)
    Q_PROPERTY(QString representante READ representante WRITE setRepresentante NOTIFY camposChanged)
    Q_PROPERTY(QString lugar READ lugar WRITE setLugar NOTIFY camposChanged)
    // "YYYY-MM-DD" as the date picker writes it.
    Q_PROPERTY(QString fecha READ fecha WRITE setFecha NOTIFY camposChanged)
    // The fields' own messages, empty while valid.
    Q_PROPERTY(QString nombreError READ nombreError NOTIFY validacionChanged)
    Q_PROPERTY(QString nitError READ nitError NOTIFY validacionChanged)
    Q_PROPERTY(QString representanteError READ representanteError NOTIFY validacionChanged)
    Q_PROPERTY(QString lugarError READ lugarError NOTIFY validacionChanged)
    Q_PROPERTY(QString fechaError READ fechaError NOTIFY validacionChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)

public:
    static constexpr int imageQuality = 75;

    using QObject::QObject;

    QString nombre() const { return m_nombre; }
    void setNombre(const QString& text) { setField(m_nombre, text); }
    QString nit() const { return m_nit; }
    void setNit(const QString& text) { setField(m_nit, text); }
    QString representante() const { return m_representante; }
    void setRepresentante(const QString& text) { setField(m_representante, text); }
    QString lugar() const { return m_lugar; }
    void setLugar(const QString& text) { setField(m_lugar, text); }
    QString fecha() const { return m_fecha; }
    void setFecha(const QString& text) { setField(m_fecha, text); }
    QString nombreError() const { return m_nombreError; }
    QString nitError() const { return m_nitError; }
    QString representanteError() const { return m_representanteError; }
    QString lugarError() const { return m_lugarError; }
    QString fechaError() const { return m_fechaError; }
    bool guardando() const { return m_guardando; }

    // The date picker's range: 1 January 1900 to today.
    Q_INVOKABLE static QDate primeraFecha();
    Q_INVOKABLE static QDate ultimaFecha();
    // Writes the picked date as "YYYY-MM-DD".
    Q_INVOKABLE void elegirFecha(QDate fecha);

    // Opens the gallery; a picked picture replaces the photo, a cancel
    // keeps it.
    QCoro::Task<> _elegirFoto();
    Q_INVOKABLE void elegirFoto();

signals:
    void camposChanged();
    void fotoChanged();
    void validacionChanged();
    void guardandoChanged();

protected:
    // Checks every field and shows each one's message; true when all pass.
    bool validarCampos();
    void setGuardando(bool guardando);
    void setField(QString& field, const QString& text);

    QString m_nombre;
    QString m_nit;
    QString m_representante;
    QString m_lugar;
    QString m_fecha;
    std::optional<PickedImage> m_foto;

private:
    QString m_nombreError;
    QString m_nitError;
    QString m_representanteError;
    QString m_lugarError;
    QString m_fechaError;
    bool m_guardando = false;
};
