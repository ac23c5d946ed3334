// QorGaRecordsTest.cpp - the grid assembly's records: cleanups, interferences,
// cells and edges; their setters, lookups two levels down the grid tree, and
// filing through every filer kind with strict group order.
#include <algorithm>

#include <gtest/gtest.h>

#include "KyDbAlloc.h"
#include "KyDbDatabase.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorGaCleanup.h"
#include "QorGaComponentSet.h"
#include "QorGaInterference.h"
#include "QorGaRecordTestKit.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGridAssemblyCells.h"
#include "QorModelTestClasses.h"
#include "QorNestedGridTestTree.h"
#include "QorScaleInfo.h"

namespace {

// Checks the records of a grid assembly by building them with small helpers, sending them through
// setters, copies and filers, and comparing what comes out. Two records count as equal when their
// DXF images agree, so whatever is not filed, such as links and parents, is checked separately.
// Cleanups and interferences accept their groups in any order, while cells and edges refuse a
// group that is missing or out of place. Lookup tests resolve ids through a shared grid tree and
// the set from testComponents. The parameterized suites derive from this fixture too, so that
// qorModelTestSetUp has run before they create a record.
class QorGaRecordsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { qorModelTestSetUp(); }
};

// Returns the concrete type, unlike the two helpers below, because tests read the lengths and the
// apex back from it. The case tables therefore have to convert it to the base pointer explicitly.
std::unique_ptr<QorGaCleanupMitreDouble> doubleMitre(double first, double second, double x,
                                                     double y)
{
  auto cleanup = std::make_unique<QorGaCleanupMitreDouble>();
  cleanup->setFirstLength(first);
  cleanup->setSecondLength(second);
  cleanup->setApex(KyGeVector2d(x, y));
  return cleanup;
}

std::unique_ptr<QorGaCleanup> butt(double length)
{
  auto cleanup = std::make_unique<QorGaCleanupButt>();
  cleanup->setLength(length);
  return cleanup;
}

std::unique_ptr<QorGaCleanup> singleMitre(double first, double second)
{
  auto cleanup = std::make_unique<QorGaCleanupMitreSingle>();
  cleanup->setFirstLength(first);
  cleanup->setSecondLength(second);
  return cleanup;
}

// Cleanups --------------------------------------------------------------------

struct CutCase {
  const char* name;
  // A maker instead of a finished cleanup: the table is static data, and the cleanup is created
  // inside the test, after the suite's setup has run.
  std::unique_ptr<QorGaCleanup> (*make)();
  double cutBack;
  // Separate from the cut-back, since a tiny length can be reported as it is and still count as no
  // cut.
  bool cutsNothing;
};

// The expected cut-back is the largest number that lies along the member: the length of a butt,
// the longer face of a single mitre, and for a double mitre the largest of both faces and the
// apex's x. Faces 30 and 70 with apex (60, 5) give 70; with faces 30 and 50 the apex wins with 60.
// The apex's y has no part in it, so (0, 5) alone cuts nothing. A length of 1e-12 counts as zero
// but 1e-6 does not, and negative numbers are real cuts: -30 and -50 give -30.
const CutCase kCutCases[] = {
    {"ButtOfZeroIsDropped", [] { return butt(0); }, 0, true},
    {"ButtCutsByItsLength", [] { return butt(25); }, 25, false},
    {"SingleMitreCutsByTheLongerFace", [] { return singleMitre(30, 50); }, 50, false},
    {"SingleMitreWithTheLongerFirst", [] { return singleMitre(50, 30); }, 50, false},
    {"SingleMitreOfZerosIsDropped", [] { return singleMitre(0, 1e-12); }, 1e-12, true},
    {"DoubleMitreCutsToItsApex",
     [] { return std::unique_ptr<QorGaCleanup>(doubleMitre(30, 50, 60, 5)); }, 60, false},
    {"DoubleMitreCutsByALongerFace",
     [] { return std::unique_ptr<QorGaCleanup>(doubleMitre(30, 70, 60, 5)); }, 70, false},
    {"DoubleMitreWithOnlyAnApexAcrossIsDropped",
     [] { return std::unique_ptr<QorGaCleanup>(doubleMitre(0, 0, 0, 5)); }, 0, true},
    {"DoubleMitreWithOnlyAnApexAlongCuts",
     [] { return std::unique_ptr<QorGaCleanup>(doubleMitre(0, 0, 8, 0)); }, 8, false},
    {"ButtJustPastThePointToleranceCuts", [] { return butt(1e-6); }, 1e-6, false},
    {"SingleMitreOfNegativeLengthsCutsByTheLarger", [] { return singleMitre(-30, -50); }, -30,
     false},
    {"DoubleMitreOfNegativeNumbersCutsByTheLargest",
     [] { return std::unique_ptr<QorGaCleanup>(doubleMitre(-50, -30, -60, 5)); }, -30, false},
    {"DoubleMitreWithTheApexFurthestInFront",
     [] { return std::unique_ptr<QorGaCleanup>(doubleMitre(-50, -30, -10, 5)); }, -10, false},
};

