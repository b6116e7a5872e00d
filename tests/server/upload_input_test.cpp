// Reading multipart forms and judging uploaded pictures by their bytes.
#include "http/api_error.h"
#include "http/image_content.h"
#include "http/multipart_form.h"
#include "sample_images.h"

#include <gtest/gtest.h>

using fulvane::http::ApiError;
using fulvane::http::detectImage;
using fulvane::http::ImageKind;
using fulvane::http::MultipartForm;
namespace demo = fulvane::test;

namespace {

// Passes handwritten form bodies to the parser and byte strings to the image detector, and checks
// what each accepts. The refusals are split by the moment they occur: a Malformed body must fail
// in parse, while an UnreadableTextField body must parse and fail only when its field is read.
// Picture cases pair bytes with the expected kind, or with nullopt when they must not count as a
// picture.
constexpr const char* kType = "multipart/form-data; boundary=XyZ";

// Writes the opening delimiter but not the closing one, so parts can be joined and the caller must
// end the body with "--XyZ--". The last line break belongs to the delimiter that follows, not to
// the value.
std::string textPart(const std::string& name, const std::string& value) {
    return "--XyZ\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
           "\r\n";
}

TEST(MultipartForm, ReadsTextAndFileParts) {
    const std::string body = "preamble to ignore\r\n" + textPart("nomEqu", "Club Ñandú") +
                             "--XyZ\r\nContent-Disposition: form-data; name=\"fotEqu\"; "
                             "filename=\"equipo_7.png\"\r\nContent-Type: image/png\r\n\r\n" +
                             demo::kSmallPng + "\r\n--XyZ--\r\nepilogue";
    const auto form = MultipartForm::parse(kType, body);
    // Two parts, so the text before the first delimiter and after the closing one was not taken
    // for content.
    ASSERT_EQ(form.parts().size(), 2u);
    EXPECT_EQ(form.requireText("nomEqu"), "Club Ñandú");
    const auto* file = form.file("fotEqu");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->filename, "equipo_7.png");
    EXPECT_EQ(file->contentType, "image/png");
    // A PNG signature contains a line break itself, so equal bytes show that the content ends at
    // the delimiter and not at a line end.
    EXPECT_EQ(file->content, demo::kSmallPng);
    // A name that is absent gives null, whereas a text field asked for as a file throws.
    EXPECT_EQ(form.file("otro"), nullptr);
}

TEST(MultipartForm, ReadsQuotedBoundaryAndEscapedNames) {
    // Varies what a client may write differently: a boundary with a space, which needs quotes in
    // the header, other letter case, an unquoted name placed after the filename, and no line break
    // at the end. Of the four line breaks after the name, the first ends the header, the second
    // ends the header block, the third is the content and the fourth belongs to the delimiter.
    const std::string body =
        "--a b\r\ncontent-disposition: FORM-DATA; filename=\"c:\\\\x\\\"y.png\"; "
        "name=f\r\n\r\n\r\n\r\n--a b--";
    const auto form =
        MultipartForm::parse("Multipart/Form-Data; charset=utf-8; boundary=\"a b\"", body);
    ASSERT_NE(form.file("f"), nullptr);
    // In the body the filename reads c:\\x\"y.png; each backslash escapes the character after it,
    // which leaves one backslash and a bare quote.
    EXPECT_EQ(form.file("f")->filename, "c:\\x\"y.png");
    EXPECT_EQ(form.file("f")->content, "\r\n") << "content keeps its own line breaks";
}

struct Malformed {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::string contentType;
    std::string body;
};

class MalformedMultipart : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedMultipart, IsRefusedWithA400) {
    try {
        // Only ApiError is caught, so any other exception fails the test instead of passing as a
        // refusal.
        MultipartForm::parse(GetParam().contentType, GetParam().body);
        FAIL() << "accepted";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.status(), 400);
        EXPECT_FALSE(std::string(error.what()).empty());
    }
}

