/*
 * Prepares what the category dialogs have in common: swatch pictures drawn on demand, combos
 * filled in a fixed order and a question answered by a bool. Image indexes, combo indexes and
 * colour or shortcut numbers are kept equal, so callers pass them on without converting; a change
 * of order in one place would break the others.
 */
#include "controls/categories/category_fields.h"

#include "controls/categories/category_images.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_combo_box_ex.h"
#include "model/categories/categories.h"
#include "model/categories/category_ticks.h"
#include "platform/win1250.h"

#include <QIcon>
#include <QPixmap>

namespace orv::controls {

using namespace orv::literals;

namespace {

// The swatch of a colour at the list's size, as the icon of
// CategoryImageLists gives it.
QPixmap SwatchPicture(int color, int size)
{
    return QIcon(QPixmap::fromImage(CreateCategorySwatch(color, size, size))).pixmap(size, size);
}

// Both ends count, so colours 0 to 25 give 26, which is also the index of the icon that follows
// them in the large list.
constexpr int kColorCount = model::kLastCategoryColor - model::kNoCategoryColor + 1;

}  // namespace

// Each picture is drawn when a menu or combo first shows it.
CategoryImages::CategoryImages()
    : small_(CategoryImageLists::kSmallSize, CategoryImageLists::kSmallSize, kColorCount,
             [](int index) { return SwatchPicture(model::kNoCategoryColor + index, CategoryImageLists::kSmallSize); }),
      large_(CategoryImageLists::kLargeSize, CategoryImageLists::kLargeSize, kColorCount + 1, [](int index) {
          const int size = CategoryImageLists::kLargeSize;
          if (index == kColorCount)
              return QIcon(QPixmap::fromImage(CreateCategoryIcon(size))).pixmap(size, size);
          return SwatchPicture(model::kNoCategoryColor + index, size);
      })
{}

void FillShortcutCombo(TMyComboBox& combo)
{
    combo.clear();
    // Takes index 0, which moves shortcut n to item n.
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

CategoryQuestion CategoryQuestionThrough(util::UserPrompts& prompts)
{
    // The prompts are captured by reference and must outlive the returned function. An answer
    // other than kPromptYes counts as No.
    return [&prompts](const std::string& text) {
        return prompts.Show(text, util::PromptKind::kWarning, util::PromptButtons::kYesNo) == util::kPromptYes;
    };
}

}  // namespace orv::controls
