#pragma once

#include "models/infrastructure_model.h"
#include "models/user_model.h"
#include "services/infrastructure_service.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>
#include <optional>

// "Gestión e Inventario": the club's pitches and material, the registration
// sheet and the stock entry dialog, which now stores the entry on the
// server and reloads only once the server confirmed it.
class InfrastructureScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserModel user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    Q_PROPERTY(QVariantMap resumen READ resumen NOTIFY datosChanged)
    // Display maps of the cards.
    Q_PROPERTY(QVariantList canchas READ canchas NOTIFY datosChanged)
    Q_PROPERTY(QVariantList materiales READ materiales NOTIFY datosChanged)
    // The sections show once a load succeeded (the fade played).
    Q_PROPERTY(bool seccionesVisibles READ seccionesVisibles NOTIFY datosChanged)
    Q_PROPERTY(bool guardando READ guardando NOTIFY guardandoChanged)
    Q_PROPERTY(bool ingresando READ ingresando NOTIFY ingresandoChanged)
    // The open material's entries and exits, newest first.
    Q_PROPERTY(QVariantList movimientos READ movimientos NOTIFY movimientosChanged)
    Q_PROPERTY(bool cargandoMovimientos READ cargandoMovimientos NOTIFY movimientosChanged)

public:
    explicit InfrastructureScreenState(QObject* parent = nullptr);

    UserModel user() const { return m_user; }
    void setUser(const UserModel& user);
    bool cargando() const { return m_cargando; }
    QVariantMap resumen() const { return m_resumen; }
    QVariantList canchas() const;
    QVariantList materiales() const;
    bool seccionesVisibles() const { return m_seccionesVisibles; }
    bool guardando() const { return m_guardando; }
    bool ingresando() const { return m_ingresando; }
    const QList<CanchaModel>& listaCanchas() const { return m_canchas; }
    const QList<MaterialModel>& listaMateriales() const { return m_materiales; }

    Q_INVOKABLE void reload();
    QCoro::Task<> _loadData();

    // The request bodies, keys as the server reads them.
    QVariantMap cuerpoCancha(const QString& nombre, const QString& colorHex,
                             const QString& ubicacion, const QString& estado,
                             const QStringList& horarios) const;
    QVariantMap cuerpoMaterial(const QString& nombre, const QString& colorHex,
                               const QString& cantidad, const QString& icono) const;
    // "Guardar Registro" of the sheet for kind "Cancha" or "Material".
    Q_INVOKABLE void guardarRegistro(const QString& tipo, const QString& nombre,
                                     const QString& segundo, const QString& colorHex,
                                     const QString& estado, const QStringList& horarios,
                                     const QString& icono);
    QCoro::Task<bool> _saveData(QString tipo, QVariantMap cuerpo);

    // "Confirmar" of the stock entry for the material at this index.
    Q_INVOKABLE void confirmarIngreso(int indice, const QString& cantidad);
    // Units that go out (lent, worn out, lost); the same checks as an entry.
    Q_INVOKABLE void confirmarEgreso(int indice, const QString& cantidad);
    QCoro::Task<bool> _registrarEgreso(qint64 idMaterial, qint64 cantidad);
    // Loads the movements of the material at `indice`.
    Q_INVOKABLE void verMovimientos(int indice);
    QCoro::Task<> _cargarMovimientos(qint64 idMaterial);
    QVariantList movimientos() const { return m_movimientos; }
    bool cargandoMovimientos() const { return m_cargandoMovimientos; }
    // A count typed by the user: digits only, at least `minimo`; none for
    // letters, decimals, signs or a smaller number.
    static std::optional<qint64> unidades(const QString& text, qint64 minimo);
    QCoro::Task<bool> _registrarIngreso(qint64 idMaterial, qint64 cantidad);

    // Fixtures for the screenshots.
    void mostrar(const InfrastructureData& data);
    Q_INVOKABLE void terminarCarga() { setCargando(false); }

signals:
    void userChanged();
    void cargandoChanged();
    void datosChanged();
    void guardandoChanged();
    void ingresandoChanged();
    void loadFinished();
    // color "" for the default (a plain snack bar), durationMs 0 for the default.
    void snackBar(const QString& text, const QString& color, int durationMs);
    void registroGuardado();
    void ingresoConfirmado();
    void egresoConfirmado();
    void movimientosChanged();

private:
    void setCargando(bool cargando);
    void setGuardando(bool guardando);
    void setIngresando(bool ingresando);

    UserModel m_user;
    InfrastructureService m_service;
    bool m_cargando = true;
    QVariantMap m_resumen{{"canchas", 0}, {"materiales", 0}};
    QList<CanchaModel> m_canchas;
    QList<MaterialModel> m_materiales;
    bool m_seccionesVisibles = false;
    bool m_guardando = false;
    bool m_ingresando = false;
    QVariantList m_movimientos;
    bool m_cargandoMovimientos = false;
    qint64 m_movimientosDe = 0;
    // Sends an entry (true) or exit whose count was checked.
    QCoro::Task<bool> _registrarMovimiento(qint64 idMaterial, qint64 cantidad, bool entrada);
    // Runs an entry (true) or exit after the count was checked.
    void confirmarMovimiento(int indice, const QString& cantidad, bool entrada);
};
