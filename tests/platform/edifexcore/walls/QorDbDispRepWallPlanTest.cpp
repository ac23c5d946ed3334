// QorDbDispRepWallPlanTest.cpp - what the wall plan and wall graph
// representations draw: each band under its marker and its own component,
// the properties through both formats, the graph's marks on joined ends, and
// the endcaps of free ends.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDict.h"
#include "QorDispCompArray.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"
#include "QorWallEndcaps.h"
#include "QorWallModifierShape.h"
#include "QorWallPartStyles.h"
#include "QorWallPlan.h"
#include "QorWallPlanCache.h"

namespace {

/// The lines drawn under each selection marker and colour, and the circles.
class QorWallPlanRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Only the marker and colour in force at the moment of the call matter here. The end points are
  // dropped, so tests built on this recorder say which band drew and in which colour, not where.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { note(); }
  void polylinePrimitive(const KyGePoint3d*, std::uint32_t, bool, int, const KyGeVector3d*) override
  {
    note();
  }
  // Shells are counted apart from lines and leave coloursByMarker alone, so a solid hatch can
  // never add its colour to the outline colours of the same band.
  void shellPrimitive(std::uint32_t, const KyGePoint3d*, std::uint32_t, const std::int32_t*,
                      const KyGiEdgeData*, const KyGiFaceData*, const KyGiVertexData*) override
  {
    ++fills[currentSelectionMarker()];
  }
  // Nothing is passed on to the base class, so a circle leaves no entry in coloursByMarker. That
  // keeps the graph's join marks apart from its baseline.
  void circle(const KyGePoint3d& centre, double, const KyGeVector3d&) override
  {
    circles.push_back(centre);
  }
  // An entry appears only once something is drawn under its marker. Ask for absence with count(),
  // because reading a missing marker with [] inserts an empty set.
  std::map<std::intptr_t, std::set<int>> coloursByMarker;
  std::map<std::intptr_t, int> fills;
  std::vector<KyGePoint3d> circles;

private:
  void note() { coloursByMarker[currentSelectionMarker()].insert(currentColorIndex()); }
};

class QorDbDispRepWallPlanTest : public QorEdifexTestDrawing {
protected:
  // Stores a new representation of the given class in this database's dictionary and hands back
  // its id. The checks are EXPECT and not ASSERT because googletest's fatal assertions can only be
  // used in functions returning void, so a failure here is recorded and the caller goes on.
  template <class Rep> KyDbObjectId addRep(const char* key)
  {
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    KyDbObjectId id;
    EXPECT_EQ(reps.setAt(key, std::make_unique<Rep>(), &id), Kymo::eOk);
    return id;
  }
  // A null style id skips setStyleId. The endcap tests below use such walls as the simplest case:
  // with no style they get exactly one band.
  KyDbObjectId addWall(const KyGePoint3d& from, const KyGePoint3d& to, KyDbObjectId style = {})
  {
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setLine(from, to, KyGeVector3d::kZAxis), Kymo::eOk);
    if (!style.isNull()) {
      EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    return id;
  }
  // Opens both objects for read only for the length of the call. The tests that edit the wall or
  // the properties first do so in an inner block, so that their write guards are closed by then.
  // An ASSERT failing here leaves only this function, and the caller then looks at an empty
  // recorder.
  void draw(KyDbObjectId repId, KyDbObjectId wallId, QorWallPlanRecorder& stream)
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall && rep);
    stream.pushObject(wall.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
  }
  // Makes two bands with ids 1 and 2, both 100 wide, at edge offsets 100 and 200. The ids are one
  // more than the component indexes 0 and 1, so band id 2 is component 1 and draws under marker
  // 2000.
  KyDbObjectId twoBandStyle()
  {
    QorDictWallStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // A plain pointer into the record, which still owns the style. The components have to be added
    // before the record is moved into the dictionary below.
    auto* style = QorDbWallStyle::cast(record.get());
    for (std::uint16_t id : {1, 2}) {
      auto band = std::make_unique<QorWallStyleComp>();
      band->setId(id);
      EXPECT_EQ(band->setEdgeOffset(QorInstanceBasedValue::fixed(100.0 * id)), Kymo::eOk);
      EXPECT_EQ(band->setWidth(QorInstanceBasedValue::fixed(100.0)), Kymo::eOk);
      EXPECT_EQ(style->addComponent(std::move(band)), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Two", std::move(record), &id), Kymo::eOk);
    return id;
  }
  // The representation is open only while its id is read. If it cannot be opened the result is a
  // null id, which the callers catch with their own check on the properties guard.
  KyDbObjectId propsOf(KyDbObjectId repId)
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
};

TEST_F(QorDbDispRepWallPlanTest, EachBandDrawsUnderItsMarkerWithItsOwnComponent)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorDbDispRepWallPlanTest");
  {
    KyDbOpenGuard<QorDbDispPropsWallPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    // The count has to be set before the pairs are used, since entityAt gives null for an index at
    // or past the count.
    ASSERT_EQ(props->setComponentCount(2), Kymo::eOk);
    props->entityAt(0)->setColorIndex(3);
    props->entityAt(1)->setColorIndex(5);
    props->hatchAt(1)->setVisible(true);
    props->hatchAt(1)->setPatternType(QorDispCompHatch::kSolidFill);
    // The refused count must also leave the two pairs as they were: the drawing below still
    // expects colours 3 and 5 from them.
    EXPECT_EQ(props->setComponentCount(-1), Kymo::eInvalidInput);
  }
  const KyDbObjectId wall = addWall({0, 0, 0}, {2000, 0, 0}, twoBandStyle());
  QorWallPlanRecorder stream(&mDb);
  draw(repId, wall, stream);
  // The whole set is compared, so one stray line in another colour under this marker fails the
  // test as surely as a missing one. Component 0 answers to marker 1000 and component 1 to marker
  // 2000.
  EXPECT_EQ(stream.coloursByMarker[1000], std::set<int>{3});
  EXPECT_EQ(stream.coloursByMarker[2000], std::set<int>{5});
  // Only the second band is filled.
  EXPECT_EQ(stream.fills.count(1000), 0u);
  // How many shells a solid fill is cut into is left open; at least one must arrive.
  EXPECT_GT(stream.fills[2000], 0);
}

