#pragma once

// Secrets of the user (passwords of outside services) kept out of the data
// files: a file "secrets" in the program's configuration folder, readable
// and writable by the user only (0600, its folder 0700), each value
// encrypted with AES-256-GCM under a random key of its own file "secrets.key"
// (also 0600).  Nothing of a secret is written in clear.  The file is
// rewritten through a temporary file renamed over it.

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::app {

class SecretStore {
public:
    // The program's configuration folder (platform::AppConfigFolder).
    SecretStore();
    explicit SecretStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path File() const { return folder_ / "secrets"; }

    // The secret, empty when none is stored or it cannot be read back (a
    // changed key file, a damaged line).
    std::string Read(std::string_view name) const;
    // Stores the secret; the empty text removes it.  Throws orv::Error with
    // a Polish message when the files cannot be written.
    void Write(std::string_view name, std::string_view value);

private:
    std::string Key(bool create) const;

    std::filesystem::path folder_;
};

// The administrator password of the marketplace shop of a company (the one
// whose data folder is given): kept in the secret store, never in the
// company settings.  A password an older version left in clear in the
// settings (section "lunexa", key "haslo") is moved into the secret store
// and removed from the settings when it is first read.
class LunexaPassword {
public:
    LunexaPassword(SecretStore& secrets, const std::filesystem::path& companyFolder);

    template <class Settings> std::string Read(Settings& settings)
    {
        std::string clear = settings.ReadString("lunexa", "haslo", {});
        if (!clear.empty()) {
            secrets_.Write(name_, clear);
            settings.DeleteKey("lunexa", "haslo");
            return clear;
        }
        return secrets_.Read(name_);
    }
    void Write(std::string_view password) { secrets_.Write(name_, password); }

private:
    SecretStore& secrets_;
    std::string name_;
};

}  // namespace orv::app
