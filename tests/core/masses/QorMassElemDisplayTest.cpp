// QorMassElemDisplayTest.cpp - the display properties of mass elements,
// groups and slices, and what the model and schematic representations draw
// into a recording stream.
#include <gtest/gtest.h>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbHatch.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc3d.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorDispRepDicts.h"
#include "QorImpMassElemBox.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorMassRecordingStream.h"
#include "QorMassesTestEnv.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"

/// A box that never has a body, as an element whose body can't be built.
class QorTestBodilessBox : public QorImpMassElemBox {
public:
  KYRX_DECLARE_MEMBERS(QorTestBodilessBox)
  const Formix::Body* body() const override { return nullptr; }
};
// The factory is what lets replaceImp() make this box from its class descriptor; the test that
// does so calls rxInit() first.
KYRX_DEFINE_MEMBERS(QorTestBodilessBox, QorImpMassElemBox, 40,
                    []() -> KyRxObject* { return new QorTestBodilessBox; })

/// Mass-element display properties as a version-1 file holds them: shape and
/// bounding box only.
class QorTestFirstVersionProps : public QorDbDispPropsMassElem {
public:
  // Files the record by hand: the display properties base through a qualified call, which skips
  // the mass element's own writer, then this level's version, the Boolean, and the component
  // array. The order is the file format, so a reader that takes one field too few or too many ends
  // up inside the next.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    QorDbDispProps::qdfOutFields(filer);
    filer->writeInt16(version);
    // Version 25 writes the Boolean; 1, 10 and 40 go straight on to the array.
    if (version >= 20 && version <= 29)
      filer->writeBool(true);
    QorImpArray array;
    // Both components are filed with the material off, so a reader that reports it on for the
    // shape has changed it itself.
    for (bool material : {false, false}) {
      auto component = std::make_unique<QorDispCompEnt>();
      component->setUseMaterial(material);
      array.append(std::move(component));
    }
    // The hatch comes third, after shape and bounding box; left out, version 40 makes a record one
    // component short.
    if (withHatch) {
      auto hatch = std::make_unique<QorDispCompHatch>();
      hatch->setUseMaterial(false);
      array.append(std::move(hatch));
    }
    array.qdfOutFields(filer);
    return filer->filerStatus();
  }
  std::int16_t version = 1;
  /// Records from version 20 on hold the hatch too.
  bool withHatch = false;
};

/// A model representation record as files of other versions hold it: the
/// representation base, then each level's version, with the Boolean that
/// versions 20 to 29 carry.
class QorTestFiledModelRep : public QorDbDispRepMassElemModel {
public:
  // Replaces the writers of both mass element levels at once: with levels {25, 21} the stream
  // holds the representation base, 25, a Boolean, 21 and a Boolean.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    QorDbDispRep::qdfOutFields(filer);
    for (const std::int16_t version : levels) {
      filer->writeInt16(version);
      if (version >= 20 && version <= 29)
        filer->writeBool(true);
    }
    return filer->filerStatus();
  }
  // First the version of the common mass element level, then that of the model level.
  std::vector<std::int16_t> levels;
};

