// "Zamiana składnika": asked when the user leaves a component level after
// replacing a component; here with the document's recipient and folder
// mates both on offer, the recipient box remembered checked.

#include "gallery_scenes.h"

#include "trade/composites/ui/component_replacement_dialog.h"

namespace {

using orv::gallery::Present;

void ComponentReplacementTopic()
{
    orv::trade::ui::TZmianaSkladnika dialog(
        {.RecipientEnabled = true, .RecipientChecked = true, .FolderEnabled = true, .FolderChecked = false});
    dialog.show();
    Present(&dialog, "component-replacement");
}

}  // namespace

ORV_GALLERY_TOPIC(component_replacement, 1, ComponentReplacementTopic);
