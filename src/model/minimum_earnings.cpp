/*
 * Converts a minimum-earning entry to its text of five joined fields and back; both directions go
 * by position, so their field order must stay the same.
 */
#include "model/minimum_earnings.h"

#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

namespace orv::model {

using namespace orv::util;

std::string TZarobekMinimalny::GetAsString() const
{
    TStringList fields{Text1, Text2, CurrToPacked(Amount1), CurrToPacked(Amount2), BoolToDigitText(Enabled)};
    return JoinStrings(fields, kFieldSeparator);
}

void TZarobekMinimalny::SetAsString(std::string_view text)
{
    TStringList fields;
    UnpackFieldsToList(fields, text, 5);
    Text1 = fields[0];
    Text2 = fields[1];
    Amount1 = PackedToCurr(fields[2]);
    Amount2 = PackedToCurr(fields[3]);
    // Any other text, an empty field included, switches the entry off.
    Enabled = fields[4] == "1" || AnsiSameText(fields[4], "true");
}

std::unique_ptr<TStrClass> TZarobkiMinimalneLista::NewItem() const { return std::make_unique<TZarobekMinimalny>(); }

}  // namespace orv::model
