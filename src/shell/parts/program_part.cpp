/*
 * Runs both phases forwards over the list of parts and takes the parts down backwards, on
 * destruction and before a move assignment.
 */
#include "shell/parts/program_part.h"

#include <utility>

namespace orv::shell {

ProgramParts::ProgramParts(std::vector<std::unique_ptr<ProgramPart>> parts) : parts_(std::move(parts)) {}

ProgramParts::~ProgramParts() { Clear(); }

ProgramParts& ProgramParts::operator=(ProgramParts&& other) noexcept
{
    if (this != &other) {
        Clear();
        parts_ = std::move(other.parts_);
    }
    return *this;
}

void ProgramParts::Clear()
{
    // The standard does not fix the order in which a vector destroys its elements, so the parts
    // are popped from the end.
    while (!parts_.empty())
        parts_.pop_back();
}

void ProgramParts::Build(Composition& composition)
{
    for (const std::unique_ptr<ProgramPart>& part : parts_)
        part->Build(composition);
}

void ProgramParts::WindowReady(Composition& composition)
{
    for (const std::unique_ptr<ProgramPart>& part : parts_)
        part->WindowReady(composition);
}

}  // namespace orv::shell
