// QorSubObjectFilingTest.cpp - owned sub-objects in both formats, and the
// DXF framing of arrays and long texts.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "KyDbAlloc.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassNumbers.h"
#include "QorDbEntity.h"
#include "QorImpArray.h"
#include "QorImpGeo.h"
#include "QorModelTestClasses.h"
#include "QorSubObjectFiling.h"
#include "QorValueFiling.h"

namespace {

// Writes implementation objects through in-memory filers, reads them back and checks the bytes or
// items in between, the class that arrives, its owner and what the holder keeps when a record is
// refused. Most tests take one path: write, rewind, read into a unique_ptr holder, compare. The
// reader must be given the writer's version, since that selects the layout of the record's start.
// Later tests cover arrays of such objects, arrays made on demand and plain values. This counter
// is shared by the tests that watch destruction, which zero it before use.
int gDestroyedImps = 0;

// Adds nothing but the count, so a test can tell that a destructor ran, and ran once, even where
// no memory was freed.
class CountedImp : public QorImpObj {
public:
  ~CountedImp() override { ++gDestroyedImps; }
};

// The virtual destructor and the field give this base a size of its own. A class that lists it
// first therefore has its QorImpObj part at a later address than its block, and deleting through
// that part must still free the block from its start.
struct SideBase {
  virtual ~SideBase() = default;
  double payload = 0;
};

/// Its QorImpObj part does not start its block.
class ImpAfterSideBase : public SideBase, public CountedImp {};

} // namespace

/// An implementation class that can't be made: it has no pseudo-constructor.
class UnmakeableImp : public QorImpObj {
  KYRX_DECLARE_MEMBERS(UnmakeableImp)
};
// The null pseudo-constructor is what makes the class impossible to create by name, though it can
// be registered and found. The test that needs it calls rxInit itself.
KYRX_DEFINE_MEMBERS(UnmakeableImp, QorImpObj, 0, nullptr)

