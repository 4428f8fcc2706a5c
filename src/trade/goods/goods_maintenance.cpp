/*
 * Carries out three goods commands as fixed sequences: making an item by name, deleting the open
 * one and ordering it. A new name is asked for until NewGoodsRefusal passes it, then compared with
 * the offer and the stored records, and last written to the store, taken off the ordered-only list
 * and placed in the folder tree, in that order. Deleting and ordering keep no data of their own:
 * they drive the host interfaces step by step, and a refusal there ends the command early.
 */
#include "trade/goods/goods_maintenance.h"

#include "platform/win1250.h"
#include "store/section_list.h"
#include "store/sqlite_file.h"
#include "trade/goods/goods_queries.h"
#include "util/folders/folder_tree.h"
#include "util/text/text_helpers.h"

#include <optional>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

// The faults are tested in a fixed order and the first one found is returned, so a name with both
// a line break and a dash inside gives kLineBreak.
ListNameFault CheckListName(std::string_view text)
{
    const std::string trimmed = util::Trim(text);
    if (trimmed.empty())
        return ListNameFault::kEmpty;
    if (trimmed.find_first_of("\r\n") != std::string::npos)
        return ListNameFault::kLineBreak;
    for (const char c : trimmed) {
        // Plain char may be signed: 0x95 would then read as -107 and fall below the range, so the
        // byte is compared unsigned.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x95 && byte <= 0x97)
            return ListNameFault::kSeparator;
    }
    return ListNameFault::kNone;
}

