// The club's competitions: the list the screen reads, registering one with
// its logo (multipart), editing its texts and deleting it.
#include "club_database.h"
#include "sample_images.h"
#include "support/demo_server.h"
#include "team_forms.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using fulvane::test::ClubDatabase;
using fulvane::test::DemoServer;
using fulvane::test::FormField;
using nlohmann::json;
namespace demo = fulvane::test;
namespace fs = std::filesystem;

namespace {

// Read from the manager's user record, so no test relies on a fixed key for the demo club.
long long demoClub() {
    return DemoServer::instance().user(demo::kManager)["codEqu"].get<long long>();
}

// ClubDatabase binds its parameters as texts and form fields are texts, so codes pass through here
// on their way to both.
std::string text(long long value) {
    return std::to_string(value);
}

// The club is part of the condition because the other club also has a category called `Sub 9`; the
// name alone could give the wrong one. An unknown name gives -1.
long long categoryCode(const std::string& name) {
    return ClubDatabase().number("SELECT cod_cat FROM categories WHERE nom_cat = ? AND cod_equ = ?",
                                 {name, text(demoClub())});
}

// The folder on disk where the server keeps the logos. Looking at it directly lets the tests see
// files that no answer of the API mentions.
fs::path logoFolder() {
    return fs::path(DemoServer::instance().process().folder()) / "uploads" / "competiciones";
}

// Lists the demo club as the given user. The checks are EXPECT, since ASSERT can't be used in a
// function that returns a value, so a failure is recorded and the tests carry on with whatever
// `data` holds.
json competitions(const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    const auto response = server.client().get(
        "competiciones_listar_por_equipo.php?codEqui=" + text(demoClub()), server.token(as));
    EXPECT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    return response.json()["data"];
}

// Without a match the returned nullptr becomes a JSON null, not an empty object. Callers test
// `is_object()` before reading fields, or `is_null()` to show that a competition is absent. Each
// call fetches the list again as the manager, so it sees the current state.
json competitionNamed(const std::string& name) {
    for (const auto& competition : competitions()) {
        if (competition["nomCom"] == name) {
            return competition;
        }
    }
    return nullptr;
}

// A complete, valid form. The name is wrapped in spaces, so every test that later finds `Copa
// Andina` by its plain name also shows that ` Copa Andina ` was trimmed. The third value of the
// last field is the file name that makes it an upload.
std::vector<FormField> competitionForm(const std::string& name, long long codCat,
                                       long long codEqu = demoClub()) {
    return {{"nomCom", " " + name + " "},
            {"orgCom", "Liga Antioqueña"},
            {"infCom", "Partidos los domingos."},
            {"codCat", text(codCat)},
            {"codEqu", text(codEqu)},
            {"fotCom", demo::kSmallPng, "logo_liga.png"}};
}

// Registering needs multipart because of the logo; editing and deleting send JSON through post.
demo::HttpResponse submit(const std::vector<FormField>& fields,
                          const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    return demo::postMultipart(server.client(), "insertar_competicion.php",
                               demo::multipartBody(fields), server.token(as));
}

demo::HttpResponse post(const std::string& endpoint, const json& body,
                        const demo::DemoLogin& as = demo::kManager) {
    auto& server = DemoServer::instance();
    return server.client().post(endpoint, body.dump(), server.token(as));
}

TEST(Competitions, TheDemoListWithTheKeysTheScreenReads) {
    // Read as a coach, while competitionNamed below reads as the manager, so both roles are shown
    // to have access to the list.
    const json list = competitions(demo::kCoach);
    ASSERT_GE(list.size(), 2u);
    const json league = competitionNamed("Liga Metropolitana Infantil");
    ASSERT_TRUE(league.is_object());
    EXPECT_EQ(league["orgCom"], "Liga Antioqueña de Fútbol");
    EXPECT_TRUE(league["nomCat"].is_string());
    EXPECT_TRUE(league["anoCat"].is_number_integer());
    // A competition without a logo answers an empty text, not null.
    EXPECT_EQ(league["fotCom"], "");
    for (const char* key : {"codCom", "infCom", "codCat"}) {
        EXPECT_TRUE(league.contains(key)) << key;
    }
}

TEST(Competitions, NothingOfAnotherClub) {
    // The row is written straight into the database, since the manager's own requests can't create
    // anything in the other club.
    ClubDatabase().run("INSERT INTO competitions (cod_equ, nom_com) VALUES (?, 'Copa Ajena')",
                       {text(demo::otherClub().club)});
    EXPECT_TRUE(competitionNamed("Copa Ajena").is_null());
}

TEST(Competitions, RegisteredWithItsLogoAnswers201) {
    const auto response = submit(competitionForm("Copa Andina", categoryCode("Sub 11")));
    ASSERT_EQ(response.status, 201) << response.body;
    EXPECT_EQ(response.json()["ok"], true);
    const std::string fotCom = response.json()["fotCom"];
    // The answer must be a bare file name, because it is joined to the folder on disk and to the
    // `uploads/competiciones/` path below.
    EXPECT_EQ(fotCom.find('/'), std::string::npos) << fotCom;
    EXPECT_TRUE(fs::exists(logoFolder() / fotCom));

    const json stored = competitionNamed("Copa Andina");
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["fotCom"], fotCom);
    EXPECT_EQ(stored["nomCat"], "Sub 11");
    // Fetched without passing a token, and the body must be the same bytes that were uploaded.
    const auto logo = DemoServer::instance().client().get("uploads/competiciones/" + fotCom);
    EXPECT_EQ(logo.status, 200);
    EXPECT_EQ(logo.body, demo::kSmallPng);
}

