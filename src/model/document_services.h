#pragma once

// What the storage layer asks of the document editor.  The trade-documents
// layer implements it; tests use a fake.

#include "model/section_codes.h"
#include "util/dates/date_time.h"

namespace orv::model {

class TDocumentServices {
public:
    virtual ~TDocumentServices() = default;

    // The issue date for a new document of the kind (0: the main window's
    // current section): today, or tomorrow for kinds 1, 3 and 5 when the
    // option "JutrzejszaData" of section "inne" is on.  Never fails.
    virtual DateTime GetNewDocumentDate(SectionCode kind) = 0;
};

// New documents dated today, whatever the kind: numbering done outside the
// document editor (the settings window, a data conversion) reads its period
// from it.  A real answer, not a stand-in.
class TodayDocumentDates final : public TDocumentServices {
public:
    DateTime GetNewDocumentDate(SectionCode /*kind*/) override { return util::DateOf(util::Now()); }
};

}  // namespace orv::model