class QorGaCleanupCut : public QorGaRecordsTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(QorGaCleanupCut, TheLayoutReadsTheCutBack)
{
  const auto cleanup = GetParam().make();
  EXPECT_DOUBLE_EQ(cleanup->cutBack(), GetParam().cutBack);
  EXPECT_EQ(cleanup->cutsNothing(), GetParam().cutsNothing);
}

// The case names become parts of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, QorGaCleanupCut, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaRecordsTest, ScalingTakesTheXFactorForEveryNumber)
{
  const auto cleanup = doubleMitre(30, 50, 60, 5);
  QorScaleInfo scale(1.0);
  // Three different factors show which axis was used: the apex's y must go from 5 to 10, by the x
  // factor, and not to 15 by the y factor.
  scale.scale = KyGeScale3d(2, 3, 4);
  ASSERT_EQ(cleanup->scaleBy(scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(cleanup->firstLength(), 60);
  EXPECT_DOUBLE_EQ(cleanup->secondLength(), 100);
  EXPECT_DOUBLE_EQ(cleanup->apex().x, 120);
  EXPECT_DOUBLE_EQ(cleanup->apex().y, 10);
  QorGaCleanupButt plain;
  plain.setLength(7);
  plain.scaleBy(scale);
  EXPECT_DOUBLE_EQ(plain.length(), 14);
}

TEST_F(QorGaRecordsTest, ACopyTakesTheNumbersButNotTheLinks)
{
  const auto source = doubleMitre(1, 2, 3, 4);
  // This address and the one below are made up. They are stored and compared, and must not be
  // dereferenced, so nothing that follows a link may be called on these cleanups.
  auto* neighbour = reinterpret_cast<QorGaLayoutEdge*>(0x10);
  source->setFirstEdge(neighbour);
  QorGaCleanupMitreDouble copy;
  auto* own = reinterpret_cast<QorGaLayoutEdge*>(0x20);
  copy.setSecondEdge(own);
  ASSERT_EQ(copy.copyFrom(source.get()), Kymo::eOk);
  // The images have to agree although the links differ at this point, which also shows that links
  // are not filed.
  EXPECT_EQ(qorGaDxfImage(copy), qorGaDxfImage(*source));
  EXPECT_EQ(copy.firstEdge(), nullptr);
  // The copy's own link survives; the source's null second edge does not overwrite it.
  EXPECT_EQ(copy.secondEdge(), own);
  QorGaCleanupMitreSingle other;
  other.setFirstLength(9);
  // A double mitre is no source for a single one, although both have two lengths, and the refusal
  // has to leave the 9 in place.
  EXPECT_EQ(other.copyFrom(source.get()), Kymo::eInvalidInput);
  EXPECT_DOUBLE_EQ(other.firstLength(), 9);
  // A cleanup without numbers copies from any cleanup, but from nothing else.
  QorGaCleanup bare;
  EXPECT_EQ(bare.copyFrom(source.get()), Kymo::eOk);
  const QorGaInterference interference;
  EXPECT_EQ(bare.copyFrom(&interference), Kymo::eInvalidInput);
}

TEST_F(QorGaRecordsTest, ACleanupFilesItsLevelsAndNumbersInOrder)
{
  const auto cleanup = doubleMitre(30, 50, 60, 5);
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(cleanup->qdfOutFields(&filer), Kymo::eOk);
  QorImpObj plain;
  KyDbQdfMemoryFiler head(KyDb::kCopyFiler, nullptr);
  plain.qdfOutFields(&head);
  // The part written by the base class is measured instead of assumed, so the sum below covers
  // just what the cleanup adds.
  const std::size_t base = head.buffer().size();
  // Two levels of version 40, two lengths and the apex.
  EXPECT_EQ(filer.buffer().size(), base + 2 + 2 + 8 + 8 + 16);
  const auto items = qorGaDxfImage(*cleanup);
  std::vector<int> codes;
  for (const auto& item : items)
    codes.push_back(item.code);
  // For each of the two class levels a marker (100) and a version (170), then the lengths in 40
  // and 41 and the apex in 10.
  const std::vector<int> tail = {100, 170, 100, 170, 40, 41, 10};
  // Must stop the test here if there are too few groups, because the iterator arithmetic below
  // would otherwise start before the beginning.
  ASSERT_GE(codes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), codes.end() - tail.size()));
}

class QorGaCleanupFiling : public QorGaRecordsTest,
                           public ::testing::WithParamInterface<QorGaFilerCase> {};

