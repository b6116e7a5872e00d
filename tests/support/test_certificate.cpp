/*
 * Builds a self-signed elliptic-curve certificate with OpenSSL and hands it and its key to Qt as
 * PEM text. OpenSSL objects are held by smart pointers, so a step that fails and throws leaks
 * nothing. The shared instance serves both as the fake server's default identity and as the
 * authority the client is told to trust, so both sides must use that same one.
 */
#include "test_certificate.h"

#include <QRandomGenerator>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

template <auto Free> struct Deleter {
    template <typename T> void operator()(T* pointer) const { Free(pointer); }
};
using PKeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

void check(bool ok, const char* step) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + step + " failed");
}

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // X509_add_ext stores a copy, so the local pointer still frees its own extension; -1 appends
    // it at the end.
    check(extension && X509_add_ext(certificate, extension.get(), -1), "extension");
}

QByteArray pemOf(const std::function<int(BIO*)>& write) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(bio && write(bio.get()), "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The memory belongs to the BIO, so it is copied before the BIO is freed on return.
    return QByteArray(data, size);
}

} // namespace

TestCertificate TestCertificate::make() {
    PKeyPtr key(EVP_EC_gen("P-256"));
    check(bool(key), "key");

    X509Ptr certificate(X509_new());
    X509* cert = certificate.get();
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    check(X509_set_version(cert, 2), "version");
    ASN1_INTEGER_set(X509_get_serialNumber(cert),
                     long(QRandomGenerator::global()->bounded(1 << 30)));
    // Validity starts an hour in the past, so a small clock difference does not make the new
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    check(X509_set_issuer_name(cert, name), "issuer");
    check(X509_set_pubkey(cert, key.get()), "public key");
    // The one certificate is both trust anchor and server certificate, so it carries the CA rights
    // as well as serverAuth.
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert, NID_ext_key_usage, "serverAuth");
    addExtension(cert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    // Signing comes last because the signature covers every field set above. X509_sign returns the
    // signature's size, or 0 on failure.
    check(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

    const QByteArray certificatePem =
        pemOf([&](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
    const QByteArray keyPem = pemOf([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return TestCertificate{QSslCertificate(certificatePem, QSsl::Pem),
                           QSslKey(keyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey)};
}

const TestCertificate& TestCertificate::shared() {
    // A function-local static is initialised once, even with several threads. If make() throws,
    // the next call tries again.
    static const TestCertificate made = make();
    return made;
}
