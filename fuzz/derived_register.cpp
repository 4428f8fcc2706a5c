// The derived-documents register as it is stored and as it travels in
// change records ("Wynikowe"): any text, with the documents' header store
// of any content.  The register read is written again and reads back to
// the same text, before and after it imports a document's entries, forgets
// a document, follows a renamed key and links two documents.

#include "fuzz_stores.h"

#include "trade/derived/derived_register.h"

using namespace orv::trade;
using orv::model::SectionCode;

namespace {

// Every kind keeps its documents in the one store.
class OneStore : public orv::model::TKindStores {
public:
    explicit OneStore(orv::store::TBiggerIniFile& store) : store_(store) {}
    orv::store::TBiggerIniFile* GetKindStore(SectionCode) override { return &store_; }

private:
    orv::store::TBiggerIniFile& store_;
};

void CheckRoundTrip(const TWynikoweLista& list)
{
    ORV_FUZZ_CHECK(orv::fuzz::ReadWrittenAgain<TWynikoweLista>(list.GetAsString()) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::unique_ptr<orv::store::TTextIniFile> header = orv::fuzz::MemoryIni(input.Text());
    const std::string_view imported = input.Text();
    const std::string_view text = input.Rest();

    OneStore stores(*header);
    TWynikoweLista list(&stores);
    list.SetAsString(text);
    CheckRoundTrip(list);
    const DerivedScope scope = (choice & 1) ? DerivedScope::kAll : DerivedScope::kWithoutOrdersAndCorrections;
    (void)TWynikoweLista::MarksShowDerived(text, scope);
    for (int i = 0; i < list.Count() && i < 4; ++i) {
        const TWynikowy& record = list.Item(i);
        (void)record.SourcesText([](const DocumentRef& source) { return source.Key; });
        (void)list.ListDerived(record.Kind, record.Key, scope);
        (void)list.RelatedRecords(record.Kind, record.Key);
        (void)list.DerivedKindsText(record.Kind, record.Key);
        for (const DocumentRef& source : record.Sources) {
            (void)list.FindDerived(source.Kind, source.Key, scope);
            (void)list.HasDerived(source.Kind, source.Key, scope);
        }
    }
    if (list.Count() > 0) {
        const SectionCode kind = list.Item(0).Kind;
        const std::string key = list.Item(0).Key;
        try {
            list.ImportRecords(kind, key, choice & 2, imported);
        } catch (const EWynikoweImport&) {}
        CheckRoundTrip(list);
        switch (choice >> 2 & 3) {
        case 0: list.RemoveDocument(kind, key, choice & 2); break;
        case 1: list.ChangeDocumentKey(kind, key, key + "x"); break;
        case 2: list.AddLink(kind, SectionCode::kSalesInvoice, key, "nowy"); break;
        default: list.RebuildDerivedKinds(); break;
        }
        CheckRoundTrip(list);
    }
    return 0;
}