TEST_P(QorGaCleanupFiling, EveryKindReadsBackEqual)
{
  const auto mitre = doubleMitre(30, -50, 60, 5);
  // Both images are taken with the copy filer, whichever kind carried the record. That keeps them
  // comparable, as the bag filer leaves out the version groups.
  EXPECT_EQ(qorGaDxfImage(*qorGaQdfRoundTrip(*mitre, GetParam().type)), qorGaDxfImage(*mitre));
  EXPECT_EQ(qorGaDxfImage(*qorGaDxfRoundTrip(*mitre, GetParam().type)), qorGaDxfImage(*mitre));
  QorGaCleanupMitreSingle single;
  single.setFirstLength(3);
  single.setSecondLength(4);
  EXPECT_EQ(qorGaDxfImage(*qorGaQdfRoundTrip(single, GetParam().type)), qorGaDxfImage(single));
  EXPECT_EQ(qorGaDxfImage(*qorGaDxfRoundTrip(single, GetParam().type)), qorGaDxfImage(single));
}

INSTANTIATE_TEST_SUITE_P(Filers, QorGaCleanupFiling, ::testing::ValuesIn(kQorGaFilers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaRecordsTest, CleanupGroupsComeInAnyOrderAndTheLastWins)
{
  auto items = qorGaDxfImage(*doubleMitre(30, 50, 60, 5));
  // The tail is now 40 (30), 41, 10, 40 (99). The swap below exchanges the first and third of
  // these, giving 10, 41, 40 (30), 40 (99), so the reader meets 99 after 30 and has to keep it.
  items.push_back({40, 99.0});
  std::swap(items[items.size() - 2], items[items.size() - 4]); // apex before the second length
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, items);
  QorGaCleanupMitreDouble read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_DOUBLE_EQ(read.firstLength(), 99);
  EXPECT_DOUBLE_EQ(read.secondLength(), 50);
  EXPECT_DOUBLE_EQ(read.apex().x, 60);
}

TEST_F(QorGaRecordsTest, ACleanupOfANewerVersionOrADxfFileIsRefused)
{
  auto items = qorGaDxfImage(QorGaCleanupButt());
  // Searched from the back to hit the version of the most derived level and leave those of the
  // levels above it alone.
  auto version = std::find_if(items.rbegin(), items.rend(),
                              [](const KyDbDxfItem& i) { return i.code == 170; });
  // One more than the version 40 that is written today, the smallest number that has to be
  // refused. The value is spelled as a 64-bit integer to match the type the group holds.
  version->value = std::int64_t{41};
  KyDbDxfMemoryFiler newer(KyDb::kCopyFiler, nullptr, items);
  QorGaCleanupButt read;
  EXPECT_EQ(read.dxfInFields(&newer), Kymo::eMakeMeProxy);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(QorGaCleanupButt().dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  // The groups come from a copy filer, since a file filer gets none to read back. Reading answers
  // a different status than writing does.
  KyDbDxfMemoryFiler fileIn(KyDb::kFileFiler, nullptr, qorGaDxfImage(QorGaCleanupButt()));
  EXPECT_EQ(read.dxfInFields(&fileIn), Kymo::eDxfNotSupported);
}

// Interferences --------------------------------------------------------------

TEST_F(QorGaRecordsTest, ANewInterferenceWritesNoEntityGroup)
{
  QorGaInterference interference;
  EXPECT_TRUE(interference.entityId().isNull());
  EXPECT_EQ(interference.flags(), 0);
  // 330 is the group that would carry the entity's id; a null id is left out instead of being
  // written as zero.
  for (const auto& item : qorGaDxfImage(interference))
    EXPECT_NE(item.code, 330);
  // The entity can't be cleared through the setter: a null id is refused.
  EXPECT_EQ(interference.setEntityId(KyDbObjectId()), Kymo::eNullObjectId);
  int count = 0;
  // A record that refers to no entity has no use, and says so by asking to be removed.
  EXPECT_EQ(interference.purgeReferences(count, nullptr), Kymo::eRemoveSubObject);
}

TEST_F(QorGaRecordsTest, InterferenceGroupsComeInAnyOrder)
{
  QorGaInterference interference;
  interference.setFlags(5);
  auto items = qorGaDxfImage(interference);
  // Inserted before the last group and then swapped with it, the 2 ends up at the very end, behind
  // the 5 that the interference wrote. The later group has to win.
  items.insert(items.end() - 1, KyDbDxfItem{70, std::int64_t{2}});
  std::iter_swap(items.end() - 1, items.end() - 2);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, items);
  QorGaInterference read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.flags(), 2);
  // The native form has no groups to reorder, so here the flags must come back as the 5 that was
  // set.
  for (const auto& filer : kQorGaFilers)
    EXPECT_EQ(qorGaQdfRoundTrip(interference, filer.type)->flags(), 5) << filer.name;
}

