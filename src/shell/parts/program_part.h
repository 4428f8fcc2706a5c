#pragma once

// One area of the program's composition (stock and goods, documents,
// printouts, companies, files …).  The program makes its parts in a fixed
// order and runs them in two phases, as plugins of a larger program are
// started: every part's Build, then, once the main window is made, every
// part's WindowReady.  The parts go in the reverse order of their making.

#include <memory>
#include <vector>

namespace orv::shell {

struct Composition;

class ProgramPart {
public:
    virtual ~ProgramPart() = default;
    // Makes the part's services from the session, the open company and what
    // the earlier parts built; the main window does not exist yet.
    virtual void Build(Composition& composition) = 0;
    // Connects the part's services to the main window (composition.window).
    virtual void WindowReady(Composition& composition) = 0;
};

// The ordered parts of the program and their two phases.
class ProgramParts {
public:
    ProgramParts() = default;
    explicit ProgramParts(std::vector<std::unique_ptr<ProgramPart>> parts);
    // The parts go last to first.
    ~ProgramParts();
    ProgramParts(const ProgramParts&) = delete;
    ProgramParts& operator=(const ProgramParts&) = delete;
    ProgramParts(ProgramParts&&) = default;
    ProgramParts& operator=(ProgramParts&& other) noexcept;

    void Build(Composition& composition);
    void WindowReady(Composition& composition);
    std::size_t Count() const { return parts_.size(); }

private:
    void Clear();
    std::vector<std::unique_ptr<ProgramPart>> parts_;
};

// The program's parts in the order of their building.
ProgramParts MakeProgramParts();

}  // namespace orv::shell
