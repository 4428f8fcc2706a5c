// The window of the operations on current documents, with and without the
// driver row.

#include "gallery_scenes.h"

#include "platform/win1250.h"
#include "trade/operations/current_documents.h"
#include "trade/operations/ui/operations_window.h"

#include <QCheckBox>

#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

void DocumentOperations()
{
    const std::vector<std::string> drivers = {trade::kAnyDriver, "", "Łukasz Żółtowski"_w, "Ścibor Ćwik"_w};
    {
        trade::ui::TOperacjeForm window(drivers, {.DriverFieldOn = true});
        window.cxWydrukuj->setChecked(true);
        window.cxUsunStatusBiezacy->setChecked(true);
        window.show();
        Present(&window, "operations-window");
    }
    {
        trade::ui::TOperacjeForm window(drivers, {.DriverFieldOn = false});
        window.show();
        Present(&window, "operations-window-no-driver");
    }
}

}  // namespace

ORV_GALLERY_TOPIC(document_operations, 2, DocumentOperations);