/// An interference's native record (flags 6) as one of the given version.
std::vector<std::uint8_t> interferenceImage(std::int16_t version, bool legacyBoolean)
{
  QorGaInterference interference;
  interference.setFlags(6);
  KyDbQdfMemoryFiler base(KyDb::kCopyFiler, nullptr), whole(KyDb::kCopyFiler, nullptr),
      head(KyDb::kCopyFiler, nullptr);
  // The qualified call bypasses the override and writes the base part alone; its size tells where
  // the interference's own version begins.
  interference.QorImpObj::qdfOutFields(&base);
  interference.qdfOutFields(&whole);
  head.writeInt16(version);
  if (legacyBoolean)
    head.writeBool(true);
  const auto& bytes = whole.buffer();
  std::vector<std::uint8_t> image(bytes.begin(), bytes.begin() + base.buffer().size());
  image.insert(image.end(), head.buffer().begin(), head.buffer().end());
  // Skips the two bytes of the version that was written, as the head has already supplied another.
  // With a base part of n bytes the copy resumes at n + 2.
  image.insert(image.end(), bytes.begin() + base.buffer().size() + 2, bytes.end());
  return image;
}

TEST_F(QorGaRecordsTest, OlderInterferenceRecordsDropTheirBooleanAndNewerOnesAreRefused)
{
  struct Case {
    const char* name;
    std::int16_t version;
    bool legacyBoolean;
    Kymo::ErrorStatus status;
  };
  // The cases sit on both sides of each border: the Boolean is expected up to version 29 and gone
  // from 30, and 40 is read while 41 is refused.
  const Case cases[] = {{"version 20 with its Boolean", 20, true, Kymo::eOk},
                        {"version 29 with its Boolean", 29, true, Kymo::eOk},
                        {"version 30 without", 30, false, Kymo::eOk},
                        {"version 40", 40, false, Kymo::eOk},
                        {"version 41", 41, false, Kymo::eMakeMeProxy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> image = interferenceImage(c.version, c.legacyBoolean);
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr, image);
    QorGaInterference read;
    const Kymo::ErrorStatus status = read.qdfInFields(&filer);
    EXPECT_EQ(status, c.status) << filer.errorMessage();
    // After a refusal the fields mean nothing, so they are compared only when the read succeeded
    // and was meant to.
    if (status != Kymo::eOk || c.status != Kymo::eOk)
      continue;
    EXPECT_EQ(read.flags(), 6);
    // Flags of 6 with no bytes left over show that the Boolean was skipped exactly when present;
    // one byte too many or too few would shift the fields.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
}

TEST_F(QorGaRecordsTest, AnInterferenceCopiesEntityAndFlagsOnlyFromAnother)
{
  QorGaInterference source;
  source.setFlags(9);
  // An id made up from a number and a handle is enough, because the test compares it and opens
  // nothing.
  const KyDbObjectId entity(1, KyDbHandle(0x2a));
  ASSERT_EQ(source.setEntityId(entity), Kymo::eOk);
  QorGaInterference copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.entityId(), entity);
  EXPECT_EQ(copy.flags(), 9);
  QorGaCleanupButt other;
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);
  // A refused copy must not have touched the entity taken over before.
  EXPECT_EQ(copy.entityId(), entity);
}

// Cells and edges ----------------------------------------------------------------

TEST_F(QorGaRecordsTest, ACellHoldsEitherAnOutlineProfileOrARectangle)
{
  QorGridAssemblyCell cell;
  EXPECT_TRUE(cell.hasOutlineRect());
  EXPECT_FALSE(cell.hasOutlineProfile());
  auto profile = std::make_unique<QorGeProfile>();
  qorAddRectangleRing(2, 3, 0, KyGeVector2d(0, 0), *profile);
  ASSERT_EQ(cell.setOutlineProfile(std::move(profile)), Kymo::eOk);
  EXPECT_TRUE(cell.hasOutlineProfile());
  EXPECT_FALSE(cell.hasOutlineRect());
  // Holding a profile is marked by the value 2 in the flags, which the setter keeps in step with
  // the profile itself.
  EXPECT_EQ(cell.flags(), 2);
  // While a profile is held the rectangle can't be edited; a caller has to drop the profile first.
  EXPECT_EQ(cell.setRectMinX(1), Kymo::eInvalidInput);
  // A null profile is valid input and turns the cell back to a rectangle, which starts out at
  // zero.
  ASSERT_EQ(cell.setOutlineProfile(nullptr), Kymo::eOk);
  EXPECT_EQ(cell.flags(), 0);
  EXPECT_TRUE(cell.hasOutlineRect());
  EXPECT_DOUBLE_EQ(cell.rectMaxY(), 0);
}

/// A component set with infills 10 to 14 and 7 and edge definitions 5 to 9.
std::unique_ptr<QorGaComponentSet> testComponents()
{
  auto set = std::make_unique<QorGaComponentSet>();
  for (std::uint16_t id : {10, 11, 12, 13, 14, 7}) {
    auto infill = std::make_unique<QorGeNestedGridInfillDef>();
    infill->setName(("Infill " + std::to_string(id)).c_str());
    set->addInfill(std::move(infill));
    // Set on the infill that the set now holds, after the add, so that the wanted id stands
    // whatever the add assigned.
    set->infillAt(set->infillCount() - 1)->setId(id);
  }
  for (std::uint16_t id : {5, 6, 7, 8, 9}) {
    // Each edge id exists twice, as a boundary and as an internal edge with different names, so a
    // lookup in the wrong list finds a member but fails on its name.
    for (bool internal : {false, true}) {
      auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
      edge->setName(((internal ? "Internal " : "Boundary ") + std::to_string(id)).c_str());
      internal ? set->addInternalEdge(std::move(edge)) : set->addBoundaryEdge(std::move(edge));
      auto* added = internal ? set->internalEdgeAt(set->internalEdgeCount() - 1)
                             : set->boundaryEdgeAt(set->boundaryEdgeCount() - 1);
      added->setId(id);
    }
  }
  return set;
}

