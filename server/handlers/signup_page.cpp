/*
 * Builds the sign-up page as one HTML string from a SignupPageState. signupPage chooses between
 * the confirmation card and the form, form assembles the controls with the small helpers above it,
 * and publicPage puts the card into the common frame with its inline style. Text taken from the
 * state, such as typed values, problems and club names, is escaped where it enters the markup,
 * while labels and attributes are literals that go in as they stand. Nothing is kept between
 * calls.
 */
#include "handlers/signup_page.h"

#include "domain/password_rules.h"

namespace fulvane::handlers {

namespace {

// The app's look: its dark and bright club greens, Roboto (the font of the
// app's Material style) with the system's sans-serif as fall-back.
constexpr std::string_view kStyle = R"css(
*{box-sizing:border-box}
body{margin:0;font-family:Roboto,"Noto Sans",system-ui,sans-serif;background:#F5F7FA;color:#1A1C1E}
header{background:#0D2B0E;color:#fff;padding:24px 16px 40px;text-align:center}
header h1{margin:0;font-size:1.5rem;letter-spacing:.08em}
header p{margin:8px 0 0;opacity:.85}
main{max-width:480px;margin:-24px auto 32px;padding:0 12px}
.card{background:#fff;border-radius:16px;padding:20px;box-shadow:0 4px 16px rgba(0,0,0,.06)}
label{display:block;font-weight:600;margin:14px 0 6px}
input,select{width:100%;padding:12px;border:1px solid #CFD8DC;border-radius:10px;font:inherit;background:#fff}
input:focus,select:focus{outline:3px solid #00C85355;border-color:#00C853}
fieldset{border:0;padding:0;margin:14px 0 0}
legend{font-weight:600;margin-bottom:6px}
.choice{display:flex;gap:8px;align-items:center;font-weight:400;margin:6px 0}
.choice input{width:auto}
.error{color:#E53935;font-size:.9rem;margin:4px 0 0}
.notice{background:#FDECEA;color:#B71C1C;border-radius:10px;padding:12px}
.ok{background:#E8F5E9;color:#1B5E20;border-radius:10px;padding:16px}
button{margin-top:20px;width:100%;padding:14px;border:0;border-radius:12px;background:#00C853;color:#fff;font:inherit;font-weight:700;font-size:1.05rem}
button:focus{outline:3px solid #0D2B0E}
.hint{margin:4px 0 0;color:#555;font-size:.9rem}
.trap{position:absolute;left:-10000px;width:1px;height:1px;overflow:hidden}
)css";

// The result is already escaped and goes straight into an attribute; escaping it again would show
// the person an entity instead of the character typed. A field the state does not hold, as on a
// first visit, gives an empty text.
std::string valueOf(const SignupPageState& state, const std::string& field) {
    const auto found = state.values.find(field);
    return found == state.values.end() ? std::string() : htmlEscaped(found->second);
}

// A labelled input with its hint and its error, tied together for screen
// readers.
std::string field(const SignupPageState& state, const std::string& name, const std::string& label,
                  const std::string& type, const std::string& extra, const std::string& hint = {}) {
    // The name is at once the key into the state's values and problems, the input's name and the
    // stem of the hint and error ids, so it must match the name submitForm reads. label and extra
    // are not escaped here: pass only fixed markup, never typed text.
    const auto problem = state.problems.find(name);
    std::string html = "<label for=\"" + name + "\">" + label + "</label><input id=\"" + name +
                       "\" name=\"" + name + "\" type=\"" + type + "\" required " + extra;
    // A password is not written back into the page, even if the state held one.
    if (type != "password") {
        html += " value=\"" + valueOf(state, name) + "\"";
    }
    // The attribute takes ids separated by spaces: a password with a problem gets "password-hint
    // password-error", one without gets "password-hint", and a field with neither hint nor problem
    // gets no attribute.
    std::string describedBy = hint.empty() ? std::string() : name + "-hint";
    if (problem != state.problems.end()) {
        describedBy += (describedBy.empty() ? "" : " ") + name + "-error";
        html += " aria-invalid=\"true\"";
    }
    if (!describedBy.empty()) {
        html += " aria-describedby=\"" + describedBy + "\"";
    }
    html += ">";
    if (!hint.empty()) {
        html += "<p class=\"hint\" id=\"" + name + "-hint\">" + htmlEscaped(hint) + "</p>";
    }
    if (problem != state.problems.end()) {
        html +=
            "<p class=\"error\" id=\"" + name + "-error\">" + htmlEscaped(problem->second) + "</p>";
    }
    return html;
}

// Serves the role choice and the club list, which field() does not build; empty when that name has
// no problem.
std::string errorOf(const SignupPageState& state, const std::string& name) {
    const auto problem = state.problems.find(name);
    return problem == state.problems.end() ? std::string()
                                           : "<p class=\"error\" id=\"" + name + "-error\">" +
                                                 htmlEscaped(problem->second) + "</p>";
}

std::string form(const SignupPageState& state) {
    std::string html;
    // A notice from the handler, such as the one for an expired form, takes the place of the
    // general line about marked fields, so at most one of them appears.
    if (!state.notice.empty()) {
        html += "<p class=\"notice\" role=\"alert\">" + htmlEscaped(state.notice) + "</p>";
    } else if (!state.problems.empty()) {
        html += "<p class=\"notice\" role=\"alert\">Revisa los campos marcados.</p>";
    }
    // novalidate keeps the browser from holding back a form with empty required fields: it is
    // sent, and the server's own messages come back beside the fields.
    html += "<form method=\"post\" action=\"/registro.html\" novalidate>";
    // Must be the state's token, the same one page() puts in the cookie, because submitForm
    // refuses the form when the two differ.
    html += "<input type=\"hidden\" name=\"csrf\" value=\"" + htmlEscaped(state.csrfToken) + "\">";
    html += field(state, "nombre", "Nombre completo", "text",
                  "autocomplete=\"name\" maxlength=\"100\"");
    html += field(state, "documento", "Documento", "text",
                  "inputmode=\"numeric\" autocomplete=\"off\" maxlength=\"15\"");
    html +=
        field(state, "fecha_nacimiento", "Fecha de nacimiento", "date", "autocomplete=\"bday\"");
    html += field(state, "correo", "Correo", "email", "autocomplete=\"email\" maxlength=\"254\"");
    html += field(state, "telefono", "Teléfono", "tel", "autocomplete=\"tel\" maxlength=\"20\"");
    html += field(state, "password", "Contraseña", "password",
                  "autocomplete=\"new-password\" minlength=\"8\" maxlength=\"128\"",
                  std::string(domain::kPasswordRuleHint));
    // Escaping leaves digits as they are, so the comparisons below are exact. The values "2" and
    // "4" are the ones submitForm accepts; with any other, neither button is checked.
    const std::string role = valueOf(state, "rol");
    html += "<fieldset><legend>Me registro como</legend>";
    html += "<label class=\"choice\"><input type=\"radio\" name=\"rol\" value=\"2\"" +
            std::string(role == "2" ? " checked" : "") + "> Jugador</label>";
    html += "<label class=\"choice\"><input type=\"radio\" name=\"rol\" value=\"4\"" +
            std::string(role == "4" ? " checked" : "") + "> Acudiente (familiar)</label>";
    html += errorOf(state, "rol") + "</fieldset>";
    const std::string club = valueOf(state, "club");
    html += "<label for=\"club\">Club</label><select id=\"club\" name=\"club\" required>";
    html += "<option value=\"\">Selecciona tu club</option>";
    for (const auto& team : state.clubs) {
        // Compared as text, since the typed club comes back as text: "12" selects the club whose
        // codEqu is 12. When none matches, the browser shows the empty first option, which
        // submitForm answers with a problem.
        const std::string code = std::to_string(team.codEqu);
        html += "<option value=\"" + code + "\"" + (club == code ? " selected" : "") + ">" +
                htmlEscaped(team.nomEqu) + "</option>";
    }
    html += "</select>" + errorOf(state, "club");
    // Hidden from people and screen readers; only form-filling robots see it.
    html += "<div class=\"trap\" aria-hidden=\"true\"><label for=\"sitio_web\">Sitio web</label>"
            "<input id=\"sitio_web\" name=\"sitio_web\" type=\"text\" tabindex=\"-1\" "
            "autocomplete=\"off\"></div>";
    html += "<button type=\"submit\">Enviar registro</button></form>";
    return html;
}

} // namespace

// Covers element text and quoted attribute values, not unquoted ones. Each character of the source
// is looked at once, so the ampersand of an entity just written is not escaped again: A & B
// becomes A &amp; B. Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
std::string htmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// All three texts go in unescaped: title and subtitle must be fit for HTML already, and cardHtml
// is finished markup whose typed parts the caller has escaped.
std::string publicPage(std::string_view title, std::string_view subtitle,
                       std::string_view cardHtml) {
    std::string html = "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>";
    html += title;
    html += " · BRIOZA</title><style>";
    html += kStyle;
    html += "</style></head><body><header><h1>BRIOZA</h1><p>";
    html += subtitle;
    html += "</p></header><main><div class=\"card\">";
    html += cardHtml;
    html += "</div></main></body></html>";
    return html;
}

std::vector<std::pair<std::string, std::string>> publicPageHeaders() {
    // The policy starts from nothing allowed: 'unsafe-inline' for styles is what lets the style
    // element of publicPage work, and form-action 'self' lets the form post back to this server. A
    // script, image, web font or linked stylesheet added to the page would be blocked until this
    // policy names its source.
    return {{"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; "
                                        "form-action 'self'; frame-ancestors 'none'; "
                                        "base-uri 'none'"},
            {"Referrer-Policy", "no-referrer"}};
}

// Once sent is true, notices and problems are ignored. submitForm also sets it when the document
// or e-mail already exists and when the hidden field was filled, so this wording must stay
// conditional and the same for all those cases.
std::string signupPage(const SignupPageState& state) {
    return publicPage("Registro", "Regístrate en tu club",
                      state.sent ? "<div class=\"ok\" role=\"status\"><h2>¡Solicitud "
                                   "recibida!</h2><p>Si los datos son correctos, tu club revisará "
                                   "la solicitud. Podrás iniciar sesión en la app cuando la "
                                   "aprueben.</p></div>"
                                 : form(state));
}

} // namespace fulvane::handlers
