#pragma once

// The new and delete commands of the sections whose subsystems come later:
// the new transfer (transfers) and the rows of the ledger's books (the
// ledger).  The section commands reach them through these interfaces; until
// the composition gives one, its not-available object answers: the
// sections' commands are disabled with the reason, and a call that still
// comes leaves one warning in the log and does nothing.

#include "app/not_available.h"
#include "model/section_codes.h"
#include "trade/log_category.h"

#include <string>

namespace orv::trade {

class TransferCommands {
public:
    virtual ~TransferCommands() = default;
    // Why the transfers' new and delete commands are not offered; empty:
    // they are.
    virtual std::string UnavailableReason() const = 0;
    // A new transfer made and opened (skipNumberPrompt: no number asked).
    virtual void NewTransfer(bool skipNumberPrompt) = 0;
};

class LedgerRowCommands {
public:
    virtual ~LedgerRowCommands() = default;
    // Why the new and delete commands of the ledger's books are not
    // offered; empty: they are.
    virtual std::string UnavailableReason() const = 0;
    // A new row of the book (the tax book, a VAT register, the lump-sum
    // ledger), or the chosen row deleted.
    virtual void NewLedgerRow(model::SectionCode ledger) = 0;
    virtual void DeleteLedgerRow(model::SectionCode ledger) = 0;
};

class TransferCommandsNotAvailable final : public TransferCommands {
public:
    std::string UnavailableReason() const override;
    void NewTransfer(bool skipNumberPrompt) override;

private:
    app::NotAvailable missing_{"the transfers' new command", &Log};
};

class LedgerRowCommandsNotAvailable final : public LedgerRowCommands {
public:
    std::string UnavailableReason() const override;
    void NewLedgerRow(model::SectionCode ledger) override;
    void DeleteLedgerRow(model::SectionCode ledger) override;

private:
    app::NotAvailable missing_{"the new and delete commands of the ledger's books", &Log};
};

}  // namespace orv::trade
