/*
 * Gathers what a company block needs from the open session and holds the two parts the block edits
 * in place, the postal-code memory and the contact types. The constructor reads both, Stores hands
 * out raw pointers to them, and KeepContactTypes writes the types back, so the object has to
 * outlive a block that was given its stores.
 */
#include "trade/companies/ui/company_block_stores.h"

#include "model/postal_codes.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <exception>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

// The shared contact types when none are stored.
util::TStringList DefaultContactTypes() { return {"Telefon", "E-mail", "WWW"}; }

std::string JoinedTypes(const util::TStringList& types)
{
    return util::JoinWithChar(types.ToVector(), util::kFieldSeparator);
}

}  // namespace

CompanyBlockStores::CompanyBlockStores(app::Session& session) : session_(session)
{
    const std::filesystem::path codes = session_.Folders().Common / "kodinfo.lst";
    try {
        kodInfo_ = std::make_unique<model::TKodInfo>(codes);
    } catch (const std::exception& error) {
        platform::LogLine("Nie udało się odczytać kodów pocztowych „"_w + platform::Utf8ToWin1250(codes.string()) +
                          "”: "_w + error.what());
    }
    const std::string stored = session_.Ovconfig().ReadString("firmy", "kontakty", "");
    contactTypes_ = stored.empty() ? DefaultContactTypes() : util::SplitToList(stored, util::kFieldSeparator);
    contactTypesRead_ = JoinedTypes(contactTypes_);
}

CompanyBlockStores::~CompanyBlockStores() = default;

CompanyFrameStores CompanyBlockStores::Stores()
{
    return {.Companies = &session_.Adresy(),
            .Common = &session_.Parametry(),
            .Settings = &session_.Ovconfig(),
            .KodInfo = kodInfo_.get(),
            .ContactTypes = &contactTypes_};
}

void CompanyBlockStores::KeepContactTypes()
{
    const std::string types = JoinedTypes(contactTypes_);
    // The joined texts are compared, so a new order of the same types counts as a change too. With
    // the databases closed contactTypesRead_ keeps its value, and a later call can still write the
    // change.
    if (types == contactTypesRead_ || !session_.DatabasesOpen())
        return;
    session_.Ovconfig().WriteString("firmy", "kontakty", types);
    contactTypesRead_ = types;
}

}  // namespace orv::trade::ui
