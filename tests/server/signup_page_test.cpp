// The public sign-up page: served by the server itself without a token,
// protected by its form token, its hidden field and a limit per address; a
// sign-up waits for the club's staff in "obtener_solicitudes.php".
#include "support/demo_server.h"

#include <gtest/gtest.h>

using fulvane::test::DemoServer;
using fulvane::test::HttpRequest;
using fulvane::test::HttpResponse;
using fulvane::test::HttpsClient;
using nlohmann::json;
namespace demo = fulvane::test;

namespace {

// Drives the sign-up page as a browser would and then follows the request through the API that the
// club's staff use. A case usually takes a client from nextClient(), loads the page with
// openPage(), builds fields with signUp() and with(), and posts them with submit(); isPending() or
// pendingOf() then shows what was stored, and login() whether the account works. The tests share
// the server behind DemoServer::instance(), so what one stores stays visible to the others. Each
// therefore passes signUp() numbers of its own, which keep names, documents and emails apart.
constexpr const char* kFormType = "application/x-www-form-urlencoded";

std::string percentEncoded(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string encoded;
    // Read as unsigned, so that c >> 4 stays within 0 to 15 as an index and isalnum gets a value
    // it accepts. The two UTF-8 bytes of "ú", 0xC3 and 0xBA, become %C3%BA, and a space becomes
    // %20.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += char(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// Only values are encoded, so names must be plain already. The fields "a" = "x y" and "b" = ""
// give a=x%20y&b=, and an empty value is still sent.
std::string encodedForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        body += (body.empty() ? "" : "&") + name + "=" + percentEncoded(value);
    }
    return body;
}

// The page as a browser gets it: its token in the cookie and the field.
struct Page {
    // The "name=value" pair alone, ready to be sent back in a Cookie header.
    std::string cookie;
    std::string token;
};

Page openPage(const HttpsClient& client) {
    const auto response = client.send({"GET", "/registro.html"});
    EXPECT_EQ(response.status, 200);
    // at() throws when the header is missing, which ends the test here instead of letting it go on
    // with an empty token.
    const std::string setCookie = response.headers.at("set-cookie");
    Page page;
    // Attributes follow the first semicolon: "n=abc; Path=/" gives the cookie "n=abc" and, after
    // its equals sign, the token "abc".
    page.cookie = setCookie.substr(0, setCookie.find(';'));
    page.token = page.cookie.substr(page.cookie.find('=') + 1);
    EXPECT_NE(response.body.find("value=\"" + page.token + "\""), std::string::npos);
    return page;
}

// The token has to arrive twice, in the cookie sent from the page and in the "csrf" field, which
// the caller puts among the fields. Both should come from the same Page.
HttpResponse submit(const HttpsClient& client, const Fields& fields, const Page& page) {
    HttpRequest request{"POST", "/registro.html", encodedForm(fields), "", kFormType};
    // Clearing the cookie in a Page is how a test posts without any Cookie header.
    if (!page.cookie.empty()) {
        request.headers = {{"Cookie", page.cookie}};
    }
    return client.send(request);
}

// Every attempt counts against its address: each case speaks from a loopback
// address of its own, so only the limit's own test meets the limit.
HttpsClient nextClient() {
    // Counts across all tests of the process. The last two octets follow from it: 1 gives 1 and 2,
    // 249 gives 1 and 250, and 250 gives 2 and 1, so no octet reaches 255 and the limit test's own
    // address, with 200 as its third octet, stays far away.
    static int next = 0;
    ++next;
    auto& server = DemoServer::instance();
    return HttpsClient(server.process().port(), server.process().certFile(),
                       "127.0." + std::to_string(1 + next / 250) + "." +
                           std::to_string(1 + next % 250));
}

std::string clubCode() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].dump();
}

