#pragma once

#include "coach_entry.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

// The club's coaching staff as an album: loads the staff list, searches it
// by name or document, and opens a coach's sheet.
class FormadoresScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 codEqu READ codEqu WRITE setCodEqu NOTIFY codEquChanged)
    Q_PROPERTY(bool cargando READ cargando NOTIFY cargandoChanged)
    // Not empty: the body shows it with "Reintentar" in place of the album.
    Q_PROPERTY(QString mensaje READ mensaje NOTIFY mensajeChanged)
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY busquedaChanged)
    Q_PROPERTY(QString nombreClub READ nombreClub NOTIFY clubChanged)
    Q_PROPERTY(QString logoClub READ logoClub NOTIFY clubChanged)
    // The sticker maps of the coaches shown (CoachEntry::sticker()).
    Q_PROPERTY(QVariantList formadores READ formadores NOTIFY formadoresChanged)
    // The sheet last asked for (CoachEntry::sheet()).
    Q_PROPERTY(QVariantMap ficha READ ficha NOTIFY fichaChanged)

public:
    explicit FormadoresScreenState(QObject* parent = nullptr);

    qint64 codEqu() const { return m_codEqu; }
    void setCodEqu(qint64 codEqu);
    bool cargando() const { return m_cargando; }
    QString mensaje() const { return m_mensaje; }
    QString busqueda() const { return m_busqueda; }
    void setBusqueda(const QString& text);
    QString nombreClub() const { return m_nombreClub; }
    QString logoClub() const { return m_logoClub; }
    QVariantList formadores() const;
    QVariantMap ficha() const { return m_ficha; }

    // The whole staff as last loaded, and the coaches shown.
    const QList<CoachEntry>& todos() const { return m_todos; }
    const QList<CoachEntry>& mostrados() const { return m_mostrados; }

    // The staff list's address.
    QString apiUrl() const;

    QCoro::Task<> _fetchFormadores();
    // Starts _fetchFormadores: on opening and from "Reintentar".
    Q_INVOKABLE void reload();
    // Shows a staff answer as the load does (also how the screenshots give
    // the screen its fixture).
    Q_INVOKABLE void aplicarRespuesta(int status, const QByteArray& body);

    void _filterFormadores(const QString& text);
    // Opens the sheet of the coach at this index of the staff list.
    Q_INVOKABLE void _showFormadorDetailsModal(int fila);

signals:
    void codEquChanged();
    void cargandoChanged();
    void mensajeChanged();
    void busquedaChanged();
    void clubChanged();
    void formadoresChanged();
    void fichaChanged();
    // The view opens the coach sheet showing ficha.
    void fichaRequested();

private:
    void setCargando(bool cargando);
    void setMensaje(const QString& mensaje);
    void mostrarFormadores(const QVariantMap& answer);
    void setMostrados(QList<CoachEntry> mostrados);

    qint64 m_codEqu = 0;
    bool m_cargando = true;
    QString m_mensaje;
    QString m_busqueda;
    QString m_nombreClub;
    QString m_logoClub;
    QList<CoachEntry> m_todos;
    QList<CoachEntry> m_mostrados;
    QVariantMap m_ficha;
};