namespace {

/// A test thing of the value as a sub-object, the filer rewound to read it.
void writeThing(KyDbQdfMemoryFiler& filer, int value)
{
  QorTestImpThing source;
  source.value = value;
  // Version 40 is from before the one-value head, so the record starts with Booleans. Tests that
  // read this filer have to pass 40 as well.
  qorQdfOutSubObject(&filer, &source, 40);
  filer.rewind();
}

TEST(QorImpObjPlacement, DeletingDestroysAndFreesOnlyWhatWasAllocated)
{
  // Sized and aligned for the larger class, so both in-place cases can use it, one after the
  // other.
  alignas(ImpAfterSideBase) std::byte place[sizeof(ImpAfterSideBase)];
  using Made = std::unique_ptr<KyRxObject>;
  const struct {
    const char* name;
    std::function<Made()> make;
    // Blocks the object should hold while it lives: none when it sits in the buffer above, one
    // when it comes from the heap.
    std::size_t blocksHeld;
  } cases[] = {
      {"made in place", [&] { return Made(QorImpObj::makeInPlace<CountedImp>(place)); }, 0},
      {"behind another base in place",
       [&] { return Made(QorImpObj::makeInPlace<ImpAfterSideBase>(place)); }, 0},
      {"on the heap", [] { return Made(new CountedImp); }, 1},
      {"on the heap behind another base", [] { return Made(new ImpAfterSideBase); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = kydbAllocatedBlocks();
    gDestroyedImps = 0;
    Made made = c.make();
    EXPECT_EQ(kydbAllocatedBlocks(), before + c.blocksHeld);
    // Deletes through a KyRxObject pointer in all four cases. The destructor must run once each
    // time, while the block count goes back to where it began whether or not a block was taken.
    made.reset();
    EXPECT_EQ(gDestroyedImps, 1);
    EXPECT_EQ(kydbAllocatedBlocks(), before);
  }
}

TEST(QorImpObjPlacement, AnImpMadeInPlaceIsReplacedByAnotherClassReadIntoItsHolder)
{
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr);
  writeThing(filer, 4);
  // Declared before the holder, so the storage outlives whatever the holder still points at.
  alignas(CountedImp) std::byte place[sizeof(CountedImp)];
  std::unique_ptr<QorImpObj> held = QorImpObj::makeInPlace<CountedImp>(place);
  // Counted after the object was made in place. The read destroys that object, which frees no
  // block, and makes its replacement on the heap, so the count ends one higher.
  const std::size_t before = kydbAllocatedBlocks();
  gDestroyedImps = 0;
  ASSERT_EQ(qorQdfInSubObject(&filer, nullptr, held, 40), Kymo::eOk);
  EXPECT_EQ(gDestroyedImps, 1);
  ASSERT_NE(QorTestImpThing::cast(held.get()), nullptr);
  EXPECT_EQ(static_cast<QorTestImpThing*>(held.get())->value, 4);
  EXPECT_EQ(kydbAllocatedBlocks(), before + 1);
}

// However an implementation object learnt of its owner, a change of its
// references reaches the owner's flag; held by nothing, it flags nothing.
TEST(QorImpObjOwner, ChangedReferencesFlagTheOwnerHoweverItWasTold)
{
  QorTestDbThing object;
  QorDbEntity entity;
  QorImpObj member, orphan;
  orphan.setParentImp(nullptr);
  const struct {
    const char* name;
    // The object whose references are said to change; holds then asks the owner that should have
    // heard of it.
    QorImpObj* told;
    std::function<void()> tell;
    std::function<bool()> holds;
  } cases[] = {
      {"the object's own", object.imp(), [] {}, [&] { return object.referencesChanged(); }},
      {"the entity's own", entity.imp(), [] {}, [&] { return entity.referencesChanged(); }},
      {"told the object as a plain one", object.imp(),
       [&] { object.imp()->setOwnerObject(&object); }, [&] { return object.referencesChanged(); }},
      {"told the entity as a plain one", entity.imp(),
       [&] { entity.imp()->setOwnerObject(&entity); }, [&] { return entity.referencesChanged(); }},
      {"a member of the entity's own", &member, [&] { member.setParentImp(entity.imp()); },
       [&] { return entity.referencesChanged(); }},
      {"a member of nothing", &orphan, [] {},
       [&] { return !object.referencesChanged() && !entity.referencesChanged(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Updating the relation graph clears the flag. Without it, one case's change would still be
    // set in the next, as the cases share the object and the entity.
    object.updateRelationGraph();
    entity.updateRelationGraph();
    ASSERT_FALSE(object.referencesChanged() || entity.referencesChanged());
    // Told after the flags are cleared and before the change is reported, so the flag checked
    // below answers to the link just made.
    c.tell();
    c.told->setOwnerReferencesChanged();
    EXPECT_TRUE(c.holds());
  }
}

TEST(QorSubObjectFiling, AbsentSubObjectClearsTheHolder)
{
  KyDbQdfMemoryFiler native(KyDb::kUndoFiler, nullptr);
  EXPECT_EQ(qorQdfOutSubObject(&native, nullptr, 40), Kymo::eOk);
  // A null sub-object is a single byte, the presence flag; neither class nor fields follow.
  EXPECT_EQ(native.buffer().size(), 1u);
  native.rewind();
  // The holder starts full, as an empty one couldn't show that reading an absent sub-object clears
  // it. It is filled again before the DXF half for the same reason.
  auto held = std::make_unique<QorImpObj>();
  EXPECT_EQ(qorQdfInSubObject(&native, nullptr, held, 40), Kymo::eOk);
  EXPECT_EQ(held, nullptr);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  qorDxfOutSubObject(&dxf, nullptr);
  ASSERT_EQ(dxf.items().size(), 1u);
  EXPECT_EQ(dxf.items()[0].asString(), "{QOR_NULLOBJECT}");
  dxf.rewind();
  held = std::make_unique<QorImpObj>();
  EXPECT_EQ(qorDxfInSubObject(&dxf, nullptr, held), Kymo::eOk);
  EXPECT_EQ(held, nullptr);
}

TEST(QorSubObjectFiling, SameClassIsReadInPlaceAnotherReplaces)
{
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr);
  writeThing(filer, 9);
  std::unique_ptr<QorImpObj> held = std::make_unique<QorTestImpThing>();
  const QorImpObj* before = held.get();
  ASSERT_EQ(qorQdfInSubObject(&filer, nullptr, held, 40), Kymo::eOk);
  // The same address means the object was read into and not replaced, so pointers to it held
  // elsewhere stay good.
  EXPECT_EQ(held.get(), before);
  EXPECT_EQ(static_cast<QorTestImpThing*>(held.get())->value, 9);

  // The same record is read again, now into a holder of another class, which can't take its
  // fields. A new object of the stored class has to take its place.
  filer.rewind();
  held = std::make_unique<QorImpArray>();
  ASSERT_EQ(qorQdfInSubObject(&filer, nullptr, held, 40), Kymo::eOk);
  EXPECT_NE(QorTestImpThing::cast(held.get()), nullptr);
}

TEST(QorSubObjectFiling, OldOwnersNameTheClassNewOnesNumberIt)
{
  const QorImpArray array; // a class with a number
  KyDbQdfMemoryFiler old(KyDb::kFileFiler, nullptr);
  qorQdfOutSubObject(&old, &array, 29);
  KyDbQdfMemoryFiler current(KyDb::kFileFiler, nullptr);
  // The two records differ in how the class is named. Version 29 needs 1 + 4 + 11 = 16 bytes, as
  // "QorImpArray" has 11 letters; version 30 needs 1 + 1 + 2 = 4. The array's own fields are equal
  // and cancel out, which leaves 12.
  qorQdfOutSubObject(&current, &array, 30);
  // Flag, then the name's length and text; against flag, by-number flag and a UInt16.
  EXPECT_EQ(old.buffer().size() - current.buffer().size(), 4 + 11 - 3);
  for (auto* filer : {&old, &current}) {
    // The record doesn't say which layout it has, so each filer is read with the version it was
    // written with.
    filer->rewind();
    std::unique_ptr<QorImpArray> held;
    EXPECT_EQ(qorQdfInSubObject(filer, nullptr, held, filer == &old ? 29 : 30), Kymo::eOk);
    EXPECT_NE(held, nullptr);
  }
}

// From the head version one value says whether and how the class is named,
// with the owner's flag beside it, where the Booleans took one value each.
TEST(QorSubObjectFiling, FromTheHeadVersionOneValueNamesTheClass)
{
  const QorImpArray numbered;
  const QorTestImpThing named;
  const struct {
    const char* name;
    const QorImpObj* subObject;
    bool ownerFlag;
    // The low two bits give the form: 0 for none, 1 for a number, 2 for a name. The owner's flag
    // adds 4, so a named class with the flag set is 2 + 4 = 6.
    std::uint8_t head;
  } cases[] = {
      {"none", nullptr, false, 0},
      {"none, the owner's flag set", nullptr, true, 4},
      {"a class with a number", &numbered, false, 1},
      {"a class by name", &named, false, 2},
      {"a class by name, the owner's flag set", &named, true, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    ASSERT_EQ(qorQdfOutSubObject(&filer, c.subObject, kQorSubObjectHeadVersion, c.ownerFlag),
              Kymo::eOk);
    KyDbQdfMemoryFiler before(KyDb::kFileFiler, nullptr);
    // One version earlier the record still starts with Booleans. A class took two of them, so the
    // head saves a byte; an absent object took one, so nothing is saved.
    qorQdfOutSubObject(&before, c.subObject, kQorSubObjectHeadVersion - 1);
    // One value in place of the presence and, for a class, the by-number Boolean.
    EXPECT_EQ(before.buffer().size() - filer.buffer().size(), c.subObject ? 1u : 0u);
    ASSERT_FALSE(filer.buffer().empty());
    EXPECT_EQ(filer.buffer()[0], c.head);
    filer.rewind();
    QorTestDbThing owner;
    std::unique_ptr<QorImpObj> held = std::make_unique<QorImpObj>();
    // Starts as the opposite of what was written, so the check fails unless the reader sets it, to
    // false as well as to true.
    bool flag = !c.ownerFlag;
    ASSERT_EQ(qorQdfInSubObjectOf(&filer, &owner, held, kQorSubObjectHeadVersion, QorImpObj::desc(),
                                  &flag),
              Kymo::eOk);
    EXPECT_EQ(flag, c.ownerFlag);
    // Nothing may be left over: an owner goes on reading its own fields from this point.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    if (!c.subObject) {
      EXPECT_EQ(held, nullptr);
      continue;
    }
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->isA(), c.subObject->isA());
    EXPECT_EQ(held->ownerObject(), &owner);
  }
}

TEST(QorSubObjectFiling, HeadsOfNoFormOrWithAFlagNobodyTakesAreRefused)
{
  // 3 sets both form bits and matches no form; 8 is a bit above the owner's flag. 4 is accepted or
  // refused depending on whether the caller passed somewhere to put the flag.
  const struct {
    const char* name;
    std::uint8_t head;
    bool takesFlag;
    Kymo::ErrorStatus want;
  } cases[] = {
      {"no form", 3, true, Kymo::eInvalidInput},
      {"a flag for an owner that takes none", 4, false, Kymo::eInvalidInput},
      {"a flag above the owner's", 8, true, Kymo::eInvalidInput},
      {"the owner's flag for its owner", 4, true, Kymo::eOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    filer.writeUInt8(c.head);
    filer.rewind();
    QorTestDbThing owner;
    auto held = std::make_unique<QorImpObj>();
    bool flag = false;
    EXPECT_EQ(qorQdfInSubObjectOf(&filer, &owner, held, kQorSubObjectHeadVersion, QorImpObj::desc(),
                                  c.takesFlag ? &flag : nullptr),
              c.want);
    // The filer keeps the failure too, so a caller that ignores the return value can still see
    // that the record was bad.
    EXPECT_EQ(filer.filerStatus(), c.want);
  }
}

TEST(QorSubObjectFiling, UnknownNumbersAndClassesAreRefused)
{
  KyDbQdfMemoryFiler number(KyDb::kFileFiler, nullptr);
  // Written by hand in the Boolean layout that version 40 reads: present, then by number.
  number.writeBool(true);
  number.writeBool(true);
  number.writeUInt16(58); // a number no class has
  number.rewind();
  std::unique_ptr<QorImpObj> held;
  EXPECT_EQ(qorQdfInSubObject(&number, nullptr, held, 40), Kymo::eNoClassName);

  // The last two stand for classes that are not implementation classes. They must be refused like
  // an unknown name, because the holder can't own such an object.
  for (const char* name : {"NoSuchClass", "QorDbObject", "KyDbDictionary"}) {
    SCOPED_TRACE(name);
    auto keep = std::make_unique<QorImpObj>();
    const QorImpObj* before = keep.get();
    EXPECT_EQ(qorCreateImpObjectByClassName(name, keep), Kymo::eMakeMeProxy);
    EXPECT_EQ(keep.get(), before);
  }
}

// A native record that names its class: the holder's own class is read into
// the holder; a class unknown or not of the holder's kind is refused with the
// status that makes a proxy, and the holder keeps what it held.
TEST(QorSubObjectFiling, NativeRecordsNamingTheirClass)
{
  const struct {
    const char* name;
    const char* className;
    Kymo::ErrorStatus want;
  } cases[] = {
      {"the holder's class", "QorTestImpThing", Kymo::eOk},
      {"an unknown class", "NoSuchClass", Kymo::eMakeMeProxy},
      {"a class of another kind", "QorImpArray", Kymo::eMakeMeProxy},
      {"a drawing object's class", "QorDbObject", Kymo::eMakeMeProxy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    filer.writeBool(true);  // present
    filer.writeBool(false); // named, not numbered
    filer.writeString(c.className);
    QorTestImpThing source;
    source.value = 6;
    // The fields follow the name in all four cases, though just the first may read them.
    source.qdfOutFields(&filer);
    filer.rewind();
    auto held = std::make_unique<QorTestImpThing>();
    const QorTestImpThing* before = held.get();
    EXPECT_EQ(qorQdfInSubObject(&filer, nullptr, held, 40), c.want);
    // The address must match even on success, since the holder already has the named class and is
    // read in place.
    ASSERT_EQ(held.get(), before);
    // A refused record must not touch the fields, so the value stays at the 0 it had when made; 6
    // arrives when the class is accepted.
    EXPECT_EQ(held->value, c.want == Kymo::eOk ? 6 : 0);
  }
}

// A native record read into a holder: the object held ends up told of the
// reader's owner, whether it was made, kept or held by another before.
TEST(QorSubObjectFiling, NativeReaderTellsTheSubObjectItsOwner)
{
  KyDbQdfMemoryFiler out(KyDb::kUndoFiler, nullptr);
  const QorTestImpThing source;
  qorQdfOutSubObject(&out, &source, kQorSubObjectHeadVersion);
  QorTestDbThing owner, other;
  const struct {
    const char* name;
    // Makes what the holder has before the read. Its owner may be nobody, another object, another
    // implementation object or already the right one.
    std::function<std::unique_ptr<QorImpObj>()> held;
  } cases[] = {
      {"nothing held", [] { return nullptr; }},
      {"one of the class held by nobody", [] { return std::make_unique<QorTestImpThing>(); }},
      {"one of the class held by another object",
       [&] {
         auto held = std::make_unique<QorTestImpThing>();
         held->setOwnerObject(&other);
         return held;
       }},
      {"one of the class held by an implementation object",
       [&] {
         auto held = std::make_unique<QorTestImpThing>();
         held->setParentImp(other.imp());
         return held;
       }},
      {"one of the class held by the owner", [&] {
         auto held = std::make_unique<QorTestImpThing>();
         held->setOwnerObject(&owner);
         return held;
       }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new filer over the same bytes for each case, so every read starts at the beginning of the
    // record.
    KyDbQdfMemoryFiler in(KyDb::kUndoFiler, nullptr, out.buffer());
    std::unique_ptr<QorImpObj> held = c.held();
    ASSERT_EQ(
        qorQdfInSubObjectOf(&in, &owner, held, kQorSubObjectHeadVersion, QorTestImpThing::desc()),
        Kymo::eOk);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->isHeldBy(&owner));
    EXPECT_EQ(held->ownerObject(), &owner);
    // The reader's owner is a database object, so a parent left from an earlier holder must be
    // gone; otherwise the object would report its changes to the wrong place.
    EXPECT_EQ(held->parentImp(), nullptr);
  }
}

// A record naming a class of the expected kind that can't be made is
// refused, and the holder keeps the object it held.
TEST(QorSubObjectFiling, AClassThatCannotBeMadeLeavesTheHolderAsItWas)
{
  // The class is registered and the hierarchy rebuilt before the read, so the name is found and
  // the refusal comes from the missing pseudo-constructor. A name nobody knows gives the same
  // status and would hide the difference.
  UnmakeableImp::rxInit();
  kyrxBuildClassHierarchy();
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr);
  filer.writeUInt8(2); // the class by name
  filer.writeString("UnmakeableImp");
  filer.rewind();
  std::unique_ptr<QorImpObj> held = std::make_unique<QorTestImpThing>();
  const QorImpObj* before = held.get();
  EXPECT_EQ(qorQdfInSubObject(&filer, nullptr, held, kQorSubObjectHeadVersion), Kymo::eMakeMeProxy);
  EXPECT_EQ(held.get(), before);
}

// A drawing object's own implementation object leads its record with one
// value: the head, the class number and the object's lead, when it has one.
TEST(QorSubObjectFiling, EveryLedRecordReadsBackItsObject)
{
  // Kept so that the class can get the same number back after the case that takes it away.
  std::uint16_t geoNumber = 0;
  ASSERT_EQ(qorClassNumber(QorImpGeo::desc(), geoNumber), Kymo::eOk);
  const auto placedGeo = [] {
    // The frame sits at (7, 8, 9) and is turned a quarter about z: its x axis points along Y and
    // its y axis along -X. Neither value is a default, so a lead lost on the way would show.
    KyGeMatrix3d frame;
    frame.setCoordSystem({7, 8, 9}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis,
                         KyGeVector3d::kZAxis);
    auto geo = std::make_unique<QorImpGeo>();
    EXPECT_EQ(geo->setEcs(frame), Kymo::eOk);
    EXPECT_EQ(geo->location(), KyGePoint3d(7, 8, 9));
    return std::unique_ptr<QorImpObj>(std::move(geo));
  };
  // Read with an anchor id: the drawing holds its anchor.
  const auto anchoredGeo = [] {
    // The record is laid out by hand: the version, a word with bit 11 (2048) and the stale-extents
    // flag, then the anchor's handle. Reading it is how the object gets an anchor here without a
    // drawing.
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    filer.writeInt16(QorImpGeo::kNoAnchorIdVersion);
    filer.writeUInt16(1u << 11 | QorImpEnt::kExtentsStale);
    filer.writeKyDbHandle(KyDbHandle(0x2A));
    filer.rewind();
    auto geo = std::make_unique<QorImpGeo>();
    EXPECT_EQ(geo->qdfInFields(&filer), Kymo::eOk);
    return std::unique_ptr<QorImpObj>(std::move(geo));
  };
  const auto thing = [] {
    auto made = std::make_unique<QorTestImpThing>();
    made->value = 4;
    return std::unique_ptr<QorImpObj>(std::move(made));
  };
  const struct {
    const char* name;
    std::function<std::unique_ptr<QorImpObj>()> make;
    bool unnumbered;
  } cases[] = {
      {"a geo object, by number", placedGeo, false},
      {"a geo object, by name", placedGeo, true},
      {"a geo object on an anchor of the drawing", anchoredGeo, false},
      {"an object that files no lead", thing, false},
      {"none", [] { return std::unique_ptr<QorImpObj>(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unnumbered) {
      // Without a number the class has to be written by name. The number stays away until the read
      // is done too, so both directions take that path.
      ASSERT_EQ(qorUnregisterClassNumber(QorImpGeo::desc()), Kymo::eOk);
    }
    const std::unique_ptr<QorImpObj> source = c.make();
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    // This check and the one on the read don't stop the test when they fail, as leaving early
    // would skip giving the number back.
    EXPECT_EQ(qorQdfOutLedSubObject(&filer, source.get(), true), Kymo::eOk);
    filer.rewind();
    std::unique_ptr<QorImpObj> held = std::make_unique<QorImpObj>();
    bool flag = false;
    EXPECT_EQ(qorQdfInLedSubObject(&filer, nullptr, held, QorImpObj::desc(), flag), Kymo::eOk);
    // Given back before the checks that can end the test, because class numbers are shared by the
    // whole process.
    if (c.unnumbered) {
      ASSERT_EQ(qorRegisterClassNumber(QorImpGeo::desc(), geoNumber), Kymo::eOk);
    }
    EXPECT_TRUE(flag);
    // Both must be null or neither, so after the next line held can be used without a further
    // check.
    ASSERT_EQ(held == nullptr, source == nullptr);
    if (!source)
      continue;
    EXPECT_EQ(held->isA(), source->isA());
    // The cast gives null for a thing, and the one below gives null for a geo object, so one loop
    // compares each kind by its own fields.
    if (const auto* geo = QorImpGeo::cast(held.get())) {
      const auto* from = QorImpGeo::cast(source.get());
      EXPECT_EQ(geo->location(), from->location());
      EXPECT_EQ(geo->xDirection(), from->xDirection());
      EXPECT_EQ(geo->anchorId().handle(), from->anchorId().handle());
      EXPECT_EQ(geo->anchorKind(), from->anchorKind());
    }
    if (const auto* read = QorTestImpThing::cast(held.get())) {
      EXPECT_EQ(read->value, 4);
    }
  }
}

TEST(QorSubObjectFiling, ALedValueNamingNothingCarriesNothingElse)
{
  // Both values have a low byte of 0, so they name no object, yet carry a bit higher up, where a
  // class number or a lead would go. A record for nothing must be exactly 0 there.
  for (const std::uint64_t value : {std::uint64_t(1) << 8, std::uint64_t(42) << 40}) {
    SCOPED_TRACE(value);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    filer.writeUInt64(value);
    filer.rewind();
    std::unique_ptr<QorImpObj> held = std::make_unique<QorTestImpThing>();
    const QorImpObj* kept = held.get();
    bool flag = false;
    EXPECT_EQ(qorQdfInLedSubObject(&filer, nullptr, held, QorImpObj::desc(), flag),
              Kymo::eInvalidInput);
    // A refused record leaves the holder alone, unlike a good record of no object, which empties
    // it.
    EXPECT_EQ(held.get(), kept);
  }
}

TEST(QorSubObjectFiling, DxfWrongClosingMarkerIsLeftUnread)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  const QorImpObj source;
  qorDxfOutSubObject(&filer, &source);
  std::vector<KyDbDxfItem> items = filer.items();
  // The last item written is the closing marker. It keeps its group code and changes its text, so
  // everything before it still reads well and the failure comes at the end.
  items.back() = {102, std::string("WRONG}")};
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr, items);
  std::unique_ptr<QorImpObj> held;
  EXPECT_EQ(qorDxfInSubObject(&in, nullptr, held), Kymo::eDxfNotSupported);
  // The failed read left an error in the filer, which is cleared to show that the wrong marker is
  // still the next item and can be read by the caller.
  in.resetFilerStatus();
  KyDbDxfItem next;
  ASSERT_EQ(in.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.asString(), "WRONG}");
}

TEST(QorSubObjectFiling, DxfReaderTellsTheSubObjectItsOwner)
{
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  const QorTestImpThing source;
  qorDxfOutSubObject(&out, &source);

  QorTestDbThing dbOwner;
  QorImpObj impOwner;
  // What goes in and the two links that should come out. The owner is passed as a plain
  // KyRxObject, so the reader must find out by itself whether it is a database object or an
  // implementation object.
  struct Case {
    const char* label;
    KyRxObject* owner;
    KyDbObject* ownerObject;
    QorImpObj* parentImp;
  };
  for (const Case& c : {Case{"database object", &dbOwner, &dbOwner, nullptr},
                        Case{"implementation object", &impOwner, nullptr, &impOwner},
                        Case{"none", nullptr, nullptr, nullptr}}) {
    SCOPED_TRACE(c.label);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.items());
    std::unique_ptr<QorImpObj> held;
    ASSERT_EQ(qorDxfInSubObject(&in, c.owner, held), Kymo::eOk);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->ownerObject(), c.ownerObject);
    EXPECT_EQ(held->parentImp(), c.parentImp);
  }
}

TEST(QorSubObjectFiling, DxfMissingClassNameIsLeftUnread)
{
  // The opening marker is followed by a number where the class name should be.
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr,
                        {{102, std::string("{QOR_SUBOBJECT")}, {90, std::int64_t(4)}});
  auto held = std::make_unique<QorImpObj>();
  const QorImpObj* before = held.get();
  EXPECT_EQ(qorDxfInSubObject(&in, nullptr, held), Kymo::eDxfNotSupported);
  EXPECT_EQ(held.get(), before);
  in.resetFilerStatus();
  KyDbDxfItem next;
  ASSERT_EQ(in.readItem(&next), Kymo::eOk);
  // The 90 item must still be there. The marker before it has been read, so the reader stops at
  // the first item that doesn't fit.
  EXPECT_EQ(next.code, 90);
}

TEST(QorSubObjectFiling, OtherItemIsLeftForTheCaller)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, {{10, KyGePoint3d()}});
  auto held = std::make_unique<QorImpObj>();
  // Starts as the wrong answer, so the check on eOther shows that the reader wrote it.
  QorDxfSubObjectFound found = QorDxfSubObjectFound::eSubObject;
  EXPECT_EQ(qorDxfInSubObject(&filer, nullptr, held, &found), Kymo::eOk);
  EXPECT_EQ(found, QorDxfSubObjectFound::eOther);
  // An item that opens no sub-object says nothing about the holder, so the call succeeds, keeps
  // what was held and leaves the point for the caller.
  EXPECT_NE(held, nullptr);
  EXPECT_FALSE(filer.atEOF());
}