// A complete part with no closing delimiter, which is by itself the never_closed case. Its first
// line, "--XyZ" and a line break, is 7 characters, so substr(7) in delimiter_glued keeps the
// headers and value and puts them under a spoiled delimiter. The overlong boundary has 71
// characters, one more than MIME allows.
const std::string kOnePart = textPart("a", "1");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bodies, MalformedMultipart, ::testing::Values(
    Malformed{"json_type",            "application/json", kOnePart + "--XyZ--"},
    Malformed{"no_type",              "", kOnePart + "--XyZ--"},
    Malformed{"no_boundary",          "multipart/form-data", kOnePart + "--XyZ--"},
    Malformed{"empty_boundary",       "multipart/form-data; boundary=", kOnePart + "--XyZ--"},
    Malformed{"unclosed_quote",       "multipart/form-data; boundary=\"XyZ", kOnePart + "--XyZ--"},
    Malformed{"overlong_boundary",    "multipart/form-data; boundary=" + std::string(71, 'b'), "--" + std::string(71, 'b') + "--"},
    Malformed{"boundary_not_in_body", kType, "just some text"},
    Malformed{"empty_body",           kType, ""},
    Malformed{"never_closed",         kType, kOnePart},
    Malformed{"truncated_part",       kType, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n12"},
    Malformed{"truncated_headers",    kType, "--XyZ\r\nContent-Disposition: form-da"},
    Malformed{"no_disposition",       kType, "--XyZ\r\nContent-Type: text/plain\r\n\r\nx\r\n--XyZ--"},
    Malformed{"no_headers",           kType, "--XyZ\r\n\r\nx\r\n--XyZ--"},
    Malformed{"nameless_part",        kType, "--XyZ\r\nContent-Disposition: form-data\r\n\r\nx\r\n--XyZ--"},
    Malformed{"not_form_data",        kType, "--XyZ\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nx\r\n--XyZ--"},
    Malformed{"header_without_colon", kType, "--XyZ\r\nContent-Disposition form-data\r\n\r\nx\r\n--XyZ--"},
    Malformed{"delimiter_glued",      kType, "--XyZjunk\r\n" + kOnePart.substr(7) + "--XyZ--"},
    Malformed{"repeated_field",       kType, kOnePart + kOnePart + "--XyZ--"},
    Malformed{"huge_part_headers",    kType, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\nX: " + std::string(5000, 'x') + "\r\n\r\n1\r\n--XyZ--"},
    Malformed{"too_many_parts",       kType, [] { std::string b; for (int i = 0; i < 40; ++i) b += textPart("f" + std::to_string(i), "v"); return b + "--XyZ--"; }()}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct FieldCase {
    const char* name;
    // Holds the parts alone; the test adds the closing delimiter.
    std::string body;
};

// The three encoding cases break UTF-8 in different ways: C3 is followed by 28, which is no
// continuation byte, C0 AF is a two-byte form of "/", and ED A0 80 encodes the surrogate U+D800.
class UnreadableTextField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(UnreadableTextField, IsA400NamingTheField) {
    // Stays outside the try block, so a body refused this early fails the test: text is judged
    // when it is read, not when the form is parsed.
    const auto form = MultipartForm::parse(kType, GetParam().body + "--XyZ--");
    try {
        // The limit is 8, so the nine digits of too_long exceed it by one.
        form.requireText("a", 8);
        FAIL() << "accepted";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.status(), 400);
        // The space before the name matters, since a lone "a" would be found in almost any
        // message.
        EXPECT_NE(std::string(error.what()).find(" a"), std::string::npos) << error.what();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, UnreadableTextField, ::testing::Values(
    FieldCase{"missing",        textPart("b", "1")},
    FieldCase{"too_long",       textPart("a", "123456789")},
    FieldCase{"invalid_utf8",   textPart("a", "\xc3\x28")},
    FieldCase{"overlong_utf8",  textPart("a", "\xc0\xaf")},
    FieldCase{"surrogate",      textPart("a", "\xed\xa0\x80")},
    FieldCase{"a_file",         "--XyZ\r\nContent-Disposition: form-data; name=\"a\"; filename=\"a.txt\"\r\n\r\n1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MultipartForm, RefusesATextFieldWhereAFileBelongs) {
    const auto form = MultipartForm::parse(kType, textPart("fotEqu", "x") + "--XyZ--");
    EXPECT_THROW(form.file("fotEqu"), ApiError);
}

struct ImageCase {
    const char* name;
    std::string bytes;
    // Empty when the bytes must be refused, even if they begin like a picture.
    std::optional<ImageKind> kind;
};

class ImageContent : public ::testing::TestWithParam<ImageCase> {};

// The signature alone is not enough: cut files and files with markup after the image must be
// refused. A JPEG followed by a second JPEG is still accepted, while one followed by a script is
// not.
TEST_P(ImageContent, IsJudgedByItsBytes) {
    EXPECT_EQ(detectImage(GetParam().bytes), GetParam().kind);
}

// Works on its own copy, so the shared sample stays intact; the position must lie inside the
// string. In a PNG the signature takes 8 bytes and the IHDR chunk 25, with its checksum at offsets
// 29 to 32. Writing 0 at 29 thus spoils the checksum, provided the sample has another value there,
// and substr(33) skips the whole chunk.
std::string withByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pictures, ImageContent, ::testing::Values(
    ImageCase{"png",                      demo::kSmallPng, ImageKind::Png},
    ImageCase{"jpeg",                     demo::kSmallJpeg, ImageKind::Jpeg},
    ImageCase{"progressive_jpeg",         demo::kProgressiveJpeg, ImageKind::Jpeg},
    ImageCase{"jpeg_with_appended_image", demo::kSmallJpeg + demo::kSmallJpeg, ImageKind::Jpeg},
    ImageCase{"empty",                    "", std::nullopt},
    ImageCase{"html",                     "<!DOCTYPE html><script>alert(1)</script>", std::nullopt},
    ImageCase{"png_signature_then_html",  kPngSignature + "<html><script>alert(1)</script></html>", std::nullopt},
    ImageCase{"png_then_html",            demo::kSmallPng + "<script>alert(1)</script>", std::nullopt},
    ImageCase{"png_truncated",            demo::kSmallPng.substr(0, demo::kSmallPng.size() - 5), std::nullopt},
    ImageCase{"png_bad_crc",              withByte(demo::kSmallPng, 29, 0), std::nullopt},
    ImageCase{"png_without_ihdr",         kPngSignature + demo::kSmallPng.substr(33), std::nullopt},
    ImageCase{"jpeg_soi_then_text",       std::string("\xff\xd8\xff", 3) + "<html></html>", std::nullopt},
    ImageCase{"jpeg_truncated",           demo::kSmallJpeg.substr(0, demo::kSmallJpeg.size() - 2), std::nullopt},
    ImageCase{"jpeg_then_script",         demo::kSmallJpeg + "<script>alert(1)</script>", std::nullopt},
    ImageCase{"jpeg_segment_past_end",    demo::kSmallJpeg.substr(0, 30), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
