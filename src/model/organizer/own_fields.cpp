/*
 * Keeps the own-field definitions of each card kind as one packed text in the company settings,
 * read into and written from a list the caller owns.
 */
#include "model/organizer/own_fields.h"

namespace orv::model {

void TMojePole::ExchangeFields()
{
    FieldStr(Name);
    FieldBool(FirstUpper);
    FieldBool(AllUpper);
    FieldBool(Wide);
    FieldBool(Print);
}

std::string OwnFieldsKey(SectionCode kind) { return "moje" + std::to_string(ToInt(kind)); }

void ReadOwnFields(store::TBiggerIniFile& settings, SectionCode kind, TMojePolaLista& fields)
{
    const std::string text = settings.ReadString("firmy", OwnFieldsKey(kind), "");
    // Empty text clears the list, so definitions already in it do not stay.
    if (text.empty())
        fields.Clear();
    else
        fields.SetAsString(text);
}

void WriteOwnFields(store::TBiggerIniFile& settings, SectionCode kind, const TMojePolaLista& fields)
{
    settings.WriteStringDefault("firmy", OwnFieldsKey(kind), fields.GetAsString(), "");
}

}  // namespace orv::model
