/*
 * Puts a numeric code into the query of one of two addresses, sends a direct GET and passes the
 * answer on with its status and body unread, so the caller has to check the status itself.
 */
#include "services/staff_service.h"

#include "services/direct_request.h"
#include "utils/constants.h"

#include <QUrl>

namespace StaffService {

QString staffAddress(qint64 codEqu) {
    return Constants::baseUrl() + QStringLiteral("/get_staff.php?codEqu=") +
           QString::number(codEqu);
}

QCoro::Task<DirectAnswer> getStaff(qint64 codEqu) {
    const QUrl address(staffAddress(codEqu));
    co_return co_await DirectRequest::get(address);
}

QCoro::Task<DirectAnswer> getCategoriasFormador(qint64 codUsu) {
    const QUrl address(Constants::baseUrl() +
                       QStringLiteral("/get_categorias_formador.php?codUsu=") +
                       QString::number(codUsu));
    co_return co_await DirectRequest::get(address);
}

} // namespace StaffService