struct InfillCase {
  const char* name;
  // Names an assignment in the grid tree, not an infill: the tree leads from it to the infill id,
  // and the set from there to the infill.
  std::int16_t assignmentId;
  bool overridden;
  std::int16_t overrideId;
  const char* infill; // null for none
};

// The first four rows find an assignment at growing depth in the tree, from the top grid to two
// levels down. An unknown assignment such as 99 falls back to infill id 0, which the set doesn't
// have, so the answer is null. The last two show that an override id of 7 counts only together
// with its flag.
const InfillCase kInfillCases[] = {
    {"TopDefaultAssignment", 1, false, 0, "Infill 10"},
    {"TopListedAssignment", 3, false, 0, "Infill 11"},
    {"OneLevelDown", 5, false, 0, "Infill 12"},
    {"TwoLevelsDown", kTestDeepCellId, false, 0, "Infill 13"},
    {"AssignmentHoldingAGridHasNoInfill", 4, false, 0, nullptr},
    {"UnknownAssignmentAsksForInfillZero", 99, false, 0, nullptr},
    {"OverrideWinsOverTheAssignment", kTestDeepCellId, true, 7, "Infill 7"},
    {"OverrideIdIgnoredWithoutItsFlag", 3, false, 7, "Infill 11"},
};

class QorGaCellInfill : public QorGaRecordsTest,
                        public ::testing::WithParamInterface<InfillCase> {};

TEST_P(QorGaCellInfill, TheCellFindsItsInfill)
{
  const auto tree = qorTestGridTree();
  const auto set = testComponents();
  QorGridAssemblyCell cell;
  cell.setAssignmentId(GetParam().assignmentId);
  cell.setHasInfillOverride(GetParam().overridden);
  cell.setOverrideInfillId(GetParam().overrideId);
  const QorGeNestedGridInfillDef* infill = cell.infillComponent(*set, *tree);
  if (!GetParam().infill)
    EXPECT_EQ(infill, nullptr);
  else
    ASSERT_NE(infill, nullptr) << "expected " << GetParam().infill;
  // The expectation of null above doesn't end the test when it fails, so both sides are checked
  // before the names are compared.
  if (infill && GetParam().infill) {
    EXPECT_EQ(infill->name(), GetParam().infill);
  }
}

INSTANTIATE_TEST_SUITE_P(Lookups, QorGaCellInfill, ::testing::ValuesIn(kInfillCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
  const char* name;
  std::int16_t assignmentId;
  bool internal;
  bool overridden;
  const char* member;
};

// Boundary and internal assignments are numbered separately: 4 finds Internal 8 for an internal
// edge and nothing for a boundary one. With an override the assignment no longer matters, so the
// same boundary 4 then gets Boundary 6. The override's id is looked up in the list of the edge's
// own kind.
const EdgeCase kEdgeCases[] = {
    {"BoundaryDefault", 1, false, false, "Boundary 5"},
    {"BoundaryListed", 3, false, false, "Boundary 6"},
    {"BoundaryOneLevelDown", kTestNestedBoundaryId, false, false, "Boundary 7"},
    {"InternalDefault", 4, true, false, "Internal 8"},
    {"InternalListedNotTheBoundaryOfThatId", 5, true, false, "Internal 9"},
    {"InternalIdsAreNotBoundaryIds", 4, false, false, nullptr},
    {"OverrideGoesToTheEdgesKind", 1, true, true, "Internal 6"},
    {"BoundaryOverride", 4, false, true, "Boundary 6"},
};

class QorGaEdgeMember : public QorGaRecordsTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(QorGaEdgeMember, TheEdgeFindsItsMember)
{
  const auto tree = qorTestGridTree();
  const auto set = testComponents();
  QorGridAssemblyEdge edge;
  edge.setAssignmentId(GetParam().assignmentId);
  edge.setIsInternal(GetParam().internal);
  edge.setHasEdgeOverride(GetParam().overridden);
  // Set in every case, flagged or not, so that rows without the flag also check that a leftover id
  // is ignored.
  edge.setOverrideEdgeId(6);
  const QorGeNestedGridEdgeDef* member = edge.edgeComponent(*set, *tree);
  if (!GetParam().member) {
    EXPECT_EQ(member, nullptr);
    return;
  }
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->name(), GetParam().member);
}