std::string NewGoodsRefusal(std::string_view name)
{
    switch (CheckListName(name)) {
    case ListNameFault::kNone: return {};
    case ListNameFault::kEmpty: return "Podaj nazwę nowego towaru."_w;
    case ListNameFault::kLineBreak: return "Nazwa towaru musi mieścić się w jednym wierszu."_w;
    case ListNameFault::kSeparator: return "Nazwa towaru nie może zawierać znaków •, – ani —."_w;
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return {};
}

namespace {

// The question about a record of the name that lies outside the offer;
// the button pressed.
int AskAboutRecordOutsideOffer(util::UserPrompts& prompts, const std::string& name)
{
    return prompts.Show("Towar „"_w + name +
                            "” nie należy do oferty, ale jego dane (stan, ceny, załączniki) są zapisane.\n\n"
                            "Możesz przywrócić go do oferty z tymi danymi albo utworzyć nowy towar "
                            "w jego miejscu – zapisane dane zostaną wtedy usunięte."_w,
                        util::PromptKind::kQuestion, util::PromptButtons::kNone,
                        {.CustomButtons = "Przywróć do oferty,Utwórz nowy,Anuluj"_w});
}

}  // namespace

std::optional<NewGoodsResult> AddGoods(const NewGoodsStores& stores, util::UserPrompts& prompts,
                                       const NewGoodsRequest& request)
{
    util::TStringList names;
    // The sales invoice list leaves ordered-only goods out, so such a name is neither suggested
    // nor taken as already offered below. Without Queries the list stays empty and only the store
    // is checked.
    if (stores.Queries)
        names.Assign(stores.Queries->CreateGoodsNameList(true, SectionCode::kSalesInvoice));
    util::ValueQuestion question{.Caption = "Nowy towar", .Prompt = "Podaj nazwę nowego towaru:"_w};
    for (int i = 0; i < names.Count(); ++i)
        question.Items.push_back(names[i]);
    // The rules below judge the name: a name of the offer ends the command.
    question.Accepts = [](const std::string&) { return true; };
    std::string name;
    for (;;) {
        const std::optional<std::string> answer = prompts.AskValue(question);
        if (!answer)
            return std::nullopt;
        const std::string refusal = NewGoodsRefusal(*answer);
        if (refusal.empty()) {
            name = util::Trim(*answer);
            break;
        }
        prompts.Show(refusal, util::PromptKind::kWarning, util::PromptButtons::kOk);
        // The rejected text goes back into the question, so the user can correct it instead of
        // typing it again.
        question.Value = *answer;
    }
    if (names.IndexOf(name) >= 0)
        return std::nullopt;

    store::TBiggerIniFile& goods = *stores.Goods;
    bool putBack = false;
    if (goods.SectionExists(name)) {
        // The record's own spelling of the name (letter case may differ
        // from what was typed): the item is asked about and comes back
        // under it.
        const store::TSectionList& sections = goods.SectionList();
        const int index = sections.IndexOf(name);
        const std::string stored = index >= 0 ? sections.Name(index) : name;
        // An answer other than the two constants ends the command before anything is written.
        // kReplaceRecord keeps the typed spelling for the new record.
        const int choice = AskAboutRecordOutsideOffer(prompts, stored);
        if (choice == kPutBackIntoOffer) {
            putBack = true;
            name = stored;
        } else if (choice != kReplaceRecord) {
            return std::nullopt;
        }
    }

    // Opened after the last question, so it does not stay open while the user decides, and before
    // the first erase, so the erase and the writes that follow are committed together.
    std::optional<store::TSqliteTransaction> transaction;
    if (stores.Database)
        transaction.emplace(*stores.Database);
    if (!putBack) {
        // Here a record exists only after kReplaceRecord. Its old keys must go before the new ones
        // are written, or the fresh item would inherit them.
        if (goods.SectionExists(name)) {
            goods.EraseSection(name);
            if (stores.RecordErased)
                stores.RecordErased(name);
        }
        if (request.Service)
            goods.WriteString(name, "usluga", "1");
        // The unit written creates the record.
        goods.WriteString(name, "jm", "");
    }
    // A name left on the ordered-only list would be filtered out of the sales lists although it
    // now belongs to the offer.
    if (stores.Queries)
        stores.Queries->RemoveFromGoodsNameList(name);
    // Old and new folder are the same, so the item leaves no folder. Force matters for a name the
    // root already holds, such as an ordered-only one: without it the move would stop before
    // adding the name to request.Folder.
    if (stores.Tree)
        MoveItemToFolder(*stores.Tree, {.OldFolder = request.Folder,
                                        .NewFolder = request.Folder,
                                        .Name = name,
                                        .InOffer = true,
                                        .Force = true,
                                        .CreateFolder = false});
    if (transaction)
        transaction->Commit();
    if (stores.CardRecorded)
        stores.CardRecorded(name);
    return NewGoodsResult{.Name = name, .PutBack = putBack};
}

GoodsDeleteOutcome DeleteGoods(GoodsDeletionHost& host, const std::string& name, bool rowSelected)
{
    if (!rowSelected || name.empty())
        return GoodsDeleteOutcome::kNothing;
    if (!host.ConfirmDelete(name))
        return GoodsDeleteOutcome::kDeclined;
    // The destructor releases the headline, so the early return on a failed save does so too.
    // Copying is barred because a second object would release it twice.
    struct Headline {
        GoodsDeletionHost& host;
        explicit Headline(GoodsDeletionHost& h) : host(h) { host.HoldHeadline(true); }
        ~Headline() { host.HoldHeadline(false); }
        Headline(const Headline&) = delete;
        Headline& operator=(const Headline&) = delete;
    } headline(host);
    // A composite's card is saved first: the stock differences of its
    // deliveries go with the deletion.
    std::string stockDifference;
    if (host.IsComposite(name)) {
        const std::optional<std::string> saved = host.SaveCardForDeletion();
        // No value means the save failed, and the card is still open with nothing removed. An
        // empty string is a successful save with no differences to pass on.
        if (!saved)
            return GoodsDeleteOutcome::kKept;
        stockDifference = *saved;
    }
    host.CloseCard();
    host.RemoveGoods(name, stockDifference);
    return GoodsDeleteOutcome::kDeleted;
}

GoodsOrderOutcome OrderGoods(GoodsOrderHost& host, const std::string& key, const std::string& nameField,
                             bool rowSelected)
{
    if (host.IsComposite(key))
        return GoodsOrderOutcome::kNothing;
    // Copied before the host leaves the goods page, since nameField is only a reference to the
    // caller's text. Without a selected row the name stays empty.
    const std::string name = rowSelected ? util::Trim(nameField) : std::string();
    if (!host.GoToSection(SectionCode::kOrder))
        return GoodsOrderOutcome::kNothing;
    if (!host.NewOrder()) {
        // The new order was refused: back to the goods page, where the
        // item's row is chosen and its card opens again.
        if (host.GoToSection(SectionCode::kGoods))
            host.SelectGoods(key);
        return GoodsOrderOutcome::kRefused;
    }
    // With an empty name the new order stays open with its position unfilled, and the outcome is
    // still kOrdered.
    if (!name.empty())
        host.FillPosition(name);
    return GoodsOrderOutcome::kOrdered;
}

}  // namespace orv::trade