TEST_F(QorDbDispRepWallPlanTest, ABandWhoseComponentIsOffDrawsNoEdges)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorDbDispRepWallPlanTest");
  {
    KyDbOpenGuard<QorDbDispPropsWallPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->setComponentCount(2), Kymo::eOk);
    // Only the outline of the first pair is switched off. The second pair is left alone and shows
    // that its band still draws, so the missing marker is not just an empty drawing.
    ASSERT_EQ(props->entityAt(0)->setVisible(false), Kymo::eOk);
  }
  const KyDbObjectId wall = addWall({0, 0, 0}, {2000, 0, 0}, twoBandStyle());
  QorWallPlanRecorder stream(&mDb);
  draw(repId, wall, stream);
  EXPECT_EQ(stream.coloursByMarker.count(1000), 0u);
  EXPECT_EQ(stream.coloursByMarker.count(2000), 1u);
}

TEST_F(QorDbDispRepWallPlanTest, ThePropertiesKeepTheirComponentsCutHeightAndSwitches)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorDbDispRepWallPlanTest");
  const KyDbObjectId propsId = propsOf(repId);
  {
    KyDbOpenGuard<QorDbDispPropsWallPlan> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->setComponentCount(3), Kymo::eOk);
    props->hatchAt(2)->setPatternName("ANSI31");
    ASSERT_EQ(props->setCutPlaneHeight(1200.0), Kymo::eOk);
    ASSERT_EQ(props->setPlanSwitch(1, false), Kymo::eOk);
    // The refused calls come after the good ones on purpose: the values read back from the file
    // then also show that a NaN height did not replace 1200. Switch indexes are 0 and 1, so 2 is
    // the first one out of range.
    EXPECT_EQ(props->setCutPlaneHeight(kNaN), Kymo::eInvalidInput);
    EXPECT_EQ(props->setPlanSwitch(2, true), Kymo::eInvalidInput);
  }
  const std::string file = path("QorWallPlanProps.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  // The saved object keeps its handle, but an id belongs to one database. The id is therefore
  // rebuilt from the second database's serial and the old handle. The guard is declared after that
  // database, so it is released first when the test ends.
  KyDbOpenGuard<QorDbDispPropsWallPlan> props(KyDbObjectId(read.serial(), propsId.handle()),
                                              KyDbOpenMode::eForRead);
  ASSERT_TRUE(props);
  EXPECT_EQ(props->componentCount(), 3);
  EXPECT_EQ(props->hatchAt(2)->patternName(), "ANSI31");
  EXPECT_DOUBLE_EQ(props->cutPlaneHeight(), 1200.0);
  // Switch 0 was never set, so this is its default coming back from the file, next to switch 1
  // which was turned off.
  EXPECT_TRUE(props->planSwitch(0));
  EXPECT_FALSE(props->planSwitch(1));
  // With three components the valid indexes are 0 to 2; one past them gives null rather than the
  // last entry.
  EXPECT_EQ(props->entityAt(3), nullptr);
}

/// The hatch patterns of the properties' components, "A B C".
std::string hatchNames(const QorDbDispPropsWallPlan& props)
{
  std::string names;
  for (int i = 0; i < props.componentCount(); ++i)
    names += (i ? " " : "") + props.hatchAt(i)->patternName();
  return names;
}

