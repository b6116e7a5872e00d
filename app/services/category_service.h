#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class ApiService;

// The club's categories and coaches. The two list operations never fail:
// the screens show an empty list for any failure.
class CategoryService {
public:
    explicit CategoryService(ApiService& api);
    CategoryService();

    // The category rows of the team, copied as the server sent them: the maps
    // under "categorias"; an empty list for any other answer or a failure.
    QCoro::Task<QVariantList> getCategoriasPorEquipo(qint64 codEqu);
    // The same request read under the attendance history's rules: the rows
    // of a list answer, or of a map's "data", "categorias" or "rows"; the
    // access layer's failures reach the caller.
    QCoro::Task<QVariantList> categoriasDelEquipoOFallo(qint64 codEqu);

    // Creates the category with its coaches; the created category as a map.
    // The access layer's errors reach the caller.
    QCoro::Task<QVariantMap> createCategoriaWithFormadores(qint64 anoCat, qint64 codEqu,
                                                           QString colorCat,
                                                           QList<qint64> formadores,
                                                           QString nomCat);

    // The coaches of the caller's team (the server knows the caller from the
    // token).
    QCoro::Task<QVariantList> getFormadoresMiEquipo();

private:
    ApiService& m_api;
};
