#pragma once

// Qt's own texts (standard buttons, the text fields' menus, dialogs) in
// Spanish, like the rest of the app, from the translations the system
// installs for Qt (Debian: qt6-translations-l10n).
namespace QtTranslations {

// Loads and installs them once per process; false when they are missing,
// and Qt's texts stay in English.
bool installSpanish();

} // namespace QtTranslations
