#include <gtest/gtest.h>

#include <filesystem>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <httplib.h>

#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "Fixtures.h"
#include "InternetDownloadDialog.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"
#include "TestHttpServer.h"

namespace {

namespace fs = std::filesystem;

// A certificate for 127.0.0.1 that signs itself, made for the test alone.
class TTestCertificate {
public:
    TTestCertificate() : key_(EVP_EC_gen("prime256v1")), cert_(X509_new()) {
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
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(cert_, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(cert_, key_, EVP_sha256());
    }
    ~TTestCertificate() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TTestCertificate(const TTestCertificate&) = delete;
    TTestCertificate& operator=(const TTestCertificate&) = delete;

    X509* Cert() const { return cert_; }
    EVP_PKEY* Key() const { return key_; }
    QByteArray Pem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert_);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        QByteArray pem(data, static_cast<int>(size));
        BIO_free(bio);
        return pem;
    }

private:
    EVP_PKEY* key_;
    X509* cert_;
};

TEST(SecureDownloadTest, ACertificateNobodyTrustsIsRefusedAndATrustedOneIsUsed) {
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        unsetenv(name);
    TTempHome home;
    const std::string folder = home.Sub("down");
    fs::create_directories(folder);
    WriteFixture(folder + "/240105.c", "yesterday");
    TTestCertificate certificate;
    TTestHttpServer server(
        std::make_unique<httplib::SSLServer>(certificate.Cert(), certificate.Key()));
    server.Server().Get("/files/240105.c", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("over TLS", "text/plain");
    });
    server.Start();

    TDownloadJob job;
    job.WebSite = server.SecureUrl();
    job.FileLocation = "[URL]/files";
    job.DownloadFolder = folder;
    job.Files = {"240105.c"};
    const auto run = [&job] {
        TRasDownDlg window(nullptr, job);
        QSignalSpy ended(&window, &TRunWindow::RunFinished);
        window.show();
        if (ended.isEmpty()) {
            EXPECT_TRUE(ended.wait(30000));
        }
        if (window.isVisible()) window.reject();
        return window.Outcome();
    };
    {
        TScriptedMessageBox box({mrOk});
        const TDownloadOutcome refused = run();
        EXPECT_FALSE(refused.AllDownloaded);
        ASSERT_EQ(refused.Failures.size(), 1u);
        EXPECT_FALSE(refused.Failures[0].Reason.empty());
        EXPECT_EQ(ReadFixture(folder + "/240105.c"), "yesterday");
        EXPECT_TRUE(server.Seen().empty()) << "no request passes the refused handshake";
    }

    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(QSslCertificate(certificate.Pem()));
    QSslConfiguration::setDefaultConfiguration(trusting);
    const TDownloadOutcome trusted = run();
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_TRUE(trusted.AllDownloaded);
    EXPECT_EQ(ReadFixture(folder + "/240105.c"), "over TLS");
}

} // namespace
