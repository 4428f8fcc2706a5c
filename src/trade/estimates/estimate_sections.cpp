/*
 * Packs and parses cost-estimate sections, singly and as a list, and switches the editor's list
 * between the settings template and the open document. Copies of a section are made through the
 * packed text, so apart from Source a copy holds just what Pack writes. SectionTemplate keeps the
 * list in use in current_ and, while a document is open, the template in aside_. Open sets
 * matches_, and that flag decides whether Close keeps the document's list or brings the template
 * back.
 */
#include "trade/estimates/estimate_sections.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/log_category.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;

namespace {

constexpr int kFieldCount = 6;

// The content nested into field 6 and back.
std::string NestContent(std::string text)
{
    // The packed section and the list around it use 0x95 and 0x96, so the content's own separators
    // have to move out of the way. UnnestContent restores them exactly only while the content has
    // no 0x97 or 0x98 of its own.
    std::replace(text.begin(), text.end(), '\x95', '\x97');
    std::replace(text.begin(), text.end(), '\x96', '\x98');
    return text;
}

std::string UnnestContent(std::string text)
{
    std::replace(text.begin(), text.end(), '\x97', '\x95');
    std::replace(text.begin(), text.end(), '\x98', '\x96');
    return text;
}

bool ReadFlag(std::string_view text) { return text == "1" || util::LowerCase(text) == "true"; }

}  // namespace

TGrupa::TGrupa(std::vector<std::string> labels) : Content(std::move(labels)) {}

void TGrupa::SetName(std::string_view title) { name_ = util::ReplaceReservedChars(title); }

void TGrupa::SetSumGoods(std::string_view goods) { sumGoods_ = util::ReplaceReservedChars(goods); }

std::string TGrupa::GetAsString() const { return Pack(true); }

std::string TGrupa::Pack(bool withContent) const
{
    std::string out = name_;
    out += util::kFieldSeparator;
    out += util::BoolToDigitText(PrintTitle);
    out += util::kFieldSeparator;
    out += util::BoolToDigitText(SumToNext);
    out += util::kFieldSeparator;
    out += util::CurrToPacked(SumToNext ? SumPercent : Currency());
    out += util::kFieldSeparator;
    out += SumToNext ? sumGoods_ : std::string();
    // Written even when the content is left out, so the text still has six fields and does not
    // read back as damaged.
    out += util::kFieldSeparator;
    if (withContent)
        out += NestContent(Content.SaveToString(ComponentForm::kDocument));
    return out;
}

void TGrupa::SetAsString(std::string_view text)
{
    const util::TStringList fields = util::SplitToList(text, util::kFieldSeparator);
    const auto field = [&fields](int i) { return i < fields.Count() ? fields[i] : std::string(); };
    damaged_ = fields.Count() < kFieldCount;
    name_ = field(0);
    PrintTitle = ReadFlag(field(1));
    SumToNext = ReadFlag(field(2));
    // Reset before the flag is looked at, so no percent or goods of an earlier text remain when
    // the sum is not passed on.
    SumPercent = Currency();
    sumGoods_.clear();
    if (SumToNext) {
        try {
            SumPercent = util::PackedToCurr(field(3));
        } catch (const util::ConvertError& error) {
            // Reported through Damaged() as well; the percent stays 0.
            qCWarning(trade::Log) << "cost-estimate section" << platform::Win1250ToUtf8(name_).c_str()
                                  << "sum percent not read:" << platform::Win1250ToUtf8(error.what()).c_str();
            damaged_ = true;
        }
        sumGoods_ = field(4);
    }
    Content.LoadFromString(UnnestContent(field(5)), ComponentForm::kDocument);
}

bool TGrupa::SameAs(const TGrupa& other, bool sumOnly) const
{
    // Content takes no part in the comparison, since sections read from a document header carry
    // none.
    if (!sumOnly && (name_ != other.name_ || PrintTitle != other.PrintTitle || SumPercent != other.SumPercent))
        return false;
    return SumToNext == other.SumToNext && sumGoods_ == other.sumGoods_;
}

void TGrupa::CopyFrom(const TGrupa& source)
{
    // Grid, rows, deliveries used and totals are not part of the text and so are not copied. With
    // SumToNext off the copy gets percent 0 and no sum goods, whatever the source holds.
    SetAsString(source.GetAsString());
    // A plain pointer without ownership: it has to be reset before the source goes away, as
    // SectionTemplate::Close does.
    Source = &source;
}

void TGrupa::StoreContent(const VatRateList& rates)
{
    if (!ContentInNew)
        return;
    TSkladnikiLista stored(Content.Labels());
    for (size_t i = 0; i < Grid.Rows.size(); ++i) {
        const GridRow& row = Grid.Rows[i];
        if (row[kColName].empty())
            continue;
        // The row alone, as the grid turns rows into components.
        TGrid one;
        // One row at a time, so Get(0) is this row's component and i still finds its record in
        // UsedLots although unnamed rows are skipped.
        one.Rows = {row};
        const std::unique_ptr<TSkladnikiLista> converted = one.ToComponents(rates, ComponentForm::kDocument, false);
        TSkladnik* component = stored.AddComponent();
        component->Name = converted->Get(0)->Name;
        component->Quantity = converted->Get(0)->Quantity;
        component->Discount = converted->Get(0)->Discount;
        component->Price = converted->Get(0)->Price;
        component->VatRate = converted->Get(0)->VatRate;
        const int index = static_cast<int>(i);
        if (index < UsedLots.Count() && UsedLots.GetItem(index)->Count() > 0)
            component->Delivery = UsedLots.GetItem(index)->GetAsString();
    }
    Content.LoadFromString(stored.SaveToString(ComponentForm::kDocument), ComponentForm::kDocument);
    // Cleared last, so that after an exception the content is still due to be stored at the next
    // call.
    ContentInNew = false;
}