INSTANTIATE_TEST_SUITE_P(Lookups, QorGaEdgeMember, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaRecordsTest, AnEdgeCoversHeightsAlongItsLine)
{
  QorGridAssemblyEdge edge;
  const QorGaEdgeReach reach{1, 3};
  // An edge without a curve covers no height at all.
  EXPECT_FALSE(edge.coversHeight(0, reach));
  // A vertical line covers its own span, here 2 to 10 with both ends included and whichever way it
  // runs. The reach is not added: 10.5 lies outside although it is within 1 of the end.
  edge.setCurve(std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 10), KyGePoint2d(0, 2)));
  EXPECT_TRUE(edge.coversHeight(2, reach));
  EXPECT_TRUE(edge.coversHeight(10, reach));
  EXPECT_FALSE(edge.coversHeight(10.5, reach));
  // A level line has no height of its own, so the reach supplies it: at y = 5 drawn left to right
  // it covers 5 - 1 = 4 to 5 + 3 = 8.
  edge.setCurve(std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 5), KyGePoint2d(4, 5)));
  EXPECT_TRUE(edge.coversHeight(4, reach));
  EXPECT_FALSE(edge.coversHeight(3.9, reach));
  EXPECT_TRUE(edge.coversHeight(8, reach));
  // Drawn right to left the same line covers 5 - 3 = 2 to 5 + 1 = 6, so 6.5 is out although it was
  // covered before.
  edge.setCurve(std::make_unique<KyGeLineSeg2d>(KyGePoint2d(4, 5), KyGePoint2d(0, 5)));
  EXPECT_TRUE(edge.coversHeight(2, reach)); // the reaches change sides right to left
  EXPECT_FALSE(edge.coversHeight(6.5, reach));
  // The circle does cross height 0, yet the answer is no: a curve that isn't a line covers nothing
  // here.
  edge.setCurve(std::make_unique<KyGeCircArc2d>(KyGePoint2d(0, 0), 5.0));
  EXPECT_FALSE(edge.coversHeight(0, reach));
}

TEST_F(QorGaRecordsTest, ACleanupSetterRefusesTheOneHeld)
{
  QorGridAssemblyEdge edge;
  ASSERT_EQ(edge.setStartCleanup(butt(3)), Kymo::eOk);
  QorGaCleanup* held = edge.startCleanup();
  EXPECT_EQ(held->parentImp(), &edge);
  // The temporary pointer is a second owner of a cleanup the edge already owns. The setter has to
  // refuse it and let go without deleting it, or the edge would be left with a dangling pointer
  // and free it twice.
  EXPECT_EQ(edge.setStartCleanup(std::unique_ptr<QorGaCleanup>(held)), Kymo::eInvalidInput);
  EXPECT_EQ(edge.startCleanup(), held);
  // Null is accepted for a cleanup, even where none is held, whereas a null profile id is refused.
  EXPECT_EQ(edge.setEndCleanup(nullptr), Kymo::eOk);
  EXPECT_EQ(edge.setProfileDefId(KyDbObjectId()), Kymo::eNullObjectId);
}

TEST_F(QorGaRecordsTest, AnEdgeReadAgainTakesEachCleanupOverAnyHeld)
{
  // Read cleanups are made in room the edge keeps: each kind must replace
  // whatever the room (or the heap, for the layout's own) held before.
  using Make = std::unique_ptr<QorGaCleanup> (*)();
  // No cleanup is one of the kinds, so that a read which brings none is also checked to clear what
  // was there before.
  const Make kinds[] = {[] { return std::unique_ptr<QorGaCleanup>(); }, [] { return butt(3); },
                        [] { return singleMitre(1, 2); },
                        [] { return std::unique_ptr<QorGaCleanup>(doubleMitre(1, 2, 3, 4)); }};
  // Four kinds after four kinds, with and without a cleanup set beforehand, make 32 runs,
  // including a kind that follows itself.
  for (const Make first : kinds)
    for (const Make second : kinds)
      for (const bool laidOut : {false, true}) {
        SCOPED_TRACE(laidOut);
        QorGridAssemblyEdge edge;
        if (laidOut)
          edge.setStartCleanup(singleMitre(5, 6));
        // The same edge reads both records in turn; the second read is the one that finds its room
        // already used.
        for (const Make make : {first, second}) {
          QorGridAssemblyEdge source;
          source.setCurve(std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(0, 30)));
          source.setStartCleanup(make());
          source.setEndCleanup(make());
          KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
          ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
          filer.rewind();
          // Counted once the source and the filer have taken their blocks, so that nothing but the
          // read lies between the two counts.
          const std::size_t blocks = kydbAllocatedBlocks();
          ASSERT_EQ(edge.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
          // The cleanups read live in the edge: no block of the heap each.
          EXPECT_EQ(kydbAllocatedBlocks(), blocks);
          EXPECT_EQ(qorGaDxfImage(edge), qorGaDxfImage(source));
          for (const QorGaCleanup* cleanup : {edge.startCleanup(), edge.endCleanup()})
            if (cleanup) {
              // The parent is not part of the image compared above, so it needs a check of its
              // own.
              EXPECT_EQ(cleanup->parentImp(), &edge);
            }
        }
        // A copy takes cleanups of its own, whatever room the original's live in.
        QorGridAssemblyEdge copy;
        ASSERT_EQ(copy.copyFrom(&edge), Kymo::eOk);
        EXPECT_EQ(qorGaDxfImage(copy), qorGaDxfImage(edge));
      }
}

