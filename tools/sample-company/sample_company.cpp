// orv_sample_company <data folder> <documents per kind>
//
// Writes a sample company into data.db of the folder (adding to one that is
// there): the own company "Moja firma" with its address unless the database
// has one, counterparties, goods, and the given number of documents of every
// trade kind over the twelve months that end with the current one.  Give it
// the data folder of an own company (the first one's is
// ~/.local/share/Orvanta/data) to open the sample in the program.

#include "sample_company_writer.h"

#include "platform/error.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: orv_sample_company <data folder> <documents per kind>\n";
        return 2;
    }
    char* end = nullptr;
    const long count = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || count < 0 || count > 10'000'000) {
        std::cerr << "orv_sample_company: the number of documents must be a whole number from 0 to 10000000\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        orv::store::TSqliteFile data(folder / "data.db");
        const auto summary = orv::sample::WriteSampleCompany(data, {.DocumentsPerKind = static_cast<int>(count)});
        std::cout << "documents: " << summary.Documents << ", kinds: " << orv::sample::SampleKinds().size()
                  << ", net total: " << summary.Totals.Net.ToDouble()
                  << ", gross total: " << summary.Totals.Gross.ToDouble() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "orv_sample_company: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
