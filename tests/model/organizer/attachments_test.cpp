/*
 * Tests the organizer's attachment cards together with company links, own fields, descriptions and
 * gifts. Stored records are compared with text put together field by field, so a moved, added or
 * dropped field fails at once. Other tests cover captions, the choice of picture and the kinds
 * remembered for file extensions. The last ones follow attachments that a company list borrows
 * from tasks, which must be given back before the company's own text is as it was.
 * OrganizerFixture supplies the lists, the store and the user, and Day(0) is 2024-03-15.
 */
#include "model/organizer/attachments.h"

#include "../../util/test_bytes.h"
#include "model/document_kinds.h"
#include "model/organizer/company_cards.h"
#include "model/organizer/gifts.h"
#include "organizer_test_support.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// F separates the fields of a stored record. NBSP2 is two non-breaking spaces of Windows-1250,
// which stand between the parts of a caption.
const std::string F = Bytes({0x95});
const std::string NBSP2 = Bytes({0xA0, 0xA0});

TEST(Attachment, StoredRecordInFieldOrderByteForByte)
{
    TZalacznik card;
    card.Key = "a0001";
    card.Title = "Umowa";
    card.Version = "2";
    card.Description = "opis";
    card.Kind = "Oferta";
    card.Categories = "K";
    card.Author.EmployeeKey = "e0001";
    card.Author.Name = "Jan Lis";
    card.Date = Day(0);
    card.DocKind = SectionCode::kProforma;
    card.DocKey = "202403002";
    card.Address = "http://a.invalid";
    card.TitleTyped = true;
    card.ChangedAt = Day(0, 8);
    // This field is filled to show that it stays out of the stored text; a card read back from
    // that text has it empty.
    card.ShownAddress = "not stored";
    // The author is a single field with a tab between key and name, the pro-forma kind is stored
    // as the number 12, and the set TitleTyped flag is a single space. Fields without a value
    // still keep their place.
    const std::string expected = "a0001" + F + "Umowa" + F + "2" + F + "opis" + F + "Oferta" + F + "K" + F + "" + F +
                                 "e0001\tJan Lis" + F + DateToPacked(Day(0)) + F + IntToPacked(12) + F + "202403002" +
                                 F + "http://a.invalid" + F + " " + F + "" + F + DateTimeToPacked(Day(0, 8));
    EXPECT_EQ(card.GetAsString(), expected);
    TZalacznik read;
    read.SetAsString(expected);
    EXPECT_EQ(read.GetAsString(), expected);
    EXPECT_TRUE(read.ShownAddress.empty());
}

TEST(CompanyCards, StoredRecordsByteForByte)
{
    TPowiazanie link;
    link.Key = "l0001";
    link.LinkedCompany = "XYZ";
    link.Relation = "Dostawca";
    link.ChangedAt = Day(0);
    EXPECT_EQ(link.GetAsString(), "l0001" + F + "XYZ" + F + "Dostawca" + F + DateTimeToPacked(Day(0)));
    TMoje own;
    own.OwnFields = "pole";
    own.ChangedAt = Day(1);
    EXPECT_EQ(own.GetAsString(), "pole" + F + DateTimeToPacked(Day(1)));
    TOpis description;
    description.Description.SetText("<b>Opis</b>");
    // ChangedAt was never set here, so the record ends with the packed form of zero and not with
    // an empty field.
    EXPECT_EQ(description.GetAsString(), "<b>Opis</b>" + F + DateTimeToPacked(0));
    TRzecz gift;
    gift.Giver.Name = "Ewa";
    gift.Thing = "Kwiaty";
    gift.Date = Day(0);
    // A person without a key starts with the tab, and one with neither key nor name is the tab
    // alone. The date is packed without a time, unlike the change times of the other cards.
    EXPECT_EQ(gift.GetAsString(), "\tEwa" + F + "\t" + F + "Kwiaty" + F + DateToPacked(Day(0)));
}

