/*
 * Fixes the one order in which the parts are built, meet the window and, reversed, are destroyed.
 */
#include "shell/parts/program_parts.h"

#include <utility>

namespace orv::shell {

ProgramParts MakeProgramParts()
{
    std::vector<std::unique_ptr<ProgramPart>> parts;
    parts.push_back(MakeCompaniesPart());
    parts.push_back(MakeOutputPart());
    parts.push_back(MakeStockPart());
    parts.push_back(MakeRunStoresPart());
    parts.push_back(MakeViewSettingsPart());
    parts.push_back(MakeLedgerPart());
    parts.push_back(MakeDocumentsPart());
    parts.push_back(MakeSavedDocumentsPart());
    parts.push_back(MakeEditorCommandsPart());
    // Has to stay behind the output part: its Build writes into the output entry made there.
    parts.push_back(MakePrintersPart());
    parts.push_back(MakeSeriesPart());
    parts.push_back(MakeGoodsPart());
    parts.push_back(MakeFilesPart());
    parts.push_back(MakeMenusPart());
    return ProgramParts(std::move(parts));
}

}  // namespace orv::shell