// A form that the server accepts as it stands, so a test changes just the field it is about. With
// number 1 the document is 777000001 and the password "Segura-1", exactly the 8 characters
// required. "sitio_web" must stay empty, or the sign-up is silently dropped.
Fields signUp(int unique, const Page& page) {
    return {{"csrf", page.token},
            {"nombre", "Persona Pública " + std::to_string(unique)},
            {"documento", std::to_string(777000000 + unique)},
            {"fecha_nacimiento", "2011-02-03"},
            {"correo", "publico" + std::to_string(unique) + "@prueba.test"},
            {"telefono", "3109876543"},
            {"password", "Segura-" + std::to_string(unique)},
            {"rol", "2"},
            {"club", clubCode()},
            {"sitio_web", ""}};
}

// Works on its own copy, so calls can be nested and the caller's fields stay as they were. The
// first field of that name is replaced in place; an unknown name is added at the end.
Fields with(Fields fields, const std::string& name, const std::string& value) {
    for (auto& field : fields) {
        if (field.first == name) {
            field.second = value;
            return fields;
        }
    }
    fields.emplace_back(name, value);
    return fields;
}

// Returns the whole answer without checking it, because the tests tell apart 200, 401 for wrong
// credentials and 403 for a sign-up still waiting.
HttpResponse login(const std::string& email, const std::string& password) {
    return DemoServer::instance().client().post(
        "login.php", json{{"emaUsu", email}, {"passUsu", password}}.dump());
}

// The body must be encoded already; the login only chooses whose bearer token goes with it.
HttpResponse formPost(const std::string& endpoint, const std::string& body,
                      const demo::DemoLogin& as) {
    auto& server = DemoServer::instance();
    return server.client().send(
        {"POST", "/fulvane_api/" + endpoint, body, server.token(as), kFormType});
}

// Sends the role and club of the very user who asks, since the endpoint answers 403 when they
// differ from those of the token.
json pendingOf(const demo::DemoLogin& as) {
    const json me = DemoServer::instance().user(as);
    const auto response =
        formPost("obtener_solicitudes.php",
                 "rol_solicitante=" + me["codRol"].dump() + "&codEqu=" + me["codEqu"].dump(), as);
    EXPECT_EQ(response.status, 200) << response.body;
    return response.json()["solicitudes"];
}

// Looks for the exact name in the coach's list, so it only tells something about one sign-up if no
// other test has used that name.
bool isPending(const std::string& name) {
    for (const auto& row : pendingOf(demo::kCoach)) {
        if (row["nomUsu"] == name) {
            return true;
        }
    }
    return false;
}

