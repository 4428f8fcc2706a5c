#pragma once

// Projects (kind 156) with their stages, and the project kinds: templates
// of stages with a usual duration.  A project moves through its stages by
// tasks that carry the project's key and the stage's key: the current stage
// is the first stage whose task is still open or, when none is open, the
// next stage without a task; a project with no such stage left finishes.
//
// Stored fields: a stage Key, Name, Chance; a project kind Name, Stages,
// DurationDays; a project Key, Title, Kind, Promotion, Categories,
// OwnFields, DocKey, Start, PlannedEnd, ClientEmployee, Caretaker, Stages,
// Participants, DocKind, EndKind, EndReason, WinningProduct,
// WinningCompetitor, ProjectStatus, Finished, EndDate, WhoFinished,
// Description (compressed text), CurrentStageKey, ChangedAt.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/people/participants.h"
#include "model/people/person_choice.h"
#include "model/section_codes.h"
#include "util/archive/compressed_text.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TProjekt;
class TZadanie;

class TEtapProjektu : public TNotatnikStrClass {
public:
    std::string Name;         // "Naz&wa:"
    std::int32_t Chance = 0;  // "Szanse:" percent

    void ExchangeFields() override;
    // The name and the chance with "%", joined with two no-break spaces.
    std::string GetCaption() const override;
    // Picture 1 of the list that comes in.
    int GetImageIndex(CardImageList& images) const override;
    // For the project open in the project editor: grey when the stage's task
    // is done, bold while it is open.
    void ApplyFontColor(CardFont& font) const override;

    bool HasTask(const TProjekt& project) const;
    // A new task for this stage of the project, copied from the task of the
    // nearest other stage (from the last) or made from the project; the
    // project's state follows.
    TZadanie* CreateTask(TProjekt& project);
    // The stage's tasks of the project are deleted or let go.
    void ReleaseTasks(TProjekt& project, bool deleteTasks);
};

// The stages of a project or a project kind; no owner company.
class TEtapyProjektuLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;
    std::unique_ptr<util::TStrObj> NewItem() const override;
    TEtapProjektu* GetItem(int index) const { return static_cast<TEtapProjektu*>(TNotatnikStrList::GetItem(index)); }
    // The stage with exactly this key.
    [[nodiscard]] TEtapProjektu* FindStage(std::string_view key) const;
    // A stage with a new key, added.
    TEtapProjektu* AddStage(std::string_view name, std::int32_t chance);
};

class TRodzajProjektu : public util::TStrObj {
public:
    std::string Name;
    TEtapyProjektuLista Stages;
    // The usual number of days from the start to the planned end.
    std::int32_t DurationDays = 0;

    void ExchangeFields() override;
};

// At most 50 kinds, the most recently used first.
class TRodzajeProjektuLista : public util::TStrObjListOf<TRodzajProjektu> {
public:
    static constexpr int kMaxKinds = 50;

    TRodzajProjektu* GetItem(int index) const { return Items(index); }
    // One kind "Sprzedaż" of 7 days with the stages "Analiza potrzeb" 10,
    // "Oferta" 20, "Akceptacja" 30, "Zamówienie" 70, "Realizacja" 90.
    void SetDefaults();
    // The last kind of the name, case ignored.
    [[nodiscard]] TRodzajProjektu* FindByName(std::string_view name) const;
    struct Remembered {
        TRodzajProjektu* Kind = nullptr;
        bool IsNew = false;
    };
    // The kind of the name moves (or a new one without stages comes) to the
    // front; an empty name only looks the kind up.
    Remembered Remember(std::string_view name);
    void FillNames(util::TStringList& strings) const;
};

class TProjekt : public TNotatnikStrClass {
public:
    std::string Title;              // "Naz&wa:"
    std::string Kind;               // "&Rodzaj:"
    std::string Promotion;          // "Pro&mocja:"
    std::string OwnFields;          // the own fields' values as their packed text
    std::string DocKey;             // a linked stored document, with DocKind
    std::string EndKind;            // "&Rodzaj końca:"
    std::string EndReason;          // "Przyczyna końca:"
    std::string WinningProduct;     // "&Wygrał produkt:"
    std::string WinningCompetitor;  // "Wygrał konkurent:"
    std::string ProjectStatus;      // "Status proj&ektu:"
    // The stage whose task is under way; empty when none.
    std::string CurrentStageKey;
    DateTime Start = 0;       // "S&tart:"
    DateTime PlannedEnd = 0;  // "Planowany koni&ec:"
    DateTime EndDate = 0;     // "Da&ta końca:"
    // "Pracown&ik klienta:": its company follows the project's owner.
    TWyborPracownika ClientEmployee{"", ""};
    TWyborPracownika Caretaker;    // "Opiekun:"
    TWyborPracownika WhoFinished;  // "Kto kończy:"
    TEtapyProjektuLista Stages;
    TUczestnicyLista Participants;
    SectionCode DocKind = SectionCode{0};
    bool Finished = false;  // "&Koniec"
    util::TTextZip Description;

    TProjekt();
    ~TProjekt() override;

    void ExchangeFields() override;
    void SetServices(const TCardServices* services) override;
    void SetFirma(std::string_view name) override;
    // Start and planned end, then the title with the current stage.
    std::string GetCaption() const override;
    int GetImageIndex(CardImageList& images) const override;
    // Finished grey, overdue dark red.
    void ApplyFontColor(CardFont& font) const override;
    // The base test, then the date bounds, finished and overdue.
    bool MatchesFilter(const TSzukaczNotatnik& filter) const override;
    // The caretaker, who finished, the own company's participants.
    std::unique_ptr<util::TStringList> CreatePeopleList(const TSzukaczNotatnik& filter) const override;
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    void DeleteArchivedTexts() override;

    // Marked changed in the organizer's project list.
    void Changed();
    // The title, " - " and the current stage's name.
    std::string TitleWithStage() const;
    bool IsOverdue(DateTime now) const;
    // The stage of CurrentStageKey; else the first stage without a task
    // after the last stage with one (from the first when that is the last).
    [[nodiscard]] TEtapProjektu* CurrentStage() const;
    // Moves CurrentStageKey to the first stage with an open task, and
    // finishes the project (today, by the current person) when no stage is
    // left, or reopens it when one is.
    void UpdateState();
    bool HasStageTasks() const;
    // Every stage's tasks deleted or let go, then the project removed.
    void Delete(bool deleteTasks);
};

class TProjektyLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    // Project criteria (TSzukaczProjekt).
    std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const override;
    SectionCode GetKindCode() const override { return SectionCode::kProject; }

    TProjekt* GetItem(int index) const { return static_cast<TProjekt*>(TNotatnikStrList::GetItem(index)); }
    // The project's title, " - " and the stage's name; the title alone for
    // an unknown stage; empty for an unknown project.
    std::string StageTitle(std::string_view projectKey, std::string_view stageKey) const;
};

}  // namespace orv::model