std::unique_ptr<util::TStrClass> TGrupyLista::NewItem() const { return std::make_unique<TGrupa>(labels_); }

std::string TGrupyLista::GetAsString() const
{
    return util::JoinEach(static_cast<size_t>(Count()), util::kRecordSeparator,
                          [this](size_t i) { return GetItem(static_cast<int>(i))->Pack(true); });
}

std::string TGrupyLista::GetAsStringWithoutContent() const
{
    return util::JoinEach(static_cast<size_t>(Count()), util::kRecordSeparator,
                          [this](size_t i) { return GetItem(static_cast<int>(i))->Pack(false); });
}

void TGrupyLista::SetAsString(std::string_view text) { util::TStrList::SetAsString(text); }

bool TGrupyLista::Damaged() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Damaged())
            return true;
    return false;
}

TGrupa* TGrupyLista::AddSection(std::string_view title)
{
    auto section = std::make_unique<TGrupa>(labels_);
    section->SetName(title);
    TGrupa* added = section.get();
    Add(std::move(section));
    return added;
}

void TGrupyLista::CopyFrom(const TGrupyLista& source)
{
    // Emptied before the source is read, so source must be another list.
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        auto section = std::make_unique<TGrupa>(labels_);
        section->CopyFrom(*source.GetItem(i));
        Add(std::move(section));
    }
}

bool TGrupyLista::SameAs(const TGrupyLista& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->SameAs(*other.GetItem(i), false))
            return false;
    return true;
}

int TGrupyLista::IndexOfSource(const TGrupa* section) const
{
    // A null argument finds the first section that has no source.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Source == section)
            return i;
    return -1;
}

std::vector<std::string> TGrupyLista::CreateNameList() const
{
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        names.push_back(GetItem(i)->Name());
    return names;
}

void TGrupyUtils::CopyTemplateContent(const TGrupyLista& templ, TGrupyLista& sections)
{
    if (templ.Count() != sections.Count())
        throw util::AssertionFailed();
    for (int i = 0; i < templ.Count(); ++i) {
        const TGrupa& from = *templ.GetItem(i);
        TGrupa& to = *sections.GetItem(i);
        // An empty template section also empties its counterpart; a pair is skipped only when both
        // sides are empty.
        if (from.Content.Count() > 0 || to.Content.Count() > 0)
            to.Content.LoadFromString(from.Content.SaveToString(ComponentForm::kDocument), ComponentForm::kDocument);
    }
}

std::string DamagedSectionsMessage()
{
    return "Zapis sekcji kosztorysu jest uszkodzony: brakujące pola sekcji przyjęto jako puste."_w;
}

void SectionTemplate::LoadOnce(std::string_view settingsText)
{
    // The first call settles the template; later texts are ignored, also when that first call came
    // from Open with an empty text.
    if (current_)
        return;
    current_ = std::make_unique<TGrupyLista>(labels_);
    current_->SetAsString(settingsText);
    settingsDamaged_ = current_->Damaged();
}

bool SectionTemplate::Open(const std::optional<std::string>& headerSections)
{
    if (!current_)
        LoadOnce({});
    // A document still open is closed first, so current_ is the template again, or the matching
    // document that took its place.
    if (aside_)
        Close();
    auto sections = std::make_unique<TGrupyLista>(labels_);
    bool damaged = false;
    if (headerSections) {
        sections->SetAsString(*headerSections);
        damaged = sections->Damaged();
        // The header text has no contents, so a document that matches takes them from the template
        // afterwards.
        matches_ = sections->SameAs(*current_);
        if (matches_)
            TGrupyUtils::CopyTemplateContent(*current_, *sections);
    } else {
        sections->CopyFrom(*current_);
        matches_ = true;
    }
    // Moving the pointers leaves the lists where they are in memory, so the Source of each copied
    // section still points into the template.
    aside_ = std::move(current_);
    current_ = std::move(sections);
    // Added after matches_ is settled: for a new estimate with an empty template, the default
    // section becomes part of the template on Close.
    if (current_->Count() == 0)
        current_->AddSection(kDefaultSectionName);
    return damaged;
}

bool SectionTemplate::Close()
{
    if (!aside_)
        return false;
    bool refresh = false;
    if (matches_) {
        // The template the copies came from goes away.
        for (int i = 0; i < current_->Count(); ++i)
            current_->GetItem(i)->Source = nullptr;
        aside_.reset();
    } else {
        // Compared before the move, which destroys the document's list.
        refresh = !aside_->SameAs(*current_);
        current_ = std::move(aside_);
    }
    matches_ = false;
    return refresh;
}

std::string SectionTemplate::SettingsText() const { return current_ ? current_->GetAsString() : std::string(); }

}  // namespace orv::trade
