// QorDbDebugEntTest.cpp - debug entities: their segments filed, moved and
// exploded into coloured lines, erased at drawing set-up; the leak switch.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../framework/QorTestRegistryDir.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyGiRecorder.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "QorAnchorsTestEnv.h"
#include "QorDbDebugEnt.h"
#include "QorDbEntity.h"

namespace {

// The segments share the point (1, 0, 0) but differ in end point and colour (1 and 5), so a test
// can tell from segment 1 alone that order and values were kept.
void addTwoSegments(QorDbDebugEnt& entity)
{
  entity.addSegment(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), 1);
  entity.addSegment(KyGePoint3d(1, 0, 0), KyGePoint3d(1, 2, 0), 5);
}

/// The entity base's part of a record, then the given version and nothing more.
void writeHead(KyDbQdfFiler& filer, std::uint16_t version)
{
  // The qualified call skips the debug entity's own override, so no segment list follows the
  // version. The filer is left at its end: a caller may append more fields, and must rewind before
  // reading.
  QorDbDebugEnt head;
  ASSERT_EQ(head.QorDbEntity::qdfOutFields(&filer), Kymo::eOk);
  filer.writeUInt16(version);
}

TEST_F(QorAnchorsTest, DebugSegmentsComeBackFromTheNativeFormat)
{
  QorDbDebugEnt written;
  addTwoSegments(written);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbDebugEnt read;
  // This extra segment is there to be lost: a read that appended would give a count of 3, not 2.
  read.addSegment(KyGePoint3d(), KyGePoint3d(9, 9, 9), 7);
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  ASSERT_EQ(read.segmentCount(), 2) << "the list read replaces the old one";
  qorExpectPoint(read.segmentAt(1).end, KyGePoint3d(1, 2, 0));
  EXPECT_EQ(read.segmentAt(1).color, 5);
}

TEST_F(QorAnchorsTest, DebugRecordsOfVersionZeroKeepTheListAndNewerOnesAreRefused)
{
  KyDbQdfMemoryFiler old(KyDb::kFileFiler, &mDb);
  // Nothing follows the version here, so the read must succeed without looking for a count.
  writeHead(old, 0);
  old.rewind();
  QorDbDebugEnt kept;
  addTwoSegments(kept);
  EXPECT_EQ(kept.qdfInFields(&old), Kymo::eOk);
  EXPECT_EQ(kept.segmentCount(), 2);

  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &mDb);
  // The same entity is used again, so a count that is still 2 shows that neither the accepted old
  // record nor the refused one touched its list.
  writeHead(newer, 2);
  newer.rewind();
  EXPECT_EQ(kept.qdfInFields(&newer), Kymo::eMakeMeProxy);
  EXPECT_EQ(kept.segmentCount(), 2);
}

