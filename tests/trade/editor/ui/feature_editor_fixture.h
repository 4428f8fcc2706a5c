/*
 * Stores one document with its positions and then builds an editor over the same stores, so that a
 * feature can be tested inside a working editor. StoreDocument has to run first: it creates the
 * field table and fills the record context, both of which OpenWith hands to the editor. The key,
 * the rates and the stores are shared by the two calls.
 */
#pragma once

// An editor given the features a test hands in, opened on a document stored
// in one company's stores: dated 5 March 2024, for "Hurt" (its card
// stored), each position once.

#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"

#include "editor_test_services.h"
#include "qt_test_support.h"
#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace orv::trade::test {

class FeatureEditorTest : public testing::Test {
protected:
    void StoreDocument(model::SectionCode kind, std::vector<DocumentPosition> positions)
    {
        fields_ = std::make_unique<HeaderFieldTable>(HeaderFieldSettings{}, [](model::SectionCode) { return true; });
        context_ = {};
        context_.Kind = kind;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 3, 5);
        record.SaleDate = record.IssueDate;
        record.Counterparty = "Hurt";
        db_.companies.WriteString("Hurt", "Nazwa", "Hurtownia Hurt");
        // One unit for each position, three positions giving {1, 1, 1}. The size is read here
        // because the next line moves the positions away.
        record.UsedDeliveries = PackPositionQuantities(std::vector<Currency>(positions.size(), Currency::FromUnits(1)));
        record.Positions = std::move(positions);
        record.Write(context_, db_.header, &db_.positions, kKey);
    }
    // adjust: the services as the test wants them besides the features.
    std::unique_ptr<ui::TDocumentEditor> OpenWith(std::vector<ui::EditorFeatureFactory> features,
                                                  const std::function<void(ui::DocumentEditorServices&)>& adjust = {})
    {
        prompts_.answer = util::kPromptYes;
        ui::DocumentEditorServices services =
            StoredDocumentServices(db_, prompts_, rates_, *fields_, context_, kodInfo_);
        // The features join whatever the services already hold, and adjust runs after them, so it
        // can see and change the final list.
        for (ui::EditorFeatureFactory& feature : features)
            services.Features.push_back(std::move(feature));
        if (adjust)
            adjust(services);
        return std::make_unique<ui::TDocumentEditor>(std::move(services), kKey);
    }

    // The year and month of the issue date set in StoreDocument, "202403", followed by the number
    // "1/2024".
    static constexpr const char* kKey = "2024031/2024";
    orv::test::TempDir dir_{"orv-feature-editor"};
    std::filesystem::path kodInfo_ = dir_.Path() / "kodinfo.lst";
    CompanyStores db_;
    RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
};

}  // namespace orv::trade::test
