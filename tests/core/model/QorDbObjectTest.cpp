// QorDbObjectTest.cpp - the persistent root: filing in every filer, newer and
// damaged records, overrides, descriptions and the open helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyQorBinRecord.h"
#include "QorDbDictRecord.h"
#include "QorDbRefAuditContext.h"
#include "QorFilingConvention.h"
#include "QorModelTestClasses.h"
#include "QorSubObjectFiling.h"
#include "QorTestFile.h"

namespace {

// Builds the source object for the filing tests. The value is set on the implementation object,
// the description through the database object. The status of setDescription is dropped, so a text
// of more than 255 characters would be refused without a word here.
std::unique_ptr<QorTestDbThing> makeThing(int value, const char* description, int overrides)
{
  auto thing = std::make_unique<QorTestDbThing>();
  thing->thing()->value = value;
  thing->setDescription(description);
  for (int i = 0; i < overrides; ++i)
    thing->addOverride(std::make_unique<QorTestOverride>());
  return thing;
}

// One filer type and what a native round trip through it must keep.
struct FilerCase {
  const char* name;
  KyDb::FilerType type;
  // False where the overrides are left out of the record, so that the copy comes back with none.
  bool keepsOverrides;
};
// Only the native copy filer drops the overrides. The DXF copy filer keeps them, as the DXF round
// trip below expects a count of 1 from it.
const FilerCase kNativeFilers[] = {
    {"file", KyDb::kFileFiler, true},
    {"copy", KyDb::kCopyFiler, false},
    {"undo", KyDb::kUndoFiler, true},
    {"deepClone", KyDb::kDeepCloneFiler, true},
    {"wblockClone", KyDb::kWblockCloneFiler, true},
};

// Writes an object and reads it back through the same memory filer, once for each filer type.
// SCOPED_TRACE names the case that failed.
TEST(QorDbObjectFiling, NativeRoundTripInEveryFiler)
{
  for (const FilerCase& c : kNativeFilers) {
    SCOPED_TRACE(c.name);
    const auto source = makeThing(7, "a described thing", 2);
    KyDbQdfMemoryFiler filer(c.type, nullptr);
    ASSERT_EQ(source->qdfOutFields(&filer), Kymo::eOk);
    // Writing leaves the position at the end of the buffer, so reading has to start over from the
    // beginning.
    filer.rewind();
    QorTestDbThing copy;
    ASSERT_EQ(copy.qdfInFields(&filer), Kymo::eOk);
    // Nothing left over means that the reader took exactly what the writer put down. A field that
    // only one side knows would leave bytes behind or shift those that follow.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    // 40 is the version the test class writes unless a test changes gWrittenVersion.
    EXPECT_EQ(copy.version(), 40);
    EXPECT_EQ(copy.thing()->value, 7);
    EXPECT_EQ(copy.description(), "a described thing");
    // The source has two overrides, so the copy filer must give 0 and the other types 2.
    EXPECT_EQ(copy.overrideCount(), c.keepsOverrides ? 2 : 0);
    if (c.keepsOverrides) {
      ASSERT_NE(copy.overrides(), nullptr);
      EXPECT_EQ(copy.overrides()->name(), QorDbObject::kOverridesName);
      // The owner must be the copy that was read into, not the source: reading has to link the
      // overrides to their new database object.
      EXPECT_EQ(copy.getOverride(1)->ownerObject(), &copy);
      // The cast succeeds only if the override was made again as its own class and not as a plain
      // QorImpObj.
      EXPECT_NE(QorTestOverride::cast(copy.getOverride(1)), nullptr);
    }
  }
}

struct DxfCase {
  const char* name;
  KyDb::FilerType type;
};
// The file filer is missing here because DXF filing refuses it, which DxfFileFilerIsRefused
// checks.
const DxfCase kDxfFilers[] = {{"copy", KyDb::kCopyFiler},
                              {"undo", KyDb::kUndoFiler},
                              {"bag", KyDb::kBagFiler},
                              {"deepClone", KyDb::kDeepCloneFiler}};

TEST(QorDbObjectFiling, DxfRoundTripInTheMemoryFilers)
{
  for (const DxfCase& c : kDxfFilers) {
    SCOPED_TRACE(c.name);
    const auto source = makeThing(-3, "in dxf", 1);
    KyDbDxfMemoryFiler filer(c.type, nullptr);
    ASSERT_EQ(source->dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorTestDbThing copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // The DXF counterpart of bytesRemaining: no group may be left unread.
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(copy.thing()->value, -3);
    EXPECT_EQ(copy.description(), "in dxf");
    // Here the copy filer has to bring the override back too, unlike in native filing.
    EXPECT_EQ(copy.overrideCount(), 1);
  }
}

// Pins the exact order of the texts a bag filer receives, so a marker that is moved, added or lost
// fails the comparison.
TEST(QorDbObjectFiling, BagFilerCarriesMarkersButNoVersions)
{
  const auto source = makeThing(1, "", 1);
  KyDbDxfMemoryFiler filer(KyDb::kBagFiler, nullptr);
  ASSERT_EQ(source->dxfOutFields(&filer), Kymo::eOk);
  std::vector<std::pair<int, std::string>> texts;
  for (const KyDbDxfItem& item : filer.items()) {
    // This is checked on each item before the filter on texts, because a version is a number and
    // would not show up in the list below.
    EXPECT_NE(item.code, KyDbDxfCode::kClassVersion);
    // Only items with a text are kept, which leaves the markers and the class names.
    if (!item.asString().empty())
      texts.emplace_back(item.code, item.asString());
  }
  // The braces show the nesting. The implementation object has a pair of its own; the array's pair
  // follows and encloses that of its one override. Within a pair, 300 gives the class of the
  // object and the 100 markers run from the base class to the derived one. The database class's
  // own marker comes last, after both sub-objects.
  const std::vector<std::pair<int, std::string>> expected = {
      {100, "QorDbObject"},    {102, "{QOR_SUBOBJECT"},  {300, "QorTestImpThing"},
      {100, "QorImpObj"},      {100, "QorTestImpThing"}, {102, "QOR_SUBOBJECT}"},
      {102, "{QOR_SUBOBJECT"}, {300, "QorImpArray"},     {100, "QorImpObj"},
      {100, "QorImpArray"},    {102, "{QOR_SUBOBJECT"},  {300, "QorTestOverride"},
      {100, "QorImpObj"},      {102, "QOR_SUBOBJECT}"},  {102, "QOR_SUBOBJECT}"},
      {100, "QorTestDbThing"}};
  EXPECT_EQ(texts, expected);
}

// Drawings of version 21 and older carry the owner and, at the implementation
// level, a flag where newer ones carry the version; both read back.
TEST(QorDbObjectFiling, OldDrawingsCarryTheOwnerAndAFlag)
{
  // The thing goes into a database first, because only there does it have an owner to file.
  KyDbDatabase db;
  KyDbObjectId id;
  ASSERT_EQ(db.addObject(makeThing(5, "old", 0), id), Kymo::eOk);
  KyDbOpenGuard<QorTestDbThing> thing(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(thing);
  QorOldDrawingFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(thing->dxfOutFields(&filer), Kymo::eOk);
  std::vector<std::int64_t> versions;
  std::vector<KyDbObjectId> owners;
  for (const KyDbDxfItem& item : filer.items()) {
    if (item.code == KyDbDxfCode::kClassVersion)
      versions.push_back(item.asInt());
    // In this record a 340 group carries the owner.
    if (item.code == 340)
      owners.push_back(item.asObjectId());
  }
  // Further levels may add versions of their own; only the first two matter here, and the check
  // keeps the indexing below within bounds.
  ASSERT_GE(versions.size(), 2u);
  EXPECT_EQ(versions[0], 40); // the object's own level
  EXPECT_EQ(versions[1], 1);  // the implementation's flag
  // Comparing whole lists also proves that the owner is written once and not again by another
  // level.
  EXPECT_EQ(owners, std::vector<KyDbObjectId>{thing->ownerId()});
  // The same filer now serves as the old drawing's input, so the reader must expect the owner and
  // the flag where the writer put them.
  filer.rewind();
  QorTestDbThing copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(copy.thing()->value, 5);
  EXPECT_EQ(copy.description(), "old");
}

// Both directions refuse the DXF file filer, each with a status of its own: eNotImplemented when
// writing, eDxfNotSupported when reading.
TEST(QorDbObjectFiling, DxfFileFilerIsRefused)
{
  const auto source = makeThing(1, "x", 0);
  KyDbDxfMemoryFiler out(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(source->dxfOutFields(&out), Kymo::eNotImplemented);
  // The refusal must come before the first group is written, or the file would hold the start of a
  // record.
  EXPECT_TRUE(out.items().empty());

  // The input begins with a proper class marker, so the refusal is due to the filer type and not
  // to missing data.
  KyDbDxfMemoryFiler in(KyDb::kFileFiler, nullptr, {{100, std::string("QorDbObject")}});
  QorTestDbThing target;
  EXPECT_EQ(target.dxfInFields(&in), Kymo::eDxfNotSupported);
  // The status is set on the filer as well as returned, since callers may look at either.
  EXPECT_EQ(in.filerStatus(), Kymo::eDxfNotSupported);
  // Checked first because two empty messages would also compare equal on the next line.
  EXPECT_FALSE(dxfNotSupportedMessage().empty());
  EXPECT_EQ(in.errorMessage(), dxfNotSupportedMessage());
}

TEST(QorDbObjectFiling, FileReadPurgesStaleOverridesOthersKeepThem)
{
  // One source serves both filer types. Its override is marked stale only in memory.
  auto source = makeThing(1, "", 1);
  static_cast<QorTestOverride*>(source->getOverride(0))->stale = true;
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, nullptr);
    source->qdfOutFields(&filer);
    filer.rewind();
    QorTestDbThing copy;
    ASSERT_EQ(copy.qdfInFields(&filer), Kymo::eOk);
    // The stale flag isn't filed, so only the file read's purge could remove it.
    EXPECT_EQ(copy.overrideCount(), 1);
  }
  // The purge is called directly on an object that was never filed, because the round trips above
  // can't carry the flag.
  QorTestDbThing holder;
  holder.addOverride(std::make_unique<QorTestOverride>());
  int removed = 0;
  static_cast<QorTestOverride*>(holder.getOverride(0))->stale = true;
  EXPECT_EQ(holder.purgeReferences(removed, nullptr), 0);
  EXPECT_EQ(holder.overrides(), nullptr); // the emptied array is gone
}

// Two answers given to the audited parts and three results expected from the whole. As the case
// names below tell, 0 is fine, 1 fixed, 2 invalid and 3 needs repair.
struct AuditCase {
  const char* name;
  int impAnswer;
  int overrideAnswer;
  int answer;
  int overridesLeft;
  // How often the override was asked; 0 proves that the implementation's answer ended the audit.
  int overrideAudits;
};

class QorFamilyAuditTest : public ::testing::TestWithParam<AuditCase> {};

// The implementation object answers first; only while it is fine or fixed do
// the overrides answer, an invalid one going from the array.
TEST_P(QorFamilyAuditTest, OverridesAnswerOnlyWhileTheImplementationIsUsable)
{
  const AuditCase& c = GetParam();
  auto thing = makeThing(1, "", 1);
  thing->thing()->auditAnswer = c.impAnswer;
  auto* override = static_cast<QorTestOverride*>(thing->getOverride(0));
  override->auditAnswer = c.overrideAnswer;
  // The override counts through a pointer into this frame. The audit may remove the override, so
  // the count has to live outside it, and the override pointer must not be used after the call.
  int audits = 0;
  override->audits = &audits;
  QorDbRefAuditContext context(nullptr, 0, true);
  EXPECT_EQ(thing->auditReferences(&context), c.answer);
  EXPECT_EQ(audits, c.overrideAudits);
  EXPECT_EQ(thing->overrideCount(), c.overridesLeft);
}

// With an implementation answer of 0, the override's 2 removes it from the array, and the removal
// counts as a fix, so the whole answers 1. With 2 or 3 from the implementation that answer is
// passed on, the override is not asked and stays in place.
INSTANTIATE_TEST_SUITE_P(Answers, QorFamilyAuditTest,
                         ::testing::Values(AuditCase{"FineWithAnInvalidOverride", 0, 2, 1, 0, 1},
                                           AuditCase{"FixedWithAnInvalidOverride", 1, 2, 1, 0, 1},
                                           AuditCase{"Invalid", 2, 2, 2, 1, 0},
                                           AuditCase{"NeedsRepair", 3, 2, 3, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorDbObjectFiling, NewerVersionsAreRefused)
{
  // The database level and the implementation level each refuse their own newer record.
  for (std::int16_t version : {42, 100}) {
    SCOPED_TRACE(version);
    KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr);
    QorDbObject plain;
    // The qualified call writes only the base class's part. The next value read is then the
    // version of the QorDbObject level, which this test writes itself.
    plain.KyDbObject::qdfOutFields(&filer);
    filer.writeInt16(version);
    filer.rewind();
    QorDbObject target;
    EXPECT_EQ(target.qdfInFields(&filer), Kymo::eMakeMeProxy);
    // The status must be on the filer too and not just in the return value.
    EXPECT_EQ(filer.filerStatus(), Kymo::eMakeMeProxy);
  }
  // An implementation object's record starts with its version, so a single number is enough here.
  // 41 is one above the 40 that LegacyVersionsCarryOneMoreBoolean reads without trouble.
  KyDbQdfMemoryFiler imp(KyDb::kUndoFiler, nullptr);
  imp.writeInt16(41);
  imp.rewind();
  QorImpObj obj;
  EXPECT_EQ(obj.qdfInFields(&imp), Kymo::eMakeMeProxy);
}

// Before the head version the parts were two sub-objects, each with its
// presence and by-number Booleans; now one head says whether overrides follow.
TEST(QorDbObjectFiling, PartsFiledBeforeTheHeadStillRead)
{
  // Covers a record without overrides and one with two, since the head has to tell these apart.
  for (int overrides : {0, 2}) {
    SCOPED_TRACE(overrides);
    const auto source = makeThing(3, "older parts", overrides);
    KyDbQdfMemoryFiler old(KyDb::kFileFiler, nullptr);
    // The older record is put together by hand in the order the reader expects: base part,
    // version, implementation, overrides, and last the derived class's level. Any other order
    // would be read as different fields.
    source->KyDbObject::qdfOutFields(&old);
    old.writeInt16(kQorSubObjectHeadVersion - 1);
    qorQdfOutSubObject(&old, source->imp(), kQorSubObjectHeadVersion - 1);
    qorQdfOutSubObject(&old, source->overrides(), kQorSubObjectHeadVersion - 1);
    // This level consists of the version alone; the value is filed with the implementation object.
    old.writeInt16(40); // the test class's own level
    KyDbQdfMemoryFiler current(KyDb::kFileFiler, nullptr);
    ASSERT_EQ(source->qdfOutFields(&current), Kymo::eOk);
    // Two sub-objects with two Booleans each made four, and the current record is two bytes
    // shorter, with or without overrides. The sizes are unsigned, so a current record that was
    // larger would wrap to a huge number and fail as well.
    EXPECT_EQ(old.buffer().size() - current.buffer().size(), 2u);
    for (KyDbQdfMemoryFiler* filer : {&old, &current}) {
      filer->rewind();
      QorTestDbThing copy;
      copy.addOverride(std::make_unique<QorTestOverride>()); // replaced by what is read
      ASSERT_EQ(copy.qdfInFields(filer), Kymo::eOk);
      EXPECT_EQ(filer->bytesRemaining(), 0u);
      EXPECT_EQ(copy.thing()->value, 3);
      EXPECT_EQ(copy.description(), "older parts");
      // The copy started with one override of its own. With 0 in the record the count must drop to
      // 0, with 2 it must become 2 and not 3.
      EXPECT_EQ(copy.overrideCount(), overrides);
    }
  }
}

// Versions 29 and 30 lie on either side of the change. A version 29 record is version, text and
// Boolean; a version 30 record ends after the text.
TEST(QorDbObjectFiling, LegacyVersionsCarryOneMoreBoolean)
{
  struct Case {
    std::int16_t version;
    bool legacy;
  };
  for (const Case c : {Case{20, true}, Case{29, true}, Case{30, false}, Case{40, false}}) {
    SCOPED_TRACE(c.version);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    filer.writeInt16(c.version);
    filer.writeString("old");
    if (c.legacy)
      filer.writeBool(true);
    filer.rewind();
    QorImpObj obj;
    EXPECT_EQ(obj.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(obj.description(), "old");
    // Taking the Boolean from the wrong versions would either leave it unread or run past the end.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
}

// Cuts a valid record at every possible length and reads each piece into a fresh object.
TEST(QorDbObjectFiling, EveryTruncationFailsAndTheTargetStaysUsable)
{
  const auto source = makeThing(5, "cut me", 2);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  source->qdfOutFields(&out);
  const std::vector<std::uint8_t> bytes = out.buffer();
  // The loop stops one byte short of the full record, because that one would read without an
  // error.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, {bytes.data(), length});
    QorTestDbThing target;
    // The returned status is dropped here; the filer's own status is what gets checked.
    target.qdfInFields(&in);
    EXPECT_NE(in.filerStatus(), Kymo::eOk);
    // A failed read must still leave an implementation object of the class's own kind, because
    // thing() and the other accessors work through it.
    ASSERT_NE(target.imp(), nullptr);
    EXPECT_NE(QorTestImpThing::cast(target.imp()), nullptr);
  }
}

TEST(QorDbObjectFiling, ForeignImplementationClassIsRefusedBeforeCreation)
{
  // A record whose implementation object is an array, read by a class that expects its own.
  QorDbObject foreign;
  // The plain root object accepts any implementation class, which makes it a handy writer for a
  // record that QorTestDbThing can't accept.
  foreign.setImp(std::make_unique<QorImpArray>());
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  foreign.qdfOutFields(&filer);
  filer.rewind();
  QorTestDbThing target;
  // The address is kept to show that the refusal came before the target's implementation object
  // was replaced.
  const QorImpObj* before = target.imp();
  EXPECT_EQ(target.qdfInFields(&filer), Kymo::eMakeMeProxy);
  EXPECT_EQ(target.imp(), before);
}

// A damaged count must be refused as such and leave the array empty.
TEST(QorDbObjectFiling, AbsurdMemberCountIsRefused)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  // An array's record starts with the part of its base class, followed by the array's version and
  // the member count.
  QorImpObj().qdfOutFields(&filer);
  filer.writeInt16(40);
  // The count promises 4294967295 members, yet not one byte follows it.
  filer.writeUInt32(0xFFFFFFFFu);
  filer.rewind();
  QorImpArray array;
  EXPECT_EQ(array.qdfInFields(&filer), Kymo::eOutOfRange);
  EXPECT_EQ(array.count(), 0);
}

// Covers both sides of the limit: 255 characters are stored, 256 are refused.
TEST(QorDbObjectDescription, LimitIs255Characters)
{
  QorDbObject object;
  EXPECT_EQ(object.setDescription(std::string(255, 'd').c_str()), Kymo::eOk);
  EXPECT_EQ(object.description().size(), 255u);
  EXPECT_EQ(object.setDescription(std::string(256, 'e').c_str()), Kymo::eStringTooLong);
  // A text that is too long is not cut to fit; the former description stays.
  EXPECT_EQ(object.description(), std::string(255, 'd'));
  // Null is accepted and clears the description.
  EXPECT_EQ(object.setDescription(nullptr), Kymo::eOk);
  EXPECT_TRUE(object.description().empty());
}

// Follows the array from its first override to its last. Once the last has gone, overrides() gives
// null instead of an empty array.
TEST(QorDbObjectOverrides, DetachAndDeleteDropAnEmptiedArray)
{
  QorDbObject object;
  EXPECT_EQ(object.overrideCount(), 0);
  // Asking for an override when there is none gives null and needs no check beforehand.
  EXPECT_EQ(object.getOverride(0), nullptr);
  object.addOverride(std::make_unique<QorTestOverride>());
  object.addOverride(std::make_unique<QorTestOverride>());
  // The caller owns the detached override from here on, so its link to the former parent must be
  // cut.
  std::unique_ptr<QorImpObj> detached = object.detachOverride(0);
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->parentImp(), nullptr);
  EXPECT_EQ(object.overrideCount(), 1);
  // The remaining override has moved up from index 1 to 0.
  EXPECT_EQ(object.deleteOverride(0), Kymo::eOk);
  EXPECT_EQ(object.overrides(), nullptr);
  // With no override left even index 0 is out of range, and the call reports that.
  EXPECT_EQ(object.deleteOverride(0), Kymo::eInvalidIndex);
}

// Helpers for tests that save a drawing and look their objects up again.
class QorDbObjectDrawing : public ::testing::Test {
protected:
  KyDbObjectId add(KyDbDatabase& db, std::unique_ptr<QorDbObject> object)
  {
    KyDbObjectId id;
    EXPECT_EQ(db.addObject(std::move(object), id), Kymo::eOk);
    return id;
  }
  // An id belongs to the database it came from, while the handle is saved with the object. The
  // object in the reopened drawing is therefore found by the old id's handle.
  template <class T> KyDbObjectId reopened(KyDbDatabase& db, KyDbObjectId id)
  {
    KyDbObjectId found;
    EXPECT_EQ(db.getKyDbObjectId(found, id.handle()), Kymo::eOk);
    return found;
  }
};

TEST_F(QorDbObjectDrawing, SavesAndReopensInTheNativeFormatAndInDxf)
{
  KyDbDatabase db;
  const KyDbObjectId id = add(db, makeThing(42, "saved", 1));
  // DXF keeps the object as a proxy record holding its native image.
  for (const char* name : {"QorDbObjectSaved.qdf", "QorDbObjectSaved.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = qorTestFilePath(name);
    ASSERT_EQ(db.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
    KyDbOpenGuard<QorTestDbThing> thing(reopened<QorTestDbThing>(read, id), KyDbOpenMode::eForRead);
    ASSERT_EQ(thing.status(), Kymo::eOk);
    EXPECT_EQ(thing->thing()->value, 42);
    EXPECT_EQ(thing->description(), "saved");
    EXPECT_EQ(thing->overrideCount(), 1);
  }
}

// One bad record must not cost the others: two records that can't be read become proxies, and a
// good one opens as its own class.
TEST_F(QorDbObjectDrawing, NewerAndForeignRecordsBecomeProxiesTheRestOpens)
{
  KyDbDatabase db;
  auto plain = std::make_unique<QorDbObject>();
  plain->setDescription("untouched");
  const KyDbObjectId plainId = add(db, std::move(plain));
  const KyDbObjectId newerId = add(db, makeThing(1, "newer", 0));
  auto foreign = makeThing(2, "foreign", 0);
  // The array takes the place of the implementation class that QorTestDbThing expects when it
  // reads the record.
  foreign->setImp(std::make_unique<QorImpArray>());
  const KyDbObjectId foreignId = add(db, std::move(foreign));

  const std::string file = qorTestFilePath("QorDbObjectNewer.qdf");
  // The version is static and applies to every QorTestDbThing. It is put back before the status is
  // asserted, because a failing ASSERT_EQ leaves the test at once and the later tests would then
  // write version 41.
  QorTestDbThing::gWrittenVersion = 41;
  const Kymo::ErrorStatus saved = db.saveAs(file);
  QorTestDbThing::gWrittenVersion = 40;
  ASSERT_EQ(saved, Kymo::eOk);

  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  for (KyDbObjectId id : {newerId, foreignId}) {
    // Opened as the common base class, since a proxy is not a QorTestDbThing.
    KyDbOpenGuard<KyDbObject> proxy(reopened<KyDbObject>(read, id), KyDbOpenMode::eForRead);
    ASSERT_EQ(proxy.status(), Kymo::eOk);
    EXPECT_NE(KyDbProxyObject::cast(proxy.get()), nullptr);
  }
  KyDbOpenGuard<QorDbObject> kept(reopened<QorDbObject>(read, plainId), KyDbOpenMode::eForRead);
  ASSERT_EQ(kept.status(), Kymo::eOk);
  EXPECT_EQ(kept->description(), "untouched");
}

// The helpers must check the class before handing out a typed pointer. The named objects
// dictionary serves as an object of the wrong class.
TEST_F(QorDbObjectDrawing, OpenHelpersCheckTheClass)
{
  KyDbDatabase db;
  const KyDbObjectId id = add(db, std::make_unique<QorDbObject>());
  const KyDbObjectId recordId = add(db, std::make_unique<QorDbDictRecord>());
  QorDbObject* object = nullptr;
  EXPECT_EQ(qorOpenDbObject(object, db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(qorOpenDbObject(object, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  // No guard holds this pointer, so the object must be closed by hand before it is opened again
  // below.
  object->close();
  // No transaction is running yet, so this also shows that a null id is reported without one.
  EXPECT_EQ(qorOpenDbObjectInTransaction(object, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  db.transactionManager()->startTransaction();
  // From here on the objects are opened through the transaction, so none is closed by hand;
  // endTransaction finishes them.
  EXPECT_EQ(qorOpenDbObjectInTransaction(object, id, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_EQ(
      qorOpenDbObjectInTransaction(object, db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead),
      Kymo::eNotThatKindOfClass);
  QorDbDictRecord* record = nullptr;
  // A plain QorDbObject is not enough for the record helper, which asks for the derived class.
  EXPECT_EQ(qorOpenDictRecordInTransaction(record, id, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(qorOpenDictRecordInTransaction(record, recordId, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isWriteEnabled());
  db.transactionManager()->endTransaction();
}

/// An object that offers only the automation interface, and counts its releases.
struct AutomationObject : IUnknown {
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // There is no real reference count, because the test keeps the object in static storage.
  ULONG AddRef() override { return 1; }
  // Counts the call, then returns 1 through the comma operator, so a caller never sees the count
  // reach zero.
  ULONG Release() override { return ++released, 1; }
  int released = 0;
};

// A GUID is 4 + 2 + 2 + 8 = 16 bytes without padding, so comparing the raw bytes is exact.
bool sameId(const GUID& a, const GUID& b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(QorDbObjectClassId, ANamedClassCountsOnlyWhenItOffersTheAutomationInterface)
{
  // Static, so that the lambda below can use it without a capture.
  static AutomationObject object;
  const CLSID automated = {0x5EED0A01, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  const CLSID plain = {0x5EED0A02, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  ASSERT_EQ(kyComRegisterClass(automated, "Test.Automated",
                               [](REFIID iid, void** out) {
                                 *out = nullptr;
                                 if (!IsEqualGUID(iid, kQorObjectAutomationIid))
                                   return E_NOINTERFACE;
                                 *out = static_cast<IUnknown*>(&object);
                                 return S_OK;
                               }),
            S_OK);
  // This class is registered just like the other but refuses every interface, which separates
  // being registered from being usable.
  ASSERT_EQ(kyComRegisterClass(plain, "Test.Plain",
                               [](REFIID, void** out) {
                                 *out = nullptr;
                                 return E_NOINTERFACE;
                               }),
            S_OK);
  struct Case {
    std::string text;
    GUID want;
  };
  // The class is found by its name and by the text of its id. A class without the interface and an
  // unknown name both give the default id.
  const Case cases[] = {{"Test.Automated", automated},
                        {kyGuidText(automated), automated},
                        {"Test.Plain", kQorDefaultObjectClassId},
                        {"No.Such.Class", kQorDefaultObjectClassId},
                        {"", kQorDefaultObjectClassId}};
  for (const Case& c : cases) {
    GUID id{};
    // Falling back to the default is not an error, so the status is eOk in every case.
    EXPECT_EQ(qorGetObjectClassId(c.text, id), Kymo::eOk);
    EXPECT_TRUE(sameId(id, c.want)) << c.text;
  }
  // The probe object goes back at once, each time it was made.
  EXPECT_EQ(object.released, 2);
  // Both classes are taken out again so that later tests don't find them.
  kyComUnregisterClass(automated);
  kyComUnregisterClass(plain);
}

} // namespace

namespace {

// The fuzz corpus must stay readable, or the fuzzing starts from nothing.
TEST(QorDbObjectFiling, FuzzCorpusRecordsReadCleanly)
{
  // The corpus directory comes from the build through a macro; each entry in it is read as one
  // record.
  for (const auto& entry : std::filesystem::directory_iterator(QOR_MODEL_CORPUS)) {
    SCOPED_TRACE(entry.path().string());
    // Binary mode keeps line-end bytes in the record as they are.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Without this check an empty file would make size() - 1 below wrap around.
    ASSERT_FALSE(bytes.empty());
    // The first byte selects the class that reads the record; the record itself starts at the
    // second.
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr, {bytes.data() + 1, bytes.size() - 1});
    switch (bytes[0]) {
    case 0:
      QorDbObject().qdfInFields(&filer);
      break;
    case 1:
      QorDbDictRecord().qdfInFields(&filer);
      break;
    case 3:
      KyQorBinRecord().qdfInFields(&filer);
      break;
    // Any other first byte, 2 included, is read as an array.
    default:
      QorImpArray().qdfInFields(&filer);
    }
    // The reads above drop their return values, so a failure shows only on the filer.
    EXPECT_EQ(filer.filerStatus(), Kymo::eOk);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
}

} // namespace
