#pragma once

// The password of the web server the printouts are uploaded to.  A password
// the user asked to keep lives in the secret store (encrypted, in a file only
// the user may read); one given for this run only stays in memory.  Neither
// is ever written in clear, logged or shown.  Texts are Windows-1250.

#include "util/text/secret_text.h"

namespace orv::app {
class SecretStore;
}

namespace orv::output {

class FtpPasswordStore {
public:
    explicit FtpPasswordStore(app::SecretStore& secrets);

    // The kept password; empty when none is kept or it cannot be read back.
    util::SecretText LoadFtpPassword() const;
    // Keeps the password, replacing one kept before (the empty text removes
    // it).  A failure to write is ignored: the password then stays for the
    // run only.
    void SaveFtpPassword(const util::SecretText& password);

    // The password given for this run only.
    const util::SecretText& RunPassword() const { return runPassword_; }
    void SetRunPassword(util::SecretText password) { runPassword_ = std::move(password); }

    static constexpr const char* kSecretName = "ftp-haslo";

private:
    app::SecretStore& secrets_;
    util::SecretText runPassword_;
};

}  // namespace orv::output
