#pragma once

#include "services/request_parts.h"

#include <QCoroTask>
#include <QString>

// The club's coaching staff and the categories each coach leads. Direct
// requests in the "status" envelope: the answers come back as status and
// body for the screens to apply as they apply fixtures; refusals with a
// reason and the transport's failures raise as DirectRequest does.
namespace StaffService {

// The staff list's address for a club.
QString staffAddress(qint64 codEqu);
QCoro::Task<DirectAnswer> getStaff(qint64 codEqu);
// The names of the categories a coach leads.
QCoro::Task<DirectAnswer> getCategoriasFormador(qint64 codUsu);

} // namespace StaffService
