#pragma once
// How the certificate store reaches the operator: the window answers password
// questions with a dialog and shows warnings; tests install their own answers.
#include <QString>

#include <functional>
#include <optional>

namespace zarpel {

// Asked once per run for each PKCS#12 file that does not open with an empty
// password. No answer (std::nullopt) leaves that file out of the store.
using Pkcs12PasswordHandler = std::function<std::optional<QString>(const QString& file)>;
void set_pkcs12_password_handler(Pkcs12PasswordHandler handler);
std::optional<QString> ask_pkcs12_password(const QString& file);

// Problems with store files (refused permissions, wrong password, unreadable
// file), reported once per run for each file. Without a handler they go to
// standard error.
using CertStoreWarningHandler = std::function<void(const QString& message)>;
void set_cert_store_warning_handler(CertStoreWarningHandler handler);
void warn_cert_store(const QString& message);

}  // namespace zarpel
