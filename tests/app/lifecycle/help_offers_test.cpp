/*
 * Three offers made to the user are run on a started session whose prompts take their answers from
 * a list and record the questions and links. What ends an offer for good is a flag in the
 * settings, while the PDF offer also remembers within its own object that it has had its turn. The
 * flags are read with true as the default, so a key never written counts as "still to be offered".
 */
#include "app/lifecycle/help_offers.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

using namespace orv::literals;

namespace {

using orv::app::AcceptBalloonState;
using orv::model::SectionCode;

TEST(HelpOffers, ThePdfManualIsOfferedOnceARunAndTheCheckBoxEndsTheQuestion)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& prompts = session.Prompts();
    auto& parametry = session.Get().Parametry();
    // One object stands for one run of the program: the second Run on it shows nothing, though the
    // stored flag still allows the question.
    orv::app::PdfHelpOffer offer;
    prompts.answers = {orv::util::kPromptYes};
    offer.Run(prompts, parametry);
    offer.Run(prompts, parametry);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text, "Czy chcesz pobrać podręcznik użytkownika w idealnym do wydruku formacie PDF?"_w);
    EXPECT_EQ(prompts.shown[0].CheckCaption, "Nie pytaj mnie ponownie"_w);
    EXPECT_EQ(prompts.links, std::vector<std::string>{"http://www.orvanta.pl/r/33"});
    EXPECT_TRUE(parametry.ReadBool("other", "pdfhelp-ask", true));

    // The next run: No with the box ticked switches the question off.
    orv::app::PdfHelpOffer nextRun;
    prompts.answers = {orv::util::kPromptNo};
    prompts.tickCheck = true;
    nextRun.Run(prompts, parametry);
    EXPECT_EQ(prompts.links.size(), 1u);
    EXPECT_FALSE(parametry.ReadBool("other", "pdfhelp-ask", true));
    // A new object has no memory of the earlier ones, so only the stored flag can keep the count
    // at 2. Asked() turns true even though no question was shown.
    orv::app::PdfHelpOffer later;
    later.Run(prompts, parametry);
    EXPECT_EQ(prompts.shown.size(), 2u);
    EXPECT_TRUE(later.Asked());
}

TEST(HelpOffers, TheFiscalPrinterOfferOpensTheSettingsOnYes)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& prompts = session.Prompts();
    auto& ovconfig = session.Get().Ovconfig();
    int opened = 0;
    // Taken in order: the first offer gets No, the second Yes.
    prompts.answers = {orv::util::kPromptNo, orv::util::kPromptYes};
    orv::app::OfferFiscalPrinterSetup(prompts, ovconfig, [&opened] { ++opened; });
    EXPECT_EQ(opened, 0);
    // The box counts together with Yes as well: the settings open and the offer still ends.
    prompts.tickCheck = true;
    orv::app::OfferFiscalPrinterSetup(prompts, ovconfig, [&opened] { ++opened; });
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].Text, "Drukarka fiskalna nie jest zainstalowana. Czy chcesz ją teraz zainstalować?"_w);
    // Ticked: never offered again.
    orv::app::OfferFiscalPrinterSetup(prompts, ovconfig, [&opened] { ++opened; });
    EXPECT_EQ(prompts.shown.size(), 2u);
}

TEST(HelpOffers, TheAcceptBalloonShowsOncePerCompanyWhenTheEditorIsReady)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& ovconfig = session.Get().Ovconfig();
    // Meets every condition at once. Each refused row below changes one field, so a refusal can be
    // put down to that field alone.
    const AcceptBalloonState ready{.GoodsExist = true,
                                   .EditorReady = true,
                                   .AcceptButtonVisible = true,
                                   .DocumentPageShown = true,
                                   .Section = SectionCode::kOrder,
                                   .BalloonShown = false,
                                   .AcceptCaption = "&Akceptuj"};
    struct Case {
        const char* what;
        AcceptBalloonState state;
    };
    // Works on a copy, so one row's change never reaches the next.
    auto with = [&ready](auto change) {
        AcceptBalloonState state = ready;
        change(state);
        return state;
    };
    const Case refused[] = {
        {"no goods", with([](auto& s) { s.GoodsExist = false; })},
        {"editor not ready", with([](auto& s) { s.EditorReady = false; })},
        {"button hidden", with([](auto& s) { s.AcceptButtonVisible = false; })},
        {"other page", with([](auto& s) { s.DocumentPageShown = false; })},
        {"advance invoice", with([](auto& s) { s.Section = SectionCode::kAdvanceInvoice; })},
        {"already shown", with([](auto& s) { s.BalloonShown = true; })},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(orv::app::TakeAcceptBalloon(ovconfig, c.state)) << c.what;
    // A refusal must not use up the balloon, or the company would never see it once the editor is
    // ready.
    EXPECT_TRUE(ovconfig.ReadBool("inne", "accball", true));

    const auto balloon = orv::app::TakeAcceptBalloon(ovconfig, ready);
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->Title, "Czy wiesz, że..."_w);
    EXPECT_EQ(balloon->Text, "Przycisk Akceptuj pozwala wystawić np. fakturę na podstawie tego zamówienia."_w);
    EXPECT_FALSE(ovconfig.ReadBool("inne", "accball", true));
    // BalloonShown is still false in `ready`, so this refusal comes from the stored flag.
    EXPECT_FALSE(orv::app::TakeAcceptBalloon(ovconfig, ready));

    // Removing the key makes the balloon available again for the second wording.
    ovconfig.DeleteKey("inne", "accball");
    const auto feminine =
        orv::app::TakeAcceptBalloon(ovconfig, with([](auto& s) { s.Section = SectionCode::kProforma; }));
    ASSERT_TRUE(feminine);
    // The order's text says "tego", but a proforma is feminine in Polish and needs "tej". The
    // spaces around it keep a longer word from matching.
    EXPECT_NE(feminine->Text.find(" tej "), std::string::npos);
}

}  // namespace
