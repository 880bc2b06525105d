#pragma once

// A certificate for 127.0.0.1 that signs itself, made for a test alone, for the local servers
// that speak TLS.

#include <openssl/types.h>

#include <QByteArray>
#include <QSslConfiguration>

class TTestCertificate {
public:
    TTestCertificate();
    ~TTestCertificate();
    TTestCertificate(const TTestCertificate&) = delete;
    TTestCertificate& operator=(const TTestCertificate&) = delete;

    X509* Cert() const { return cert_; }
    EVP_PKEY* Key() const { return key_; }
    QByteArray Pem() const;

private:
    EVP_PKEY* key_;
    X509* cert_;
};

// Makes the program trust the certificate while it stands, as the desktop trusts one that a
// known authority signed.
class TTrustedCertificate {
public:
    explicit TTrustedCertificate(const TTestCertificate& certificate);
    ~TTrustedCertificate();
    TTrustedCertificate(const TTrustedCertificate&) = delete;
    TTrustedCertificate& operator=(const TTrustedCertificate&) = delete;

private:
    QSslConfiguration saved_;
};
