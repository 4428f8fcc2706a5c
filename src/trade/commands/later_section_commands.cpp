#include "trade/commands/later_section_commands.h"

#include "platform/win1250.h"

namespace orv::trade {

using namespace orv::literals;

std::string TransferCommandsNotAvailable::UnavailableReason() const
{
    return "Niedostępne: ta wersja programu nie ma jeszcze przelewów."_w;
}

void TransferCommandsNotAvailable::NewTransfer(bool /*skipNumberPrompt*/) { missing_.LogOnce("a new transfer"); }

std::string LedgerRowCommandsNotAvailable::UnavailableReason() const
{
    return "Niedostępne: ta wersja programu nie ma jeszcze ksiąg podatkowych ani rejestrów VAT."_w;
}

void LedgerRowCommandsNotAvailable::NewLedgerRow(model::SectionCode /*ledger*/)
{
    // Creation and deletion log through the same missing_ object, each with its own text.
    missing_.LogOnce("a new row of a ledger book");
}

void LedgerRowCommandsNotAvailable::DeleteLedgerRow(model::SectionCode /*ledger*/)
{
    missing_.LogOnce("the deletion of a ledger book's row");
}

}  // namespace orv::trade
