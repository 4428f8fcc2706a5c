#pragma once

// What the category windows share: their image lists, the colour and
// shortcut combos, and the Yes/No warning they ask their questions with.

#include "controls/drawing/image_list.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <string>

namespace orv::controls {

class TMyComboBox;
class TMyComboBoxEx;

// The swatches of colours 0..25 as image lists: small 16 x 16, large
// 24 x 24 with the category icon at index 26 (CategoryImageLists).
class CategoryImages {
public:
    CategoryImages();

    const TImageList& Small() const { return small_; }
    const TImageList& Large() const { return large_; }

private:
    TImageList small_;
    TImageList large_;
};

// "(Brak)" and "CTRL+F1" .. "CTRL+F12": item index = shortcut.
void FillShortcutCombo(TMyComboBox& combo);
// "(Brak)" and the 25 colour names with their swatches: item index =
// colour number.
void FillColorCombo(TMyComboBoxEx& combo, const TImageList& smallImages);

// A question of the category windows: true for "Tak".  The windows take it
// as a setting so that a caller can answer in its place.
using CategoryQuestion = std::function<bool(const std::string& text)>;
// The question asked through the prompts as a warning with "Tak" and "Nie".
CategoryQuestion CategoryQuestionThrough(util::UserPrompts& prompts);

}  // namespace orv::controls