TEST_F(QorDbDispRepWallPlanTest, TheComponentPairsFollowTheStylesOrder)
{
  // One letter per hatch makes the order readable as a string. The list then goes A B C, after the
  // swap C B A, after both insertions C new B A new, and after the removal C B A new.
  const KyDbObjectId propsId = propsOf(addRep<QorDbDispRepWallPlan>("QorWallPlanOrder"));
  KyDbOpenGuard<QorDbDispPropsWallPlan> props(propsId, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(props);
  ASSERT_EQ(props->setComponentCount(3), Kymo::eOk);
  for (const int i : {0, 1, 2})
    props->hatchAt(i)->setPatternName(std::string(1, char('A' + i)));
  EXPECT_EQ(props->swapComponents(2, 0), Kymo::eOk);
  EXPECT_EQ(hatchNames(*props), "C B A");
  EXPECT_EQ(props->insertComponentAt(1), Kymo::eOk);
  // The first insertion made the count 4, so 4 is the place just behind the last pair. An
  // insertion may use the count itself as its index, while a removal or a swap may not.
  EXPECT_EQ(props->insertComponentAt(4), Kymo::eOk) << "at the end";
  // The expected name is taken from a default hatch instead of being spelled out, so the test does
  // not depend on which pattern a new hatch starts with.
  const std::string fresh = QorDispCompHatch().patternName();
  EXPECT_EQ(hatchNames(*props), "C " + fresh + " B A " + fresh);
  EXPECT_FALSE(props->hatchAt(1)->isVisible()) << "a new hatch starts off";
  EXPECT_EQ(props->removeComponentAt(1), Kymo::eOk);
  EXPECT_EQ(hatchNames(*props), "C B A " + fresh);
  // Places outside the list are refused and change nothing.
  EXPECT_EQ(props->insertComponentAt(6), Kymo::eInvalidInput);
  // The count is 4 again at this point, so the last pair that can be removed is 3.
  EXPECT_EQ(props->removeComponentAt(4), Kymo::eInvalidInput);
  EXPECT_EQ(props->swapComponents(0, 4), Kymo::eInvalidInput);
  EXPECT_EQ(props->swapComponents(-1, 0), Kymo::eInvalidInput);
  EXPECT_EQ(hatchNames(*props), "C B A " + fresh);
  // Each pair stays an outline and then a hatch.
  for (int i = 0; i < props->componentCount(); ++i) {
    // A failed cast to the hatch class shows that the first of the pair is not a hatch, so a swap
    // or removal that moved only half a pair would be noticed here.
    EXPECT_EQ(QorDispCompHatch::cast(props->entityAt(i)), nullptr);
    EXPECT_NE(props->hatchAt(i), nullptr);
  }
  // The write guard has to be released before the same object is opened for read, which is needed
  // to show that a change is refused by open mode and not by its index: 0 would be a valid place.
  props.close();
  KyDbOpenGuard<QorDbDispPropsWallPlan> read(propsId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->insertComponentAt(0), Kymo::eWasOpenForRead);
  EXPECT_EQ(read->componentCount(), 4);
}

TEST_F(QorDbDispRepWallPlanTest, TheGraphMarksTheEndsThatJoin)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallGraph>("QorDbDispRepWallGraphTest");
  const KyDbObjectId first = addWall({-3000, 0, 0}, {0, 0, 0});
  // Starts where the first wall ends, at right angles to it. Its id is not needed, since only the
  // first wall is drawn and the join has to be found from the drawing.
  addWall({0, 0, 0}, {0, 3000, 0});
  QorWallPlanRecorder stream(&mDb);
  draw(repId, first, stream);
  // The baseline, and one mark: at the corner, none at the free end.
  EXPECT_FALSE(stream.coloursByMarker.empty());
  ASSERT_EQ(stream.circles.size(), 1u);
  EXPECT_TRUE(stream.circles[0].isEqualTo(KyGePoint3d(0, 0, 0)));
}

TEST_F(QorDbDispRepWallPlanTest, ThePropertiesCopyThroughDxfAndNameTheirComponents)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorDbDispRepWallPlanTest");
  KyDbOpenGuard<QorDbDispPropsWallPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(props);
  ASSERT_EQ(props->setComponentCount(2), Kymo::eOk);
  ASSERT_EQ(props->setCutPlaneHeight(900.0), Kymo::eOk);
  ASSERT_EQ(props->setPlanSwitch(0, false), Kymo::eOk);
  props->hatchAt(1)->setPatternName("ANSI32");
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props->dxfOutFields(&out), Kymo::eOk);
  // This object is never added to a database; it takes everything it knows from the items written
  // by the first one.
  QorDbDispPropsWallPlan copy;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.items());
  ASSERT_EQ(copy.dxfInFields(&in), Kymo::eOk);
  EXPECT_EQ(copy.componentCount(), 2);
  EXPECT_DOUBLE_EQ(copy.cutPlaneHeight(), 900.0);
  EXPECT_FALSE(copy.planSwitch(0));
  EXPECT_EQ(copy.hatchAt(1)->patternName(), "ANSI32");
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  copy.getDispComponents(names, components);
  // Names count from 1 while indexes count from 0, and each outline is followed by its hatch. Pair
  // i therefore sits at 2i and 2i + 1, which puts the hatch of component 1 at place 3 of both
  // lists.
  EXPECT_EQ(names, (std::vector<std::string>{"Component 1", "Component 1 hatch", "Component 2",
                                             "Component 2 hatch"}));
  EXPECT_EQ(components[3], copy.hatchAt(1));
}

/// What a wall plan properties record holds, compared whole.
struct WallPlanPropsValues {
  int components;
  double cutHeight;
  bool first, second;
  std::string lastHatch;