namespace {

class QorMassElemDisplayTest : public QorMassesTest {
protected:
  // Adds an element of the kind to the test drawing. The sizes and location are set before
  // append() takes it over, so it need not be opened for write. A box is centred on its location
  // in plan and stands on it: 2 x 3 x 4 at (10, 0, 0) fills x 9 to 11, y -1.5 to 1.5, z 0 to 4.
  KyDbObjectId addElement(int kind, double w, double d, double h,
                          const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(kind);
    element->setWidth(w);
    element->setDepth(d);
    element->setHeight(h);
    element->setLocation(at);
    return append(std::move(element));
  }
  /// Sizes an element takes; a zero is left at the shape's default.
  struct Sizes {
    // Filled by position in the tables below, so the order counts: {0, 0, 5, 2} is height 5 and
    // radius 2.
    double width = 0, depth = 0, height = 0, radius = 0;
  };
  KyDbObjectId addShape(int kind, const Sizes& sizes, const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(kind);
    using Setter = Kymo::ErrorStatus (QorDbMassElem::*)(double);
    // Pairs each setter with its size and calls it through the member pointer. The first pair
    // spells out its type so that the braces after it can take the same one. Zeros are skipped
    // because they mean the default, not a size of 0.
    for (auto [set, value] : {std::pair<Setter, double>{&QorDbMassElem::setWidth, sizes.width},
                              {&QorDbMassElem::setDepth, sizes.depth},
                              {&QorDbMassElem::setHeight, sizes.height},
                              {&QorDbMassElem::setRadius, sizes.radius}})
      if (value != 0) {
        EXPECT_EQ((element.get()->*set)(value), Kymo::eOk);
      }
    element->setLocation(at);
    return append(std::move(element));
  }
  /// Display properties whose outline and hatch show with their own
  /// properties, whatever the material.
  KyDbObjectId hatchShowingProps()
  {
    auto props = std::make_unique<QorDbDispPropsMassElem>();
    // The defaults come first because setObjectDefaults() hides the hatch; the other way round it
    // would undo setVisible(true).
    props->setObjectDefaults(&mDb);
    props->shapeComponent()->setUseMaterial(false);
    props->hatchComponent()->setVisible(true);
    props->hatchComponent()->setUseMaterialComponent(false);
    KyDbObjectId id;
    EXPECT_EQ(mDb.addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  /// Draws the element with the representation; what `draw` answered.
  int draw(QorDbDispRep& rep, KyDbObjectId id, QorMassRecordingStream& stream)
  {
    // The guard keeps the element open through the draw. The representation is given only the
    // stream, so the element must be on the stream's object stack before draw() and comes off
    // afterwards, which leaves the stream ready for another element.
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(element);
    stream.pushObject(element.get());
    const int drawn = rep.draw(&stream);
    stream.popObject();
    return drawn;
  }
  /// The extremes of every line end and polyline point drawn.
  static KyGeBoundBlock3d drawnBox(const QorMassRecordingStream& stream)
  {
    // Arcs, hatches and shells are left out, so for round shapes this box says nothing of the
    // circle. With no line or polyline drawn it is a default block.
    KyGeBoundBlock3d box;
    // The first point replaces the default block instead of extending it, so a corner the block
    // may start with can't get into the result.
    bool first = true;
    auto add = [&](const KyGePoint3d& p) {
      if (first)
        box = KyGeBoundBlock3d(p, p);
      else
        box.extend(p);
      first = false;
    };
    for (const auto& [from, to] : stream.lines) {
      add(from);
      add(to);
    }
    for (const auto& polyline : stream.polylines)
      for (const KyGePoint3d& p : polyline.points)
        add(p);
    return box;
  }
};

TEST(QorDbDispPropsMass, ComponentsSitAtTheirPlacesAndDefaultsShowOnlyTheShape)
{
  QorDbDispPropsMassElem elem;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  elem.getDispComponents(names, components);
  ASSERT_EQ(components.size(), 3u);
  // The pointers are compared, not the contents: the accessors must give the very objects the list
  // holds, in the order shape, bounding box, hatch that the filed array uses too.
  EXPECT_EQ(components[0], elem.shapeComponent());
  EXPECT_EQ(components[1], elem.boundingBoxComponent());
  EXPECT_EQ(components[2], elem.hatchComponent());
  EXPECT_EQ(names, (std::vector<std::string>{"Shape", "Bounding Box", "Hatch"}));
  EXPECT_TRUE(elem.shapeComponent()->useMaterial());
  EXPECT_TRUE(elem.hatchComponent()->useMaterialComponent());
  EXPECT_FALSE(elem.boundingBoxComponent()->useMaterial());
  EXPECT_TRUE(elem.boundingBoxComponent()->isVisible());
  // A fresh object shows its bounding box; setObjectDefaults() is what hides it together with the
  // hatch, and it works without a drawing.
  elem.setObjectDefaults(nullptr);
  EXPECT_TRUE(elem.shapeComponent()->isVisible());
  EXPECT_FALSE(elem.boundingBoxComponent()->isVisible());
  EXPECT_FALSE(elem.hatchComponent()->isVisible());

  QorDbDispPropsMassGroup group;
  names.clear();
  components.clear();
  group.getDispComponents(names, components);
  EXPECT_EQ(names, (std::vector<std::string>{"Body", "Marker"}));
  EXPECT_EQ(components[0], group.bodyComponent());
  EXPECT_EQ(components[1], group.markerComponent());
  EXPECT_TRUE(group.bodyComponent()->useMaterial());
  EXPECT_TRUE(group.bodyComponent()->useMaterialComponent());
  EXPECT_FALSE(group.markerComponent()->useMaterial());
  group.setObjectDefaults(nullptr);
  EXPECT_TRUE(group.bodyComponent()->isVisible());
  EXPECT_TRUE(group.markerComponent()->isVisible());
  QorDbDispPropsSlice slice;
  slice.setObjectDefaults(nullptr);
  // A slice draws lines only: none of its components is a hatch.
  for (QorDispCompEnt* part :
       {slice.outlineComponent(), slice.labelComponent(), slice.profileComponent()}) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(QorDispCompHatch::cast(part), nullptr);
    EXPECT_FALSE(part->useMaterial());
    EXPECT_TRUE(part->isVisible());
  }
  EXPECT_EQ(slice.components().name(), "QOR_DISPLAY_COMPONENTS");
  EXPECT_EQ(elem.components().name(), "QOR_DISPLAY_COMPONENTS_MODEL");
}

TEST(QorDbDispPropsMass, ScalingAMassElementRecordScalesItsHatch)
{
  QorDbDispPropsMassElem elem;
  elem.hatchComponent()->setSpacing(0.5);
  // The spacing is a length, so scaling by 2 takes 0.5 to 1.0.
  ASSERT_EQ(elem.scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(elem.hatchComponent()->spacing(), 1.0);
}

TEST(QorDbDispPropsMass, AMarkerSizeWithinTheToleranceChangesNothing)
{
  QorDbDispPropsMassGroup group;
  ASSERT_EQ(group.setMarkerSize(2.5), Kymo::eOk);
  // The new size differs by 1e-12, which counts as equal: the call succeeds but the stored 2.5
  // stays to the last bit, as the exact comparison shows. A negative size, in contrast, is a real
  // change and is kept as given.
  EXPECT_EQ(group.setMarkerSize(2.5 + 1e-12), Kymo::eOk);
  EXPECT_EQ(group.markerSize(), 2.5);
  EXPECT_EQ(group.setMarkerSize(-1.0), Kymo::eOk);
  EXPECT_EQ(group.markerSize(), -1.0);
}

TEST_F(QorMassElemDisplayTest, AFirstVersionRecordGainsAHiddenHatchAndIsNotedAsLegacy)
{
  QorTestFirstVersionProps old;
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(old.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, out.buffer());
  QorDbDispPropsMassElem read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  // The file held two components; the reader adds the third so that hatchComponent() has something
  // to give. That one is hidden and has useMaterialComponent() off, unlike a hatch made by the
  // constructor, which has it on.
  ASSERT_EQ(read.components().count(), 3);
  ASSERT_NE(read.hatchComponent(), nullptr);
  EXPECT_FALSE(read.hatchComponent()->isVisible());
  EXPECT_TRUE(read.hatchComponent()->useMaterial());
  EXPECT_FALSE(read.hatchComponent()->useMaterialComponent());
  EXPECT_TRUE(read.shapeComponent()->useMaterial());
  // The version read is kept, not raised to the current one, so later code can still tell that the
  // record is old.
  EXPECT_EQ(read.storedVersion(), 1);
}

// Read from a file, a record older than 40 is noted for the adjustment once
// the drawing is loaded, and its shape and hatch take the material.
TEST_F(QorMassElemDisplayTest, AnOlderRecordFromAFileIsNotedAndItsComponentsTakeTheMaterial)
{
  QorTestFirstVersionProps old;
  old.version = 25;
  old.withHatch = true;
  for (const KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler out(type, &mDb);
    ASSERT_EQ(old.qdfOutFields(&out), Kymo::eOk);
    KyDbObjectId id;
    // The reader notes records by object id, so this one is put into the drawing before it is
    // read.
    ASSERT_EQ(mDb.addObject(std::make_unique<QorDbDispPropsMassElem>(), id), Kymo::eOk);
    KyDbOpenGuard<QorDbDispPropsMassElem> read(id, KyDbOpenMode::eForWrite);
    KyDbQdfMemoryFiler in(type, &mDb, out.buffer());
    ASSERT_EQ(read->qdfInFields(&in), Kymo::eOk);
    EXPECT_EQ(read->storedVersion(), 25);
    EXPECT_TRUE(read->shapeComponent()->useMaterial());
    EXPECT_TRUE(read->hatchComponent()->useMaterial());
    EXPECT_FALSE(read->boundingBoxComponent()->useMaterial());
    QorDatabaseDataQorCore* data = QorCoreServices::existingInstance()->databaseData(&mDb);
    ASSERT_NE(data, nullptr);
    const KyDbObjectIdArray& noted = data->m_legacyMassElemDispProps;
    // Exactly one entry for a file and none for a copy: the copy carries version 25 as well, but
    // only a record read from a file is noted for the later adjustment.
    EXPECT_EQ(std::count(noted.begin(), noted.end(), id), type == KyDb::kFileFiler ? 1 : 0);
  }
}

TEST_F(QorMassElemDisplayTest, VersionsTwoToNineteenAndDamagedArraysAreRefusedKeepingTheRecord)
{
  QorTestFirstVersionProps old;
  old.version = 10;
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  old.qdfOutFields(&out);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, out.buffer());
  QorDbDispPropsMassElem read;
  // Version 10 lies in the range 2 to 19 that the reader refuses. It does so before touching its
  // components, so the object still has its three.
  EXPECT_EQ(read.qdfInFields(&in), Kymo::eMakeMeProxy);
  // Stopped before the array: everything after the version is still there.
  EXPECT_GT(in.bytesRemaining(), 0u);
  EXPECT_EQ(read.components().count(), 3);

  // A current record with only two components is damaged.
  old.version = 40;
  // Here the version is accepted but the array is one short. The same shape pointer afterwards
  // shows that the object keeps its own components and takes none of the filed ones.
  KyDbQdfMemoryFiler shortOut(KyDb::kFileFiler, &mDb);
  old.qdfOutFields(&shortOut);
  KyDbQdfMemoryFiler shortIn(KyDb::kFileFiler, &mDb, shortOut.buffer());
  QorDbDispPropsMassElem kept;
  QorDispCompEnt* shape = kept.shapeComponent();
  EXPECT_NE(kept.qdfInFields(&shortIn), Kymo::eOk);
  EXPECT_EQ(kept.shapeComponent(), shape);
  EXPECT_EQ(kept.components().count(), 3);
}

TEST_F(QorMassElemDisplayTest, DxfOfOldDrawingsLeavesTheHatchOutAndReadingPutsItBack)
{
  QorDbDispPropsMassElem source;
  source.hatchComponent()->setColorIndex(3);
  struct Case {
    int drawingVersion;
    int written;
  };
  // The limit lies between drawing versions 21, which gets shape and bounding box only, and 22,
  // which gets the hatch as well.
  for (const Case c : {Case{21, 2}, Case{22, 3}}) {
    SCOPED_TRACE(c.drawingVersion);
    // The writer asks the filer which drawing version it writes for, so overriding
    // drawingVersion() is enough to play an old drawing.
    class Filer : public KyDbDxfMemoryFiler {
    public:
      Filer(KyDbDatabase* db, int version) : KyDbDxfMemoryFiler(KyDb::kBagFiler, db), v(version) {}
      int drawingVersion() const override { return v; }
      int v;
    } out(&mDb, c.drawingVersion);
    ASSERT_EQ(source.dxfOutFields(&out), Kymo::eOk);
    int components = 0;
    // Each component files a QorDispCompEnt marker, the hatch too, so counting that marker counts
    // components.
    for (const KyDbDxfItem& item : out.items())
      if (item.code == 100 && item.asString() == "QorDispCompEnt")
        ++components;
    EXPECT_EQ(components, c.written);
    out.rewind();
    QorDbDispPropsMassElem read;
    ASSERT_EQ(read.dxfInFields(&out), Kymo::eOk) << out.errorMessage();
    ASSERT_EQ(read.components().count(), 3);
    // The source has not had its defaults set, so its hatch is visible and of colour 3. Written,
    // it comes back like that; left out, it is put back hidden and without the colour.
    EXPECT_EQ(read.hatchComponent()->isVisible(), c.written == 3);
    EXPECT_EQ(read.hatchComponent()->colorIndex() == 3, c.written == 3);
  }
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
}

TEST_F(QorMassElemDisplayTest, ACurrentRecordKeepsItsShownHatchThroughTheNativeFormat)
{
  QorDbDispPropsMassElem source;
  source.hatchComponent()->setVisible(true);
  source.hatchComponent()->setColorIndex(3);
  source.hatchComponent()->setSpacing(0.5);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, out.buffer());
  QorDbDispPropsMassElem read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(in.bytesRemaining(), 0u);
  // A current record is not treated like an old one: the shown hatch must come through with its
  // colour and spacing, where a version 1 record gets a hidden one.
  EXPECT_TRUE(read.hatchComponent()->isVisible());
  EXPECT_EQ(read.hatchComponent()->colorIndex(), 3);
  EXPECT_EQ(read.hatchComponent()->spacing(), 0.5);
  EXPECT_EQ(read.storedVersion(), QorDbDispPropsMassElem::kCurrentVersion);
}

TEST_F(QorMassElemDisplayTest, MassGroupMarkerSizeTravelsThroughBothFormats)
{
  QorDbDispPropsMassGroup source;
  source.setMarkerSize(7.5);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbDispPropsMassGroup read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.markerSize(), 7.5);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  // The same filer serves both directions; reading starts at the first item only after rewind().
  dxf.rewind();
  QorDbDispPropsMassGroup fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(fromDxf.markerSize(), 7.5);
}

