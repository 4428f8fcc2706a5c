#pragma once

// The month's business events and the event editor as the editor's tests
// have them: four events of every month (April one more, and those the
// test adds), the current
// event beside them; an event editor that records its opening and answers
// OK with the event the test chose, or refuses.

#include "platform/win1250.h"
#include "trade/documents/event_choices.h"
#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade::test {

// The month's events as the ledger keeps them: a list sorted by name, the
// current event beside it (possibly a copy the list does not hold).
class FakeEvents final : public EventChoices {
public:
    FakeEvents()
    {
        using namespace orv::literals;
        events_ = {{.Id = "z", .Name = "Przyjęcie zaliczki"_w},
                   {.Id = "s", .Name = "Sprzedaż towarów"_w},
                   {.Id = "u", .Name = "Sprzedaż usług"_w},
                   {.Id = "k", .Name = "Zakup towarów"_w}};
    }
    // April has an event of its own.
    std::vector<BusinessEvent> EventsOfMonth(DateTime date) const override
    {
        std::vector<BusinessEvent> events = events_;
        if (util::DateToYearMonthKey(date) == "202404")
            events.push_back({.Id = "a", .Name = platform::Utf8ToWin1250("Wiosenna sprzedaż")});
        events.insert(events.end(), extra.begin(), extra.end());
        return events;
    }
    std::optional<BusinessEvent> EventFromCopy(std::string_view text) const override
    {
        if (text.empty())
            return std::nullopt;
        return BusinessEvent{.Id = "gone", .Name = std::string(text)};
    }
    std::optional<BusinessEvent> Current(DateTime) const override { return current_; }
    void SetCurrent(const std::optional<BusinessEvent>& event, std::string_view copy) override
    {
        current_ = event ? Listed(event->Id) : std::nullopt;
        if (!current_)
            current_ = EventFromCopy(copy);
    }
    bool CurrentListed() const override { return current_ && Listed(current_->Id); }
    std::optional<BusinessEvent> DefaultEvent(model::SectionCode, bool) override { return events_[1]; }
    std::optional<BusinessEvent> FindByNamePart(std::string_view text) const override
    {
        const std::string part = util::AnsiLowerCase(text);
        for (const BusinessEvent& event : events_)
            if (util::AnsiLowerCase(event.Name).find(part) != std::string::npos)
                return event;
        return std::nullopt;
    }
    BusinessEvent AddCopy(const BusinessEvent& of, std::string_view name, DateTime) override
    {
        copiedFrom = of.Id;
        BusinessEvent copy{.Id = "n" + std::to_string(events_.size()), .Name = std::string(name)};
        events_.push_back(copy);
        std::sort(events_.begin(), events_.end(),
                  [](const BusinessEvent& a, const BusinessEvent& b) { return a.Name < b.Name; });
        return copy;
    }
    std::optional<BusinessEvent> Listed(const std::string& id) const
    {
        const auto found =
            std::find_if(events_.begin(), events_.end(), [&id](const BusinessEvent& e) { return e.Id == id; });
        return found == events_.end() ? std::nullopt : std::optional<BusinessEvent>(*found);
    }
    std::string CurrentName() const { return current_ ? platform::Win1250ToUtf8(current_->Name) : "<none>"; }

    std::string copiedFrom;
    // Events of every month after the four.
    std::vector<BusinessEvent> extra;

private:
    std::vector<BusinessEvent> events_;
    std::optional<BusinessEvent> current_;
};

// The event editor over the editor page: opened, and OK answering with
// the event it chose (or refusing, staying open).
class FakeEventEditor final : public EventEditorView {
public:
    void Open(model::SectionCode kind, std::function<void(std::optional<BusinessEvent>)> accepted) override
    {
        opened.push_back(kind);
        accepted_ = std::move(accepted);
        open_ = true;
    }
    bool IsOpen() const override { return open_; }
    bool Accept() override
    {
        ++accepts;
        if (refuses)
            return false;
        open_ = false;
        accepted_(chosen);
        return true;
    }

    std::vector<model::SectionCode> opened;
    int accepts = 0;
    bool refuses = false;
    std::optional<BusinessEvent> chosen;

private:
    bool open_ = false;
    std::function<void(std::optional<BusinessEvent>)> accepted_;
};

}  // namespace orv::trade::test