  // Only the last hatch name is taken, as a sign that the whole component array arrived. With no
  // components there is no hatch to ask, and the name is left empty.
  static WallPlanPropsValues of(const QorDbDispPropsWallPlan& props)
  {
    const QorDispCompHatch* hatch =
        props.componentCount() > 0 ? props.hatchAt(props.componentCount() - 1) : nullptr;
    return {props.componentCount(), props.cutPlaneHeight(), props.planSwitch(0),
            props.planSwitch(1), hatch ? hatch->patternName() : std::string()};
  }
  // The cut height is compared exactly, which suits values that are stored and read back without
  // any arithmetic.
  bool operator==(const WallPlanPropsValues&) const = default;
};

TEST_F(QorDbDispRepWallPlanTest, DamagedPropertiesAreRefusedAndTheValuesKept)
{
  QorDbDispPropsWallPlan props;
  ASSERT_EQ(props.setComponentCount(2), Kymo::eOk);
  ASSERT_EQ(props.setCutPlaneHeight(1234.5), Kymo::eOk);
  ASSERT_EQ(props.setPlanSwitch(1, false), Kymo::eOk);
  props.hatchAt(1)->setPatternName("ANSI33");
  QorDbDispPropsWallPlan fresh;
  const WallPlanPropsValues written = WallPlanPropsValues::of(props);
  // Taken before anything is read into the fresh object, because that object later receives the
  // intact record. It stands for the default values that a refused read must leave in place.
  const WallPlanPropsValues untouched = WallPlanPropsValues::of(fresh);

  // Native: the cut height and the two switches follow one another.
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(props.qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  const double height = 1234.5;
  const auto* heightBytes = reinterpret_cast<const std::uint8_t*>(&height);
  // The height's own eight bytes serve as the landmark, so the test need not know how much the
  // record writes ahead of them. This works because 1234.5 was set above and is written in the
  // same byte order as it is held in memory.
  const auto at = std::search(bytes.begin(), bytes.end(), heightBytes, heightBytes + sizeof height);
  ASSERT_NE(at, bytes.end());
  const std::size_t heightAt = std::size_t(at - bytes.begin());
  struct QdfDamage {
    const char* name;
    std::size_t offset;
    std::vector<std::uint8_t> value;
  };
  const double nan = kNaN;
  const auto* nanBytes = reinterpret_cast<const std::uint8_t*>(&nan);
  // The height takes 8 bytes, so the first switch starts at 8 past it and the second, after a
  // 4-byte integer, at 12. The bytes 2, 0, 0, 0 read as 2, and four 0xff bytes as -1; a switch
  // takes neither.
  const QdfDamage damages[] = {
      {"HeightNotFinite", heightAt, {nanBytes, nanBytes + sizeof nan}},
      {"FirstSwitchTwo", heightAt + 8, {2, 0, 0, 0}},
      {"SecondSwitchNegative", heightAt + 12, {0xff, 0xff, 0xff, 0xff}},
  };
  for (const QdfDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::vector<std::uint8_t> changed = bytes;
    // The bytes are overwritten in place, so the record keeps its length and the refusal comes
    // from the value, not from running out of data.
    std::copy(damage.value.begin(), damage.value.end(), changed.begin() + damage.offset);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, changed);
    QorDbDispPropsWallPlan damaged;
    EXPECT_EQ(damaged.qdfInFields(&in), Kymo::eInvalidInput);
    EXPECT_TRUE(WallPlanPropsValues::of(damaged) == untouched);
  }
  // The counterpart to the damaged reads: the same bytes without a change are accepted and give
  // back every compared value.
  KyDbQdfMemoryFiler intact(KyDb::kFileFiler, &mDb, bytes);
  ASSERT_EQ(fresh.qdfInFields(&intact), Kymo::eOk);
  EXPECT_TRUE(WallPlanPropsValues::of(fresh) == written);

  // Copied: a component array that never closes is refused before any
  // value of the record is taken, and only a copy's groups are read.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  QorDbDispPropsWallPlan copy;
  KyDbDxfMemoryFiler unclosed(
      KyDb::kCopyFiler, &mDb,
      qorDroppedDxfControl(dxf.items(), std::string(kQorDispCompArrayName) + "}"));
  EXPECT_NE(copy.dxfInFields(&unclosed), Kymo::eOk);
  EXPECT_TRUE(WallPlanPropsValues::of(copy) == untouched);
  // An array read whole but of the wrong kinds: an entity without its
  // hatch, a hatch before its entity.
  const std::string array = kQorDispCompArrayName;
  const auto members = qorDxfArrayMembers(dxf.items(), array);
  // Two components give four members, in the order outline, hatch, outline, hatch. The wrong lists
  // below are built from these positions: the first leaves out the last hatch, the second turns
  // both pairs round.
  ASSERT_EQ(members.size(), 4u);
  const std::vector<std::vector<KyDbDxfItem>> wrongKinds[] = {
      {members[0], members[1], members[2]},
      {members[1], members[0], members[3], members[2]},
  };
  for (const auto& wrong : wrongKinds) {
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb,
                          qorDxfWithArrayMembers(dxf.items(), array, wrong));
    // The same object is used for every refused read and compared with the defaults after each, so
    // a value that slipped in during one attempt would still show.
    EXPECT_EQ(copy.dxfInFields(&in), Kymo::eInvalidInput) << wrong.size();
    EXPECT_TRUE(WallPlanPropsValues::of(copy) == untouched);
  }
  // The items are intact here; only the filer type differs from the copies that are accepted.
  KyDbDxfMemoryFiler fromFile(KyDb::kFileFiler, &mDb, dxf.items());
  EXPECT_EQ(copy.dxfInFields(&fromFile), Kymo::eDxfNotSupported);
  EXPECT_TRUE(WallPlanPropsValues::of(copy) == untouched);
  // The members go back in their proper order through the same helper that built the wrong lists.
  // Its success shows that the earlier refusals came from the order and number of the members, not
  // from the rebuilding.
  KyDbDxfMemoryFiler copied(KyDb::kCopyFiler, &mDb,
                            qorDxfWithArrayMembers(dxf.items(), array, members));
  ASSERT_EQ(copy.dxfInFields(&copied), Kymo::eOk) << copied.errorMessage();
  EXPECT_TRUE(WallPlanPropsValues::of(copy) == written);
}

