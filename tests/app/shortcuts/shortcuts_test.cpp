/*
 * Pins down how keyboard shortcuts are stored, edited and put to use. A shortcut is a 16-bit
 * value: the key code in the low byte, with 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt.
 * Entries live in a TSkrotyLista, which is written to and read from text, filled with defaults, or
 * edited through a ShortcutEditor working on that same list. ApplyToActions then sets the keys on
 * existing actions and makes new actions for the section commands, which act through a host; here
 * RecordingHost logs those calls.
 */
#include "app/shortcuts/shortcut_editor.h"
#include "app/shortcuts/shortcut_keys.h"
#include "app/shortcuts/shortcuts.h"
#include "platform/win1250.h"

#include <QAction>
#include <QObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace orv;
using app::ShortcutType;
using app::TSkrot;
using app::TSkrotyLista;
using model::SectionCode;
using namespace orv::literals;

// Stored record texts, worked out by hand: fields joined by 0x95, the byte
// fields and the shortcut as packed digit pairs (pair N as byte N + 32).
TEST(Shortcuts, StoredCodesAndQtKeys)
{
    // To work out a number, split its decimal digits into pairs from the right. Ctrl+S is 0x4053,
    // or 16467, so the pairs are 1, 64 and 67, stored as bytes 33, 96 and 99, which read !`c.
    // Section 123 gives 1 and 23, which read !7.
    const struct {
        ShortcutType type;
        const char* name;
        int section;
        std::uint16_t shortCut;
        // Some literals are split after the 0x95 separator because a hex escape takes in every hex
        // digit that follows: the a of aZapisz would become part of the escape.
        const char* stored;
        QKeyCombination key;
    } cases[] = {
        {ShortcutType::kAction, "aZapisz", 0, 0x4053,
         " \x95"
         "aZapisz\x95 \x95!`c",
         Qt::CTRL | Qt::Key_S},
        {ShortcutType::kNewEntry, "", 1, 0x71, "\"\x95\x95!\x95!-", QKeyCombination(Qt::Key_F2)},
        {ShortcutType::kGoTo, "", 123, 0x2072, "!\x95\x95!7\x95s&", Qt::SHIFT | Qt::Key_F3},
        {ShortcutType::kAction, "aKosz", 0, 0xE07B,
         " \x95"
         "aKosz\x95 \x95%jc",
         Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_F12},
        {ShortcutType::kAction, "aZamknij", 0, 0x8073,
         " \x95"
         "aZamknij\x95 \x95#<s",
         Qt::ALT | Qt::Key_F4},
        {ShortcutType::kGoTo, "", 2, 0x4031, "!\x95\x95\"\x95!`A", Qt::CTRL | Qt::Key_1},
        {ShortcutType::kGoTo, "", 3, 0x0091, "!\x95\x95#\x95!M", QKeyCombination(Qt::Key_ScrollLock)},
        {ShortcutType::kGoTo, "", 4, 0x2063, "!\x95\x95$\x95r{",
         QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TSkrot entry;
        entry.Type = c.type;
        entry.Name = c.name;
        entry.Section = model::SectionCodeFromInt(static_cast<std::uint8_t>(c.section));
        entry.ShortCut = c.shortCut;
        EXPECT_EQ(entry.GetAsString(), c.stored);

        TSkrot read;
        read.SetAsString(c.stored);
        EXPECT_EQ(read.Type, c.type);
        EXPECT_EQ(read.Name, c.name);
        EXPECT_EQ(model::ToInt(read.Section), c.section);
        EXPECT_EQ(read.ShortCut, c.shortCut);

        // The key is converted both ways, so neither direction can drift from the table. Digits of
        // the numeric keypad have codes of their own: 0x63 is the keypad 3 and needs
        // KeypadModifier, while 0x31 is the 1 of the main row.
        const auto key = app::TryShortCutToKey(c.shortCut);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(*key, c.key);
        EXPECT_EQ(app::KeyToShortCut(c.key), c.shortCut);
    }
    EXPECT_FALSE(app::TryShortCutToKey(0).has_value());
    // A key with no code of its own gives 0, the value that also stands for no shortcut.
    EXPECT_EQ(app::KeyToShortCut(QKeyCombination(Qt::Key_Launch0)), 0);
    EXPECT_EQ(app::ShortCutToText(0x4053), "Ctrl+S");
    EXPECT_EQ(app::ShortCutToText(0x2072), "Shift+F3");
}

TEST(Shortcuts, OnlyFunctionKeysAndScrollLockGoWithoutModifier)
{
    // 0 is allowed because it clears a shortcut. F1 to F24 are 0x70 to 0x87, so 0x88 is the first
    // value past the range. The letter N, 0x4E, is refused alone but passes with Ctrl, Alt or even
    // just Shift.
    const struct {
        std::uint16_t value;
        bool allowed;
    } cases[] = {{0, true},     {0x70, true},   {0x87, true},   {0x88, false},  {0x91, true},
                 {0x4E, false}, {0x404E, true}, {0x804E, true}, {0x204E, true}, {0x0D, false}};
    for (const auto& c : cases)
        EXPECT_EQ(app::IsAllowedShortCut(c.value), c.allowed) << c.value;
}

TEST(Shortcuts, ListStoresOnlyRealShortcuts)
{
    TSkrotyLista list;
    list.FindOrAddShortCut(ShortcutType::kAction, "aZapisz").ShortCut = 0x4053;
    // Asking for an entry adds it with no shortcut. It counts in the list but is left out of the
    // stored text, so three entries here come back as two.
    list.FindOrAddShortCut(ShortcutType::kAction, "aUsun");
    list.FindOrAddShortCut(ShortcutType::kGoTo, "", SectionCode::kReceipt).ShortCut = 0x71;
    EXPECT_EQ(list.Count(), 3);
    // The same address shows that the existing entry was returned and no duplicate added. The next
    // check shows that names are matched by case.
    EXPECT_EQ(&list.FindOrAddShortCut(ShortcutType::kAction, "aZapisz"), list.Items(0));
    EXPECT_EQ(list.FindShortCut(ShortcutType::kAction, "azapisz"), nullptr);
    EXPECT_EQ(list.FindShortCut(ShortcutType::kNewEntry, "", SectionCode::kReceipt), nullptr);
    EXPECT_EQ(list.GetAsString(), " \x95"
                                  "aZapisz\x95 \x95!`c\x96!\x95\x95\"\x95!-");

    TSkrotyLista read;
    read.SetAsString(list.GetAsString());
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.ShortCutOf(ShortcutType::kGoTo, "", SectionCode::kReceipt), 0x71);
}

