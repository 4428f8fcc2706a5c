#pragma once

// A company's address on its own: the envelope or label printout (the
// sheet kind "adres": the own company as sender, the company as
// recipient) and the three lines copied to the clipboard.

#include "output/dispatch/output_entry.h"
#include "output/documents/document_printout.h"
#include "store/bigger_ini_file.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <functional>
#include <string>

namespace orv::output {

// <Adres><Nadawca>the own company with its buyer address</Nadawca>
// <Odbiorca>the company with its shipping address</Odbiorca></Adres>; each
// block as the document printouts write a company.
std::string BuildAddressXml(store::TBiggerIniFile* companies, const std::string& identifier);

// The company's name, street, and postal code with city on three lines
// (CR LF), with its shipping address; empty when the company has no
// address.
std::string CompanyAddressText(store::TBiggerIniFile* companies, const std::string& identifier);

struct CompanyAddressServices {
    util::UserPrompts* Prompts = nullptr;
    OutputEntry* Entry = nullptr;
    // "adresy" of the open company; null: none open.
    std::function<store::TBiggerIniFile*()> Companies{};
    // The common store with the print sheets; null: the standard sheet.
    std::function<store::TBiggerIniFile*()> Parametry{};
    std::filesystem::path TemplatesFolder{};
    // The text onto the clipboard, then the beep; null: nothing is copied.
    std::function<void(const std::string& text)> ToClipboard{};
};

class CompanyAddressOutput {
public:
    explicit CompanyAddressOutput(CompanyAddressServices services);
    ~CompanyAddressOutput();
    CompanyAddressOutput(const CompanyAddressOutput&) = delete;
    CompanyAddressOutput& operator=(const CompanyAddressOutput&) = delete;

    // The address printout of the company through the output dialog
    // (withDialog) or output at once.
    void PrintAddress(const std::string& identifier, bool withDialog);
    // The three lines onto the clipboard, then the beep.
    void CopyAddress(const std::string& identifier);
    // ---- Headline drag: the address printout of the company rendered into
    // the file; empty when it failed (the user was told why).
    std::filesystem::path RenderAddress(const std::string& identifier, const std::filesystem::path& htmlFile);

    // The XML the last PrintAddress built.
    const std::string& LastXml() const { return xml_; }

private:
    store::TBiggerIniFile* Companies() const { return services_.Companies ? services_.Companies() : nullptr; }

    CompanyAddressServices services_;
    PrivateFolderRendererHost host_;
    std::string xml_;
};

}  // namespace orv::output