TEST_F(QorAnchorsTest, ADebugCountTheDataCantHoldIsRefusedAndTheListKept)
{
  // One count is negative; the other is far beyond the data, since a single point follows it. Both
  // must be refused before the old list is given up.
  for (std::int32_t count : {-1, 1000000}) {
    SCOPED_TRACE(count);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    writeHead(filer, 1);
    filer.writeInt32(count);
    filer.writePoint3d(KyGePoint3d());
    filer.rewind();
    QorDbDebugEnt kept;
    addTwoSegments(kept);
    // Any error will do here; the test does not tie the refusal to a particular status.
    EXPECT_NE(kept.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(kept.segmentCount(), 2);
  }
}

TEST_F(QorAnchorsTest, DebugSegmentsMoveAndExplodeIntoColouredLines)
{
  QorDbDebugEnt entity;
  addTwoSegments(entity);
  // The shift is along z alone, so segment 1 goes from (1, 0, 0)-(1, 2, 0) to (1, 0, 3)-(1, 2, 3),
  // while colours stay as they were.
  const KyGeMatrix3d shift = KyGeMatrix3d::translation(KyGeVector3d(0, 0, 3));
  ASSERT_EQ(entity.transformBy(shift), Kymo::eOk);
  std::vector<std::unique_ptr<KyDbEntity>> pieces;
  ASSERT_EQ(entity.explodeSegments(pieces), Kymo::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  // The cast pointer only borrows the piece, which the vector still owns, so it must not be used
  // after the clear below.
  const auto* second = KyDbLine::cast(pieces[1].get());
  ASSERT_NE(second, nullptr);
  qorExpectPoint(second->startPoint(), KyGePoint3d(1, 0, 3));
  qorExpectPoint(second->endPoint(), KyGePoint3d(1, 2, 3));
  EXPECT_EQ(second->colorIndex(), 5);
  EXPECT_EQ(pieces[0]->colorIndex(), 1);

  QorDbDebugEnt empty;
  // Emptied first, so that the final check sees only what the empty entity adds. Having nothing to
  // explode counts as success.
  pieces.clear();
  EXPECT_EQ(empty.explodeSegments(pieces), Kymo::eOk);
  EXPECT_TRUE(pieces.empty());
}

// The class system makes both: the stream, and an entity with no segments.
TEST_F(QorAnchorsTest, TheClassSystemMakesADebugStreamAndAnEmptyDebugEntity)
{
  ASSERT_NE(QorStreamDebug::desc(), nullptr);
  EXPECT_EQ(QorStreamDebug::desc()->myParent(), QorStreamKymo::desc());
  // The created object belongs to the caller, hence the owning pointer around it.
  const std::unique_ptr<KyRxObject> stream(QorStreamDebug::desc()->create());
  EXPECT_NE(QorStreamDebug::cast(stream.get()), nullptr);
  const std::unique_ptr<KyRxObject> made(QorDbDebugEnt::desc()->create());
  const auto* entity = QorDbDebugEnt::cast(made.get());
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->segmentCount(), 0);
}

// Its segments stay invisible in a view until the entity is exploded.
TEST_F(QorAnchorsTest, ADebugEntityDrawsNothing)
{
  QorDbDebugEnt entity;
  addTwoSegments(entity);
  KyGiRecorder recorder(&mDb);
  recorder.begin();
  EXPECT_TRUE(qorEntityWorldDraw(entity, recorder.worldDraw()));
  EXPECT_TRUE(recorder.end().primitives.empty());
  std::vector<std::unique_ptr<KyDbEntity>> pieces;
  // This goes through the general entity call rather than explodeSegments, and still yields one
  // piece for each segment.
  EXPECT_EQ(qorExplodeEntity(entity, pieces), Kymo::eOk);
  EXPECT_EQ(pieces.size(), 2u);
}

// Setting a drawing up erases its debug entities, and nothing else.
TEST_F(QorAnchorsTest, DebugEntitiesDoNotOutliveTheDrawingsSetUp)
{
  auto made = [] {
    auto entity = std::make_unique<QorDbDebugEnt>();
    addTwoSegments(*entity);
    return entity;
  };
  // Two debug entities show that the erasing does not stop at the first; the plain line shows that
  // it picks by class.
  const KyDbObjectId first = append(made()), second = append(made());
  const KyDbObjectId line =
      append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  qorEraseDebugEntities(&mDb);
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_FALSE(line.isErased());
}

TEST(QorDebugDiagnostics, TheLeakSwitchFollowsTheEnvironmentWithoutTheKey)
{
  const char* saved = std::getenv("ShowLeakage");
  // Copied because the setenv calls below may overwrite the storage getenv points to. Afterwards
  // the old pointer is only tested for null.
  const std::string keep = saved ? saved : "";
  // Only the first element names its type; the braced ones take it from there. Note that "1"
  // leaves the switch off here, although the number 1 in the registry key turns it on.
  for (const auto& [value, on] :
       {std::pair{"YES", true}, {"Pass", true}, {"no", false}, {"1", false}}) {
    SCOPED_TRACE(value);
    setenv("ShowLeakage", value, 1);
    EXPECT_EQ(qorIsLeakReportOn(), on);
  }
  unsetenv("ShowLeakage");
  EXPECT_FALSE(qorIsLeakReportOn());
  if (saved)
    setenv("ShowLeakage", keep.c_str(), 1);
}

} // namespace

