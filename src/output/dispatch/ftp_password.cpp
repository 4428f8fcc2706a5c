/*
 * Keeps the upload password in the secret store under one fixed name, with a copy in memory when
 * writing fails.
 */
#include "output/dispatch/ftp_password.h"
#include "output/log_category.h"
#include "platform/win1250.h"

#include "app/settings/secret_store.h"
#include "platform/error.h"

namespace orv::output {

FtpPasswordStore::FtpPasswordStore(app::SecretStore& secrets) : secrets_(secrets) {}

util::SecretText FtpPasswordStore::LoadFtpPassword() const { return util::SecretText(secrets_.Read(kSecretName)); }

void FtpPasswordStore::SaveFtpPassword(const util::SecretText& password)
{
    try {
        secrets_.Write(kSecretName, password.Reveal());
    } catch (const Error& error) {
        qCWarning(output::Log) << "storing the FTP password:" << platform::Win1250ToUtf8(error.what()).c_str();
        // Set here only when the write throws; LoadFtpPassword does not consult this copy, so
        // callers get it through RunPassword.
        runPassword_ = password;
    }
}

}  // namespace orv::output
