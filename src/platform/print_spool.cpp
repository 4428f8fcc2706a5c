/*
 * Hands a finished file to CUPS or, in the recording variant, keeps the request in memory and
 * reports success. The CUPS path converts the Windows-1250 texts to UTF-8, looks up the
 * destination, merges its saved options with the job's and submits the file. The destination list
 * and the option array belong to this code and are released through the CUPS functions before it
 * returns.
 */
#include "platform/print_spool.h"

#include "platform/error.h"
#include "platform/private_folder.h"
#include "platform/win1250.h"

#include <cups/cups.h>

#include <cstdlib>
#include <system_error>

namespace orv::platform {

using namespace orv::literals;

PrintJobResult TCupsPrintSpool::Submit(const PrintJobRequest& job)
{
    const std::string name = Win1250ToUtf8(job.Printer);
    // "Laser/draft" gives the destination "Laser" and the instance "draft"; without a slash, find
    // returns npos and substr takes the whole name.
    const size_t slash = name.find('/');
    const std::string destination = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);

    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* dest = cupsGetDest(destination.c_str(), instance.empty() ? nullptr : instance.c_str(), count, dests);
    if (dest == nullptr) {
        cupsFreeDests(count, dests);
        return {.Ok = false, .Message = "Nie ma drukarki "_w + job.Printer + ".", .NoSuchPrinter = true};
    }
    // The instance's saved options first, then the job's own.
    cups_option_t* options = nullptr;
    // cupsAddOption replaces a value already stored under the same name, so the order matters: the
    // job's copies and format win over the saved ones.
    int optionCount = 0;
    for (int i = 0; i < dest->num_options; ++i)
        optionCount = cupsAddOption(dest->options[i].name, dest->options[i].value, optionCount, &options);
    optionCount =
        cupsAddOption("copies", std::to_string(job.Copies < 1 ? 1 : job.Copies).c_str(), optionCount, &options);
    optionCount =
        cupsAddOption("document-format", job.Format == PrintJobFormat::kRaw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF,
                      optionCount, &options);
    // The result is the job's number; 0 means that CUPS did not take the job.
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, destination.c_str(), job.File.c_str(),
                                  Win1250ToUtf8(job.Title).c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    cupsFreeDests(count, dests);
    if (id == 0)
        return {false, Utf8ToWin1250(cupsLastErrorString())};
    return {true, {}};
}

PrintJobResult TRecordingPrintSpool::Submit(const PrintJobRequest& job)
{
    jobs_.push_back(job);
    return {true, {}};
}

std::filesystem::path MakePrivateTempFolder(const std::string& prefix)
{
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        base = runtime;
    else
        base = std::filesystem::temp_directory_path();
    return MakePrivateFolder(base, prefix,
                             "Nie można utworzyć folderu tymczasowego w "_w + Utf8ToWin1250(base.string()) + ".");
}

}  // namespace orv::platform