TEST_F(QorDbDispRepWallPlanTest, AWallBringsItsStyleAlongForItsProperties)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorDbDispRepWallPlanTest");
  const KyDbObjectId style = twoBandStyle();
  const KyDbObjectId wallId = addWall({0, 0, 0}, {1000, 0, 0}, style);
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  std::vector<std::string> names;
  rep->collectObject(wall.get(), ids, names);
  // The order counts as well as the content: the wall comes first and its style after it.
  EXPECT_EQ(ids, (KyDbObjectIdArray{wallId, style}));
}

TEST_F(QorDbDispRepWallPlanTest, TheGraphDrawsAnArcBaselineAsAnArc)
{
  const KyDbObjectId repId = addRep<QorDbDispRepWallGraph>("QorDbDispRepWallGraphTest");
  auto wall = std::make_unique<QorDbWall>();
  // A half circle of radius 1000 about the origin, given by its start, a point on the way and its
  // end.
  ASSERT_EQ(wall->setArc({1000, 0, 0}, {0, 1000, 0}, {-1000, 0, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
  QorWallPlanRecorder stream(&mDb);
  draw(repId, id, stream);
  // Free ends: no marks, and no full circle for the half one.
  EXPECT_TRUE(stream.circles.empty());
  EXPECT_FALSE(stream.coloursByMarker.empty());
}

} // namespace

namespace {

KyGePoint2d endcapCellStart(const KyGeCurve2d& edge)
{
  KyGePoint2d start;
  edge.hasStartPoint(start);
  return start;
}

KyGePoint2d endcapCellEnd(const KyGeCurve2d& edge)
{
  KyGePoint2d end;
  edge.hasEndPoint(end);
  return end;
}

} // namespace

// A free end shows its endcap's outline on its band, set back inside the
// wall by the style's reach plus its offset; at the start it runs the other way round.
TEST_F(QorDbDispRepWallPlanTest, AnEndcapsOutlineStandsAtEachEndOfItsBand)
{
  const KyDbObjectId styleId = twoBandStyle();
  QorDictEndcapStyle endcaps(&mDb);
  ASSERT_TRUE(endcaps.isValid());
  auto endcap = std::make_unique<QorDbEndcapStyle>();
  auto outline = std::make_unique<QorGePolyline2d>();
  // In the outline's own frame x points out of the wall and y runs across the band, here from 0 to
  // 100 to match the band's width. The largest x, 30, is its reach.
  ASSERT_EQ(outline->addPoints({{0, 0}, {30, 50}, {0, 100}}), Kymo::eOk);
  ASSERT_EQ(endcap->addComponent(std::move(outline), 1), Kymo::eOk);
  ASSERT_EQ(endcap->setOffset(-10.0), Kymo::eOk);
  KyDbObjectId endcapId;
  ASSERT_EQ(endcaps.setAt("Nib", std::move(endcap), &endcapId), Kymo::eOk);
  {
    // The style is changed in its own block so that the write guard is gone before the style is
    // opened for read below.
    KyDbOpenGuard<QorDbWallStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setEndcapStyleId(endcapId), Kymo::eOk);
  }
  const KyDbObjectId wallId = addWall({0, 0, 0}, {2000, 0, 0}, styleId);
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbWallStyle> style(styleId, KyDbOpenMode::eForRead);
  const std::vector<QorWallBand> bands = qorWallBands(*wall, style.get());
  ASSERT_EQ(bands.size(), 2u);
  // Bands are picked by component because their order in the list is not taken for granted.
  const QorWallBand& second = bands[1].component == 1 ? bands[1] : bands[0];
  // Reach 30 and offset -10: set back 20.
  const struct {
    const char* name;
    int end;
    // The start of the first edge, the tip shared by both edges, and the end of the second. At the
    // end, x is 2000 - 20 = 1980 and the tip 1980 + 30 = 2010, so it stands 10 past the wall. At
    // the start the same gives 20 and 20 - 30 = -10.
    std::vector<KyGePoint2d> points;
  } cases[] = {
      {"the end",
       kQorWallEnd,
       {{1980, second.right}, {2010, second.right + 50}, {1980, second.left}}},
      {"the start",
       kQorWallStart,
       {{20, second.left}, {-10, second.left - 50}, {20, second.right}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QorWallPlanCell> cells = qorWallEndcapCells(*wall, style.get(), c.end);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].component, 1);
    ASSERT_EQ(cells[0].edges.size(), 2u);
    EXPECT_TRUE(endcapCellStart(*cells[0].edges[0]).isEqualTo(c.points[0]));
    EXPECT_TRUE(endcapCellEnd(*cells[0].edges[0]).isEqualTo(c.points[1]));
    EXPECT_TRUE(endcapCellEnd(*cells[0].edges[1]).isEqualTo(c.points[2]));
  }
  // Without an override an end takes its style's endcap; without a style there is none.
  EXPECT_EQ(qorWallEndcapStyleAt(*wall, style.get(), kQorWallStart), endcapId);
  EXPECT_TRUE(qorWallEndcapCells(*wall, nullptr, kQorWallEnd).empty());
}

// A hidden edge of an outline (one drawn with width) is not drawn at the end.
TEST_F(QorDbDispRepWallPlanTest, AnEndcapsHiddenEdgesAreNotDrawn)
{
  const KyDbObjectId wallId = addWall({0, 0, 0}, {1000, 0, 0});
  QorDictEndcapStyle endcaps(&mDb);
  ASSERT_TRUE(endcaps.isValid());
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  const std::vector<QorWallBand> bands = qorWallBands(*wall, nullptr);
  ASSERT_EQ(bands.size(), 1u);
  // The width is read from the wall itself, so the outline fits the band whatever the default wall
  // width is.
  const double width = bands[0].left - bands[0].right;
  auto endcap = std::make_unique<QorDbEndcapStyle>();
  auto outline = std::make_unique<QorGePolyline2d>();
  ASSERT_EQ(outline->addPoints({{0, 0}, {40, 0}, {40, width}, {0, width}}), Kymo::eOk);
  // Of the three segments, number 1 is the one across the band at x = 40. It has to be hidden
  // before the outline is moved into the style, after which the pointer here is empty.
  outline->segmentAt(1)->setVisible(false);
  ASSERT_EQ(endcap->addComponent(std::move(outline), 0), Kymo::eOk);
  KyDbObjectId endcapId;
  ASSERT_EQ(endcaps.setAt("Hidden", std::move(endcap), &endcapId), Kymo::eOk);
  // The wall has no style to take an endcap from, so the override brings it, and only for the end
  // it names. Adding it is why the wall is open for write.
  QorWallComponentOverride cap;
  cap.end = kQorWallEnd;
  cap.endcapStyleId = endcapId;
  ASSERT_EQ(wall->addOverride(cap), Kymo::eOk);
  const std::vector<QorWallPlanCell> cells = qorWallEndcapCells(*wall, nullptr, kQorWallEnd);
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_EQ(cells[0].edges.size(), 2u);
  // Set back 40 inside the wall: the two shown edges run along its faces.
  for (const auto& edge : cells[0].edges)
    EXPECT_NEAR(endcapCellStart(*edge).y, endcapCellEnd(*edge).y, 1e-9);
}

// A capped band stops at the cap's line and keeps the cap's own shape: no
// edge of it reaches past the line, and its area is the band's to the line
// and the cap's triangle.
TEST_F(QorDbDispRepWallPlanTest, TheBandOfAnEndWithAnEndcapStopsWhereTheEndcapStands)
{
  const KyDbObjectId wallId = addWall({0, 0, 0}, {1000, 0, 0});
  QorDictEndcapStyle endcaps(&mDb);
  ASSERT_TRUE(endcaps.isValid());
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  const std::vector<QorWallBand> bands = qorWallBands(*wall, nullptr);
  ASSERT_EQ(bands.size(), 1u);
  const double width = bands[0].left - bands[0].right;
  auto endcap = std::make_unique<QorDbEndcapStyle>();
  auto outline = std::make_unique<QorGePolyline2d>();
  // A triangle that reaches 40 at half the width, so its area is 40 * width / 2 = 20 * width.
  ASSERT_EQ(outline->addPoints({{0, 0}, {40, width / 2}, {0, width}}), Kymo::eOk);
  ASSERT_EQ(endcap->addComponent(std::move(outline), 0), Kymo::eOk);
  KyDbObjectId endcapId;
  ASSERT_EQ(endcaps.setAt("Point", std::move(endcap), &endcapId), Kymo::eOk);
  QorWallComponentOverride cap;
  cap.end = kQorWallEnd;
  cap.endcapStyleId = endcapId;
  ASSERT_EQ(wall->addOverride(cap), Kymo::eOk);
  std::vector<QorWallPlanCell> cells = qorWallPlanCells(*wall);
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_TRUE(cells[0].region);
  const double before = cells[0].region->area();
  // Passing the cells makes the call trim the capped band in place as well as return the cap's own
  // cell. The area before has to be taken ahead of it.
  EXPECT_EQ(qorWallEndcapCells(*wall, nullptr, kQorWallEnd, &cells).size(), 1u);
  ASSERT_TRUE(cells[0].region);
  // The strip from 960 to 1000, 40 * width, goes and the triangle, 20 * width, comes in its place.
  // The region therefore includes the cap.
  EXPECT_NEAR(cells[0].region->area(), before - 40 * width + 20 * width, 1e-6);
  for (const auto& edge : cells[0].edges) {
    KyGePoint2d from, to;
    edge->hasStartPoint(from);
    edge->hasEndPoint(to);
    // Unlike the region, the band's own edges must not follow the cap: its line stands at 1000 -
    // 40 = 960, and the outline beyond it belongs to the cap's cell.
    EXPECT_LE(std::max(from.x, to.x), 960 + 1e-9);
  }
  // Without this check the loop above would also pass on a band that had lost all its edges.
  EXPECT_FALSE(cells[0].edges.empty());
}

namespace {

// The justification follows from the reference: counted from the end a modifier runs backward,
// otherwise forward. On a wall of 2000, offset -200 from the end with length 400 starts at 1800
// and covers 1400 to 1800. The depth is 50 for all.
QorWallModifier faceModifier(std::uint16_t component, int edge, int reference, double offset,
                             double length, int mirrored)
{
  QorWallModifier modifier;
  modifier.componentId = component;
  modifier.edge = edge;
  modifier.startReference = reference;
  modifier.justification = reference == QorWallModifier::kFromEnd ? QorWallModifier::kBackward
                                                                  : QorWallModifier::kForward;
  modifier.startOffset = offset;
  modifier.length = length;
  modifier.depth = 50;
  modifier.mirrored = mirrored;
  return modifier;
}

} // namespace

// A modifier stands on its component's face between its positions, out from
// the wall when set to, and is drawn under a marker naming it; the pick
// finds the wall there.
TEST_F(QorDbDispRepWallPlanTest, EachWallModifierStandsOnItsFaceUnderItsOwnMarker)
{
  const struct {
    const char* name;
    QorWallModifier modifier;
    // Built as (component index + 1) * 1000, plus 200 for the first face or 300 for the second,
    // plus the modifier's place counted from 1. The first modifier on the second face of the first
    // component is 1000 + 300 + 1 = 1301.
    int marker;
    double from, to;
    /// How far past the face, outwards, the modifier reaches.
    double out;
  } cases[] = {
      {"first face of the second component, from the start",
       faceModifier(2, 0, QorWallModifier::kFromStart, 100, 300, 1), 2201, 100, 400, 50},
      {"second face of the first component, back from the end",
       faceModifier(1, 1, QorWallModifier::kFromEnd, -200, 400, 1), 1301, 1400, 1800, 50},
      {"first face, lying into the wall",
       faceModifier(1, 0, QorWallModifier::kFromStart, 0, 500, 0), 1201, 0, 500, -50},
      // The wall is 2000 long: its middle stands at 1000.
      {"first face, counted from the wall's middle",
       faceModifier(2, 0, QorWallModifier::kFromMiddle, -150, 300, 1), 2201, 850, 1150, 50},
  };
  const KyDbObjectId repId = addRep<QorDbDispRepWallPlan>("QorDbDispRepWallPlanTest");
  const KyDbObjectId two = twoBandStyle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new wall, so its modifier is the first on its face and the marker ends in
    // 01.
    const KyDbObjectId wallId = addWall({0, 0, 0}, {2000, 0, 0}, two);
    {
      KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->addWallModifier(c.modifier), Kymo::eOk);
      QorDbWallStyle* style = wall->openStyle();
      const std::vector<QorWallBand> bands = qorWallBands(*wall, style);
      const std::vector<QorWallModifierShape> shapes = qorWallModifierShapes(*wall, style);
      // The style is given back before the first ASSERT that looks at the results, so a failure
      // there cannot leave it open.
      wall->closeStyle(style);
      ASSERT_EQ(shapes.size(), 1u);
      const QorWallModifierShape& shape = shapes[0];
      EXPECT_EQ(shape.marker, c.marker);
      const auto band = std::ranges::find_if(
          bands, [&](const QorWallBand& b) { return b.id == c.modifier.componentId; });
      ASSERT_NE(band, bands.end());
      // Edge 0 is the left face, where outwards is towards larger y; edge 1 is the right face,
      // where it is towards smaller y. A negative reach turns the modifier into the wall on either
      // face.
      const double face = c.modifier.edge == 0 ? band->left : band->right;
      const double outwards = c.modifier.edge == 0 ? 1.0 : -1.0;
      EXPECT_NEAR(shape.outline.front().x, c.from, 1e-9);
      EXPECT_NEAR(shape.outline.back().x, c.to, 1e-9);
      EXPECT_NEAR(shape.outline.front().y, face, 1e-9);
      EXPECT_NEAR(shape.outline[1].y, face + outwards * c.out, 1e-9);
      // A solid, never a hole, whichever way round the outline runs.
      const std::unique_ptr<QorGeProfile> region = shape.region();
      ASSERT_NE(region, nullptr);
      EXPECT_NEAR(region->area(), c.modifier.length * c.modifier.depth, 1e-6);
      // The middle of the modifier in both directions. In the first case that is x = 250 and 25
      // past the face, a spot outside the band that only the modifier can cover.
      const KyGePoint3d inside((c.from + c.to) / 2, face + outwards * c.out / 2, 0);
      EXPECT_TRUE(qorWallPlanHolds(*wall, inside));
    }
    QorWallPlanRecorder stream(&mDb);
    draw(repId, wallId, stream);
    EXPECT_FALSE(stream.coloursByMarker[c.marker].empty());
  }
}

