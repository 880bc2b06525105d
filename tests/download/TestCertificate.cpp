/*
 * Builds a self-signed P-256 certificate in memory with OpenSSL and lets Qt trust it through the
 * default SSL configuration. The PEM text carries the certificate from one library to the other.
 * The trust is undone by putting back the saved configuration, so overlapping trust objects must
 * end in reverse order.
 */
#include "TestCertificate.h"

#include <utility>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QSslCertificate>

TTestCertificate::TTestCertificate() : key_(EVP_EC_gen("prime256v1")), cert_(X509_new()) {
    // The field counts from zero: 2 means version 3, which extensions need.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
    // Clients match an address against the alternative name. X509_add_ext stores a copy, so the
    // extension made here is still ours to free.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(cert_, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers every field set above.
    X509_sign(cert_, key_, EVP_sha256());
}

TTestCertificate::~TTestCertificate() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
}

QByteArray TTestCertificate::Pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert_);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // Copies the bytes, since BIO_free releases the buffer that data points into.
    QByteArray pem(data, static_cast<int>(size));
    BIO_free(bio);
    return pem;
}

TTrustedCertificate::TTrustedCertificate(const TTestCertificate& certificate)
    : saved_(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration trusting = saved_;
    trusting.addCaCertificate(QSslCertificate(certificate.Pem()));
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TTrustedCertificate::~TTrustedCertificate() {
    QSslConfiguration::setDefaultConfiguration(saved_);
}
