#pragma once

#include <QString>

// The checks of the light team forms (adding and editing a team): the
// field's message, or "" when it passes.
namespace TeamFormRules {

QString required(const QString& text, const char* message);
// "NIT obligatorio"; "NIT inválido" unless a whole number of at least 1.
QString nit(const QString& text);
// "Fecha obligatoria"; "Formato inválido YYYY-MM-DD".
QString fecha(const QString& text);

} // namespace TeamFormRules
