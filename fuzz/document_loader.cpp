// Stored trade documents as the document loader reads them: a header store
// and a positions store of any content (a damaged database, or a document
// that came from another installation through a change record), loaded
// for the editor under the first section name.  The record read is written
// to fresh stores and read again: written a second time, it gives the same
// keys and values (reading and writing agree, whatever was stored).

#include "fuzz_stores.h"

#include "trade/documents/document_loader.h"
#include "trade/records/document_record.h"

#include <algorithm>
#include <array>

using namespace orv::trade;
using orv::model::SectionCode;

namespace {

// Every header field used, or all but one.
class Fields : public HeaderFieldRules {
public:
    explicit Fields(int unused) : unused_(unused) {}
    bool IsHeaderFieldUsed(SectionCode, HeaderField field) const override { return static_cast<int>(field) != unused_; }

private:
    int unused_;
};

constexpr std::array<int, 15> kKinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100, 204};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const SectionCode kind =
        orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(kKinds[input.Byte() % kKinds.size()]));
    const std::uint8_t options = input.Byte();
    const Fields fields(input.Byte() % 48);
    const std::unique_ptr<orv::store::TTextIniFile> header = orv::fuzz::MemoryIni(input.Text());
    const std::unique_ptr<orv::store::TTextIniFile> positions = orv::fuzz::MemoryIni(input.Rest());

    const VatRateList rates;
    DocumentRecordContext context;
    context.Kind = kind;
    context.Fields = &fields;
    context.Rates = &rates;
    context.Options.RrInvoices = options & 1;
    context.Options.PriceLevels = options & 2;
    context.Options.OwnSymbols = options & 4;
    context.Options.SpecyfikacjaVisible = options & 8;
    context.Options.ComponentsEditOpen = options & 16;
    context.Options.PriceNameCount = 1 + (options >> 5);
    context.Options.LevelPercentages = {orv::Currency{}, orv::Currency::FromUnits(5)};

    orv::util::TStringList sections;
    header->ReadSections(sections);
    if (sections.Count() == 0)
        positions->ReadSections(sections);
    const std::string key = sections.Count() > 0 ? sections[0] : std::string("k");

    DocumentRecord record;
    try {
        DocumentLoadOptions load;
        load.Today = orv::fuzz::kToday;
        load.OrderStockBeforeInvoice = options & 1;
        const LoadedDocument loaded = LoadDocument(context, *header, positions.get(), key, load);
        record = loaded.Record;
        for (const int position : record.DamagedPositions)
            ORV_FUZZ_CHECK(position >= 1 && position <= static_cast<int>(record.Positions.size()));
        (void)DamagedPositionsMessage(record, key);
    } catch (const orv::Error&) {
        return 0;
    }

    orv::store::TTextIniFile firstHeader(""), firstPositions("");
    record.Write(context, firstHeader, &firstPositions, key);
    const DocumentRecord again = DocumentRecord::Read(context, firstHeader, &firstPositions, key);
    ORV_FUZZ_CHECK(again.DamagedPositions.empty());
    orv::store::TTextIniFile secondHeader(""), secondPositions("");
    again.Write(context, secondHeader, &secondPositions, key);
    ORV_FUZZ_CHECK(orv::fuzz::Contents(secondHeader) == orv::fuzz::Contents(firstHeader));
    ORV_FUZZ_CHECK(orv::fuzz::Contents(secondPositions) == orv::fuzz::Contents(firstPositions));
    return 0;
}
