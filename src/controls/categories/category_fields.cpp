#include "controls/categories/category_fields.h"

#include "controls/categories/category_images.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/forms/my_dialogs.h"
#include "model/categories/categories.h"
#include "model/categories/category_ticks.h"
#include "platform/win1250.h"

namespace orv::controls {

using namespace orv::literals;

CategoryImages::CategoryImages()
    : small_(CategoryImageLists::kSmallSize, CategoryImageLists::kSmallSize),
      large_(CategoryImageLists::kLargeSize, CategoryImageLists::kLargeSize)
{
    const CategoryImageLists lists;
    for (const QIcon& icon : lists.SmallImages())
        small_.Add(icon.pixmap(small_.Width(), small_.Height()));
    for (const QIcon& icon : lists.LargeImages())
        large_.Add(icon.pixmap(large_.Width(), large_.Height()));
}

void FillShortcutCombo(TMyComboBox& combo)
{
    combo.clear();
    combo.AddItem("(Brak)");
    for (int n = 1; n <= model::TKategoria::kLastShortcut; ++n)
        combo.AddItem(model::ShortcutText(n));
}

void FillColorCombo(TMyComboBoxEx& combo, const TImageList& smallImages)
{
    combo.clear();
    combo.SetImages(&smallImages);
    combo.AddItem("(Brak)", model::kNoCategoryColor);
    for (int color = 1; color <= model::kLastCategoryColor; ++color)
        combo.AddItem(model::CategoryColorRowOf(color).Name, color);
}

bool AskCategoryQuestion(const std::string& text)
{
    return MyDlg().MessageDlg(text, MsgDlgType::kWarning, mbYes | mbNo) == mrYes;
}

}  // namespace orv::controls
