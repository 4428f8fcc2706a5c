#pragma once

// A sample company for benchmarks, tests, pictures and review: the own
// company with its address, counterparties, goods and documents of every
// trade kind, written through the program's own
// stores and document records, spread over the twelve months that end with
// the month of the given day.

#include "model/section_codes.h"
#include "store/sqlite_file.h"
#include "trade/amounts/position_amounts.h"
#include "util/dates/date_time.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::sample {

struct SampleCompanyOptions {
    // Documents of each kind.
    int DocumentsPerKind = 10;
    // The last month holding documents is this day's; 0: today.
    DateTime Today = 0;
    int Counterparties = 50;
    int Goods = 200;
};

struct SampleCompanySummary {
    int Documents = 0;
    // The sums of the positions of every document, computed like the
    // document editor computes them (net prices, net calculation).
    trade::PositionAmounts Totals{};
};

// The trade kinds the sample holds documents of, in the order written.
const std::vector<model::SectionCode>& SampleKinds();

// The name of the i-th counterparty and goods item (counting from 0).
std::string SampleCounterpartyName(int index);
std::string SampleGoodsName(int index);

// The own company's record in the companies store and its full name.
inline constexpr const char* kSampleOwnCompany = "Moja firma";
std::string SampleOwnCompanyName();

// The document number (without month key) of the n-th document (counting
// from 1) of a month.
std::string SampleDocumentNumber(int n, int year, int month);

// Writes the sample into the company database (adding to what is there;
// an own company already there is kept), each kind in one transaction.
SampleCompanySummary WriteSampleCompany(store::TSqliteFile& data, const SampleCompanyOptions& options);

// Lays out what start-up needs beside the program for a run on a sample
// company: "defaults/data" with small factory databases under
// programFolder.
void WriteSampleFactoryData(const std::filesystem::path& programFolder);

}  // namespace orv::sample
