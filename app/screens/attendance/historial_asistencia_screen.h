#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// A coach's past trainings, one of their categories at a time, with the
// counts of present, absent and excused players.
class HistorialAsistenciaScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codEqu READ codEqu WRITE setCodEqu NOTIFY argumentosChanged)
    Q_PROPERTY(QVariantList categoriasCoach READ categoriasCoach WRITE setCategoriasCoach NOTIFY
                   argumentosChanged)
    Q_PROPERTY(QString nomEquipo READ nomEquipo WRITE setNomEquipo NOTIFY argumentosChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cambiado)
    Q_PROPERTY(QString errorTexto READ errorTexto NOTIFY cambiado)
    // {"codCat", "nomCat", "etiqueta"} of the coach's categories in the club.
    Q_PROPERTY(QVariantList categorias READ categorias NOTIFY cambiado)
    Q_PROPERTY(qint64 categoriaElegida READ categoriaElegida NOTIFY cambiado)
    // The history entries with "fechaLegible" and the counters as shown.
    Q_PROPERTY(QVariantList historial READ historial NOTIFY cambiado)

public:
    using QObject::QObject;

    qint64 codEqu() const { return m_codEqu; }
    void setCodEqu(qint64 codEqu);
    QVariantList categoriasCoach() const { return m_categoriasCoach; }
    void setCategoriasCoach(const QVariantList& codigos);
    QString nomEquipo() const { return m_nomEquipo; }
    void setNomEquipo(const QString& nombre);
    bool cargando() const { return m_cargando; }
    QString errorTexto() const { return m_errorTexto; }
    QVariantList categorias() const { return m_categorias; }
    qint64 categoriaElegida() const { return m_elegida; }
    QVariantList historial() const;

    QCoro::Task<> _cargarCategoriasConNombres();
    QCoro::Task<> _cargarHistorial();
    Q_INVOKABLE void cargar();
    Q_INVOKABLE void reload();
    // Choosing the chosen chip again does nothing.
    Q_INVOKABLE void elegirCategoria(qint64 codCat);

signals:
    void argumentosChanged();
    void cambiado();

private:
    qint64 m_codEqu = 0;
    QVariantList m_categoriasCoach;
    QString m_nomEquipo;
    bool m_cargando = true;
    QString m_errorTexto;
    QVariantList m_categorias;
    qint64 m_elegida = 0;
    QVariantList m_historial;
    // Counts the history loads: only the latest one's answer is shown, so a
    // late answer never puts back another category or an older list.
    quint64 m_carga = 0;
};

// One training's players with their state and excuse.
class DetalleAsistenciaScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codEqu MEMBER m_codEqu NOTIFY argumentosChanged)
    Q_PROPERTY(qint64 codCategoria MEMBER m_codCategoria NOTIFY argumentosChanged)
    Q_PROPERTY(QString fecha MEMBER m_fecha NOTIFY argumentosChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cambiado)
    // {"nomUsu", "estado", "etiqueta", "color", "excusa" (shown when not "")}.
    Q_PROPERTY(QVariantList lineas READ lineas NOTIFY cambiado)

public:
    using QObject::QObject;

    bool cargando() const { return m_cargando; }
    QVariantList lineas() const;

    QCoro::Task<> _cargarDetalle();
    Q_INVOKABLE void cargar();

signals:
    void argumentosChanged();
    void cambiado();

private:
    qint64 m_codEqu = 0;
    qint64 m_codCategoria = 0;
    QString m_fecha;
    bool m_cargando = true;
    QVariantList m_lineas;
};