namespace {

/// What printing the group puts on the command line.
std::string printedGroup(const KyRxClass* cls, const resbuf* group)
{
  testing::internal::CaptureStdout();
  qorPrintDxfGroup(cls, group);
  return testing::internal::GetCapturedStdout();
}

TEST(QorDebugDiagnostics, ADxfGroupIsPrintedAsCodeAndValueBesideTheClassName)
{
  // These owners must outlive the loop, as the cases hold only raw pointers to the groups.
  const KyResBufPtr text(kyutBuildList(1, "WALL", 0));
  const KyResBufPtr real(kyutBuildList(40, 2.5, 0));
  const double at[3] = {1, 2, 3};
  const KyResBufPtr point(kyutBuildList(10, at, 0));
  const KyResBufPtr wide(kyutBuildList(1071, std::int32_t(7), 0));
  struct Case {
    const char* name;
    const resbuf* group;
    const char* group_text;
  };
  for (const Case& c :
       {Case{"text", text.get(), "(1   . \"WALL\")"}, Case{"real", real.get(), "(40  . 2.5)"},
        Case{"point", point.get(), "(10  . (1, 2, 3))"},
        Case{"fourDigitCode", wide.get(), "(1071 . 7)"}}) {
    SCOPED_TRACE(c.name);
    std::string want = c.group_text;
    // The group text fills 40 columns: "(40  . 2.5)" has 11 characters, so 29 blanks follow. The
    // code itself is padded to four places, which 1071 fills exactly.
    want.resize(40, ' ');
    EXPECT_EQ(printedGroup(KyDbLine::desc(), c.group), "\n" + want + "  [KyDbLine            ]");
  }
  // Skips the leading newline and the 40 columns of group text, 41 characters in all.
  EXPECT_EQ(printedGroup(nullptr, text.get()).substr(41), "  [                    ]")
      << "no class: an empty name";
  // Without a group not even the newline is printed.
  EXPECT_EQ(printedGroup(KyDbLine::desc(), nullptr), "");
}

} // namespace

namespace {

/// Puts an environment variable back as it was when the scope ends.
class QorEnvGuard {
public:
  // Only the pointer to the name is kept, so the name must outlive the guard, as a string literal
  // does. The value is copied, since later changes to the environment may overwrite it.
  explicit QorEnvGuard(const char* name) : mName(name)
  {
    const char* value = std::getenv(name);
    // Kept apart from the value so that a variable set to an empty text is not confused with one
    // that was unset.
    mHad = value != nullptr;
    mValue = value ? value : "";
  }
  ~QorEnvGuard()
  {
    if (mHad)
      setenv(mName, mValue.c_str(), 1);
    else
      unsetenv(mName);
  }
  // A copy would restore the variable a second time, possibly over a later change.
  QorEnvGuard(const QorEnvGuard&) = delete;
  QorEnvGuard& operator=(const QorEnvGuard&) = delete;

private:
  const char* mName;
  bool mHad;
  std::string mValue;
};

TEST(QorDebugDiagnostics, TheLeakKeyDecidesByItsNumberAloneOverTheEnvironment)
{
  {
    // Declared before the registry folder so that they are destroyed after it, putting both
    // variables back last. The inner block ends all of them before the registry is reloaded.
    const QorEnvGuard leak("ShowLeakage"), folder("QOR_REGISTRY_DIR");
    // The variable asks for the report, so each false below shows the key overruling it.
    setenv("ShowLeakage", "yes", 1);
    const QorTestRegistryDir registry;
    HKEY opened = nullptr;
    ASSERT_EQ(
        kyRegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Marvolen\\KyLeak", KEY_ALL_ACCESS, &opened),
        ERROR_SUCCESS);
    const KyRegKeyPtr key(opened);
    const char text[] = "1";
    // The size is 2 bytes, as it counts the closing null of the text.
    ASSERT_EQ(kyRegSetValue(key.get(), "ShowLeakage", REG_SZ, reinterpret_cast<const BYTE*>(text),
                            sizeof text),
              ERROR_SUCCESS);
    EXPECT_FALSE(qorIsLeakReportOn()) << "a text is no number";
    // Each pass overwrites the same named value, first replacing the text with a number. The
    // switch must follow at once, with no reload in between.
    for (const auto& [value, on] : {std::pair{DWORD(1), true}, {DWORD(0), false}}) {
      SCOPED_TRACE(value);
      ASSERT_EQ(kyRegSetValue(key.get(), "ShowLeakage", REG_DWORD,
                              reinterpret_cast<const BYTE*>(&value), sizeof value),
                ERROR_SUCCESS);
      EXPECT_EQ(qorIsLeakReportOn(), on);
    }
  }
  // The test's own folder and variables are gone: back to the suite's registry.
  kyRegReload();
}

} // namespace
