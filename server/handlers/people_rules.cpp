/*
 * Checks the typed data of a person field by field and turns a form that passed into values ready
 * for storing. Each check returns the message for the first rule its value breaks, or nullopt, and
 * keeps no state between calls. personProblems runs six of them and gathers the messages by form
 * field; guardianAgeProblem and categoryFitProblem are left for callers to apply. checkedPerson
 * must come after personProblems returned an empty map, because it converts without checking
 * again.
 */
#include "handlers/people_rules.h"

#include "domain/password_rules.h"
#include "handlers/club_structure_rules.h"
#include "http/text_checks.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <regex>

namespace fulvane::handlers {

namespace {

constexpr std::size_t kMinDocumentDigits = 4;
constexpr std::size_t kMaxDocumentDigits = 15; // fits the stored integer
constexpr std::size_t kMinPhoneDigits = 7;
constexpr std::size_t kMaxPhoneLength = 20;

// An empty text counts as all digits, so documentProblem tests the length first. The lambda takes
// unsigned char because std::isdigit is undefined for negative values, which the bytes of accented
// letters can be as plain char.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Works byte by byte, which suits UTF-8 too: the bytes of a multi-byte character are all 0x80 or
// above, so "ñ" is not mistaken for a control character.
bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

} // namespace

std::optional<std::string> nameProblem(std::string_view name) {
    if (name.empty()) {
        return "Ingresa el nombre.";
    }
    if (!http::isValidUtf8(name) || hasControlCharacter(name)) {
        return "El nombre contiene caracteres no válidos.";
    }
    if (http::characterCount(name) > kMaxPersonNameCharacters) {
        return "El nombre admite como máximo " + std::to_string(kMaxPersonNameCharacters) +
               " caracteres.";
    }
    return std::nullopt;
}

std::optional<std::string> documentProblem(std::string_view document) {
    if (document.empty()) {
        return "Ingresa el documento.";
    }
    // A leading zero is refused because std::stoll in checkedPerson would drop it: "01234" would
    // be stored as 1234.
    if (document.size() < kMinDocumentDigits || document.size() > kMaxDocumentDigits ||
        !allDigits(document) || document.front() == '0') {
        return "El documento debe tener entre " + std::to_string(kMinDocumentDigits) + " y " +
               std::to_string(kMaxDocumentDigits) + " dígitos, sin puntos ni letras.";
    }
    return std::nullopt;
}

std::optional<std::string> birthDateProblem(std::string_view date,
                                            std::chrono::year_month_day today) {
    if (date.empty()) {
        return "Selecciona la fecha de nacimiento.";
    }
    const auto day = parseCalendarDate(date);
    if (!day) {
        return "La fecha de nacimiento no es válida (AAAA-MM-DD).";
    }
    using namespace std::chrono;
    // Both ends are inclusive: 1900-01-01 and today itself pass.
    if (*day < year_month_day{year(1900), January, std::chrono::day(1)}) {
        return "La fecha de nacimiento no puede ser anterior a 1900.";
    }
    if (*day > today) {
        return "La fecha de nacimiento no puede ser futura.";
    }
    return std::nullopt;
}

std::optional<std::string> guardianAgeProblem(std::string_view date,
                                              std::chrono::year_month_day today) {
    const auto born = parseCalendarDate(date);
    if (!born) {
        return std::nullopt; // birthDateProblem names it
    }
    using namespace std::chrono;
    // The year moves by 18 while month and day stay, so someone born on 2006-05-10 is an adult
    // from 2024-05-10, and the strict comparison below accepts that very day.
    const year_month_day adult =
        (born->year() + years(kGuardianMinimumAge)) / born->month() / born->day();
    // A birthday on 29 February comes of age on 1 March in a common year.
    const sys_days adultDay = adult.ok() ? sys_days(adult)
                                         : sys_days(adult.year() / March / std::chrono::day(1));
    if (sys_days(today) < adultDay) {
        return "El acudiente debe ser mayor de edad (18 años o más).";
    }
    return std::nullopt;
}

std::optional<std::string> categoryFitProblem(std::string_view date, std::string_view nomCat,
                                              std::optional<std::int64_t> anoCat) {
    const auto born = parseCalendarDate(date);
    // Only the year of birth counts: for a category of 2012, 2011-12-31 gets the message and
    // 2012-01-01 does not.
    if (!born || !anoCat || *anoCat <= 0 || int(born->year()) >= *anoCat) {
        return std::nullopt;
    }
    return "La categoría " + std::string(nomCat) + " es para nacidos desde " +
           std::to_string(*anoCat) + ".";
}

std::optional<std::string> phoneProblem(std::string_view phone) {
    if (phone.empty()) {
        return "Ingresa el teléfono.";
    }
    const auto digits = std::count_if(phone.begin(), phone.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
    const bool allowed = std::all_of(phone.begin(), phone.end(), [](unsigned char c) {
        return std::isdigit(c) || c == ' ' || c == '+' || c == '-' || c == '(' || c == ')';
    });
    // The maximum covers separators while the minimum counts digits alone: "+57 300 123 4567" has
    // 16 characters and 12 digits and passes, "300-12-3" has 6 digits and fails.
    if (!allowed || phone.size() > kMaxPhoneLength || std::size_t(digits) < kMinPhoneDigits) {
        return "El teléfono no es válido.";
    }
    return std::nullopt;
}

std::optional<std::string> emailProblem(std::string_view email) {
    if (email.empty()) {
        return "Ingresa el correo.";
    }
    static const std::regex kShape(R"([^@\s<>"]+@[^@\s.<>"]+(\.[^@\s.<>"]+)+)");
    if (email.size() > kMaxEmailBytes || !http::isValidUtf8(email) ||
        !std::regex_match(email.begin(), email.end(), kShape)) {
        return "El correo no es válido.";
    }
    return std::nullopt;
}

