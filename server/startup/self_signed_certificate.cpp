/*
 * Builds an X.509 certificate for localhost with OpenSSL, signed by its own P-256 key, and saves
 * both as PEM text. ensureLocalhostCertificate() leaves an existing pair alone and throws when it
 * finds just one of the two. Otherwise it fills in the fields, adds the extensions, signs, and
 * writes the key and then the certificate. check() turns a failed result into an exception, and
 * the unique_ptr aliases free their OpenSSL objects when that happens.
 */
#include "startup/self_signed_certificate.h"

#include "startup/secret_files.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace fulvane::startup {

namespace {

// Free must return void, which is why BioPtr uses BIO_free_all and not BIO_free, which returns
// int.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("cannot make the certificate: ") + what);
    }
}

// The certificate is passed as both issuer and subject because it signs itself. The "hash" value
// is computed from its public key, so the key must be set before this is called for it.
// X509_add_ext() stores a copy, so the extension is freed here.
void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

std::string pem(const std::function<int(BIO*)>& write) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(bio && write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    // data points into the BIO's own buffer, so the text is copied out before bio is destroyed.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

} // namespace

void ensureLocalhostCertificate(const std::string& certFile, const std::string& keyFile) {
    const bool haveCert = std::filesystem::exists(certFile);
    const bool haveKey = std::filesystem::exists(keyFile);
    if (haveCert && haveKey) {
        return;
    }
    if (haveCert != haveKey) {
        throw std::runtime_error("only one of " + certFile + " and " + keyFile +
                                 " exists; give both or neither");
    }

    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    CertPtr cert(X509_new());
    check(cert != nullptr, "certificate");
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the serial below 2^127, so its DER form needs no extra leading
    // zero byte and stays within 16 bytes.
    serial[0] &= 0x7f;
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert.get()));
    BN_free(serialNumber);
    // Starting an hour in the past lets a client whose clock runs slightly behind accept a new
    // certificate. The end lies 825 days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 825L * 24 * 60 * 60);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Fulvane local server"), -1,
                               -1, 0);
    // Issuer equal to subject marks the certificate as self-signed. The name is copied, so its
    // entries must be complete by now.
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), NID_subject_key_identifier, "hash");
    addExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    // The signature covers all the fields and extensions above, so signing comes last. X509_sign()
    // returns the signature's size, hence the test for more than zero.
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

    // The null cipher writes the private key unencrypted, so the file's mode is what guards it.
    writeOwnerOnlyFile(keyFile, pem([&](BIO* bio) {
                           return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0,
                                                           nullptr, nullptr);
                       }));
    writeOwnerOnlyFile(certFile,
                       pem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); }));
}

} // namespace fulvane::startup