TEST(QorImpArrayTest, InsertDetachAndNulls)
{
  QorImpArray array;
  EXPECT_EQ(array.append(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(array.insertAt(0, std::make_unique<QorImpObj>()), Kymo::eOk);
  // With one member, 0 and 1 are the positions allowed. Index 1 equals the count and appends;
  // index 2 would leave a gap.
  EXPECT_EQ(array.insertAt(2, std::make_unique<QorImpObj>()), Kymo::eInvalidInput);
  EXPECT_EQ(array.insertAt(1, std::make_unique<QorImpObj>()), Kymo::eOk);
  EXPECT_EQ(array.at(1)->parentImp(), &array);
  // Ownership moves to the caller and the parent link is cut, so the member can outlive the array.
  std::unique_ptr<QorImpObj> detached = array.detachAt(0);
  EXPECT_EQ(detached->parentImp(), nullptr);
  EXPECT_EQ(array.count(), 1);
  // Detaching all hands every member over, none still pointing at the array.
  ASSERT_EQ(array.append(std::move(detached)), Kymo::eOk);
  std::vector<std::unique_ptr<QorImpObj>> members;
  EXPECT_EQ(array.detachAll(members), Kymo::eOk);
  EXPECT_EQ(array.count(), 0);
  ASSERT_EQ(members.size(), 2u);
  for (const auto& member : members)
    EXPECT_EQ(member->parentImp(), nullptr);
}

/// Counts the external-reference messages it hears.
struct QorTestListener : QorImpObj {
  int heard = 0;
  void enhancedReferenceMessage(KyDbObjectId, int) override { ++heard; }
};

TEST(QorImpArrayTest, MembersHearReferenceMessagesOnlyWhenTracked)
{
  for (const bool tracked : {true, false}) {
    SCOPED_TRACE(tracked);
    QorImpArray array;
    array.setTracksMemberReferences(tracked);
    auto member = std::make_unique<QorTestListener>();
    // Kept because the array takes over the unique_ptr below; it stays good while the array holds
    // the member.
    QorTestListener* listener = member.get();
    ASSERT_EQ(array.append(std::move(member)), Kymo::eOk);
    array.enhancedReferenceMessage(KyDbObjectId(), 4);
    EXPECT_EQ(listener->heard, tracked ? 1 : 0);
  }
}

// Read in place, each stored member goes into the member at its index: one of
// the same class is kept, one of another replaced; a count that differs from
// the array's is refused before any member is touched.
TEST(QorImpArrayTest, InPlaceReadsKeepMembersOfTheStoredClass)
{
  QorImpArray stored;
  stored.append(std::make_unique<QorImpObj>());
  stored.append(std::make_unique<QorImpArray>());
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr);
  ASSERT_EQ(stored.qdfOutFields(&filer), Kymo::eOk);

  QorImpArray array;
  array.append(std::make_unique<QorImpObj>());
  array.append(std::make_unique<QorImpObj>());
  // The address of the member whose class matches the stored one. It has to be the same after the
  // read, while the second member gives way to an array.
  const QorImpObj* first = array.at(0);
  filer.rewind();
  ASSERT_EQ(array.qdfInFieldsInPlace(&filer), Kymo::eOk);
  ASSERT_EQ(array.count(), 2);
  EXPECT_EQ(array.at(0), first);
  EXPECT_NE(QorImpArray::cast(array.at(1)), nullptr);
  EXPECT_EQ(array.at(1)->parentImp(), &array);

  array.append(std::make_unique<QorImpObj>());
  // The array now has three members against two in the record. The count is compared before
  // anything is read, so the first and last members must come through unchanged.
  const QorImpObj* last = array.at(2);
  filer.rewind();
  EXPECT_EQ(array.qdfInFieldsInPlace(&filer), Kymo::eInvalidInput);
  ASSERT_EQ(array.count(), 3);
  EXPECT_EQ(array.at(0), first);
  EXPECT_EQ(array.at(2), last);
}

// An array that tracks its members' references tells its entity they changed
// when it reads its members from DXF; one that doesn't leaves the entity be.
TEST(QorImpArrayTest, ATrackingArrayReadFromDxfMarksItsOwnersReferences)
{
  for (const bool tracked : {true, false}) {
    SCOPED_TRACE(tracked);
    // Declared before the array, so the entity and its implementation object outlive the array
    // that points at them.
    QorDbEntity entity;
    QorImpArray array;
    array.setParentImp(entity.imp());
    array.setTracksMemberReferences(tracked);
    array.append(std::make_unique<QorImpObj>());
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(array.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    // Appending a member may already have raised the flag. It is cleared here, so what is seen at
    // the end comes from the DXF read.
    entity.updateRelationGraph();
    ASSERT_FALSE(entity.referencesChanged());
    ASSERT_EQ(array.dxfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(array.count(), 1);
    EXPECT_EQ(entity.referencesChanged(), tracked);
  }
}

TEST(QorImpArrayTest, BracketsAndOldCountCap)
{
  QorImpArray array;
  array.setName("QOR_DISPLAY_COMPONENTS");
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  array.dxfOutSubObjects(&filer);
  EXPECT_EQ(filer.items().front().asString(), "{QOR_DISPLAY_COMPONENTS");
  EXPECT_EQ(filer.items().back().asString(), "QOR_DISPLAY_COMPONENTS}");
  // The bracket is matched with regard to case.
  EXPECT_FALSE(array.isDxfBracketStart({102, std::string("{qor_display_components")}));
  filer.rewind();
  KyDbDxfItem start;
  filer.readItem(&start);
  // The caller reads the opening bracket and uses it to choose the array; dxfInSubObjects then
  // goes on from the item after it.
  ASSERT_TRUE(array.isDxfBracketStart(start));
  EXPECT_EQ(array.dxfInSubObjects(&filer), Kymo::eOk);

  // Old drawings count in 16 bits: the rest of a longer array is left out.
  for (int i = 0; i < 40000; ++i)
    array.append(std::make_unique<QorImpObj>());
  // 40000 members don't fit a signed 16-bit count, whose limit is 32767, so 7233 are left out. The
  // count in code 71 must be the capped number too, or a reader would look for members that were
  // never written.
  QorOldDrawingFiler old(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(array.dxfOutFields(&old), Kymo::eOk);
  int written = 0;
  for (const KyDbDxfItem& item : old.items()) {
    if (item.code == 71) {
      EXPECT_EQ(item.asInt(), 32767);
    }
    // Each member written has one item of code 300, so counting these counts the members.
    written += item.code == 300 ? 1 : 0;
  }
  EXPECT_EQ(written, 32767);
  old.rewind();
  QorImpArray read;
  ASSERT_EQ(read.dxfInFields(&old), Kymo::eOk) << old.errorMessage();
  EXPECT_EQ(read.count(), 32767);
}

TEST(QorImpArrayTest, NamesOutliveTheTextsTheyCameFrom)
{
  QorImpArray first, second;
  // The temporary string is gone when the statement ends, so the array must keep its own text and
  // not the pointer.
  first.setName(std::string("QOR_TEST_ARRAY").c_str());
  second.setName("QOR_TEST_ARRAY");
  EXPECT_EQ(first.name(), "QOR_TEST_ARRAY");
  // Arrays of one name share its text: one copy for all of them.
  EXPECT_EQ(&first.name(), &second.name());
  EXPECT_EQ(first.setName(nullptr), Kymo::eInvalidInput);
  // A null name is refused before anything changes, so the old one stays.
  EXPECT_EQ(first.name(), "QOR_TEST_ARRAY");
  EXPECT_EQ(QorImpArray().name(), "");
}

/// The native image of an array of `members` things and the description.
std::vector<std::uint8_t> arrayImage(int members, const char* description)
{
  QorImpArray array;
  array.setDescription(description);
  for (int i = 0; i < members; ++i) {
    auto thing = std::make_unique<QorTestImpThing>();
    // Numbered from 7, so a reader can tell the members apart, check their order and see that none
    // is a default 0.
    thing->value = 7 + i;
    array.append(std::move(thing));
  }
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  array.qdfOutFields(&filer);
  return filer.buffer();
}

TEST(QorSparseImpArrayTest, FilesAsAnEmptyArrayUntilMade)
{
  const QorSparseImpArray sparse;
  KyDbQdfMemoryFiler native(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(sparse.qdfOutFields(&native), Kymo::eOk);
  // Byte for byte what an empty array writes, so a reader can't tell whether the array was ever
  // made.
  EXPECT_EQ(native.buffer(), arrayImage(0, nullptr));

  QorImpArray named;
  named.setName("QOR_TEST_ARRAY");
  KyDbDxfMemoryFiler expected(KyDb::kCopyFiler, nullptr), written(KyDb::kCopyFiler, nullptr);
  named.dxfOutSubObjects(&expected);
  // The name is passed in because an array that was never made has nowhere to keep one, yet its
  // DXF brackets need it.
  ASSERT_EQ(sparse.dxfOutSubObjects(&written, "QOR_TEST_ARRAY"), Kymo::eOk);
  ASSERT_EQ(written.items().size(), expected.items().size());
  for (std::size_t i = 0; i < expected.items().size(); ++i) {
    EXPECT_EQ(written.items()[i].code, expected.items()[i].code);
    EXPECT_EQ(written.items()[i].asString(), expected.items()[i].asString());
  }
}

TEST(QorSparseImpArrayTest, ReadingMakesTheArrayOnlyForMembersOrADescription)
{
  const struct {
    const char* name;
    int members;
    const char* description;
    // A description alone is enough to make the array, since dropping it would lose data the next
    // time it is written.
    bool made;
  } cases[] = {
      {"empty", 0, nullptr, false},
      {"described", 0, "kept", true},
      {"members", 2, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorImpObj parent;
    QorSparseImpArray sparse;
    const std::vector<std::uint8_t> image = arrayImage(c.members, c.description);
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr, image);
    ASSERT_EQ(sparse.qdfInFields(&filer, &parent, "QOR_TEST_ARRAY"), Kymo::eOk);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    ASSERT_EQ(sparse.ifMade() != nullptr, c.made);
    // get() can be called whether or not the array was made and then gives an empty one; ifMade()
    // is the way to ask without making it.
    EXPECT_EQ(sparse.get().count(), c.members);
    EXPECT_EQ(sparse.get().description(), c.description ? c.description : "");
    if (!c.made)
      continue;
    EXPECT_EQ(sparse.get().name(), "QOR_TEST_ARRAY");
    EXPECT_EQ(sparse.get().parentImp(), &parent);
    for (int i = 0; i < c.members; ++i) {
      const auto* thing = QorTestImpThing::cast(sparse.get().at(i));
      ASSERT_NE(thing, nullptr);
      EXPECT_EQ(thing->value, 7 + i);
      // Members must point at the array that holds them now, at its final address.
      EXPECT_EQ(thing->parentImp(), sparse.ifMade());
    }
  }
}

TEST(QorSparseImpArrayTest, ACopyOfNoneDropsTheArrayAndTellsTheOwner)
{
  QorTestDbThing owner;
  QorImpObj* parent = owner.imp();
  // The target is filled first, so that the copy of an empty source further down has something to
  // drop.
  QorSparseImpArray source, target;
  ASSERT_EQ(source.made(parent, "QOR_TEST_ARRAY").append(std::make_unique<QorTestImpThing>()),
            Kymo::eOk);
  ASSERT_EQ(target.copyFrom(source, parent, "QOR_TEST_ARRAY"), Kymo::eOk);
  ASSERT_NE(target.ifMade(), nullptr);
  EXPECT_EQ(target.get().count(), 1);
  // The copy owns members of its own; sharing them would have both arrays delete the same object.
  EXPECT_NE(target.get().at(0), source.get().at(0));
  EXPECT_EQ(target.get().name(), "QOR_TEST_ARRAY");
  // Clears what the first copy raised, so the flag at the end belongs to the copy that removed the
  // array.
  owner.updateRelationGraph();
  ASSERT_FALSE(owner.referencesChanged());
  // The members dropped may have named other objects: the relation graph must learn.
  ASSERT_EQ(target.copyFrom(QorSparseImpArray(), parent, "QOR_TEST_ARRAY"), Kymo::eOk);
  EXPECT_EQ(target.ifMade(), nullptr);
  EXPECT_EQ(target.get().count(), 0);
  EXPECT_TRUE(owner.referencesChanged());
}

TEST(QorValueFilingTest, LongTextsSplitWithoutCuttingCharacters)
{
  struct Case {
    std::string text;
    std::vector<std::size_t> pieces;
  };
  // Pieces hold 253 bytes, so 255 gives 253 + 2. In the third text the two-byte character takes
  // bytes 253 and 254, and a cut at 253 would split it, so the piece grows to 254. The literals
  // are kept apart because "b" is a hex digit and would be taken into the escape.
  const Case cases[] = {{std::string(253, 'a'), {253}},
                        {std::string(255, 'a'), {253, 2}},
                        {std::string(252, 'a') + "\xC3\xA9" + "bb", {254, 2}},
                        {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    qorDxfOutLongString(&filer, c.text);
    std::vector<std::size_t> sizes;
    for (const KyDbDxfItem& item : filer.items())
      sizes.push_back(item.asString().size());
    EXPECT_EQ(sizes, c.pieces);
    filer.rewind();
    // An empty text writes no item, so the reader finds nothing and leaves this value as it is.
    std::string back = "kept";
    qorDxfInLongString(&filer, back);
    EXPECT_EQ(back, c.text.empty() ? "kept" : c.text);
  }
}

TEST(QorValueFilingTest, IdArraysSkipNullsWhenAsked)
{
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr);
  qorQdfOutHardPointerIds(
      &filer, {KyDbObjectId(1, KyDbHandle(5)), KyDbObjectId(), KyDbObjectId(1, KyDbHandle(7))});
  filer.rewind();
  KyDbObjectIdArray ids;
  // The last argument drops nulls while reading: three ids were written, null included, and two
  // arrive.
  qorQdfInHardPointerIds(&filer, ids, true);
  EXPECT_EQ(ids.size(), 2u);
  KyDbQdfMemoryFiler empty(KyDb::kUndoFiler, nullptr);
  qorQdfOutDoubles(&empty, {});
  // An empty array is its 4-byte count and nothing more.
  EXPECT_EQ(empty.buffer().size(), 4u);
}

TEST(QorValueFilingTest, EveryArrayReadsBackWhatWasWritten)
{
  const std::vector<double> doubles{1.5, -2.25};
  // Held in 32 bits but filed in 16. The two ends of the signed range and -1 show that the sign
  // survives.
  const std::vector<std::int32_t> shorts{-32768, -1, 32767};
  const std::vector<std::uint16_t> unsignedShorts{0, 65535};
  const std::vector<KyGePoint2d> points2d{{1, 2}, {-3, 4}};
  const std::vector<KyGeVector2d> vectors2d{{0, 1}};
  const std::vector<KyGePoint3d> points3d{{1, 2, 3}};
  const KyDbObjectIdArray ids{KyDbObjectId(1, KyDbHandle(9)), KyDbObjectId()};
  // One filer takes all the arrays in turn. Nothing in the bytes marks where one ends, so they
  // must be read back in the order written, and a wrong length in one would spoil all after it.
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  qorQdfOutDoubles(&filer, doubles);
  qorQdfOutInt16s(&filer, shorts);
  qorQdfOutUInt16s(&filer, unsignedShorts);
  qorQdfOutPoint2ds(&filer, points2d);
  qorQdfOutVector2ds(&filer, vectors2d);
  qorQdfOutPoint3ds(&filer, points3d);
  qorQdfOutSoftPointerIds(&filer, ids);
  qorQdfOutDoubles(&filer, {});
  filer.rewind();
  // Not empty at the start, so the comparison also shows that reading replaces the old content and
  // doesn't add to it. The id array below begins the same way.
  std::vector<double> d{9};
  std::vector<std::int32_t> i;
  std::vector<std::uint16_t> u;
  std::vector<KyGePoint2d> p2;
  std::vector<KyGeVector2d> v2;
  std::vector<KyGePoint3d> p3;
  KyDbObjectIdArray read{KyDbObjectId(1, KyDbHandle(3))};
  qorQdfInDoubles(&filer, d);
  qorQdfInInt16s(&filer, i);
  qorQdfInUInt16s(&filer, u);
  qorQdfInPoint2ds(&filer, p2);
  qorQdfInVector2ds(&filer, v2);
  qorQdfInPoint3ds(&filer, p3);
  qorQdfInSoftPointerIds(&filer, read, false);
  EXPECT_EQ(d, doubles);
  EXPECT_EQ(i, shorts);
  EXPECT_EQ(u, unsignedShorts);
  EXPECT_EQ(p2, points2d);
  EXPECT_EQ(v2, vectors2d);
  EXPECT_EQ(p3, points3d);
  ASSERT_EQ(read.size(), 2u); // ids of no drawing: only the handles travel
  EXPECT_EQ(read[0].handle(), KyDbHandle(9));
  EXPECT_TRUE(read[1].isNull());
  // Reads the empty array written last into a vector that still holds two values; a count of 0
  // must clear it.
  qorQdfInDoubles(&filer, d);
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(filer.filerStatus(), Kymo::eOk);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
}

TEST(QorValueFilingTest, ErasedIdsGoNullOnlyForIdAndWblockFilers)
{
  KyDbDatabase db;
  KyDbObjectId erased;
  ASSERT_EQ(db.addObject(std::make_unique<QorTestDbThing>(), erased), Kymo::eOk);
  {
    // The scope closes the object before any filer meets its id, so what is filed is an erased
    // object that nobody has open.
    KyDbOpenGuard<KyDbObject> object(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
  // The flag says whether the id should come back null. The file and undo filers must keep it, so
  // an erase that is undone finds its references intact.
  const std::pair<KyDb::FilerType, bool> cases[] = {{KyDb::kIdFiler, true},
                                                    {KyDb::kWblockCloneFiler, true},
                                                    {KyDb::kFileFiler, false},
                                                    {KyDb::kUndoFiler, false}};
  for (const auto& [type, nulled] : cases) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    qorQdfOutHardPointerIds(&filer, {erased});
    filer.rewind();
    KyDbObjectIdArray ids;
    qorQdfInHardPointerIds(&filer, ids, false);
    // Reading with false keeps nulls, so an id turned null still takes its place and the later
    // ones would not shift.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], nulled ? KyDbObjectId() : erased);
  }
}

} // namespace
