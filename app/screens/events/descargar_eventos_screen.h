#pragma once

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration>

// Downloads one month of the team's events as a PDF, Excel or CSV file made
// by the server, stores it in the user's documents folder and opens it with
// the desktop's application for its type.
class DescargarEventosScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codEqui READ codEqui WRITE setCodEqui NOTIFY codEquiChanged)
    // "PDF", "Excel" or "CSV".
    Q_PROPERTY(QString formato READ formato WRITE setFormato NOTIFY formatoChanged)
    Q_PROPERTY(QDate mes READ mes NOTIFY mesChanged)
    Q_PROPERTY(QString mesTexto READ mesTexto NOTIFY mesChanged)
    // {"codCat", "etiqueta", "seleccionada"} per team category.
    Q_PROPERTY(QVariantList categorias READ categorias NOTIFY categoriasChanged)
    Q_PROPERTY(bool cargandoCategorias READ cargandoCategorias NOTIFY categoriasChanged)
    Q_PROPERTY(bool descargando READ descargando NOTIFY descargandoChanged)
    // {"value", "label"} of the format drop-down.
    Q_PROPERTY(QVariantList formatos READ formatos CONSTANT)

public:
    explicit DescargarEventosScreenState(QObject* parent = nullptr);

    qint64 codEqui() const { return m_codEqui; }
    void setCodEqui(qint64 codEqui);
    QString formato() const { return m_formato; }
    void setFormato(const QString& formato);
    QDate mes() const { return m_mes; }
    QString mesTexto() const;
    QVariantList categorias() const;
    bool cargandoCategorias() const { return m_cargandoCategorias; }
    bool descargando() const { return m_descargando; }
    static QVariantList formatos();
    QList<qint64> seleccionadas() const { return m_seleccionadas; }

    // The date picker's answer: its month becomes the month to export.
    Q_INVOKABLE void elegirFecha(QDate fecha);
    Q_INVOKABLE void toggleCategoria(qint64 codCat);
    // The date picker's range: 1 January two years back to 31 December two
    // years ahead.
    Q_INVOKABLE static QDate primeraFecha();
    Q_INVOKABLE static QDate ultimaFecha();

    static QString endpoint(const QString& formato);
    static QString extension(const QString& formato);
    QUrl _buildUrl() const;
    QString _fileName() const;
    // Where the file is stored: the user's documents folder.
    static QString carpetaDestino();

    QCoro::Task<> _loadCategoriasDelEquipo();
    Q_INVOKABLE void cargar();
    QCoro::Task<> _descargar();
    Q_INVOKABLE void descargar();

signals:
    void codEquiChanged();
    void formatoChanged();
    void mesChanged();
    void categoriasChanged();
    void descargandoChanged();
    void snackBar(const QString& text, const QColor& color);

private:
    void setDescargando(bool descargando);

    qint64 m_codEqui = 0;
    QString m_formato = QStringLiteral("PDF");
    QDate m_mes;
    QVariantList m_categorias;
    QList<qint64> m_seleccionadas; // in the order they were selected
    bool m_cargandoCategorias = false;
    bool m_descargando = false;
};
