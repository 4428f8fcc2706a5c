#pragma once

// A business-event editor lying over the main window's editor page (open
// from the start): it counts the main window's requests to accept it, and
// an accept closes it when closeOnAccept is set.

#include "model/section_codes.h"
#include "trade/documents/event_choices.h"

#include <functional>
#include <optional>

namespace orv::test {

class FakeEventEditor : public trade::EventEditorView {
public:
    void Open(model::SectionCode, std::function<void(std::optional<trade::BusinessEvent>)>) override { open = true; }
    bool IsOpen() const override { return open; }
    bool Accept() override
    {
        ++accepts;
        if (closeOnAccept)
            open = false;
        return true;
    }
    bool open = true;
    bool closeOnAccept = false;
    int accepts = 0;
};

}  // namespace orv::test