TEST(SignupPage, IsAnAccessibleSpanishFormWithTheClubs) {
    const auto response = DemoServer::instance().client().send({"GET", "/registro.html"});
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.headers.at("content-type"), "text/html; charset=utf-8");
    EXPECT_NE(response.headers.at("content-security-policy").find("default-src 'none'"),
              std::string::npos);
    const std::string cookie = response.headers.at("set-cookie");
    // Each attribute is searched for in the whole header, so their order does not matter.
    for (const char* attribute : {"Secure", "HttpOnly", "SameSite=Strict", "Path=/"}) {
        EXPECT_NE(cookie.find(attribute), std::string::npos) << attribute;
    }
    for (const char* part :
         {"<html lang=\"es\"", "<label for=\"nombre\">", "Club Deportivo Fulvane",
          "name=\"sitio_web\"", "aria-hidden=\"true\"", "viewport"}) {
        EXPECT_NE(response.body.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(DemoServer::instance().client().send({"GET", "/otra.html"}).status, 404);
}

TEST(SignupPage, ASignUpWaitsForTheCoachAndThenLogsIn) {
    const auto client = nextClient();
    const Page page = openPage(client);
    const auto sent = submit(client, signUp(1, page), page);
    ASSERT_EQ(sent.status, 200) << sent.body;
    EXPECT_NE(sent.body.find("¡Solicitud recibida!"), std::string::npos);

    // This has to come before the approval, after which the same email and password get 200. The
    // 403 with its explanation is given only to someone who knows the password.
    const auto waiting = login("publico1@prueba.test", "Segura-1");
    EXPECT_EQ(waiting.status, 403) << waiting.body;
    EXPECT_EQ(waiting.json()["error"], "Tu registro aún no ha sido aprobado por el club. Podrás "
                                       "iniciar sesión cuando lo aprueben.");
    EXPECT_EQ(login("publico1@prueba.test", "otra-clave").status, 401)
        << "without the password nothing tells that the sign-up exists";

    // Stays null unless the loop finds the row, which the assertion below turns into a clear
    // failure before any field is read.
    json request;
    for (const auto& row : pendingOf(demo::kCoach)) {
        if (row["nomUsu"] == "Persona Pública 1") {
            request = row;
        }
    }
    ASSERT_FALSE(request.is_null());
    EXPECT_EQ(request["codRol"], 2);
    // The form sent the document as text; the list gives it back as a number.
    EXPECT_EQ(request["docUsu"], 777000001);
    const auto approved =
        formPost("procesar_solicitud.php", "codUsu=" + request["codUsu"].dump() + "&accion=aprobar",
                 demo::kCoach);
    ASSERT_EQ(approved.status, 200) << approved.body;
    EXPECT_EQ(approved.json()["ok"], true);
    EXPECT_EQ(login("publico1@prueba.test", "Segura-1").status, 200);
    EXPECT_FALSE(isPending("Persona Pública 1"));
}

// The page keeps the app's rule: a space typed at an end (as phone keyboards
// add one) is not part of the password, so the app's trimmed login matches.
TEST(SignupPage, APasswordTypedWithSpacesAtItsEndsLogsInAsTheAppSendsIt) {
    const auto client = nextClient();
    const Page page = openPage(client);
    const auto shown = DemoServer::instance().client().send({"GET", "/registro.html"});
    EXPECT_NE(shown.body.find("id=\"password-hint\">Mínimo 8 caracteres. Los espacios al inicio y "
                              "al final no cuentan.</p>"),
              std::string::npos)
        << shown.body;
    // The typed value has a space at each end and one inside. The outer ones are dropped and the
    // inner one is kept, so "Clave 2025" logs in below and "Clave2025" does not.
    const auto sent = submit(client, with(signUp(40, page), "password", " Clave 2025 "), page);
    ASSERT_EQ(sent.status, 200) << sent.body;
    json request;
    for (const auto& row : pendingOf(demo::kCoach)) {
        if (row["nomUsu"] == "Persona Pública 40") {
            request = row;
        }
    }
    ASSERT_FALSE(request.is_null());
    ASSERT_EQ(formPost("procesar_solicitud.php",
                       "codUsu=" + request["codUsu"].dump() + "&accion=aprobar", demo::kCoach)
                  .status,
              200);
    EXPECT_EQ(login("publico40@prueba.test", "Clave 2025").status, 200);
    EXPECT_EQ(login("publico40@prueba.test", "Clave2025").status, 401) << "inner spaces count";
}

TEST(SignupPage, ARejectedSignUpIsGone) {
    const auto client = nextClient();
    const Page page = openPage(client);
    ASSERT_EQ(submit(client, signUp(2, page), page).status, 200);
    json request;
    for (const auto& row : pendingOf(demo::kManager)) {
        if (row["nomUsu"] == "Persona Pública 2") {
            request = row;
        }
    }
    ASSERT_FALSE(request.is_null());
    // The same body is sent twice: the first rejection answers 200 and the second 404, as the
    // request no longer exists.
    const std::string body = "codUsu=" + request["codUsu"].dump() + "&accion=rechazar";
    EXPECT_EQ(formPost("procesar_solicitud.php", body, demo::kManager).status, 200);
    EXPECT_EQ(formPost("procesar_solicitud.php", body, demo::kManager).status, 404);
    // A sign-up still waiting would give 403 here, so 401 shows that the account itself is gone.
    EXPECT_EQ(login("publico2@prueba.test", "Segura-2").status, 401);
}

TEST(SignupPage, AnExistingEmailGetsTheSameAnswerAndItsOwnerIsUnchanged) {
    const auto client = nextClient();
    const Page page = openPage(client);
    const auto fresh = submit(client, signUp(3, page), page);
    const auto existing = submit(client, with(signUp(4, page), "correo", demo::kCoach.email), page);
    // Status and visible content must match, or the page would reveal which emails are registered.
    // Only the part from "<main>" on is compared, and a page without it makes substr throw.
    EXPECT_EQ(existing.status, fresh.status);
    EXPECT_EQ(existing.body.substr(existing.body.find("<main>")),
              fresh.body.substr(fresh.body.find("<main>")));
    // The second form carried the coach's email with another password: the old password must still
    // work and the new one must not.
    EXPECT_EQ(login(demo::kCoach.email, demo::kCoach.password).status, 200);
    EXPECT_EQ(login(demo::kCoach.email, "Segura-4").status, 401);
    EXPECT_FALSE(isPending("Persona Pública 4"));
}

TEST(SignupPage, TheHiddenFieldStoresNothingButLooksTheSame) {
    const auto client = nextClient();
    const Page page = openPage(client);
    // Everything but the hidden field is valid, so nothing else can explain why the request is
    // missing from the list. The sender sees the usual confirmation.
    const auto answer = submit(client, with(signUp(5, page), "sitio_web", "http://spam"), page);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("¡Solicitud recibida!"), std::string::npos);
    EXPECT_FALSE(isPending("Persona Pública 5"));
}

