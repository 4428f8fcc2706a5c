#pragma once

// The texts of the event editor that name a ledger book.

#include "finance/ledger/business_events.h"

#include <string>

class QLineEdit;

namespace orv::finance::ui {

// The book's name as a heading ("Książka", "VAT", "VAT (Zakupy)", "Ryczałt").
std::string BookName(LedgerBook book);
// The caption of the book's tree: its name with "&" before the first letter,
// or right after "(" when the name has one, and ":" after it.
std::string BookCaption(LedgerBook book);

// What the user typed into the field, without the bytes that separate the
// stored records (an en dash becomes a hyphen); the field shows it so.
std::string TypedText(QLineEdit& field);

}  // namespace orv::finance::ui