TEST_F(QorMassElemDisplayTest, ModelViewDrawsTheBodyAndDragStandInsByKind)
{
  const KyDbObjectId box = addElement(kQorMassElemBox, 2, 3, 4, KyGePoint3d(10, 0, 0));
  const KyDbObjectId pyramid = addElement(kQorMassElemPyramid, 2, 2, 3);
  QorDbDispRepMassElemModel rep;
  QorMassRecordingStream wire(&mDb);
  EXPECT_EQ(draw(rep, box, wire), 1);
  // The body is drawn as its 12 edges, already placed at (10, 0, 0).
  EXPECT_EQ(wire.lines.size(), 12u);
  KyGePoint3d low, high;
  drawnBox(wire).getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(9, -1.5, 0))) << low.x << " " << low.y;
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(11, 1.5, 4)));

  QorMassRecordingStream shaded(&mDb);
  // The shade mode belongs to the stream and has to be pushed before the draw: the same element
  // then gives shells.
  shaded.pushShadeMode(kQorDrawShaded);
  draw(rep, box, shaded);
  EXPECT_GT(shaded.shells, 0);

  // Dragged: a box still draws its body, a pyramid its procedural stand-in.
  QorMassRecordingStream dragged(&mDb);
  dragged.dragging = true;
  draw(rep, box, dragged);
  EXPECT_EQ(dragged.lines.size(), 12u);
  QorMassRecordingStream pyramidDragged(&mDb);
  pyramidDragged.dragging = true;
  draw(rep, pyramid, pyramidDragged);
  drawnBox(pyramidDragged).getMinMaxPoints(low, high);
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(1, 1, 3)));
  EXPECT_EQ(pyramidDragged.shells, 0);
}

TEST_F(QorMassElemDisplayTest, AnElementWithoutBodyDrawsTheDefectSignSizedByItsExtents)
{
  QorTestBodilessBox::rxInit();
  auto element = std::make_unique<QorDbMassElem>();
  ASSERT_EQ(element->replaceImp(QorTestBodilessBox::desc()), Kymo::eOk);
  // Set after the swap, so the sizes reach the implementation that is drawn.
  element->setWidth(4);
  element->setDepth(2);
  element->setHeight(1);
  const KyDbObjectId id = append(std::move(element));
  QorDbDispRepMassElemModel rep;
  QorMassRecordingStream stream(&mDb);
  EXPECT_EQ(draw(rep, id, stream), 1);
  EXPECT_EQ(stream.shells, 0);
  // The sign's ring has half the first edge's length as radius.
  KyGePoint3d low, high;
  drawnBox(stream).getMinMaxPoints(low, high);
  // Width 4 is the first edge, so the ring's radius is 2 and it spans about 4 in x. The wide
  // tolerance checks the size only, not how finely the ring is drawn.
  EXPECT_NEAR(high.x - low.x, 4.0, 0.6);
  EXPECT_GT(high.x - low.x, 3.0);
}