struct TokenRow {
    const char* name;
    bool sendCookie;
    // An empty string is a value to send, different from nullptr, which leaves the page's genuine
    // token in the field.
    const char* fieldToken; // nullptr: the page's own
};

TEST(SignupPage, APostWithoutTheMatchingFormTokenIsRefused) {
    const auto client = nextClient();
    const TokenRow rows[] = {
        {"no_cookie", false, nullptr},
        {"other_field", true, "0000000000000000000000000000000000000000000000000000000000000000"},
        {"empty_field", true, ""}};
    int unique = 10;
    for (const auto& row : rows) {
        Page page = openPage(client);
        Fields fields = signUp(++unique, page);
        if (row.fieldToken) {
            fields = with(fields, "csrf", row.fieldToken);
        }
        // The fields were built before this, so the genuine token is still in "csrf" and only the
        // cookie is missing.
        if (!row.sendCookie) {
            page.cookie.clear();
        }
        const auto answer = submit(client, fields, page);
        EXPECT_EQ(answer.status, 403) << row.name;
        EXPECT_NE(answer.body.find("El formulario caducó"), std::string::npos) << row.name;
        EXPECT_FALSE(isPending("Persona Pública " + std::to_string(unique))) << row.name;
    }
}

struct FieldRow {
    const char* name;
    // Used twice by the test: as the name of the field to change and, followed by "-error", as the
    // id of the element that must show the message.
    const char* field;
    std::string value;
    const char* message;
};

class SignupFieldErrors : public ::testing::TestWithParam<FieldRow> {};

