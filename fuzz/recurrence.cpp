// The repetition of a task, a stored document or a transfer as stored (the
// TAB-joined fields), of any content: read, written again and read back to
// the same text; the next occurrences are computed and the repetition moved
// on as the program does, in bounded time.

#include "fuzz_support.h"

#include "model/recurrence.h"

using namespace orv::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const auto rule = orv::fuzz::ReadWrittenAgain<TPowtarzanie>(input.Rest());
    if (!rule)
        return 0;
    const orv::DateTime now = orv::fuzz::kToday + (choice >> 2);
    try {
        for (const bool next : {false, true})
            for (const bool checkEnd : {false, true})
                (void)rule->NextOccurrence({.Next = next, .CheckEnd = checkEnd, .FromDate = (choice & 1) ? now : 0},
                                           now);
        (void)rule->DateInMonth(now);
    } catch (const UnexpectedNumber&) {}
    for (int i = 0; i < 3; ++i) {
        try {
            rule->Advance(now);
        } catch (const UnexpectedNumber&) {
            break;
        }
    }
    ORV_FUZZ_CHECK(orv::fuzz::ReadWrittenAgain<TPowtarzanie>(rule->GetAsString()) != nullptr);
    return 0;
}
