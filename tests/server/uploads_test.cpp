// Stored photos, logos and videos are served read-only from the uploads
// folder, and nothing outside it is ever served.
#include "support/demo_server.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using fulvane::test::DemoServer;
namespace demo = fulvane::test;
namespace fs = std::filesystem;

namespace {

// The lengths are explicit because a plain literal would end at its first zero byte. The second
// part starts with three of them, and the whole comes to 16 bytes.
const std::string kPngBytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR", 8);

// Parent folders come first because ofstream does not create them. The stream is a temporary, so
// the file is flushed and closed before this returns and the server can read all of it.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files every case reads, made once beside the test server's database.
class UploadFiles : public ::testing::Environment {
public:
    void SetUp() override {
        const fs::path folder = DemoServer::instance().process().folder();
        const fs::path uploads = folder / "uploads";
        write(uploads / "usuarios" / "3f9a0c.png", kPngBytes);
        write(uploads / "competiciones" / "liga.JPG", "jpeg bytes");
        write(uploads / "equipos" / "escudo.webp", "webp bytes");
        // A row below asks for this as uploads/logo_club.png. Nothing is written at that path, so
        // a 200 there shows that the server found the file under equipos.
        write(uploads / "equipos" / "logo_club.png", "logo bytes");
        write(uploads / "presentacion.mp4", "video bytes");
        write(uploads / "usuarios" / "notas.txt", "text");
        // Its folder and extension are both served in other rows, so the 404 expected for it hangs
        // on the leading dot.
        write(uploads / "usuarios" / ".oculto.png", "hidden");
        fs::create_directories(uploads / "usuarios" / "carpeta.png");
        // This file has to exist: a 404 for uploads/usuarios/../../secreto.png then means a
        // refusal and not a missing file.
        write(folder / "secreto.png", "outside the uploads folder");
        fs::create_symlink(folder / "secreto.png", uploads / "usuarios" / "enlace.png");
        write(folder / "fuera" / "x.png", "a folder beside uploads");
    }
};
// Registration happens during static initialisation, but SetUp, and with it the first use of the
// server here, waits until the tests run. GoogleTest owns the object and deletes it.
const auto* const kFiles = ::testing::AddGlobalTestEnvironment(new UploadFiles);

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The body is a std::string because kPngBytes contains zero bytes.
struct Served {
    const char* name;
    const char* target;
    const char* contentType;
    std::string body;
    // Logos may sit in shared caches; photos of people and anything else not.
    const char* cacheControl;
};

constexpr const char* kPublic = "public, max-age=86400";
constexpr const char* kPrivate = "private, max-age=86400";

class ServedFile : public ::testing::TestWithParam<Served> {};

TEST_P(ServedFile, ComesWithItsTypeAndWithoutAToken) {
    const auto& row = GetParam();
    const auto response = DemoServer::instance().client().get(row.target);
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.headers.at("content-type"), row.contentType);
    EXPECT_EQ(response.headers.at("x-content-type-options"), "nosniff");
    EXPECT_EQ(response.headers.at("cache-control"), row.cacheControl);
    EXPECT_EQ(response.body, row.body);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, ServedFile, ::testing::Values(
    Served{"user_photo", "uploads/usuarios/3f9a0c.png", "image/png", kPngBytes, kPrivate},
    Served{"with_a_cache_busting_query", "uploads/usuarios/3f9a0c.png?v=1712345678901", "image/png", kPngBytes, kPrivate},
    Served{"competition_logo_upper_case_extension", "uploads/competiciones/liga.JPG", "image/jpeg", "jpeg bytes", kPublic},
    Served{"team_logo", "uploads/equipos/escudo.webp", "image/webp", "webp bytes", kPublic},
    Served{"team_video_at_the_top", "uploads/presentacion.mp4", "video/mp4", "video bytes", kPrivate},
    Served{"team_logo_named_without_its_folder", "uploads/logo_club.png", "image/png", "logo bytes", kPrivate}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class RefusedPath : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedPath, IsAJson404) {
    auto& server = DemoServer::instance();
    // The target is joined as plain text, so dot segments, doubled slashes and escapes such as %2e
    // reach send as written.
    const auto response =
        server.client().send({"GET", std::string("/fulvane_api/") + GetParam(), "", ""});
    EXPECT_EQ(response.status, 404) << response.body;
    EXPECT_EQ(response.headers.at("content-type"), "application/json; charset=utf-8");
    ASSERT_TRUE(response.isJson()) << response.body;
    EXPECT_EQ(response.json()["ok"], false);
    // The word occurs in the contents of secreto.png, so finding it would mean that the file
    // leaked into the error.
    EXPECT_EQ(response.body.find("outside"), std::string::npos);
}

// There is no name generator, so cases are numbered from 0 in list order, and a path added in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedPath,
    ::testing::Values("uploads/usuarios/../../secreto.png", "uploads/../secreto.png",
                      "uploads/usuarios/%2e%2e/%2e%2e/secreto.png",
                      "uploads/usuarios/..%2f..%2fsecreto.png",
                      "uploads/usuarios/%2e%2e%2fsecreto.png", "uploads//etc/passwd",
                      "uploads/usuarios//etc/passwd", "uploads/usuarios/enlace.png",
                      "uploads/fuera/x.png", "uploads/otros/3f9a0c.png",
                      "uploads/usuarios/no_existe.png", "uploads/usuarios/notas.txt",
                      "uploads/usuarios/.oculto.png", "uploads/usuarios/carpeta.png",
                      "uploads/usuarios/3f9a0c", "uploads/usuarios/", "uploads/"));

// The same photo gets a 200 by GET above, so the 405 is due to the method and not to the path.
TEST(Uploads, OnlyGetIsServed) {
    const auto response = DemoServer::instance().client().send(
        {"POST", "/fulvane_api/uploads/usuarios/3f9a0c.png", "x", ""});
    EXPECT_EQ(response.status, 405);
    EXPECT_EQ(response.headers.at("allow"), "GET");
    EXPECT_EQ(response.json()["ok"], false);
}

} // namespace
