#pragma once

#include "evento_form_state.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQmlIntegration>

// "Programar evento": the scheduler puts a training, a match ("Deportivo")
// or any other activity ("Otros") on the club calendar. Both tabs save
// through EventService::guardarEvento (the form waits 15 seconds), and the
// page closes with the result true once the server stored the event.
class RegistrarEventoFuturoPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(qint64 codUsuCronista MEMBER m_codUsuCronista NOTIFY argumentsChanged)
    Q_PROPERTY(qint64 codeQuLocal MEMBER m_codeQuLocal NOTIFY argumentsChanged)
    Q_PROPERTY(QString nomEquipo MEMBER m_nomEquipo NOTIFY argumentsChanged)
    // The read-only team field: its label and its text.
    Q_PROPERTY(QString equipoEtiqueta READ equipoEtiqueta NOTIFY tipoEventoChanged)
    Q_PROPERTY(QString equipoTexto READ equipoTexto NOTIFY argumentsChanged)
    // "ENTRENAMIENTO" or "PARTIDO", the "Deportivo" tab's kind.
    Q_PROPERTY(QString tipoEvento READ tipoEvento WRITE setTipoEvento NOTIFY tipoEventoChanged)
    // {"codCat", "nomCat"} in the server's order.
    Q_PROPERTY(QVariantList categorias READ categorias NOTIFY categoriasChanged)
    Q_PROPERTY(bool cargandoCategorias READ cargandoCategorias NOTIFY categoriasChanged)
    Q_PROPERTY(QString errorCategorias READ errorCategorias NOTIFY categoriasChanged)
    Q_PROPERTY(EventoFormState* deportivo READ deportivo CONSTANT)
    Q_PROPERTY(EventoFormState* otros READ otros CONSTANT)
    // Off where the categories are given instead of loaded (screenshots).
    Q_PROPERTY(bool loadOnOpen MEMBER m_loadOnOpen NOTIFY argumentsChanged)
    // "Editar" of the events' sheets: the listed event record fills the form
    // (its kind and category stay), and saving sends only what changed.
    Q_PROPERTY(QVariantMap evento READ evento WRITE setEvento NOTIFY argumentsChanged)
    Q_PROPERTY(bool editando READ editando NOTIFY argumentsChanged)
    // The tab that holds the edited event: 0 "Deportivo", 1 "Otros".
    Q_PROPERTY(int tabEdicion READ tabEdicion NOTIFY argumentsChanged)

public:
    explicit RegistrarEventoFuturoPageState(QObject* parent = nullptr);

    QString equipoEtiqueta() const;
    QString equipoTexto() const;
    QString tipoEvento() const { return m_tipoEvento; }
    // Choosing "ENTRENAMIENTO" empties the rival.
    void setTipoEvento(const QString& tipo);
    QVariantList categorias() const { return m_categorias; }
    bool cargandoCategorias() const { return m_cargandoCategorias; }
    QString errorCategorias() const { return m_errorCategorias; }
    EventoFormState* deportivo() { return &m_deportivo; }
    EventoFormState* otros() { return &m_otros; }
    QVariantMap evento() const { return m_evento; }
    void setEvento(const QVariantMap& evento);
    bool editando() const { return m_codPar > 0; }
    int tabEdicion() const { return m_tabEdicion; }
    // What the event change gets for the tab as typed: the event's code and
    // the fields that differ from the listed event.
    QVariantMap cuerpoCambios(const EventoFormState& form) const;

    // For screenshots: the categories as if loaded, or a failed load.
    Q_INVOKABLE void mostrarCategorias(const QVariantList& categorias, const QString& error);

    QCoro::Task<> _cargarCategorias();
    Q_INVOKABLE void cargarCategorias();
    QCoro::Task<> _guardarDeportivo();
    Q_INVOKABLE void guardarDeportivo();
    QCoro::Task<> _guardarOtros();
    Q_INVOKABLE void guardarOtros();

    // The event a tab sends, as typed (EventService::guardarEvento).
    QVariantMap cuerpoDeportivo() const;
    QVariantMap cuerpoOtros() const;
    // The message of a failed status: the answer's "error", else its
    // "message", else "HTTP " and the status.

    void classBegin() override {}
    void componentComplete() override;

signals:
    void argumentsChanged();
    void tipoEventoChanged();
    void categoriasChanged();
    void snackBar(const QString& text);
    void closeRequested(bool result);

private:
    bool validarDeportivo();
    bool validarOtros();
    QVariantMap cuerpo(const QString& tipo, const QVariant& nombre,
                       const EventoFormState& form) const;
    void setCategorias(const QVariantList& categorias, const QString& error);
    // Saves an edited event; true when the server took it.
    QCoro::Task<> guardarCambios(EventoFormState* form);

    qint64 m_codUsuCronista = 0;
    qint64 m_codeQuLocal = 0;
    QString m_nomEquipo;
    QString m_tipoEvento = QStringLiteral("ENTRENAMIENTO");
    QVariantList m_categorias;
    bool m_cargandoCategorias = true;
    QString m_errorCategorias;
    EventoFormState m_deportivo;
    EventoFormState m_otros;
    bool m_loadOnOpen = true;
    QVariantMap m_evento;
    qint64 m_codPar = 0;
    int m_tabEdicion = 0;
    // The listed values the edit compares with.
    QString m_fecParAntes;
    QString m_lugarAntes;
    QString m_nombreAntes;
};
