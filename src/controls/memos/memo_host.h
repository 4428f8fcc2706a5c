#pragma once

// A panel that holds one remembering memo beside its arrow button (the
// drop-down memo's host).  The kit treats such a host as one field: saving
// and resetting the remembered entries of a window takes the host's memo and
// searches no further inside the host, and a fitting memo moves and sizes
// its host (which must be a QWidget) instead of itself.

class QWidget;

namespace orv::controls {

class TMemMemo;

class TMemoHost {
public:
    virtual ~TMemoHost() = default;
    // The hosted memo; nullptr while none is attached.
    virtual TMemMemo* HostedMemo() const = 0;
};

}  // namespace orv::controls
