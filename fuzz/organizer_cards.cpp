// The organizer's stored cards, one packed list per kind and company, of
// any content: tasks, orders, projects and their stages, attachments,
// links, own cards, descriptions, gifts, employees and participants, and
// the lists of own fields, project kinds and attachment kinds.  A list read
// is written again and reads back to the same text; its cards give their
// captions and search texts and meet the filters as the organizer page
// asks them, and a category renamed in them keeps the list readable.

#include "fuzz_support.h"

#include "model/organizer/attachments.h"
#include "model/organizer/company_cards.h"
#include "model/organizer/gifts.h"
#include "model/organizer/orders.h"
#include "model/organizer/own_fields.h"
#include "model/organizer/projects.h"
#include "model/organizer/tasks.h"
#include "model/people/employees.h"
#include "model/people/participants.h"
#include "model/search/card_criteria.h"
#include "util/archive/compressed_text.h"
#include "util/archive/my_zip.h"

using namespace orv::model;
using orv::fuzz::ReadWrittenAgain;

namespace {

// The text archive of the company (text.dat, text.lst) that the cards'
// long texts live in, as the program has it open, empty at first.
void OpenTextArchive()
{
    static orv::util::TMyZip* archive = [] {
        const std::filesystem::path folder = orv::fuzz::ScratchFolder();
        auto* opened = new orv::util::TMyZip(folder / "text.dat", folder / "text.lst");
        orv::util::SetSharedTextArchive(opened);
        return opened;
    }();
    (void)archive;
}

template <class List> void Cards(std::string_view text, std::string_view category)
{
    OpenTextArchive();
    const auto list = ReadWrittenAgain<List>(text);
    if (!list)
        return;
    const std::unique_ptr<TSzukaczNotatnik> filter = list->CreateSearchFilter();
    // A card naming a long text that the archive lacks raises the archive's
    // error to the caller, as every damaged archive does.
    for (int i = 0; i < list->Count() && i < 16; ++i) {
        const TNotatnikStrClass* card = list->GetItem(i);
        orv::fuzz::Refusable([&] {
            (void)card->GetCaption();
            (void)card->CaptionWithCompany();
            (void)card->CreateSearchStrings(*filter);
            (void)card->MatchesFilter(*filter);
            CardFont font;
            card->ApplyFontColor(font);
        });
    }
    orv::fuzz::Refusable([&] {
        orv::util::TStringList search;
        list->AddSearchStringsOfItems(search, *filter, false);
    });
    orv::util::TStringList oldNames, newNames;
    oldNames.Add(std::string(category));
    newNames.Add("nowa");
    (void)list->RenameCategory(oldNames, newNames);
    ORV_FUZZ_CHECK(ReadWrittenAgain<List>(list->GetAsString()) != nullptr);
}

template <class List> void Plain(std::string_view text) { (void)ReadWrittenAgain<List>(text); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t kind = input.Byte() % 14;
    const std::string_view category = input.Text();
    const std::string_view text = input.Rest();
    switch (kind) {
    case 0: Cards<TZadaniaLista>(text, category); break;
    case 1: Cards<TZleceniaLista>(text, category); break;
    case 2: Cards<TProjektyLista>(text, category); break;
    case 3: Cards<TEtapyProjektuLista>(text, category); break;
    case 4: Cards<TZalacznikiLista>(text, category); break;
    case 5: Cards<TPowiazaniaLista>(text, category); break;
    case 6: Cards<TMojeLista>(text, category); break;
    case 7: Cards<TOpisyLista>(text, category); break;
    case 8: Cards<TRzeczyLista>(text, category); break;
    case 9: Cards<TPracownicyLista>(text, category); break;
    case 10: Cards<TUczestnicyLista>(text, category); break;
    case 11: Plain<TMojePolaLista>(text); break;
    case 12: Plain<TRodzajeProjektuLista>(text); break;
    default: Plain<TRodzajeZalacznikaLista>(text); break;
    }
    return 0;
}