TEST(Shortcuts, DefaultsGiveFunctionKeysToNewEntriesThenGoTo)
{
    // Only the first action gets a default entry: the second has a shortcut but no caption, and
    // the third has no shortcut.
    const std::vector<app::DesignedAction> actions = {
        {.Name = "aZapisz", .ShortCut = 0x4053},
        {.Name = "aBezNapisu", .HasCaption = false, .ShortCut = 0x4041},
        {.Name = "aBezSkrotu"},
    };
    const std::vector<SectionCode> goTo = {SectionCode::kSalesInvoice, SectionCode::kTaxBook, SectionCode::kReceipt,
                                           SectionCode::kReports, SectionCode::kCompanies};
    TSkrotyLista list;
    list.FillDefaults(actions, goTo);
    // One run of keys starts at F2, 0x71, and serves the new entries first, then the go-to
    // commands. The tax book and the reports get no new entry, so three new entries take F2 to F4
    // and five go-to commands take F5 to F9.
    const struct {
        ShortcutType type;
        SectionCode section;
        std::uint16_t key;
    } expected[] = {
        {ShortcutType::kNewEntry, SectionCode::kSalesInvoice, 0x71},
        {ShortcutType::kNewEntry, SectionCode::kReceipt, 0x72},
        {ShortcutType::kNewEntry, SectionCode::kCompanies, 0x73},
        {ShortcutType::kGoTo, SectionCode::kSalesInvoice, 0x74},
        {ShortcutType::kGoTo, SectionCode::kTaxBook, 0x75},
        {ShortcutType::kGoTo, SectionCode::kReceipt, 0x76},
        {ShortcutType::kGoTo, SectionCode::kReports, 0x77},
        {ShortcutType::kGoTo, SectionCode::kCompanies, 0x78},
    };
    ASSERT_EQ(list.Count(), 9);
    EXPECT_EQ(list.ShortCutOf(ShortcutType::kAction, "aZapisz"), 0x4053);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(list.Items(i + 1)->Type, expected[i].type) << i;
        EXPECT_EQ(list.Items(i + 1)->Section, expected[i].section) << i;
        EXPECT_EQ(list.Items(i + 1)->ShortCut, expected[i].key) << i;
    }

    // More sections than keys: giving out stops at F12.
    std::vector<SectionCode> many;
    for (int code = 1; code <= 13; ++code)
        many.push_back(model::SectionCodeFromInt(static_cast<std::uint8_t>(code)));
    // Filling replaces what the list held, or the nine earlier entries would still count. F2 to
    // F12 are 11 keys, and new entries use them all up before any go-to command gets one.
    list.FillDefaults({}, many);
    ASSERT_EQ(list.Count(), 11);
    EXPECT_EQ(list.Items(10)->ShortCut, 0x7B);
    EXPECT_EQ(list.Items(10)->Type, ShortcutType::kNewEntry);
}