TEST_F(QorMassElemDisplayTest, AnErasedStyleDrawsThePlaceholderOutlineAndMarker)
{
  const KyDbObjectId id = addElement(kQorMassElemBox, 2, 3, 4);
  KyDbObjectId styleId;
  {
    // The id is fetched in a block of its own, so the element is closed again before the style is
    // erased and before draw() opens it.
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    styleId = element->styleId();
  }
  {
    KyDbOpenGuard<QorDbMassElemStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  QorDbDispRepMassElemModel rep;
  QorMassRecordingStream stream(&mDb);
  EXPECT_EQ(draw(rep, id, stream), 1);
  EXPECT_EQ(stream.shells, 0);
  // The open outline of the extents' base: five points, back to the start.
  const auto outline = std::find_if(stream.polylines.begin(), stream.polylines.end(),
                                    [](const auto& p) { return p.points.size() == 5; });
  ASSERT_NE(outline, stream.polylines.end());
  // For the 2 x 3 base centred on the origin the walk starts at (-1, -1.5, 0), has the opposite
  // corner third, and repeats the first point as the fifth. That repeat closes the outline, so the
  // polyline itself is not flagged closed.
  EXPECT_FALSE(outline->closed);
  EXPECT_TRUE(outline->points.front().isEqualTo(KyGePoint3d(-1, -1.5, 0)));
  EXPECT_TRUE(outline->points[2].isEqualTo(KyGePoint3d(1, 1.5, 0)));
}

TEST_F(QorMassElemDisplayTest, TheBoundingBoxDrawsOnlyInWireframe)
{
  const KyDbObjectId id = addElement(kQorMassElemPyramid, 2, 2, 3);
  QorDbDispRepMassElemModel rep;
  // drawBoundingBox() is called directly, without draw(), so its data is filled by hand: the
  // element, which the guard must keep open, and the stream of each round.
  QorDispRepTDataMassElem data;
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  data.element = element.get();
  for (const int mode : {kQorDrawWireframe, kQorDrawShaded}) {
    QorMassRecordingStream stream(&mDb);
    stream.pushShadeMode(mode);
    data.stream = &stream;
    rep.drawBoundingBox(data);
    EXPECT_EQ(stream.lines.size(), mode == kQorDrawWireframe ? 12u : 0u);
  }
}

TEST_F(QorMassElemDisplayTest, TheBoundingBoxDrawsUnderItsComponentAndGivesItBack)
{
  const KyDbObjectId id = addElement(kQorMassElemBox, 2, 3, 4);
  auto props = std::make_unique<QorDbDispPropsMassElem>();
  props->setObjectDefaults(&mDb);
  // With the material on, the shape would take the material's colour and not the 5 that the count
  // below looks for.
  props->shapeComponent()->setUseMaterial(false);
  props->shapeComponent()->setColorIndex(5);
  props->boundingBoxComponent()->setVisible(true);
  props->boundingBoxComponent()->setColorIndex(3);
  KyDbObjectId propsId;
  ASSERT_EQ(mDb.addObject(std::move(props), propsId), Kymo::eOk);
  QorDbDispRepMassElemModel rep;
  rep.setDispPropsId(propsId);
  QorMassRecordingStream wire(&mDb);
  // Taken before the draw, since the representation has to give back the stream's colour after
  // drawing under two components.
  const std::uint16_t before = wire.currentColorIndex();
  draw(rep, id, wire);
  // Twelve edges of the box in the box's colour, twelve of the body in the shape's.
  EXPECT_EQ(std::count(wire.lineColors.begin(), wire.lineColors.end(), 3), 12);
  EXPECT_EQ(std::count(wire.lineColors.begin(), wire.lineColors.end(), 5), 12);
  EXPECT_EQ(wire.currentColorIndex(), before);
}

// In plan the box is the element's extents in the world, whatever its place.
TEST_F(QorMassElemDisplayTest, ThePlanBoundingBoxIsTheWorldExtents)
{
  const KyDbObjectId id = addElement(kQorMassElemBox, 2, 3, 4, KyGePoint3d(0, 10, 0));
  auto props = std::make_unique<QorDbDispPropsMassElem>();
  props->setObjectDefaults(&mDb);
  // With the shape hidden, the lines come from the bounding box alone and drawnBox() measures
  // nothing else.
  props->shapeComponent()->setVisible(false);
  props->boundingBoxComponent()->setVisible(true);
  props->boundingBoxComponent()->setColorIndex(3);
  KyDbObjectId propsId;
  ASSERT_EQ(mDb.addObject(std::move(props), propsId), Kymo::eOk);
  QorDbDispRepMassElemSchem rep;
  rep.setDispPropsId(propsId);
  QorMassRecordingStream wire(&mDb);
  draw(rep, id, wire);
  EXPECT_EQ(std::count(wire.lineColors.begin(), wire.lineColors.end(), 3), 12);
  KyGePoint3d low, high;
  drawnBox(wire).getMinMaxPoints(low, high);
  // The 2 x 3 x 4 box at (0, 10, 0): y runs from 10 - 1.5 to 10 + 1.5, and z keeps the full height
  // 4, though this is a plan.
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-1, 8.5, 0))) << low.x << " " << low.y << " " << low.z;
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(1, 11.5, 4))) << high.x << " " << high.y << " " << high.z;
}

// A free form has no footprint of its own: the plan draws its body, the
// model its box.
TEST_F(QorMassElemDisplayTest, AFreeFormDrawsItsBodyInPlanAndInTheModel)
{
  const KyDbObjectId id = addElement(kQorMassElemFreeForm, 2, 3, 4, KyGePoint3d(0, 10, 0));
  QorDbDispRepMassElemSchem plan;
  QorDbDispRepMassElemModel model;
  // The casts give the two representations a common pointer type for the list. Both must yield the
  // same extents; a footprint would lie flat at z 0.
  for (QorDbDispRep* rep :
       {static_cast<QorDbDispRep*>(&plan), static_cast<QorDbDispRep*>(&model)}) {
    SCOPED_TRACE(rep == &plan ? "plan" : "model");
    QorMassRecordingStream wire(&mDb);
    EXPECT_EQ(draw(*rep, id, wire), 1);
    EXPECT_FALSE(wire.lines.empty());
    KyGePoint3d low, high;
    drawnBox(wire).getMinMaxPoints(low, high);
    EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-1, 8.5, 0))) << low.x << " " << low.y << " " << low.z;
    EXPECT_TRUE(high.isEqualTo(KyGePoint3d(1, 11.5, 4)))
        << high.x << " " << high.y << " " << high.z;
  }
}

namespace {
/// Makes the element itself its edit entity, as an editor reshaping an element in place would.
class QorEditsTheElement : public QorInplaceEditorComponent {
public:
  explicit QorEditsTheElement(KyDbObjectId element) : mElement(element) {}
  // Nothing is created: the existing element is named as the edit entity, so it is the element
  // itself that draw() finds under edit.
  Kymo::ErrorStatus createEditEntity() override { return setObjectId(mElement); }

private:
  KyDbObjectId mElement;
};
} // namespace

TEST_F(QorMassElemDisplayTest, AnElementEditedInPlaceDrawsWithTheEditingComponentsAndNoBox)
{
  KyDbObjectId editingRepId;
  {
    // An element under edit is drawn with this representation's components, so it is put into the
    // drawing's dictionary, and given properties, before the edit begins.
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(reps.setAt("QorDbDispRepEditInPlaceProfile",
                         std::make_unique<QorDbDispRepEditInPlaceProfile>(), &editingRepId),
              Kymo::eOk);
    KyDbOpenGuard<QorDbDispRep> rep(editingRepId,
                                    KyDbOpenMode::eForWrite); // gives it its properties
  }
  const KyDbObjectId edited = addElement(kQorMassElemBox, 2, 3, 4);
  const KyDbObjectId other = addElement(kQorMassElemBox, 2, 3, 4, {10, 0, 0});
  // The edit is begun on a third element. The first one therefore counts as being edited only
  // through the component's edit entity, not as the host of the edit.
  const KyDbObjectId host = addElement(kQorMassElemBox, 1, 1, 1, {-10, 0, 0});
  auto record = std::make_unique<QorDbInplaceEditor>();
  record->editor()->setEditedObjectId(host);
  record->editor()->addComponent(std::make_unique<QorEditsTheElement>(edited));
  ASSERT_FALSE(qorBeginInplaceEdit(host, std::move(record)).isNull());

  auto props = std::make_unique<QorDbDispPropsMassElem>();
  props->setObjectDefaults(&mDb);
  props->shapeComponent()->setUseMaterial(false);
  props->shapeComponent()->setColorIndex(5);
  props->boundingBoxComponent()->setVisible(true);
  props->boundingBoxComponent()->setColorIndex(3);
  KyDbObjectId propsId;
  ASSERT_EQ(mDb.addObject(std::move(props), propsId), Kymo::eOk);
  QorDbDispRepMassElemModel rep;
  rep.setDispPropsId(propsId);
  QorMassRecordingStream editing(&mDb), plain(&mDb);
  // One representation with one set of properties draws both elements, so the difference in
  // colours and box comes from the edit alone.
  draw(rep, edited, editing);
  draw(rep, other, plain);
  EXPECT_EQ(std::count(editing.lineColors.begin(), editing.lineColors.end(), 151), 12)
      << "the body in the editing profile's colour";
  EXPECT_EQ(std::count(editing.lineColors.begin(), editing.lineColors.end(), 3), 0)
      << "and no bounding box";
  EXPECT_EQ(std::count(plain.lineColors.begin(), plain.lineColors.end(), 5), 12);
  EXPECT_EQ(std::count(plain.lineColors.begin(), plain.lineColors.end(), 3), 12);
}

