#pragma once

// Checks of a person's data, shared by the staff registration, the profile
// and the public sign-up page. Each check gives the message for its field,
// or none when the value is fine, so a form can show every failing field.
#include "store/records.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fulvane::handlers {

inline constexpr std::size_t kMaxPersonNameCharacters = 100;
inline constexpr std::size_t kMaxEmailBytes = 254;
inline constexpr std::size_t kMaxPasswordCharacters = 128;

// A person's data as typed (trimmed by the reader; the password by the
// password rule, domain/password_rules.h).
struct PersonForm {
    std::string nombre;
    std::string documento;
    std::string fechaNacimiento;
    std::string telefono;
    std::string correo;
    std::string password;
};

// The same, checked.
struct PersonData {
    store::Id docUsu = 0;
    std::string nomUsu;
    std::string fecNacUsu;
    std::string telUsu;
    std::string emaUsu;
    std::string password;
};

std::optional<std::string> nameProblem(std::string_view name);
std::optional<std::string> documentProblem(std::string_view document);
// `today` is the day on the clock of the person's club.
std::optional<std::string> birthDateProblem(std::string_view date,
                                            std::chrono::year_month_day today);
// A guardian answers for a player: an adult, 18 or older `today` (on the
// clock of the guardian's club). `date` has passed birthDateProblem.
inline constexpr int kGuardianMinimumAge = 18;
std::optional<std::string> guardianAgeProblem(std::string_view date,
                                              std::chrono::year_month_day today);
// A youth category gathers the players born in its year and after: a player
// born earlier is too old for it. `date` has passed birthDateProblem; a
// category without a year takes anyone.
std::optional<std::string> categoryFitProblem(std::string_view date, std::string_view nomCat,
                                              std::optional<std::int64_t> anoCat);
std::optional<std::string> phoneProblem(std::string_view phone);
std::optional<std::string> emailProblem(std::string_view email);
// `password` as the person typed it; PersonData and the hash take it
// without its edge spaces.
std::optional<std::string> passwordProblem(std::string_view password);

// Every failing field of `form` by its form name ("nombre", "documento", ...).
std::map<std::string, std::string> personProblems(const PersonForm& form,
                                                  std::chrono::year_month_day today);
// `form` once personProblems found nothing.
PersonData checkedPerson(const PersonForm& form);

// The file name of a stored upload below its folder ("usuarios/x.png" → "x.png").
std::string fileNameOf(std::string_view relativeName);

} // namespace fulvane::handlers
