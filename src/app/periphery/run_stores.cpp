#include "app/periphery/run_stores.h"

#include "app/session/session.h"
#include "model/deleted_items.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/archive/compressed_text.h"
#include "util/archive/my_zip.h"
#include "util/prompts/user_prompts.h"

namespace orv::app {

using namespace orv::literals;

namespace {

constexpr const char* kTextDataFile = "text.dat";
constexpr const char* kTextHeaderFile = "text.lst";

}  // namespace

CompanyRunStores::CompanyRunStores(Session& session, util::UserPrompts& prompts) : session_(session), prompts_(prompts)
{
    if (session_.DatabasesOpen())
        CompanyOpened();
}

CompanyRunStores::~CompanyRunStores()
{
    try {
        Close();
    } catch (const std::exception& error) {
        // Nothing can be shown from a destructor.
        platform::LogLine(std::string("closing the company's run stores: ") + error.what());
    }
}

void CompanyRunStores::CompanyOpened()
{
    Close();
    OpenTextStore();
    deleted_ = std::make_unique<model::TUsunieteKartoteki>(session_.Ovconfig());
}

void CompanyRunStores::CompanyClosing()
{
    // The text store's header is written back here, where a failure can be
    // shown; its destructor only logs one.
    if (textStore_) {
        try {
            textStore_->Flush();
        } catch (const orv::Error& error) {
            prompts_.Show("Nie można zapisać spisu magazynu tekstów firmy (plik „text.lst”); "
                          "opisy zapisane w tej sesji mogą nie być dostępne: "_w +
                              error.what(),
                          util::PromptKind::kWarning, util::PromptButtons::kOk);
        }
    }
    try {
        Close();
    } catch (const orv::Error& error) {
        prompts_.Show("Nie można zapisać listy usuniętych kartotek: "_w + error.what(), util::PromptKind::kWarning,
                      util::PromptButtons::kOk);
    }
}

void CompanyRunStores::OpenTextStore()
{
    const auto& data = session_.Folders().Data;
    try {
        textStore_ = std::make_unique<util::TMyZip>(data / kTextDataFile, data / kTextHeaderFile);
    } catch (const orv::Error& error) {
        // The files stay as they are; the texts kept in the store cannot be
        // read during this run.
        prompts_.Show("Nie można otworzyć magazynu tekstów firmy (pliki „text.dat” i „text.lst”); "
                      "opisy zapisane w nim nie będą dostępne: "_w +
                          error.what(),
                      util::PromptKind::kWarning, util::PromptButtons::kOk);
        return;
    }
    util::SetSharedTextArchive(textStore_.get());
}

void CompanyRunStores::Close()
{
    if (textStore_ && util::SharedTextArchive() == textStore_.get())
        util::SetSharedTextArchive(nullptr);
    textStore_.reset();
    if (deleted_) {
        // Freed even when writing fails: the next company starts anew.
        std::unique_ptr<model::TUsunieteKartoteki> closing = std::move(deleted_);
        closing->Close();
    }
}

}  // namespace orv::app