TEST_F(QorDbDispRepWallPlanTest, AMarkerNamesAModifierOnlyInTheFacesRanges)
{
  const struct {
    const char* name;
    int marker;
    std::optional<QorWallModifierPick> named;
  } cases[] = {
      {"first modifier, first face of the first component", 1201, QorWallModifierPick{0, 0, 0}},
      {"fifth modifier, second face of the third component", 3305, QorWallModifierPick{2, 1, 4}},
      {"ninety-ninth modifier", 1299, QorWallModifierPick{0, 0, 98}},
      {"a band's own marker", 2000, std::nullopt},
      {"remainder 200, no modifier", 1200, std::nullopt},
      {"remainder 300, no modifier", 1300, std::nullopt},
      {"remainder 199", 1199, std::nullopt},
      {"remainder 400", 1401, std::nullopt},
      {"no marker", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For 3305 the thousands give 3, so component 2; the remainder 305 lies in the second face's
    // range, and 5 counted from 1 is modifier 4. Remainders that name a modifier run from 201 to
    // 299 and from 301 to 399.
    const std::optional<QorWallModifierPick> got = qorDecodeWallModifierMarker(c.marker);
    ASSERT_EQ(got.has_value(), c.named.has_value());
    if (got) {
      EXPECT_EQ(got->component, c.named->component);
      EXPECT_EQ(got->edge, c.named->edge);
      EXPECT_EQ(got->modifier, c.named->modifier);
      // Encoding the decoded parts must give the same marker back, which keeps the two functions
      // in step if the numbering is ever changed.
      EXPECT_EQ(qorWallModifierMarker(got->component, got->edge, got->modifier), c.marker);
    }
  }
}

// Markers name 99 modifiers a face; one past them still stands on the face,
// drawn as its component.
TEST_F(QorDbDispRepWallPlanTest, AModifierPastTheMarkersRangeDrawsAsItsComponent)
{
  // The wall is long enough for all hundred: the last one starts at 500 * 99 = 49500 and ends at
  // 49600.
  const KyDbObjectId wallId = addWall({0, 0, 0}, {100000, 0, 0}, twoBandStyle());
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(
        wall->addWallModifier(faceModifier(2, 0, QorWallModifier::kFromStart, 500.0 * i, 100, 1)),
        Kymo::eOk);
  QorDbWallStyle* style = wall->openStyle();
  const std::vector<QorWallModifierShape> shapes = qorWallModifierShapes(*wall, style);
  wall->closeStyle(style);
  ASSERT_EQ(shapes.size(), 100u);
  EXPECT_EQ(shapes[98].marker, 2299);
  // Counting on would give 2000 + 200 + 100 = 2300, which already lies at the second face's base.
  // The plain component marker is used instead.
  EXPECT_EQ(shapes[99].marker, 2000);
  EXPECT_NEAR(shapes[99].outline.front().x, 500.0 * 99, 1e-9);
}

// An outline edited in plan goes back into the modifier's own frame: the
// plan point of a frame point maps back to it, on a line and along an arc
// (where the frame runs along the face, not the baseline).
TEST(QorWallModifierPlacementTest, APlanPointOfTheFrameMapsBackToIt)
{
  const struct {
    const char* name;
    QorWallBaseline base;
    double face, side;
  } cases[] = {
      {"a line, standing out of the first face",
       QorWallBaseline({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis), 100, 1},
      {"a line, lying into the second face",
       QorWallBaseline({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis), -100, 1},
      {"an arc turning left, on its outer face",
       QorWallBaseline({0, 0, 0}, {2000, 0, 0}, KyGeVector3d::kZAxis, KyGePoint3d(1000, -400, 0)),
       -100, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallModifierPlacement placement{c.base};
    placement.face = c.face;
    placement.side = c.side;
    // A start other than zero makes the way back subtract it again; with zero a forgotten start
    // would go unnoticed.
    placement.start = 500;
    if (c.base.isArc())
      placement.scale = (c.base.radius() - c.base.turn() * c.face) / c.base.radius();
    // The frame's origin, a point away from the face and another on the face further along, so
    // both directions of the frame are exercised.
    for (const KyGePoint2d& own : {KyGePoint2d(0, 0), KyGePoint2d(120, 80), KyGePoint2d(400, 0)}) {
      const KyGePoint2d back = placement.fromPlan(placement.toPlan(own));
      EXPECT_NEAR(back.x, own.x, 1e-6);
      EXPECT_NEAR(back.y, own.y, 1e-6);
    }
  }
}