struct Refusal {
    const char* name;
    // A function instead of a ready form: the table below is built before the tests run, and forms
    // need category codes from the running server. The test calls it when the server is in use.
    std::function<std::vector<FormField>()> form;
    int status;
    const char* message;
};

// Takes the fields by value, so the caller's form stays as it was. It removes every field with
// that name.
std::vector<FormField> without(std::vector<FormField> fields, const std::string& name) {
    std::erase_if(fields, [&](const FormField& field) { return field.name == name; });
    return fields;
}

// Swaps only the content of the logo. The file name still ends in .png, so a refusal can't be
// blamed on the extension.
std::vector<FormField> withLogoBytes(const std::string& bytes) {
    auto fields = without(competitionForm("Copa Logo", categoryCode("Sub 11")), "fotCom");
    fields.push_back({"fotCom", bytes, "logo.png"});
    return fields;
}

// Each row breaks one rule of a valid form and gives the exact message expected. The large logo
// starts with a real PNG followed by 2 * 1024 * 1024 = 2,097,152 bytes, so it exceeds 2 MB without
// failing for its first bytes. A foreign category answers 404, but a foreign club in the form
// answers 403.
const Refusal kRefusals[] = {
    {"no_logo",
     [] { return without(competitionForm("Copa Sin Logo", categoryCode("Sub 11")), "fotCom"); },
     400, "Por favor selecciona un logo o foto"},
    {"logo_not_an_image", [] { return withLogoBytes("<svg></svg>"); }, 400,
     "El logo debe ser una imagen PNG o JPEG."},
    {"logo_over_2_mb",
     [] { return withLogoBytes(demo::kSmallPng + std::string(2 * 1024 * 1024, 'x')); }, 413,
     "El logo no puede superar los 2 MB."},
    {"blank_name", [] { return competitionForm("  ", categoryCode("Sub 11")); }, 400,
     "El nombre es obligatorio"},
    {"category_null",
     [] {
         // The 1 is only a filler that is removed at once; the field is then sent as the text
         // `null`, as a form has no real null.
         auto f = without(competitionForm("Copa Nula", 1), "codCat");
         f.push_back({"codCat", "null"});
         return f;
     },
     400, "Selecciona una categoría."},
    {"category_of_another_club",
     [] { return competitionForm("Copa Ajena Cat", demo::otherClub().category); }, 404,
     "La categoría no existe."},
    {"another_club_in_the_form",
     [] {
         return competitionForm("Copa Otro Club", categoryCode("Sub 11"), demo::otherClub().club);
     },
     403, "No tienes permiso para esta operación."},
};

class CompetitionRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(CompetitionRefused, WithAMessageAndNoFileLeft) {
    const auto before = competitions().size();
    const auto response = submit(GetParam().form());
    EXPECT_EQ(response.status, GetParam().status) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    EXPECT_EQ(response.json()["message"], GetParam().message);
    EXPECT_EQ(competitions().size(), before);
    // With an error code the iterator doesn't throw when the folder doesn't exist yet; the loop is
    // then skipped, as there is no file to check.
    std::error_code missing;
    for (auto it = fs::directory_iterator(logoFolder(), missing);
         !missing && it != fs::directory_iterator(); ++it) {
        // Every file in the folder must belong to exactly one stored competition. A logo saved
        // before the form was refused, and not removed, would count 0 here.
        EXPECT_TRUE(ClubDatabase().number("SELECT COUNT(*) FROM competitions WHERE fot_com = ?",
                                          {it->path().filename().string()}) == 1)
            << "orphan " << it->path();
    }
}