// Gives the fields telling values that differ from those of a new cell, so that one lost or
// exchanged in filing shows up in the image.
std::unique_ptr<QorGridAssemblyCell> fullCell(bool withProfile)
{
  auto cell = std::make_unique<QorGridAssemblyCell>();
  cell->setId(12);
  // Covers zero, a negative index and the largest signed 16-bit number.
  cell->setIndexPath({0, 2, -3, 32767});
  cell->setAssignmentId(5);
  cell->setHasOwnInfill(true);
  cell->setHasInfillOverride(true);
  cell->setOverrideInfillId(7);
  cell->setIsMerged(true);
  cell->setMinX(-1);
  cell->setMaxX(2);
  cell->setMinY(-3);
  cell->setMaxY(4);
  // One or the other, because the rectangle's setters refuse while a profile is held.
  if (withProfile) {
    auto profile = std::make_unique<QorGeProfile>();
    qorAddRectangleRing(2, 3, 0, KyGeVector2d(1, 1), *profile);
    cell->setOutlineProfile(std::move(profile));
  } else {
    cell->setRectMinX(0.5);
    cell->setRectMaxY(9);
  }
  return cell;
}

std::unique_ptr<QorGridAssemblyEdge> fullEdge()
{
  auto edge = std::make_unique<QorGridAssemblyEdge>();
  edge->setIndexPath({0, 1001});
  edge->setIsInternal(true);
  edge->setAssignmentId(4);
  edge->setEdgeId(77);
  edge->setHasEdgeOverride(true);
  edge->setOverrideEdgeId(6);
  edge->setHasMarkThirteen(true);
  edge->setIsEndMitredAtSecondEnd(true);
  edge->setCurve(std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(0, 30)));
  // The two ends get cleanups of different kinds, so that a reader that mixes up start and end, or
  // kinds, is noticed.
  edge->setStartCleanup(butt(3));
  auto mitre = doubleMitre(1, 2, 3, 4);
  edge->setEndCleanup(std::move(mitre));
  return edge;
}

class QorGaCellEdgeFiling : public QorGaRecordsTest,
                            public ::testing::WithParamInterface<QorGaFilerCase> {};

TEST_P(QorGaCellEdgeFiling, CellsAndEdgesReadBackEqual)
{
  const auto type = GetParam().type;
  // The outline is filed either as a profile or as a rectangle, so both forms have to make the
  // trip.
  for (bool profile : {false, true}) {
    const auto cell = fullCell(profile);
    EXPECT_EQ(qorGaDxfImage(*qorGaQdfRoundTrip(*cell, type)), qorGaDxfImage(*cell));
    EXPECT_EQ(qorGaDxfImage(*qorGaDxfRoundTrip(*cell, type)), qorGaDxfImage(*cell));
  }
  const auto edge = fullEdge();
  const auto read = qorGaQdfRoundTrip(*edge, type);
  EXPECT_EQ(qorGaDxfImage(*read), qorGaDxfImage(*edge));
  ASSERT_NE(read->endCleanup(), nullptr);
  // The largest of the faces 1 and 2 and the apex's x of 3, which proves that the cleanup came
  // back as a working double mitre.
  EXPECT_DOUBLE_EQ(read->endCleanup()->cutBack(), 3);
  EXPECT_EQ(qorGaDxfImage(*qorGaDxfRoundTrip(*edge, type)), qorGaDxfImage(*edge));
  // The opposite of fullEdge: no curve, no cleanups and an empty path must be readable too.
  const QorGridAssemblyEdge bare;
  EXPECT_EQ(qorGaDxfImage(*qorGaQdfRoundTrip(bare, type)), qorGaDxfImage(bare));
}

TEST_P(QorGaCellEdgeFiling, AnEdgesProfileOverrideAndACellsInfillObjectReadBack)
{
  const auto type = GetParam().type;
  KyDbDatabase db;
  // The model space serves as an object that surely exists in a new drawing; its kind doesn't
  // matter, since the id is just stored.
  const KyDbObjectId id = db.modelSpaceId();
  const auto edge = fullEdge();
  edge->setHasProfileOverride(true);
  ASSERT_EQ(edge->setProfileDefId(id), Kymo::eOk);
  const auto cell = fullCell(false);
  ASSERT_EQ(cell->setInfillObjectId(id), Kymo::eOk);
  // Index 0 went through the native form and index 1 through DXF; both must pass the same checks.
  const std::unique_ptr<QorGridAssemblyEdge> edges[] = {qorGaQdfRoundTrip(*edge, type),
                                                        qorGaDxfRoundTrip(*edge, type)};
  for (const auto& read : edges) {
    EXPECT_TRUE(read->hasProfileOverride());
    EXPECT_EQ(read->profileDefId().handle(), id.handle()); // filers of no drawing keep handles
  }
  const std::unique_ptr<QorGridAssemblyCell> cells[] = {qorGaQdfRoundTrip(*cell, type),
                                                        qorGaDxfRoundTrip(*cell, type)};
  for (const auto& read : cells)
    EXPECT_EQ(read->infillObjectId().handle(), id.handle());
}

