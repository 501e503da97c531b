/*
 * Sets up a certificate store directory for each test and issues certificates into it on demand,
 * with or without a key. SetUp drops what the store remembers, creates the directory and installs
 * handlers that record each warning and each password question; the answer given is whatever the
 * test has put in password. Tests write files with addP12 or addPem, then load through the code
 * under test and look at the recorders.
 */
#pragma once
// A private personal store with certificates the test makes, and recorders
// for the store's password question and warnings.
#include "cert_store.h"
#include "cert_store_seam.h"
#include "test_certificates.h"
#include "test_env.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace zt {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zarpel::forget_cert_store_reads();
        store = zarpel::personal_store_dir();
        QDir().mkpath(store);
        zarpel::set_cert_store_warning_handler([this](const QString& m) { warnings << m; });
        zarpel::set_pkcs12_password_handler([this](const QString& file) -> std::optional<QString> {
            asked << file;
            return password;
        });
    }
    void TearDown() override {
        // The handlers point into this object, so they must be removed before it is destroyed.
        zarpel::set_cert_store_warning_handler({});
        zarpel::set_pkcs12_password_handler({});
        zarpel::forget_cert_store_reads();
    }

    QString inStore(const QString& fileName) const { return store + '/' + fileName; }

    // A company certificate with its key in the store.
    void addP12(const QString& fileName, const CertRequest& request, EVP_PKEY* key = company_key(),
                const QString& friendlyName = {}, const QString& filePassword = {}) {
        const zarpel::ssl::X509Ptr cert = authority().issue(request, key);
        write_p12(inStore(fileName), cert.get(), key, friendlyName, filePassword);
    }
    // A certificate without key in the store.
    void addPem(const QString& fileName, const CertRequest& request) {
        const zarpel::ssl::X509Ptr cert = authority().issue(request, company_key());
        write_pem(inStore(fileName), cert.get());
    }

    static CertRequest withSerial(CertRequest request, const char* hex) {
        request.serial = QByteArray::fromHex(hex);
        return request;
    }
    // Start and end in seconds from now, negative for the past: -86400 and -3600 give a
    // certificate that ended an hour ago.
    static CertRequest validFor(CertRequest request, qint64 fromSecs, qint64 toSecs) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        request.notBefore = now.addSecs(fromSecs);
        request.notAfter = now.addSecs(toSecs);
        return request;
    }

    TestEnv env;
    QString store;
    QStringList warnings;
    QStringList asked;
    // Empty until a test sets it, which the store sees as an unanswered question.
    std::optional<QString> password;
};

}  // namespace zt