class RecordingHost : public app::SectionShortcutHost {
public:
    SectionCode current = SectionCode::kSalesInvoice;
    // When set, GoToSection leaves the current section as it was, like a window that won't leave
    // its section.
    bool refuseSwitch = false;
    std::vector<std::string> calls;
    SectionCode CurrentSection() const override { return current; }
    void GoToSection(SectionCode section) override
    {
        // Logged before the refusal is looked at, so a refused switch still shows in the calls.
        calls.push_back("goto " + std::to_string(model::ToInt(section)));
        if (!refuseSwitch)
            current = section;
    }
    void NewEntry() override { calls.push_back("new"); }
};

TEST(Shortcuts, AppliedToActionsAndRunSectionCommands)
{
    TSkrotyLista list;
    list.FindOrAddShortCut(ShortcutType::kAction, "aZapisz").ShortCut = 0x4053;
    list.FindOrAddShortCut(ShortcutType::kNewEntry, "", SectionCode::kReceipt).ShortCut = 0x71;
    list.FindOrAddShortCut(ShortcutType::kGoTo, "", SectionCode::kPurchase).ShortCut = 0x72;
    QObject window;
    auto* save = new QAction("Zapisz", &window);
    save->setObjectName("aZapisz");
    auto* close = new QAction("Zamknij", &window);
    close->setObjectName("aZamknij");
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    RecordingHost host;
    const auto made = list.ApplyToActions({save, close}, &window, host);
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // An action without an entry in the list loses the shortcut it had, here Ctrl+W.
    EXPECT_TRUE(close->shortcut().isEmpty());
    // Only the two section entries get new actions, in list order; the entry for aZapisz uses the
    // action passed in.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->shortcut(), QKeySequence(Qt::Key_F2));

    made[0]->trigger();
    made[1]->trigger();
    // The previous trigger left the host in section 11, so this switch to section 2 really fails.
    // The command then finds it isn't in its section and makes no new entry, which is why the log
    // ends with goto 2 and no new after it.
    host.refuseSwitch = true;
    made[0]->trigger();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"goto 2", "new", "goto 11", "goto 2"}));

    list.UpdateActionsEnabled([](SectionCode code) { return code != SectionCode::kPurchase; });
    EXPECT_TRUE(made[0]->isEnabled());
    EXPECT_FALSE(made[1]->isEnabled());
}

}  // namespace

