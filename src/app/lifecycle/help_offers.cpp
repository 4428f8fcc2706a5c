/*
 * Decides whether a help question or hint is due, and keeps the answer so that it does not come
 * back. Each offer first reads its own switch from the settings passed in and writes false to it
 * once it is finished with. The two questions do that only when the check box is ticked, whichever
 * button was pressed, while the balloon does it as soon as its text is handed out.
 */
#include "app/lifecycle/help_offers.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "util/system/system_services.h"
#include "util/text/locale_compare.h"

namespace orv::app {

using namespace orv::literals;

namespace {

const std::string kDontAskAgain = "Nie pytaj mnie ponownie"_w;

// Drops a single '&' and turns a doubled one into a literal '&': "&Save" gives "Save" and "A && B"
// gives "A & B".
std::string WithoutAccelerators(const std::string& caption)
{
    std::string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&')
            continue;
        if (caption[i] == '&')
            ++i;
        text += caption[i];
    }
    return text;
}

}  // namespace

void PdfHelpOffer::Run(util::UserPrompts& prompts, store::TBiggerIniFile& parametry)
{
    if (!asked_ && store::ProgramSettings(parametry).Prompts().PdfHelp()) {
        const util::PromptResult answer =
            prompts.Ask("Czy chcesz pobrać podręcznik użytkownika w idealnym do wydruku formacie PDF?"_w,
                        util::PromptKind::kQuestion, util::PromptButtons::kYesNo, {.CheckCaption = kDontAskAgain});
        if (answer.Button == util::kPromptYes)
            prompts.OpenLink(util::MakeRedirectLink(33));
        if (answer.CheckTicked)
            store::Write(parametry, store::PromptSettings::kPdfHelp, false);
    }
    // Set even when the switch was off or the answer was No, so turning the switch on later in the
    // run brings no question.
    asked_ = true;
}

void OfferFiscalPrinterSetup(util::UserPrompts& prompts, store::TBiggerIniFile& ovconfig,
                             const std::function<void()>& openSettings)
{
    if (!store::CompanySettings(ovconfig).Frame().FiscalPrintHelp())
        return;
    const util::PromptResult answer =
        prompts.Ask("Drukarka fiskalna nie jest zainstalowana. Czy chcesz ją teraz zainstalować?"_w,
                    util::PromptKind::kQuestion, util::PromptButtons::kYesNo, {.CheckCaption = kDontAskAgain});
    // The choice is kept before the settings open: they may reload the company.
    if (answer.CheckTicked)
        store::Write(ovconfig, store::FrameSettings::kFiscalPrintHelp, false);
    // An empty openSettings is allowed; Yes then opens nothing.
    if (answer.Button == util::kPromptYes && openSettings)
        openSettings();
}

std::optional<AcceptBalloon> TakeAcceptBalloon(store::TBiggerIniFile& ovconfig, const AcceptBalloonState& state)
{
    // The state is tested before the setting is read. A failed condition returns without touching
    // the switch, so the balloon stays available for a later document. Section 0 gives no balloon,
    // as the text needs a document kind to name.
    if (!state.GoodsExist || !state.EditorReady || !state.AcceptButtonVisible || !state.DocumentPageShown ||
        state.Section == model::SectionCode::kAdvanceInvoice || state.BalloonShown ||
        model::ToInt(state.Section) == 0 || !store::CompanySettings(ovconfig).Frame().AccountBalanceHelp())
        return std::nullopt;
    // The pronoun must agree with the document's name in the sentence: "tej" for a feminine kind,
    // "tego" for the others.
    const std::string pronoun = model::DocumentKindGender(state.Section) == model::kFeminine ? "tej" : "tego";
    AcceptBalloon balloon{.Title = "Czy wiesz, że..."_w,
                          .Text = "Przycisk "_w + WithoutAccelerators(state.AcceptCaption) +
                                  " pozwala wystawić np. fakturę na podstawie "_w + pronoun + " " +
                                  util::AnsiLowerCase(model::DocumentKindName(state.Section, 2)) + "."};
    // Switched off before the caller has the balloon, so a caller that drops the result loses the
    // hint.
    store::Write(ovconfig, store::FrameSettings::kAccountBalanceHelp, false);
    return balloon;
}

}  // namespace orv::app
