/*
 * Supplies the default answers on rate kind, direction and incoming amounts by wrapping the
 * context itself in a short-lived adapter, through which the shared app functions can read a
 * document's values from its header store.
 */
#include "finance/receivables/receivable_context.h"

namespace orv::finance {

namespace {

// The kind questions answered from the stored documents: nothing is open
// in an editor.
class StoredDocumentKinds : public app::KindContext {
public:
    explicit StoredDocumentKinds(ReceivableContext& context) : context_(context) {}
    std::string StoredValue(model::SectionCode kind, std::string_view entryKey, std::string_view key) override
    {
        // A kind without a header store answers with the empty text, the same as a document that
        // lacks the key.
        store::TBiggerIniFile* header = context_.HeaderStore(kind);
        return header ? header->ReadString(entryKey, key, "") : std::string();
    }

private:
    ReceivableContext& context_;
};

}  // namespace

app::RateKind ReceivableContext::RateKindOf(model::SectionCode kind)
{
    return app::GetRateKind(kind, StoredDocumentKinds(*this));
}

Currency ReceivableContext::SignedByDirection(model::SectionCode kind, std::string_view key, Currency amount)
{
    StoredDocumentKinds kinds(*this);
    return app::SignedByDirection(kind, key, amount, kinds);
}

bool ReceivableContext::IsIncomingAmount(model::SectionCode kind, std::string_view key, Currency amount)
{
    StoredDocumentKinds kinds(*this);
    return app::IsIncomingAmount(kind, key, amount, kinds);
}

}  // namespace orv::finance