INSTANTIATE_TEST_SUITE_P(Form, CompetitionRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Competitions, RegisteringIsForManagersOnly) {
    EXPECT_EQ(submit(competitionForm("Copa Formador", categoryCode("Sub 11")), demo::kCoach).status,
              403);
    EXPECT_TRUE(competitionNamed("Copa Formador").is_null());
}

// An empty text means different things by field: an empty `orgCom` clears the organiser, while an
// empty `fotCom` leaves the stored logo alone.
TEST(Competitions, EditChangesTheTextsAndKeepsTheLogo) {
    ASSERT_EQ(submit(competitionForm("Copa Editable", categoryCode("Sub 9"))).status, 201);
    const json before = competitionNamed("Copa Editable");
    const auto response = post("editar_competicion.php", {{"codCom", before["codCom"]},
                                                          {"nomCom", "Copa Editada"},
                                                          {"orgCom", ""},
                                                          {"infCom", "Nuevas reglas"},
                                                          {"fotCom", ""}});
    ASSERT_EQ(response.status, 200) << response.body;
    const json after = competitionNamed("Copa Editada");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["orgCom"], "");
    EXPECT_EQ(after["infCom"], "Nuevas reglas");
    EXPECT_EQ(after["fotCom"], before["fotCom"]);

    EXPECT_EQ(post("editar_competicion.php",
                   {{"codCom", before["codCom"]}, {"nomCom", " "}, {"orgCom", ""}, {"infCom", ""}})
                  .status,
              400);
}

TEST(Competitions, DeleteUnlinksItsMatchesAndRemovesTheLogo) {
    ASSERT_EQ(submit(competitionForm("Copa Efímera", categoryCode("Sub 9"))).status, 201);
    // Read before deleting, because the code and the logo's file name can't be fetched from the
    // list afterwards.
    const json competition = competitionNamed("Copa Efímera");
    const long long codCom = competition["codCom"];
    ClubDatabase db;
    const long long match =
        db.run("INSERT INTO events (cod_equ, cod_cat, cod_com, tipo_evento, fec_par) "
               "VALUES (?, ?, ?, 'PARTIDO', '2030-01-01 10:00:00') RETURNING cod_par",
               {text(demoClub()), text(categoryCode("Sub 9")), text(codCom)});

    const auto response = post("eliminar_competicion.php", {{"codCom", codCom}});
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_TRUE(competitionNamed("Copa Efímera").is_null());
    // `<null>` says that the match still exists with its link cleared; had it been deleted along
    // with the competition, the helper would give `<no row>`.
    EXPECT_EQ(db.text("SELECT cod_com FROM events WHERE cod_par = ?", {text(match)}), "<null>");
    EXPECT_FALSE(fs::exists(logoFolder() / competition["fotCom"].get<std::string>()));
    // Deleting again finds nothing and answers 404 instead of repeating the success.
    EXPECT_EQ(post("eliminar_competicion.php", {{"codCom", codCom}}).status, 404);
}

// A competition of another club gets the same 404 as one that doesn't exist, not a 403 that would
// confirm the code. The edit sends a non-blank name, so the refusal can't come from the text
// check, and the final count shows the row survived.
TEST(Competitions, AnotherClubsIsUnknown) {
    const long long foreign =
        ClubDatabase().run("INSERT INTO competitions (cod_equ, nom_com) VALUES (?, 'Copa Lejana') "
                           "RETURNING cod_com",
                           {text(demo::otherClub().club)});
    EXPECT_EQ(post("eliminar_competicion.php", {{"codCom", foreign}}).status, 404);
    EXPECT_EQ(post("editar_competicion.php",
                   {{"codCom", foreign}, {"nomCom", "X"}, {"orgCom", ""}, {"infCom", ""}})
                  .status,
              404);
    EXPECT_EQ(ClubDatabase().number("SELECT COUNT(*) FROM competitions WHERE cod_com = ?",
                                    {text(foreign)}),
              1);
}

} // namespace
