#pragma once

// A fiscal-printer selector over the simulated devices of both makers, with
// recording prompts and a small "fiscalpr.lst" of its own.  The test keeps
// the devices to script failures and to read the calls they received.

#include "app/fiscal/fiscal_selector.h"
#include "platform/fiscal_controls.h"
#include "platform/win1250.h"
#include "recording_prompts.h"
#include "test_env.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {

inline constexpr const char* kFiscalListText = "[Novitus_models]\n"
                                               "Deon\n"
                                               "Bono\n"
                                               "[Posnet_models]\n"
                                               "Thermal\n"
                                               "Temo\n"
                                               "[Posnet_messages]\n"
                                               "3=Błąd daty\n"
                                               "9=Brak papieru\n";

class FiscalBench {
public:
    FiscalBench()
    {
        std::ofstream(dir_.Path() / "fiscalpr.lst", std::ios::binary) << platform::Utf8ToWin1250(kFiscalListText);
    }

    // The environment whose controls are `novitus` and `posnet`, each made
    // once; a second control asked for is a fresh device.
    app::FiscalPrinterEnvironment Environment()
    {
        return {.Prompts = &prompts,
                .ListFile = dir_.Path() / "fiscalpr.lst",
                .Controls = {.Novitus = [this]() -> std::unique_ptr<platform::NovitusControl> {
                                 if (!novitusOwned_)
                                     return std::make_unique<platform::SimulatedNovitusControl>();
                                 return std::move(novitusOwned_);
                             },
                             .Posnet = [this]() -> std::unique_ptr<platform::PosnetControl> {
                                 if (!posnetOwned_)
                                     return std::make_unique<platform::SimulatedPosnetControl>();
                                 return std::move(posnetOwned_);
                             }},
                .Ports =
                    [] {
                        return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"};
                    },
                .ApplicationTitle = "Orvanta"};
    }

private:
    TempDir dir_{"orv-fiscal"};
    // Until the printer takes them.
    std::unique_ptr<platform::SimulatedNovitusControl> novitusOwned_ =
        std::make_unique<platform::SimulatedNovitusControl>();
    std::unique_ptr<platform::SimulatedPosnetControl> posnetOwned_ =
        std::make_unique<platform::SimulatedPosnetControl>();

public:
    RecordingPrompts prompts;
    // The devices (owned by the printers once they are made); they outlive
    // the bench only as long as the selector does.
    platform::SimulatedNovitusControl& novitus = *novitusOwned_;
    platform::SimulatedPosnetControl& posnet = *posnetOwned_;
};

}  // namespace orv::test