std::optional<std::string> passwordProblem(std::string_view typed) {
    // The limits apply to the text without its edge spaces, the same text checkedPerson hands on,
    // so a password of spaces alone counts as empty.
    const std::string_view password = domain::passwordWithoutEdgeSpaces(typed);
    constexpr std::size_t minCharacters = domain::kMinPasswordCharacters;
    if (password.empty()) {
        return "Ingresa la contraseña.";
    }
    if (!http::isValidUtf8(password)) {
        return "La contraseña contiene caracteres no válidos.";
    }
    const std::size_t characters = http::characterCount(password);
    if (characters < minCharacters) {
        return "La contraseña debe tener al menos " + std::to_string(minCharacters) +
               " caracteres.";
    }
    if (characters > kMaxPasswordCharacters) {
        return "La contraseña admite como máximo " + std::to_string(kMaxPasswordCharacters) +
               " caracteres.";
    }
    return std::nullopt;
}

std::map<std::string, std::string> personProblems(const PersonForm& form,
                                                  std::chrono::year_month_day today) {
    std::map<std::string, std::string> problems;
    // Adds an entry only when the check found something, so an empty map means the form passed.
    const auto note = [&](const char* field, std::optional<std::string> problem) {
        if (problem) {
            problems.emplace(field, std::move(*problem));
        }
    };
    note("nombre", nameProblem(form.nombre));
    note("documento", documentProblem(form.documento));
    note("fecha_nacimiento", birthDateProblem(form.fechaNacimiento, today));
    note("telefono", phoneProblem(form.telefono));
    note("correo", emailProblem(form.correo));
    note("password", passwordProblem(form.password));
    return problems;
}

PersonData checkedPerson(const PersonForm& form) {
    // documentProblem has ensured 4 to 15 digits, so std::stoll neither throws nor stops at a
    // stray character.
    return {.docUsu = std::stoll(form.documento),
            .nomUsu = form.nombre,
            .fecNacUsu = form.fechaNacimiento,
            .telUsu = form.telefono,
            .emaUsu = form.correo,
            .password = std::string(domain::passwordWithoutEdgeSpaces(form.password))};
}

std::string fileNameOf(std::string_view relativeName) {
    // Without a slash the whole name is returned; with several, what follows the last one.
    const auto slash = relativeName.rfind('/');
    return std::string(slash == std::string_view::npos ? relativeName
                                                       : relativeName.substr(slash + 1));
}

} // namespace fulvane::handlers