TEST(CompanyCards, RoundTripThroughTheOrganizerStore)
{
    OrganizerFixture fixture;
    auto& links = fixture.Lists().Links;
    // With true a card is made for an owner that has none yet; the lookup after loading passes
    // false, so it can find only what was stored.
    auto* link = static_cast<TPowiazanie*>(links.FirstForOwner(true, "ABC"));
    link->LinkedCompany = "XYZ";
    auto* own = static_cast<TMoje*>(fixture.Lists().OwnFields.FirstForOwner(true, "ABC"));
    own->OwnFields = "wartości"_w;
    const std::string linkText = link->GetAsString();
    links.Save();
    fixture.Lists().OwnFields.Save();
    // The owner is the section of the store and the number names the list: 157 holds the links,
    // 158 the own fields.
    EXPECT_EQ(fixture.Store().ReadString("ABC", "157", ""), linkText);
    EXPECT_EQ(fixture.Store().ReadString("ABC", "158", ""), own->GetAsString());
    fixture.Lists().OwnFields.Load();
    // The card is looked up again after the load instead of being read through the earlier
    // pointer, so the value checked comes from the store.
    auto* read = static_cast<TMoje*>(fixture.Lists().OwnFields.FirstForOwner(false, "ABC"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->OwnFields, "wartości"_w);
}

TEST(CompanyCards, Captions)
{
    TPowiazanie link;
    link.LinkedCompany = "XYZ";
    EXPECT_EQ(link.GetCaption(), "XYZ");
    link.Relation = "Klient";
    EXPECT_EQ(link.GetCaption(), "XYZ - Klient");
    TRzecz gift;
    gift.Date = Day(0);
    gift.Thing = "Pióro"_w;
    gift.Receiver.Name = "Ewa Kos";
    EXPECT_EQ(gift.GetCaption(), "2024-03-15" + NBSP2 + "Pióro"_w + NBSP2 + "Ewa Kos");
}

TEST(Attachment, TitleFallsBackToTheAddressOnlyForAPlainAddress)
{
    TZalacznik card;
    card.Date = Day(0);
    // A title of spaces counts as missing when the address can stand in for it, but is returned
    // unchanged when it can't.
    card.Title = "  ";
    card.Address = "http://a.invalid";
    EXPECT_EQ(card.GetTitle(), "http://a.invalid");
    EXPECT_EQ(card.GetCaption(), "2024-03-15" + NBSP2 + "http://a.invalid");
    // The address is still set, but a card that points to a document no longer uses it as a title.
    card.DocKind = SectionCode::kSalesInvoice;
    EXPECT_EQ(card.GetTitle(), "  ");
    // Kind 0 means no document. With that out of the way, the file name alone has to block the
    // fallback.
    card.DocKind = SectionCode{0};
    card.FileName.SetFileName("/tmp/x.pdf");
    EXPECT_EQ(card.GetTitle(), "  ");
}

TEST(Attachment, PictureOfADocumentAFileAndAnAddress)
{
    OrganizerFixture fixture;
    TempFolder folder;
    auto& list = fixture.Lists().Attachments;
    auto* card = static_cast<TZalacznik*>(list.AddItem(list.CreateItem(false)));
    // GetImageIndex also changes its argument to the image list that the returned index belongs
    // to, so an index means nothing without it.
    CardImageList images = CardImageList::kOrganizer;
    EXPECT_EQ(card->GetImageIndex(images), 2);
    EXPECT_EQ(images, CardImageList::kOrganizer32);
    card->FileName.SetFileName((folder.Path() / "missing.pdf").string());
    EXPECT_EQ(card->GetImageIndex(images), 1);
    // The path now exists, so the picture comes from the system icons; the missing file before it
    // got a fixed one.
    card->FileName.SetFileName(folder.Path().string());
    EXPECT_EQ(card->GetImageIndex(images), 42);
    EXPECT_EQ(images, CardImageList::kSystemIcons);
    // The file name is still set, which shows that the document takes precedence over it.
    card->DocKind = SectionCode::kOrder;
    EXPECT_EQ(card->GetImageIndex(images), 106);
    EXPECT_EQ(images, CardImageList::kDocuments32);
}

TEST(AttachmentList, TitlesTextSortsByDayThenTitle)
{
    TZalacznikiLista list;
    EXPECT_EQ(list.TitlesText(), "(Brak)");
    auto* b = static_cast<TZalacznik*>(list.AddNew());
    b->Title = "b";
    b->Date = Day(0, 9);
    auto* a = static_cast<TZalacznik*>(list.AddNew());
    a->Title = "A";
    a->Date = Day(-1, 18);
    auto* c = static_cast<TZalacznik*>(list.AddNew());
    c->Title = "a2";
    c->Date = Day(0, 8);
    // The cards were added as b, A, a2. "A" leads because its day is one earlier, and "a2" comes
    // before "b" within the same day.
    EXPECT_EQ(list.TitlesText(), "A; a2; b");
}

TEST(AttachmentKinds, RememberMovesExtensionsBetweenKinds)
{
    TRodzajeZalacznikaLista kinds;
    kinds.SetDefaults();
    kinds.Remember("pdf", "Umowa");
    EXPECT_EQ(kinds.GetItem(0)->Name, "Umowa");
    // The extension is matched without regard to case and the kind's name is trimmed. An extension
    // belongs to one kind at a time, so "Umowa" loses it, and the kind just used moves to the
    // front.
    kinds.Remember("PDF", " Oferta ");
    EXPECT_EQ(kinds.GetItem(0)->Name, "Oferta");
    EXPECT_EQ(kinds.GetItem(0)->Extensions.ToVector(), Strings{"pdf"});
    EXPECT_TRUE(kinds.GetItem(1)->Extensions.Empty());
    EXPECT_EQ(kinds.KindForExtension("Pdf"), "Oferta");
    EXPECT_EQ(kinds.Count(), 5);

    // An empty kind makes the list forget the extension, with no change to the order of the kinds.
    kinds.Remember("pdf", "");
    EXPECT_EQ(kinds.KindForExtension("pdf"), "");
    EXPECT_EQ(kinds.GetItem(0)->Name, "Oferta");

    // A kind keeps ten extensions, newest first. "Umowa" has none at this point, so adding e0 to
    // e10 pushes out just e0.
    for (int i = 0; i < 11; ++i)
        kinds.Remember("e" + std::to_string(i), "Umowa");
    EXPECT_EQ(kinds.GetItem(0)->Extensions.Count(), 10);
    EXPECT_EQ(kinds.GetItem(0)->Extensions[0], "e10");
    EXPECT_EQ(kinds.KindForExtension("e0"), "");

    // Five kinds and 46 new ones make 51, one over the limit of 50, so the kind at the end, the
    // longest unused, is dropped.
    for (int i = 0; i < 46; ++i)
        kinds.Remember("x" + std::to_string(i), "Nowy " + std::to_string(i));
    EXPECT_EQ(kinds.Count(), 50);
    EXPECT_EQ(kinds.GetItem(0)->Name, "Nowy 45");
    EXPECT_EQ(kinds.GetItem(49)->Name, "Prezentacja");
    EXPECT_EQ(kinds.KindForExtension("x0"), "Nowy 0");
    // One more new kind pushes out "Prezentacja", which was last until now, and "Marketing" takes
    // its place at the end.
    kinds.Remember("y", "Nowy 46");
    EXPECT_EQ(kinds.Count(), 50);
    EXPECT_EQ(kinds.GetItem(49)->Name, "Marketing");
}

TEST(AttachmentList, GatheringLendsTheTasksAttachmentsAndGivesThemBack)
{
    OrganizerFixture fixture;
    auto& attachments = fixture.Lists().Attachments;
    auto* own = static_cast<TZalacznik*>(attachments.AddItem(attachments.CreateItem(false)));
    own->Title = "Własny"_w;
    TZadanie* task = fixture.AddTask(fixture.Page.Company, "Zadanie", Day(0, 9));
    auto* lent = static_cast<TZalacznik*>(task->Attachments.AddNew());
    lent->Title = "Z zadania";
    auto* other = static_cast<TZalacznik*>(task->Attachments.AddNew());
    other->Title = "Drugi";
    // Taken before the tasks' attachments are borrowed, to compare with the text once they have
    // gone back.
    const std::string stored = attachments.GetAsString();

    // One card of its own and two from the task make three. While they are lent, OwnerTask leads
    // back to the task, and its title closes the caption.
    attachments.GatherAttachments(&fixture.Lists().Tasks);
    ASSERT_EQ(attachments.Count(), 3);
    EXPECT_EQ(lent->OwnerTask, task);
    EXPECT_EQ(lent->GetCaption(), "1899-12-30" + NBSP2 + "Z zadania" + NBSP2 + "Zadanie");
    // A null task list gives the borrowed cards back to their tasks and clears their OwnerTask.
    attachments.GatherAttachments(nullptr);
    EXPECT_EQ(attachments.GetAsString(), stored);
    EXPECT_EQ(task->Attachments.Count(), 2);
    EXPECT_EQ(lent->OwnerTask, nullptr);

    attachments.GatherAttachments(&fixture.Lists().Tasks);
    const size_t changesBefore = fixture.Lists().Tasks.Changes().size();
    // Earlier changes are cleared so that the count below covers just the removal.
    fixture.Lists().Tasks.ClearChanges();
    // Removing a borrowed card takes it out of the task as well, or it would come back at the next
    // gathering.
    attachments.Remove(lent);
    EXPECT_EQ(attachments.Count(), 2);
    EXPECT_EQ(task->Attachments.Count(), 1);
    EXPECT_EQ(task->Attachments.GetItem(0), other);
    // The task is saved again without the attachment.
    EXPECT_GE(changesBefore, 1u);
    EXPECT_EQ(fixture.Lists().Tasks.Changes().size(), 1u);
    attachments.GatherAttachments(nullptr);
    EXPECT_EQ(attachments.Count(), 1);
}

TEST(Attachment, SetDocumentTakesTheKindOfTheDocumentsExtension)
{
    OrganizerFixture fixture;
    fixture.Users.Person = "Jan Lis";
    fixture.Lists().Kinds.SetDefaults();
    // A document's extension is its kind number in decimal, 12 for a pro-forma, so documents share
    // the memory of kinds that files use.
    fixture.Lists().Kinds.Remember("12", "Oferta");
    auto& list = fixture.Lists().Attachments;
    auto* card = static_cast<TZalacznik*>(list.AddItem(list.CreateItem(false)));
    card->SetDocument(SectionCode::kProforma, "202403005");
    EXPECT_EQ(card->Kind, "Oferta");
    EXPECT_EQ(card->Date, Day(0));
    EXPECT_EQ(card->Author.Name, "Jan Lis");
    // Only the person's name was set up, yet the author also gets an employee key.
    EXPECT_FALSE(card->Author.EmployeeKey.empty());
    EXPECT_EQ(card->Title, DocumentKindWithNumber(SectionCode::kProforma, "202403005", kNominative));
    EXPECT_EQ(list.FindByReference(SectionCode::kProforma, "202403005"), card);
}

}  // namespace
