#pragma once

// Names of the criteria editor's controls that the criteria of tasks,
// orders and projects use, beside those of every kind (criteria_editor.h).
// A label or check box brings the control it names along (its partner).

#include <string_view>

namespace orv::model::task_criteria_controls {

// Date bounds: the check box switches the bound on, the picker holds it.
inline constexpr std::string_view kFromDayOn = "cxOdDnia";  // "Od dnia:"
inline constexpr std::string_view kFromDay = "edOdDnia";
inline constexpr std::string_view kToDayOn = "cxDoDnia";  // "Do dnia:"
inline constexpr std::string_view kToDay = "edDoDnia";
// Multi-value memos of priorities and occupancy.
inline constexpr std::string_view kPrioritiesLabel = "lbPriorytet";  // "Priorytet:"
inline constexpr std::string_view kPriorities = "cbPriorytet";
inline constexpr std::string_view kOccupancyLabel = "lbZajetosc";  // "Zajętość:"
inline constexpr std::string_view kOccupancy = "cbZajetosc";
// Yes/no states ("Dowolnie", "Tak", "Nie").
inline constexpr std::string_view kOverdueLabel = "lbZalegle";  // "Zaległe:"
inline constexpr std::string_view kOverdue = "cbZalegle";
inline constexpr std::string_view kFutureLabel = "lbPrzyszle";  // "Przyszłe:"
inline constexpr std::string_view kFuture = "cbPrzyszle";
inline constexpr std::string_view kDoneLabel = "lbWykonane";  // "Wykonane:"
inline constexpr std::string_view kDone = "cbWykonane";
inline constexpr std::string_view kFinishedLabel = "lbZakonczone";  // "Zakończone:"
inline constexpr std::string_view kFinished = "cbZakonczone";
// "Dowolnie", "Są", "Nie ma".
inline constexpr std::string_view kAttachmentsLabel = "lbZalaczniki";  // "Załączniki:"
inline constexpr std::string_view kAttachments = "cbZalaczniki";
// "Także Uczestnicy", "Tylko Wykonawca".
inline constexpr std::string_view kPerformerLabel = "lbWykonawca";  // "Wykonawca:"
inline constexpr std::string_view kPerformer = "cbWykonawca";

}  // namespace orv::model::task_criteria_controls