// Each row spoils one field of a valid form, so the message can only come from that field.
// "seven_once_its_ends_are_trimmed" types 10 characters, of which 7 remain without the outer
// spaces, and is refused like the plain 7.
TEST_P(SignupFieldErrors, ShowTheMessageByTheFieldAndStoreNothing) {
    // Static, so it goes on counting from row to row: the 14 rows take 101 to 114, clear of the
    // numbers used by the other tests.
    static int unique = 100;
    const FieldRow& row = GetParam();
    const auto client = nextClient();
    const Page page = openPage(client);
    const std::string name = "Persona Pública " + std::to_string(++unique);
    Fields fields = with(signUp(unique, page), row.field, row.value);
    const auto answer = submit(client, fields, page);
    EXPECT_EQ(answer.status, 400) << answer.body;
    EXPECT_NE(answer.body.find(std::string("id=\"") + row.field + "-error\">" + row.message),
              std::string::npos)
        << answer.body;
    EXPECT_EQ(answer.body.find("<script>"), std::string::npos) << "typed text is never markup";
    // When the spoiled field is the name itself, a stored request would carry the row's value and
    // not the generated name, so that is what must be looked for.
    EXPECT_FALSE(isPending(row.field == std::string("nombre") ? row.value : name));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, SignupFieldErrors, ::testing::Values(
    FieldRow{"missing_name", "nombre", "", "Ingresa el nombre."},
    FieldRow{"huge_name", "nombre", std::string(10000, 'n'), "El nombre admite como máximo 100 caracteres."},
    FieldRow{"missing_document", "documento", "", "Ingresa el documento."},
    FieldRow{"document_with_letters", "documento", "12ab56", "El documento debe tener entre 4 y 15 dígitos, sin puntos ni letras."},
    FieldRow{"impossible_date", "fecha_nacimiento", "2011-02-30", "La fecha de nacimiento no es válida (AAAA-MM-DD)."},
    FieldRow{"future_date", "fecha_nacimiento", "2999-01-01", "La fecha de nacimiento no puede ser futura."},
    FieldRow{"email_without_at", "correo", "publico.prueba.test", "El correo no es válido."},
    FieldRow{"short_password", "password", "abc", "La contraseña debe tener al menos 8 caracteres."},
    FieldRow{"seven_characters", "password", "Clave25", "La contraseña debe tener al menos 8 caracteres."},
    FieldRow{"seven_once_its_ends_are_trimmed", "password", "  Clave25 ", "La contraseña debe tener al menos 8 caracteres."},
    FieldRow{"no_role", "rol", "", "Elige si te registras como jugador o como acudiente."},
    FieldRow{"staff_role", "rol", "1", "Elige si te registras como jugador o como acudiente."},
    FieldRow{"unknown_club", "club", "99999", "Selecciona tu club."},
    FieldRow{"script_in_phone", "telefono", "<script>alert(1)</script>", "El teléfono no es válido."}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A guardian signing up is an adult; a child signs up as a player.
TEST(SignupPage, AMinorCannotSignUpAsGuardian) {
    const auto client = nextClient();
    const Page page = openPage(client);
    // Role and date are changed together because it is the pair that is refused: signUp() itself
    // uses a 2011 birth date with role 2, and that is accepted.
    Fields fields = with(with(signUp(190, page), "rol", "4"), "fecha_nacimiento", "2012-06-15");
    const auto answer = submit(client, fields, page);
    EXPECT_EQ(answer.status, 400) << answer.body;
    EXPECT_NE(answer.body.find("id=\"fecha_nacimiento-error\">El acudiente debe ser mayor de edad"),
              std::string::npos)
        << answer.body;
    EXPECT_FALSE(isPending("Persona Pública 190"));
}

TEST(SignupPage, TypedMarkupComesBackAsText) {
    const auto client = nextClient();
    const Page page = openPage(client);
    Fields fields = with(signUp(200, page), "nombre", "<script>alert('x')</script>");
    // The short password makes the server refuse the form, and a refused form comes back with the
    // typed name in it, which is what the test needs to see.
    fields = with(fields, "password", "abc");
    const auto answer = submit(client, fields, page);
    EXPECT_EQ(answer.status, 400);
    EXPECT_NE(answer.body.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"),
              std::string::npos);
    EXPECT_EQ(answer.body.find("<script>"), std::string::npos);
}

// A typed quote cannot close the attribute the value comes back in, so no
// element of the visitor's making reaches the page.
TEST(SignupPage, TypedQuotesStayInsideTheirAttribute) {
    const auto client = nextClient();
    const Page page = openPage(client);
    // The name begins with a double quote and a closing bracket, which would end a value="..."
    // attribute if written raw. The email below tries the same with a single quote.
    Fields fields = with(signUp(201, page), "nombre", "\"><img src=\"https://127.0.0.1:9/x.png\">");
    fields = with(fields, "correo", "a'><b>@x.co");
    fields = with(fields, "password", "abc");
    const auto answer = submit(client, fields, page);
    EXPECT_EQ(answer.status, 400);
    EXPECT_NE(answer.body.find("value=\"&quot;&gt;&lt;img src=&quot;https://127.0.0.1:9/x.png&quot;&gt;\""),
              std::string::npos)
        << answer.body;
    EXPECT_EQ(answer.body.find("<img"), std::string::npos);
    EXPECT_EQ(answer.body.find("<b>"), std::string::npos);
}

// The brake counts forms that would be accepted: forms refused for a typo
// never use it up, and the braked form comes back with what was typed.
TEST(SignupPage, AnAddressIsLimitedToTenAcceptedFormsAnHour) {
    auto& server = DemoServer::instance();
    const HttpsClient client(server.process().port(), server.process().certFile(), "127.0.200.9");
    const Page page = openPage(client);
    // Twelve refused forms, more than the limit of ten, go first. If they counted, the ten valid
    // ones that follow could not all get 200.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(submit(client, with(signUp(300 + i, page), "password", "x"), page).status, 400);
    }
    std::vector<int> statuses;
    for (int i = 0; i < 10; ++i) {
        statuses.push_back(submit(client, signUp(330 + i, page), page).status);
    }
    // Comparing the whole list shows, on a failure, at which form the limit set in.
    EXPECT_EQ(statuses, std::vector<int>(10, 200));
    // The eleventh valid form from this address. Its name of its own lets the test find it in the
    // returned page and make sure it was not stored.
    const Fields braked = with(signUp(341, page), "nombre", "Lucía Frenada");
    const auto answer = submit(client, braked, page);
    EXPECT_EQ(answer.status, 429);
    EXPECT_NE(answer.body.find("Demasiados intentos"), std::string::npos);
    EXPECT_NE(answer.body.find("value=\"Lucía Frenada\""), std::string::npos) << answer.body;
    EXPECT_FALSE(isPending("Lucía Frenada"));
    // Other addresses are not held back.
    const auto other = nextClient();
    const Page otherPage = openPage(other);
    EXPECT_EQ(submit(other, signUp(360, otherPage), otherPage).status, 200);
}

// ---- who decides the requests ----

TEST(SignupRequests, TheRoleAndClubComeFromTheToken) {
    const json coach = DemoServer::instance().user(demo::kCoach);
    // Any code other than the coach's own will do, as the request must be refused for not matching
    // the token.
    const std::string otherClub = std::to_string(coach["codEqu"].get<long long>() + 1000);
    struct Row {
        const char* name;
        const char* endpoint;
        std::string body;
        // A reference, so it must name a login that outlives the table, as the demo constants do.
        const demo::DemoLogin& as;
        int status;
    } rows[] = {
        {"own_role_and_club", "obtener_solicitudes.php",
         "rol_solicitante=3&codEqu=" + coach["codEqu"].dump(), demo::kCoach, 200},
        {"other_role", "obtener_solicitudes.php",
         "rol_solicitante=1&codEqu=" + coach["codEqu"].dump(), demo::kCoach, 403},
        {"other_club", "obtener_solicitudes.php", "rol_solicitante=3&codEqu=" + otherClub,
         demo::kCoach, 403},
        {"guardian_lists", "obtener_solicitudes.php", "rol_solicitante=4", demo::kGuardian, 403},
        {"player_decides", "procesar_solicitud.php", "codUsu=1&accion=aprobar", demo::kPlayer, 403},
        {"other_role_decides", "procesar_solicitud.php", "codUsu=1&accion=aprobar&rolSolicitante=1",
         demo::kCoach, 403},
        {"unknown_action", "procesar_solicitud.php", "codUsu=1&accion=borrar", demo::kCoach, 400},
        {"not_pending", "procesar_solicitud.php", "codUsu=1&accion=aprobar", demo::kCoach, 404},
        {"missing_code", "procesar_solicitud.php", "accion=aprobar", demo::kCoach, 400},
    };
    for (const auto& row : rows) {
        const auto answer = formPost(row.endpoint, row.body, row.as);
        EXPECT_EQ(answer.status, row.status) << row.name << ": " << answer.body;
        ASSERT_TRUE(answer.isJson()) << row.name;
        // Refusals are JSON too, and "ok" must agree with the status: true for the one row that
        // expects 200 and false for the others.
        EXPECT_EQ(answer.json()["ok"], row.status == 200) << row.name;
    }
}

} // namespace
