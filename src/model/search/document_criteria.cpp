/*
 * Stores document criteria, exchanges them with the editor form and names the controls the form
 * offers. Each class first lets its base handle the shared part and then adds its own fields, so
 * the stored text grows along the inheritance chain. The lists create the matching criterion in
 * NewItem, and their flags decide which optional controls are named.
 */
#include "model/search/document_criteria.h"

#include "model/search/criteria_sync.h"
#include "model/search/entry_criteria_controls.h"
#include "model/services/item_services.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;
namespace names = entry_criteria_controls;

// ---- TSzukaczDokument ---------------------------------------------------------------

void TSzukaczDokument::ExchangeFields()
{
    // The calls pass no field names, so their order alone ties a value to its place in the stored
    // text. Moving a line, or inserting one in the middle, would make existing texts load into the
    // wrong fields.
    TSzukaczNotatnik::ExchangeFields();
    FieldBool(OdDniaOn);
    FieldBool(DoDniaOn);
    FieldInt(OdDnia);
    FieldInt(DoDnia);
    FieldBool(OdKwotyOn);
    FieldBool(DoKwotyOn);
    FieldCurrency(OdKwoty);
    FieldCurrency(DoKwoty);
    FieldByte(Zaplacone);
    FieldByte(Zaakceptowane);
    FieldByte(ZAkceptacji);
}

void TSzukaczDokument::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    SyncChecked(editor, direction, names::kFromDayOn, OdDniaOn);
    SyncChecked(editor, direction, names::kToDayOn, DoDniaOn);
    SyncDays(editor, direction, names::kFromDay, OdDnia);
    SyncDays(editor, direction, names::kToDay, DoDnia);
    SyncChecked(editor, direction, names::kFromAmountOn, OdKwotyOn);
    SyncChecked(editor, direction, names::kToAmountOn, DoKwotyOn);
    SyncAmount(editor, direction, names::kFromAmount, OdKwoty);
    SyncAmount(editor, direction, names::kToAmount, DoKwoty);
    SyncTriState(editor, direction, names::kPaid, Zaplacone);
    // This state and the next are exchanged even for lists whose NoAcceptance flag leaves their
    // labels out of the control list.
    SyncTriState(editor, direction, names::kTakenOver, Zaakceptowane);
    SyncTriState(editor, direction, names::kFromTakeOver, ZAkceptacji);
}

// ---- TSzukaczFaktura ----------------------------------------------------------------

void TSzukaczFaktura::ExchangeFields()
{
    TSzukaczDokument::ExchangeFields();
    FieldBool(WybranyMiesiac);
}

void TSzukaczFaktura::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczDokument::SyncWithForm(editor, direction);
    // Index 1 means the chosen month; any other index reads as all months.
    if (direction == SyncDirection::kFromForm)
        WybranyMiesiac = editor.ItemIndex(names::kMonth) == 1;
    else
        editor.SetItemIndex(names::kMonth, WybranyMiesiac ? 1 : 0);
}

// ---- Lists ----------------------------------------------------------------------------

std::unique_ptr<TStrObj> TSzukaczeListaDokument::NewItem() const
{
    return std::make_unique<TSzukaczDokument>(Services());
}

std::vector<std::string> TSzukaczeListaDokument::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaNotatnik::CreateControlList();
    for (std::string_view name :
         {names::kFromDayOn, names::kToDayOn, names::kFromAmountOn, names::kToAmountOn, names::kPaidLabel})
        controls.emplace_back(name);
    if (!Flags().NoAcceptance) {
        controls.emplace_back(names::kTakenOverLabel);
        controls.emplace_back(names::kFromTakeOverLabel);
    }
    if (Flags().WithMonth) {
        constexpr size_t kMonthPlace = 3;
        // Index 3 makes the label the fourth entry and pushes the later ones back; the minimum
        // keeps the insertion point from passing the end.
        controls.emplace(controls.begin() + static_cast<std::ptrdiff_t>(std::min(kMonthPlace, controls.size())),
                         names::kMonthLabel);
    }
    return controls;
}

std::unique_ptr<TStrObj> TSzukaczeListaFaktura::NewItem() const
{
    auto criterion = std::make_unique<TSzukaczFaktura>(Services());
    // The transfer list inherits this method, so its criteria also start with FirmaAll set.
    criterion->FirmaAll = true;
    return criterion;
}

// Services may be null; a null Items pointer is then handed to ItemOptions instead of reading
// through the null services.
TSzukaczeListaPrzelew::TSzukaczeListaPrzelew(const TCardServices* services)
    : TSzukaczeListaFaktura(services, {.WithFolders = ItemOptions(services ? services->Items : nullptr).TransferFolders,
                                       .NoAcceptance = true})
{}

}  // namespace orv::model
