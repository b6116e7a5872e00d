#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

// The "Categorías Vinculadas" of one coach sheet, asked for each time the
// sheet opens: a spinner, then the chips or one of three notices.
class CoachCategoriesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codUsu READ codUsu WRITE setCodUsu NOTIFY codUsuChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY resultadoChanged)
    Q_PROPERTY(QStringList categorias READ categorias NOTIFY resultadoChanged)
    // Shown in place of the chips when not empty: red when avisoEsError,
    // grey otherwise.
    Q_PROPERTY(QString aviso READ aviso NOTIFY resultadoChanged)
    Q_PROPERTY(bool avisoEsError READ avisoEsError NOTIFY resultadoChanged)

public:
    explicit CoachCategoriesState(QObject* parent = nullptr);

    qint64 codUsu() const { return m_codUsu; }
    void setCodUsu(qint64 codUsu);
    bool cargando() const { return m_cargando; }
    QStringList categorias() const { return m_categorias; }
    QString aviso() const { return m_aviso; }
    bool avisoEsError() const { return m_avisoEsError; }

    QCoro::Task<> _cargar();
    Q_INVOKABLE void cargar();
    // Shows an answer as the load does (also the screenshots' fixture).
    Q_INVOKABLE void aplicarRespuesta(int status, const QByteArray& body);

signals:
    void codUsuChanged();
    void resultadoChanged();

private:
    void mostrar(QStringList categorias, const QString& aviso, bool esError);

    qint64 m_codUsu = 0;
    bool m_cargando = true;
    QStringList m_categorias;
    QString m_aviso;
    bool m_avisoEsError = false;
};
