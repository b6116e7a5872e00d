#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>
#include <functional>

// The "Asignar Categoría" dialog: loads the club's categories when it opens
// and lets "Guardar" through only once a category is chosen and nothing is
// loading.
class AsignarCategoriaState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codEqu READ codEqu WRITE setCodEqu NOTIFY codEquChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    // {"valor": codCat's text form, "nombre", "icono"} in the server's order.
    Q_PROPERTY(QVariantList categorias READ categorias NOTIFY categoriasChanged)
    // The chosen entry's "valor"; empty while none is chosen.
    Q_PROPERTY(QString seleccion READ seleccion WRITE setSeleccion NOTIFY seleccionChanged)
    Q_PROPERTY(bool puedeGuardar READ puedeGuardar NOTIFY seleccionChanged)

public:
    using Loader = std::function<QCoro::Task<QVariantList>(qint64 codEqu)>;

    explicit AsignarCategoriaState(QObject* parent = nullptr);

    qint64 codEqu() const { return m_codEqu; }
    void setCodEqu(qint64 codEqu);
    bool cargando() const { return m_cargando; }
    QVariantList categorias() const { return m_categorias; }
    QString seleccion() const { return m_seleccion; }
    void setSeleccion(const QString& valor);
    bool puedeGuardar() const { return !m_seleccion.isEmpty() && !m_cargando; }

    // The category service's list by default; tests put a failing one in.
    void setLoader(Loader loader) { m_loader = std::move(loader); }

    QCoro::Task<> _cargarCategorias();
    Q_INVOKABLE void cargar();
    // Shows these category rows as the load does (also how the screenshots
    // give the dialog its fixture).
    Q_INVOKABLE void mostrarCategorias(const QVariantList& rows);

signals:
    void codEquChanged();
    void cargandoChanged();
    void categoriasChanged();
    void seleccionChanged();
    void snackBar(const QString& text, const QColor& color);

private:
    void setCargando(bool cargando);

    qint64 m_codEqu = 0;
    bool m_cargando = true;
    QVariantList m_categorias;
    QString m_seleccion;
    Loader m_loader;
};