INSTANTIATE_TEST_SUITE_P(Filers, QorGaCellEdgeFiling, ::testing::ValuesIn(kQorGaFilers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaRecordsTest, TheBagFilerGetsNoVersionGroup)
{
  // 170 is the version group that the other images carry. The round trips through the bag filer
  // above show that a reader has to manage without it.
  for (const auto& item : qorGaDxfImage(*fullCell(false), KyDb::kBagFiler))
    EXPECT_NE(item.code, 170);
}

struct OrderCase {
  const char* name;
  bool edge;
  // The code of the group to remove. qorGaWithout drops the first one behind the class's own
  // marker, so an equal code in the base part stays.
  int dropped;
};

// For a code that occurs several times, such as the path entries in 73, the later ones remain and
// the record is just one group short.
const OrderCase kOrderCases[] = {
    {"CellWithoutFlags", false, 70},       {"CellWithoutAssignment", false, 71},
    {"CellWithoutObjectMark", false, 280}, {"CellWithoutRectangle", false, 41},
    {"CellWithoutExtents", false, 46},     {"CellWithoutOverrideInfill", false, 72},
    {"CellWithoutPathEntry", false, 73},   {"EdgeWithoutEdgeId", true, 90},
    {"EdgeWithoutPathCount", true, 91},    {"EdgeWithoutOverrideEdge", true, 72},
    {"EdgeWithoutAssignment", true, 71},   {"EdgeWithoutCurve", true, 280},
};

class QorGaStrictOrder : public QorGaRecordsTest,
                         public ::testing::WithParamInterface<OrderCase> {};

TEST_P(QorGaStrictOrder, AMissingGroupAnswers50)
{
  const std::unique_ptr<QorImpObj> record =
      GetParam().edge ? std::unique_ptr<QorImpObj>(fullEdge()) : fullCell(false);
  const char* marker = GetParam().edge ? "QorGridAssemblyEdge" : "QorGridAssemblyCell";
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr,
                           qorGaWithout(qorGaDxfImage(*record), marker, GetParam().dropped));
  // Makes an empty record of the same class through its class object, so that one test body serves
  // cells and edges; the unique_ptr takes over the new object.
  const std::unique_ptr<QorImpObj> read(QorImpObj::cast(record->isA()->create()));
  EXPECT_EQ(read->dxfInFields(&filer), Kymo::eMissingDxfField);
}

INSTANTIATE_TEST_SUITE_P(Groups, QorGaStrictOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaRecordsTest, SwappedCellGroupsAnswer50)
{
  auto items = qorGaDxfImage(*fullCell(false));
  auto flags =
      std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& i) { return i.code == 71; });
  // The iterator stands on group 71, the assignment, and changes places with the group before it.
  // No group is lost, yet the answer is the one for a missing group, because the reader expects a
  // fixed sequence.
  std::iter_swap(flags, flags - 1);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, items);
  QorGridAssemblyCell read;
  EXPECT_EQ(read.dxfInFields(&filer), Kymo::eMissingDxfField);
}

TEST_F(QorGaRecordsTest, ACopyOfACellOrEdgeOwnsItsPieces)
{
  const auto cell = fullCell(true);
  QorGridAssemblyCell copy;
  ASSERT_EQ(copy.copyFrom(cell.get()), Kymo::eOk);
  EXPECT_EQ(qorGaDxfImage(copy), qorGaDxfImage(*cell));
  // Equal images don't tell a deep copy from a shared pointer, so the addresses are compared as
  // well.
  EXPECT_NE(copy.outlineProfile(), cell->outlineProfile());
  // The copied profile has to name the copy as its parent; a pointer to the original would dangle
  // once that is gone.
  EXPECT_EQ(copy.outlineProfile()->parentImp(), &copy);
  const auto edge = fullEdge();
  QorGridAssemblyEdge edgeCopy;
  ASSERT_EQ(edgeCopy.copyFrom(edge.get()), Kymo::eOk);
  EXPECT_EQ(qorGaDxfImage(edgeCopy), qorGaDxfImage(*edge));
  EXPECT_NE(edgeCopy.endCleanup(), edge->endCleanup());
  // Cells and edges refuse each other as a source, in both directions.
  EXPECT_EQ(edgeCopy.copyFrom(cell.get()), Kymo::eInvalidInput);
  EXPECT_EQ(copy.copyFrom(edge.get()), Kymo::eInvalidInput);
}

} // namespace