TEST_F(QorMassElemDisplayTest, NodeSnapsGiveTheLocationAndTheTopOfAnAxis)
{
  const KyDbObjectId box = addElement(kQorMassElemBox, 2, 3, 4, KyGePoint3d(1, 2, 0));
  const KyDbObjectId pyramid = addElement(kQorMassElemPyramid, 2, 3, 4, KyGePoint3d(5, 0, 0));
  QorDbDispRepMassElemModel rep;
  std::vector<KyGePoint3d> points;
  std::vector<int> ids;
  {
    KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForRead);
    // The element is open for read only, but getOsnapPoints() takes a non-const entity; the cast
    // bridges that.
    auto* entity = const_cast<QorDbMassElem*>(element.get());
    EXPECT_EQ(rep.getOsnapPoints(entity, kQorOsnapNode, 0, {}, {}, {}, points, ids), Kymo::eOk);
    // First the location (1, 2, 0), then the point the height 4 above it.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[1].isEqualTo(KyGePoint3d(1, 2, 4)));
    EXPECT_EQ(rep.getOsnapPoints(entity, kQorOsnapEnd, 0, {}, {}, {}, points, ids),
              Kymo::eNotImplemented);
    // What every kind with an axis answers (cylinder: base and top), with node only.
    points.clear();
    // getNodeOsnapPoints() checks the mode itself, so calling it directly with an end snap gives
    // eInvalidInput and adds no point.
    EXPECT_EQ(rep.getNodeOsnapPoints(*element, kQorOsnapEnd, points), Kymo::eInvalidInput);
    EXPECT_TRUE(points.empty());
  }
  points.clear();
  KyDbOpenGuard<QorDbMassElem> element(pyramid, KyDbOpenMode::eForRead);
  EXPECT_EQ(rep.getOsnapPoints(const_cast<QorDbMassElem*>(element.get()), kQorOsnapNode, 0, {}, {},
                               {}, points, ids),
            Kymo::eOk);
  // A pyramid offers its location alone, with no point at the apex (5, 0, 4).
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo(KyGePoint3d(5, 0, 0)));
  EXPECT_EQ(rep.getOsnapPoints(nullptr, kQorOsnapNode, 0, {}, {}, {}, points, ids),
            Kymo::eInvalidInput);
}

TEST_F(QorMassElemDisplayTest, SchematicFootprintsAreOneRectangleForEveryBoxLikeKind)
{
  QorDbDispRepMassElemSchem rep;
  for (const int kind : {kQorMassElemBox, kQorMassElemPyramid, kQorMassElemGable, kQorMassElemIsoc,
                         kQorMassElemRightTriangle}) {
    SCOPED_TRACE(kind);
    // 4 x 2 x 9 at (0, 10, 0) leaves a rectangle from (-2, 9) to (2, 11) at z 0; the height 9 must
    // not show in plan.
    const KyDbObjectId id = addElement(kind, 4, 2, 9, KyGePoint3d(0, 10, 0));
    QorMassRecordingStream wire(&mDb);
    EXPECT_EQ(draw(rep, id, wire), 1);
    EXPECT_EQ(wire.lines.size(), 4u);
    KyGePoint3d low, high;
    drawnBox(wire).getMinMaxPoints(low, high);
    EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-2, 9, 0)));
    EXPECT_TRUE(high.isEqualTo(KyGePoint3d(2, 11, 0)));
    QorMassRecordingStream shaded(&mDb);
    shaded.pushShadeMode(kQorDrawShaded);
    draw(rep, id, shaded);
    EXPECT_TRUE(shaded.lines.empty());
    // Shaded, the same rectangle comes as one closed polyline of four corners instead of four
    // lines.
    ASSERT_EQ(shaded.polylines.size(), 1u);
    EXPECT_TRUE(shaded.polylines[0].closed);
    EXPECT_EQ(shaded.polylines[0].points.size(), 4u);
  }
}

// In plan, a footprint whose hatch defers to the material is hatched as the
// element's material's section hatch says, under the material view in force.
TEST_F(QorMassElemDisplayTest, PlanFootprintsHatchAsTheirMaterialSays)
{
  const KyDbObjectId box = addElement(kQorMassElemBox, 4, 2, 9);
  bool overridden = true;
  {
    KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForRead);
    // Without a material for this component the footprint would have nothing to defer to, and the
    // empty results expected below would prove nothing.
    ASSERT_FALSE(element->componentMaterial(1, overridden).isNull()) << "the style's material";
  }
  auto footprintProps = std::make_unique<QorDbDispPropsMassElem>();
  footprintProps->setObjectDefaults(&mDb);
  // Made visible only; its deferral to the material is left on, so the angle must come from there.
  footprintProps->hatchComponent()->setVisible(true);
  KyDbObjectId footprintPropsId;
  ASSERT_EQ(mDb.addObject(std::move(footprintProps), footprintPropsId), Kymo::eOk);
  QorDbDispRepMassElemSchem rep;
  rep.setDispPropsId(footprintPropsId);
  struct Case {
    const char* name;
    bool materialView;
    bool sectionHatchShows;
    std::vector<double> angles;
  };
  const Case cases[] = {
      {"the material's section hatch shows", true, true, {0.7}},
      {"the material's section hatch is off", true, false, {}},
      {"no material view is in force", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto materialProps = std::make_unique<QorDbDispPropsMaterial>();
    materialProps->setObjectDefaults(&mDb);
    // Component 2 is the hatch the plan takes here; its angle 0.7 turns up in the recorded hatch
    // and tells which component was used.
    materialProps->hatchComponent(2)->setAngle(0.7);
    materialProps->hatchComponent(2)->setVisible(c.sectionHatchShows);
    KyDbObjectId materialPropsId;
    ASSERT_EQ(mDb.addObject(std::move(materialProps), materialPropsId), Kymo::eOk);
    QorDbDispRepMaterial materialView;
    materialView.setDispPropsId(materialPropsId);
    QorMassRecordingStream plan(&mDb);
    // Without a pushed view the material's hatch has no effect: the third case draws none although
    // the section hatch is set to show.
    if (c.materialView)
      plan.pushMaterialDisplayRep(&materialView);
    draw(rep, box, plan);
    EXPECT_EQ(plan.hatchAngles, c.angles);
  }
}

