#pragma once

namespace orv::controls {

// A control with a look of its own: TColorizer::ColorizeControl calls
// ApplyTheme on every such control it meets.
class ThemeHook {
public:
    virtual ~ThemeHook() = default;
    virtual void ApplyTheme() = 0;
};

}  // namespace orv::controls
