#pragma once

// The invoices a road keeps on the list before it walks it: each started
// with Ctrl+N, typed for one buyer with one position and saved with
// Ctrl+Enter, the printout offered after the save declined.

#include <string>

namespace orv::shell {
class MainWindow;
}

namespace orv::test {

class ModalAnswers;

// An invoice of two of the goods at 10,00 for "Hurtownia Beta", saved: its
// key (empty, and a failure, when no editor came).
std::string SaveTypedInvoice(orv::shell::MainWindow& window, ModalAnswers& answers, const char* goods);

}  // namespace orv::test