TEST_F(QorMassElemDisplayTest, RepresentationsCollectTheElementWithItsStyle)
{
  const KyDbObjectId id = addElement(kQorMassElemBox, 2, 3, 4);
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  QorDbDispRepMassElemSchem rep;
  KyDbObjectIdArray ids;
  std::vector<std::string> names;
  rep.collectObject(element.get(), ids, names);
  // The element comes first and its style second, with a name for each id, so the two lists can be
  // read side by side.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], id);
  EXPECT_EQ(ids[1], element->styleId());
  EXPECT_EQ(names.size(), 2u);
  // A style stands for itself.
  KyDbOpenGuard<QorDbMassElemStyle> style(element->styleId(), KyDbOpenMode::eForRead);
  ids.clear();
  names.clear();
  rep.collectObject(style.get(), ids, names);
  EXPECT_EQ(ids, KyDbObjectIdArray{element->styleId()});
  EXPECT_EQ(names.size(), 1u);
  // Data without an element draws nothing and answers 0 instead of failing.
  QorDispRepTDataMassElem nothing;
  QorMassRecordingStream stream(&mDb);
  EXPECT_EQ(rep.drawGeometry(&stream, &nothing), 0);
  std::string category;
  rep.getCategoryName(category);
  std::string model;
  QorDbDispRepMassElemModel().getCategoryName(model);
  EXPECT_NE(category, model);
}

TEST_F(QorMassElemDisplayTest, LegacyRecordsOfTheModelViewLoseTheirListedHatchOnceLoaded)
{
  QorDictDispRep reps(&mDb);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId repId;
  ASSERT_EQ(reps.setAt("", std::make_unique<QorDbDispRepMassElemModel>(), &repId), Kymo::eOk);
  KyDbObjectId propsId;
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(rep);
    // The representation already has properties once it is in the dictionary.
    propsId = rep->dispPropsId();
  }
  {
    KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    // New default properties of the model view offer no hatch.
    EXPECT_FALSE(props->hatchComponent()->isListed());
    // Makes the record look like an older one, whose hatch is still listed.
    props->hatchComponent()->setListed(true);
  }
  // Noting the same id twice must not upset the adjustment. The properties are closed by now, as
  // the adjustment changes them.
  qorNoteLegacyMassElemDispProps(&mDb, propsId);
  qorNoteLegacyMassElemDispProps(&mDb, propsId);
  qorAdjustLegacyMassElemDispProps(&mDb);
  KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForRead);
  EXPECT_FALSE(props->hatchComponent()->isListed());
}

TEST_F(QorMassElemDisplayTest, SchematicFootprintsOfRoundVaultedAndArchedKinds)
{
  QorDbDispRepMassElemSchem rep;
  rep.setDispPropsId(hatchShowingProps());
  struct Case {
    const char* name;
    int kind;
    Sizes sizes;
    std::size_t lines;
    std::size_t circles;
    // One entry for each hatch expected, holding its number of corners: {4, 4} is two rectangles,
    // {2} a disc given by two points and two bulges.
    std::vector<std::size_t> hatchCorners;
    KyGePoint3d low, high;
  };
  const KyGePoint3d disc[2] = {{-2, -2, 0}, {2, 2, 0}};
  // The arch's opening is twice its radius wide. At width 10 and radius 3 each side keeps 5 - 3 =
  // 2, giving two four-line rectangles; at radius 6 the opening is wider than the arch, no pier is
  // left, and only the two sides are drawn.
  const Case cases[] = {
      {"a barrel vault 10 wide of radius 2 is a 10 by 4 rectangle",
       kQorMassElemBarrelVault,
       {10, 0, 0, 2},
       4,
       0,
       {4},
       {-5, -2, 0},
       {5, 2, 0}},
      {"an arch narrower in radius than half its width stands on two hatched piers",
       kQorMassElemArch,
       {10, 4, 6, 3},
       8,
       0,
       {4, 4},
       {-5, -2, 0},
       {5, 2, 0}},
      {"an arch wider in radius than half its width is two lines without hatch",
       kQorMassElemArch,
       {10, 4, 6, 6},
       2,
       0,
       {},
       {-5, -2, 0},
       {5, 2, 0}},
      {"a cylinder", kQorMassElemCylinder, {0, 0, 5, 2}, 0, 1, {2}, disc[0], disc[1]},
      {"a cone", kQorMassElemCone, {0, 0, 5, 2}, 0, 1, {2}, disc[0], disc[1]},
      {"a sphere", kQorMassElemSphere, {0, 0, 0, 2}, 0, 1, {2}, disc[0], disc[1]},
      {"a dome", kQorMassElemDome, {0, 0, 0, 2}, 0, 1, {2}, disc[0], disc[1]},
      {"a doric column", kQorMassElemDoric, {0, 0, 9, 2}, 0, 1, {2}, disc[0], disc[1]},
  };
  // Placed away from the origin: what is drawn is placed by the element.
  const KyGeVector3d at(100, 50, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addShape(c.kind, c.sizes, KyGePoint3d::kOrigin + at);
    QorMassRecordingStream plan(&mDb);
    EXPECT_EQ(draw(rep, id, plan), 1);
    ASSERT_EQ(plan.lines.size(), c.lines);
    ASSERT_EQ(plan.arcs.size(), c.circles);
    ASSERT_EQ(plan.hatches.size(), c.hatchCorners.size());
    for (std::size_t i = 0; i < c.hatchCorners.size(); ++i)
      EXPECT_EQ(plan.hatches[i].points.size(), c.hatchCorners[i]);
    if (c.circles) {
      // A full circle of the radius, and the whole disc hatched as two halves.
      EXPECT_TRUE(plan.arcs[0].closed);
      EXPECT_DOUBLE_EQ(plan.arcs[0].radius, 2);
      EXPECT_TRUE(plan.arcs[0].normal.isParallelTo(KyGeVector3d::kZAxis));
      // A bulge of -1 is a half circle run clockwise, so two points and two such arcs close the
      // disc from (-2, 0) to (2, 0) and back.
      EXPECT_EQ(plan.hatches[0].bulges, (std::vector<double>{-1, -1}));
      EXPECT_TRUE(plan.arcs[0].center.isEqualTo(KyGePoint3d::kOrigin + at));
      EXPECT_TRUE(plan.hatches[0].points[0].isEqualTo(KyGePoint3d(-2, 0, 0) + at));
      EXPECT_TRUE(plan.hatches[0].points[1].isEqualTo(KyGePoint3d(2, 0, 0) + at));
      // drawnBox() doesn't see arcs, so circles are checked by centre and radius and skip the
      // extents below.
      continue;
    }
    KyGePoint3d low, high;
    drawnBox(plan).getMinMaxPoints(low, high);
    EXPECT_TRUE(low.isEqualTo(c.low + at)) << low.x << "," << low.y;
    EXPECT_TRUE(high.isEqualTo(c.high + at)) << high.x << "," << high.y;
    // Lines of a wide arch are its two sides, each along the depth.
    if (c.kind == kQorMassElemArch && c.lines == 2) {
      // The shift is taken off first: both lines must lie half the width 10 from the arch's
      // middle.
      for (const auto& [from, to] : plan.lines)
        EXPECT_DOUBLE_EQ(std::fabs(from.x - at.x), 5.0);
    }
  }
}

