/*
 * Declares one factory per area, so each part's class can stay hidden in its own source and
 * callers need only the base type.
 */
#pragma once

// The parts of the program's composition, one per area.

#include "shell/parts/program_part.h"

#include <memory>

namespace orv::shell {

// The order of these declarations has no effect: the printers part stands last here, yet
// MakeProgramParts builds it before the series part.
std::unique_ptr<ProgramPart> MakeCompaniesPart();
std::unique_ptr<ProgramPart> MakeOutputPart();
std::unique_ptr<ProgramPart> MakeStockPart();
std::unique_ptr<ProgramPart> MakeRunStoresPart();
std::unique_ptr<ProgramPart> MakeViewSettingsPart();
std::unique_ptr<ProgramPart> MakeLedgerPart();
std::unique_ptr<ProgramPart> MakeDocumentsPart();
std::unique_ptr<ProgramPart> MakeSavedDocumentsPart();
std::unique_ptr<ProgramPart> MakeEditorCommandsPart();
std::unique_ptr<ProgramPart> MakeSeriesPart();
std::unique_ptr<ProgramPart> MakeGoodsPart();
std::unique_ptr<ProgramPart> MakeFilesPart();
std::unique_ptr<ProgramPart> MakeMenusPart();
std::unique_ptr<ProgramPart> MakePrintersPart();

}  // namespace orv::shell