namespace {

using app::ShortcutActionSource;

std::vector<std::string> Names(const std::vector<ShortcutActionSource>& actions)
{
    std::vector<std::string> names;
    for (const auto& a : actions)
        names.push_back(a.Name);
    return names;
}

TEST(ShortcutEditor, CommandsInTheEditorsOrderEachDecidedOnce)
{
    const std::vector<ShortcutActionSource> actions = {
        {"aNowy", "Nowy", ""},
        {"ATerminy", "Terminy", ""},
        {"aKosz", "Kosz", ""},
        {"aZadanie", "Zadanie", "Kalendarz"},
        {"ABackup", "Kopia", ""},
        {"aBezNapisu", "", ""},
        {"aMojeFirmy", "Moje firmy", ""},
        {"aPrzelaczFirme", "Przełącz", ""},
        {"aWGore", "W górę", ""},
    };
    // With the conditions at their defaults three of the nine commands remain, and with the four
    // set, eight. aBezNapisu has no caption and is missing from both. The result follows the
    // editor's own order, not the input: aNowy comes first in the input and last in both results.
    const struct {
        app::ShortcutActionConditions conditions;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {"ABackup", "aKosz", "aNowy"}},
        {{.DeadlinesModule = true, .Tasks = true, .OwnCompanies = true, .Composite = true},
         {"ATerminy", "aMojeFirmy", "ABackup", "aKosz", "aPrzelaczFirme", "aZadanie", "aWGore", "aNowy"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(app::OrderShortcutActions(actions, c.conditions)), c.expected);
}

TEST(ShortcutEditor, RowsEditTheirEntriesAndShowConflicts)
{
    TSkrotyLista list;
    list.FindOrAddShortCut(ShortcutType::kNewEntry, "", SectionCode::kSalesInvoice).ShortCut = 0x71;
    app::ShortcutEditor editor(list);
    // Each section gets a go-to row, followed by an indented row for its new entry, except the
    // fixed assets, which get none. The key hint in square brackets is cut from the caption, since
    // the row shows the shortcut actually set.
    editor.BuildRows({{SectionCode::kSalesInvoice, "Faktury", "Utwórz nową fakturę [Ctrl+N]"_w},
                      {SectionCode::kFixedAssets, "Środki trwałe"_w, "Dodaj środek"_w},
                      {SectionCode::kReceipt, "Paragony", "Utwórz nowy paragon"_w}},
                     {{"aZapisz", "Zapisz", ""}, {"aKosz", "Kosz  & reszta", ""}});
    std::vector<std::string> texts;
    for (int row = 0; row < static_cast<int>(editor.Rows().size()); ++row)
        texts.push_back(platform::Win1250ToUtf8(editor.RowText(row)));
    EXPECT_EQ(texts, (std::vector<std::string>{"Faktury", "     Utwórz nową fakturę\tF2", "Środki trwałe", "Paragony",
                                               "     Utwórz nowy paragon", "Zapisz", "Kosz  & reszta"}));
    // Building the rows adds the missing entries to the list: three go-to, two new entry and two
    // action entries, with the one already there reused.
    EXPECT_EQ(list.Count(), 7);

    const int zapisz = 5;
    const int kosz = 6;
    EXPECT_FALSE(editor.TryChange(zapisz, 0x4E));  // N alone
    EXPECT_EQ(editor.ShortCutOf(zapisz), 0);
    EXPECT_TRUE(editor.TryChange(zapisz, 0x404E));  // Ctrl+N
    // F2 already belongs to row 1, yet the change is accepted: a conflict is reported on both
    // rows, not prevented.
    EXPECT_TRUE(editor.TryChange(kosz, 0x71));
    EXPECT_EQ(editor.ConflictOf(kosz), "Utwórz nową fakturę"_w);
    EXPECT_EQ(editor.ConflictOf(1), "Kosz  & reszta");
    EXPECT_TRUE(editor.InConflict(1));
    EXPECT_FALSE(editor.InConflict(zapisz));
    // Row 0 has no shortcut, and neither do several others, but sharing 0 is not a conflict.
    EXPECT_FALSE(editor.InConflict(0));

    // Only rows with a shortcut are printed. Runs of spaces are kept by turning pairs into
    // non-breaking spaces: the indent of five becomes four of them and one plain space.
    EXPECT_EQ(platform::Win1250ToUtf8(app::BuildShortcutsPrintXml(editor, "Orvanta", "Skróty klawiszowe"_w)),
              "<Raport><Tytuł>Orvanta - Skróty klawiszowe</Tytuł><Pozycje>"
              "<Pozycja><Funkcja>&#160;&#160;&#160;&#160; Utwórz nową fakturę</Funkcja><Skrót>F2</Skrót></Pozycja>"
              "<Pozycja><Funkcja>Zapisz</Funkcja><Skrót>Ctrl+N</Skrót></Pozycja>"
              "<Pozycja><Funkcja>Kosz&#160;&#160;&amp; reszta</Funkcja><Skrót>F2</Skrót></Pozycja>"
              "</Pozycje></Raport>");
}

}  // namespace