TEST_F(QorMassElemDisplayTest, ArchPiersHatchWithTheMaterialAndLeaveItsStackAsFound)
{
  const KyDbObjectId arch = addShape(kQorMassElemArch, {10, 4, 6, 3});
  auto footprintProps = std::make_unique<QorDbDispPropsMassElem>();
  footprintProps->setObjectDefaults(&mDb);
  footprintProps->hatchComponent()->setVisible(true);
  KyDbObjectId footprintPropsId;
  ASSERT_EQ(mDb.addObject(std::move(footprintProps), footprintPropsId), Kymo::eOk);
  auto materialProps = std::make_unique<QorDbDispPropsMaterial>();
  materialProps->setObjectDefaults(&mDb);
  materialProps->hatchComponent(2)->setVisible(true);
  KyDbObjectId materialPropsId;
  ASSERT_EQ(mDb.addObject(std::move(materialProps), materialPropsId), Kymo::eOk);
  QorDbDispRepMaterial materialView;
  materialView.setDispPropsId(materialPropsId);
  QorDbDispRepMassElemSchem rep;
  rep.setDispPropsId(footprintPropsId);
  QorMassRecordingStream plan(&mDb);
  plan.pushMaterialDisplayRep(&materialView);
  draw(rep, arch, plan);
  // The style's material goes on for each pier's hatch and outline, and off again.
  EXPECT_EQ(plan.materialPushes, 4);
  EXPECT_EQ(plan.currentMaterial(), nullptr);
  EXPECT_EQ(plan.hatches.size(), 2u);
}

TEST_F(QorMassElemDisplayTest, DragStandInsOfTheModelViewByShape)
{
  QorDbDispRepMassElemModel rep;
  struct Case {
    const char* name;
    int kind;
    Sizes sizes;
    std::size_t lines;
    std::size_t arcs;
    int shells;
  };
  const Case cases[] = {
      // Twelve edges of the extents box.
      {"an arch draws its extents box only", kQorMassElemArch, {10, 4, 6, 3}, 12, 0, 0},
      {"a cone draws its base circle and four lines to the apex",
       kQorMassElemCone,
       {0, 0, 5, 2},
       4,
       1,
       0},
      {"a sphere draws three great circles", kQorMassElemSphere, {0, 0, 0, 2}, 0, 3, 0},
      {"a barrel vault draws its rectangle and two half circles",
       kQorMassElemBarrelVault,
       {10, 0, 0, 2},
       4,
       2,
       0},
      // Ten segments up its side, each face's outline: no faces even when shaded.
      {"a cylinder draws a wire stand-in", kQorMassElemCylinder, {0, 0, 5, 2}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addShape(c.kind, c.sizes, KyGePoint3d(7, 8, 0));
    QorMassRecordingStream dragged(&mDb);
    // Shaded mode is set along with dragging to show that dragging wins: none of these kinds may
    // give shells.
    dragged.pushShadeMode(kQorDrawShaded);
    dragged.dragging = true;
    EXPECT_EQ(draw(rep, id, dragged), 1);
    std::size_t lines = dragged.lines.size();
    for (const auto& polyline : dragged.polylines)
      lines += polyline.points.size() - (polyline.closed ? 0 : 1);
    // The cylinder's segment count is left open; for it only the absence of arcs and shells is
    // checked.
    if (c.kind != kQorMassElemCylinder) {
      EXPECT_EQ(lines, c.lines);
    }
    EXPECT_EQ(dragged.arcs.size(), c.arcs);
    EXPECT_EQ(dragged.shells, c.shells);
    // Whatever the stand-in pushed is gone again.
    EXPECT_TRUE(dragged.modelTransform().isEqualTo(KyGeMatrix3d::kIdentity));
  }
}

TEST_F(QorMassElemDisplayTest, TheConesDragLinesRunFromTheQuadrantsToTheApex)
{
  const KyDbObjectId cone = addShape(kQorMassElemCone, {0, 0, 5, 2}, KyGePoint3d(10, 0, 0));
  QorDbDispRepMassElemModel rep;
  QorMassRecordingStream dragged(&mDb);
  dragged.dragging = true;
  draw(rep, cone, dragged);
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines = dragged.lines;
  // Each polyline is reduced to its first and last point. Its direction counts, as it has to run
  // from a foot to the apex (10, 0, 5).
  for (const auto& polyline : dragged.polylines)
    lines.push_back({polyline.points.front(), polyline.points.back()});
  ASSERT_EQ(lines.size(), 4u);
  std::vector<KyGePoint3d> feet;
  for (const auto& [from, to] : lines) {
    EXPECT_TRUE(to.isEqualTo(KyGePoint3d(10, 0, 5)));
    feet.push_back(from);
  }
  // Radius 2 about (10, 0, 0) puts the quadrants at x 12 and 8 and at y 2 and -2. The order is
  // free, but each must occur exactly once.
  for (const KyGePoint3d quadrant :
       {KyGePoint3d(12, 0, 0), KyGePoint3d(8, 0, 0), KyGePoint3d(10, 2, 0), KyGePoint3d(10, -2, 0)})
    EXPECT_EQ(std::count_if(feet.begin(), feet.end(),
                            [&](const KyGePoint3d& p) { return p.isEqualTo(quadrant); }),
              1);
  ASSERT_EQ(dragged.arcs.size(), 1u);
  EXPECT_TRUE(dragged.arcs[0].center.isEqualTo(KyGePoint3d(10, 0, 0)));
}

TEST_F(QorMassElemDisplayTest, ADomeOfNegativeRadiusDragsWithItsApexBelowAndItsBaseFacingDown)
{
  const KyDbObjectId dome = addShape(kQorMassElemDome, {0, 0, 0, 2});
  {
    KyDbOpenGuard<QorDbMassElem> element(dome, KyDbOpenMode::eForWrite);
    // The dome is made with radius 2 and turned over afterwards. The sign tells on which side of
    // the base the apex lies; the drawn radius stays 2.
    ASSERT_EQ(element->setRadius(-2), Kymo::eOk);
  }
  QorDbDispRepMassElemModel rep;
  QorMassRecordingStream dragged(&mDb);
  dragged.dragging = true;
  draw(rep, dome, dragged);
  ASSERT_EQ(dragged.arcs.size(), 3u);
  // Of the three arcs the closed one is the base circle; the two open ones are the half arcs below
  // it.
  const auto base = std::find_if(dragged.arcs.begin(), dragged.arcs.end(),
                                 [](const auto& arc) { return arc.closed; });
  ASSERT_NE(base, dragged.arcs.end());
  EXPECT_TRUE(base->normal.isCodirectionalTo(-KyGeVector3d::kZAxis));
  EXPECT_DOUBLE_EQ(base->radius, 2);
  // The two half arcs reach down to the apex; their chords lie on the base.
  for (const auto& arc : dragged.arcs)
    if (!arc.closed) {
      EXPECT_TRUE(arc.center.isEqualTo(KyGePoint3d(0, 0, 0)));
    }
  // The two chords may come as lines or as polylines.
  EXPECT_EQ(dragged.lines.size() + dragged.polylines.size(), 2u);
}

TEST_F(QorMassElemDisplayTest, NodeSnapsOfRoundShapes)
{
  QorDbDispRepMassElemModel rep;
  struct Case {
    const char* name;
    int kind;
    Sizes sizes;
    std::vector<KyGePoint3d> points;
  };
  // The points are compared in order, location first. What counts is the kind and not whether it
  // has a height: a cylinder and an arch answer a second point above the location, while a cone of
  // height 5 and a gable answer only one.
  const Case cases[] = {
      {"a cylinder snaps at its base and top centres",
       kQorMassElemCylinder,
       {0, 0, 5, 2},
       {{3, 4, 0}, {3, 4, 5}}},
      {"a sphere snaps at its location only", kQorMassElemSphere, {0, 0, 0, 2}, {{3, 4, 0}}},
      {"a doric column snaps at the ends of its axis",
       kQorMassElemDoric,
       {0, 0, 9, 1},
       {{3, 4, 0}, {3, 4, 9}}},
      {"a cone snaps at its location only", kQorMassElemCone, {0, 0, 5, 2}, {{3, 4, 0}}},
      {"an arch snaps at its location and above it at its height",
       kQorMassElemArch,
       {10, 4, 6, 3},
       {{3, 4, 0}, {3, 4, 6}}},
      {"a gable snaps at its location only", kQorMassElemGable, {4, 3, 5}, {{3, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addShape(c.kind, c.sizes, KyGePoint3d(3, 4, 0));
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    std::vector<int> geometryIds;
    EXPECT_EQ(rep.getOsnapPoints(const_cast<QorDbMassElem*>(element.get()), kQorOsnapNode, 0, {},
                                 {}, {}, points, geometryIds),
              Kymo::eOk);
    ASSERT_EQ(points.size(), c.points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_TRUE(points[i].isEqualTo(c.points[i]))
          << points[i].x << "," << points[i].y << "," << points[i].z;
  }
}

// The base of both views gathers and dispatches but draws nothing itself.
TEST_F(QorMassElemDisplayTest, TheBaseRepresentationDrawsNothingOfItsOwn)
{
  const KyDbObjectId id = addElement(kQorMassElemBox, 2, 3, 4);
  QorDbDispRepMassElem rep;
  QorMassRecordingStream stream(&mDb);
  // The answer is 1 although nothing was recorded: draw() counts the element as handled, and the
  // shapes themselves are left to the derived views.
  EXPECT_EQ(draw(rep, id, stream), 1);
  EXPECT_TRUE(stream.lines.empty());
  EXPECT_TRUE(stream.polylines.empty());
  EXPECT_EQ(stream.bodies, 0);
  std::string name, general;
  rep.getCategoryName(name);
  QorDbDispRep::qorDispRepCategoryName(0, general);
  EXPECT_EQ(name, general);
  QorDispRepTDataMassElem data;
  // drawShape() answers false for 15 and -1, with data in which neither element nor stream has
  // been set.
  EXPECT_FALSE(rep.drawShape(15, data));
  EXPECT_FALSE(rep.drawShape(-1, data));
}

TEST_F(QorMassElemDisplayTest, AFreeFormHasNoNodeSnaps)
{
  const KyDbObjectId id = addElement(kQorMassElemFreeForm, 2, 3, 4, KyGePoint3d(3, 4, 0));
  QorDbDispRepMassElemModel rep;
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  // Makes sure the kind asked for was made, so the refusal below belongs to the free form and not
  // to some default shape.
  ASSERT_EQ(element->shapeType(), kQorMassElemFreeForm);
  std::vector<KyGePoint3d> points;
  std::vector<int> geometryIds;
  EXPECT_EQ(rep.getOsnapPoints(const_cast<QorDbMassElem*>(element.get()), kQorOsnapNode, 0, {}, {},
                               {}, points, geometryIds),
            Kymo::eNotImplemented);
  EXPECT_TRUE(points.empty());
}

TEST_F(QorMassElemDisplayTest, RenderTraitsNameTheStyleAndTheElementsDescription)
{
  QorDbDispRepMassElemModel rep;
  struct Case {
    const char* name;
    const char* description;
    const char* block;
  };
  const Case cases[] = {
      {"an element with a description gives it", "North tower", "North tower"},
      {"an element without one gives the standard name", "", "Material"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addElement(kQorMassElemBox, 2, 3, 4);
    {
      KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(element->setText(c.description), Kymo::eOk);
    }
    QorMassRecordingStream stream(&mDb);
    // Has to be set before the draw, which is when the representation hands over the names
    // compared below.
    stream.renderTraits = true;
    draw(rep, id, stream);
    EXPECT_EQ(stream.traitsBlock, c.block);
    EXPECT_EQ(stream.traitsOverride, "0");
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    // What the draw opened is closed again: the style opens for write.
    KyDbOpenGuard<QorDbMassElemStyle> style(element->styleId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    // The owner is the style's name, the block the element's own description: elements of one
    // style share the former and may differ in the latter.
    EXPECT_EQ(stream.traitsOwner, style->recordName());
  }
}

TEST_F(QorMassElemDisplayTest, RepresentationRecordsReadTheirLevelsVersionsAndRefuseNewerOnes)
{
  struct Case {
    const char* name;
    std::vector<std::int16_t> levels;
    Kymo::ErrorStatus expected;
  };
  const Case cases[] = {
      {"current levels read", {40, 40}, Kymo::eOk},
      {"old levels drop their Boolean", {25, 21}, Kymo::eOk},
      {"a newer model level is refused though the base reads", {40, 41}, Kymo::eMakeMeProxy},
      {"a newer base level is refused", {41, 40}, Kymo::eMakeMeProxy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorTestFiledModelRep source;
    source.levels = c.levels;
    KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, out.buffer());
    QorDbDispRepMassElemModel read;
    EXPECT_EQ(read.qdfInFields(&in), c.expected);
    // A refused read may stop midway, so leftover bytes mean something only after a successful
    // one. For {25, 21} nothing left shows that both Booleans were taken.
    if (c.expected == Kymo::eOk) {
      EXPECT_EQ(in.bytesRemaining(), 0u);
    }
  }
}

TEST_F(QorMassElemDisplayTest, RepresentationRecordsGoThroughDxfCopiesButNotDxfFiles)
{
  QorDbDispRepMassElemSchem source;
  for (const auto type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(int(type));
    KyDbDxfMemoryFiler copy(type, &mDb);
    ASSERT_EQ(source.dxfOutFields(&copy), Kymo::eOk);
    std::vector<std::string> markers;
    for (const KyDbDxfItem& item : copy.items())
      if (item.code == 100 && item.asString().starts_with("QorDbDispRepMassElem"))
        markers.push_back(item.asString());
    // Each level opens with its class marker, the base before the derived one, so the order of the
    // list is part of the check.
    EXPECT_EQ(markers,
              (std::vector<std::string>{"QorDbDispRepMassElem", "QorDbDispRepMassElemSchem"}));
    copy.rewind();
    QorDbDispRepMassElemSchem read;
    EXPECT_EQ(read.dxfInFields(&copy), Kymo::eOk) << copy.errorMessage();
  }
  // A copy whose schematic level says 41 comes from a newer version.
  KyDbDxfMemoryFiler newer(KyDb::kCopyFiler, &mDb);
  source.dxfOutFields(&newer);
  std::vector<KyDbDxfItem> items = newer.takeItems();
  // The record ends with the schematic level: its marker and, last, its version in group 170. The
  // edits below rely on this, so it is checked first.
  ASSERT_EQ(items.back().code, 170);
  items.back().value = std::int64_t{41};
  newer.reset(items);
  QorDbDispRepMassElemSchem refused;
  EXPECT_EQ(refused.dxfInFields(&newer), Kymo::eMakeMeProxy);
  // Without its level's marker the record is refused.
  items.erase(items.end() - 2, items.end());
  // The last two items, the schematic level's marker and its version, are gone by now, while the
  // base level is whole. The status therefore differs from the one for a version that is too new.
  newer.reset(items);
  EXPECT_EQ(QorDbDispRepMassElemSchem().dxfInFields(&newer), Kymo::eDxfNotSupported);

  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  EXPECT_EQ(QorDbDispRepMassElemSchem().dxfInFields(&file), Kymo::eDxfNotSupported);
}

} // namespace
