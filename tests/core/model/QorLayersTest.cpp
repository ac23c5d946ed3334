// QorLayersTest.cpp - layers, their states, and binding external-reference records.
#include <gtest/gtest.h>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbPlaceHolder.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyRxDictionary.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorDispComp.h"
#include "QorLayers.h"
#include "QorResourceManager.h"
#include "QorStreamVector.h"
#include "QorSymbolTables.h"

namespace {

KyDbObjectId addLayer(KyDbDatabase& db, const std::string& name)
{
  EXPECT_EQ(qorEnsureLayer(name, &db), Kymo::eOk);
  return qorGetLayerId(name, &db);
}

KyDbObjectId addLinetype(KyDbDatabase& db, const std::string& name, std::vector<double> dashes)
{
  KyDbOpenGuard<KyDbSymbolTable> table =
      qorOpenSymbolTable(KyDbLinetypeTableRecord::desc(), KyDbOpenMode::eForWrite, &db);
  auto record = std::make_unique<KyDbLinetypeTableRecord>();
  record->setName(name);
  record->setComments("- - -");
  record->setDashes(dashes);
  KyDbObjectId id;
  EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
  return id;
}

KyDbObjectId addLine(KyDbDatabase& db, KyDbObjectId layer)
{
  KyDbOpenGuard<KyDbBlockTableRecord> model(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(model->appendKyDbEntity(
                id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
            Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(line->setLayer(layer), Kymo::eOk);
  return id;
}

TEST(QorLayersTest, EnsuredLayersAreMadeOnceAndDrawnContinuous)
{
  KyDbDatabase db;
  const KyDbObjectId walls = addLayer(db, "WALLS");
  ASSERT_FALSE(walls.isNull());
  EXPECT_EQ(addLayer(db, "walls"), walls);
  EXPECT_EQ(qorGetLayerLinetypeId(walls, &db), db.continuousLinetype());
  EXPECT_EQ(qorEnsureLayer("bad<name", &db), Kymo::eInvalidInput);
  EXPECT_TRUE(qorGetLayerId("bad<name", &db).isNull());
  EXPECT_EQ(qorGetLinetypeId("CONTINUOUS", &db), db.continuousLinetype());
  EXPECT_TRUE(qorGetLinetypeId("none", &db).isNull());
}

TEST(QorLayersTest, CurrentLayer)
{
  KyDbDatabase db;
  const KyDbObjectId walls = addLayer(db, "WALLS");
  EXPECT_EQ(qorSetCurrentLayer(KyDbObjectId(), &db), Kymo::eNoDatabase);
  ASSERT_EQ(qorSetCurrentLayer(walls, &db), Kymo::eOk);
  KyDbObjectId current;
  std::string name;
  EXPECT_EQ(qorGetCurrentLayerName(current, name, &db), Kymo::eOk);
  EXPECT_EQ(current, walls);
  EXPECT_EQ(name, "WALLS");
}

TEST(QorLayersTest, PropertiesWithTheirDefaultsForALayerThatCannotBeOpened)
{
  KyDbDatabase db;
  const KyDbObjectId walls = addLayer(db, "WALLS");
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(walls, KyDbOpenMode::eForWrite);
    KyCmColor red;
    red.setColorIndex(1);
    ASSERT_EQ(layer->setColor(red), Kymo::eOk);
    ASSERT_EQ(layer->setLineWeight(50), Kymo::eOk);
  }
  KyDbObjectId plotStyle;
  EXPECT_EQ(qorGetLayerColorIndex(walls), 1);
  EXPECT_EQ(qorGetLayerLineWeight(walls), 50);
  EXPECT_EQ(qorGetLayerPlotStyleNameId(walls, plotStyle), KyDb::kPlotStyleNameById);
  EXPECT_FALSE(plotStyle.isNull());
  plotStyle = KyDbObjectId();
  EXPECT_EQ(qorGetLayerColorIndex(KyDbObjectId()), 7);
  EXPECT_EQ(qorGetLayerLineWeight(KyDbObjectId()), 0);
  EXPECT_EQ(qorGetLayerLinetypeId(KyDbObjectId(), &db), db.continuousLinetype());
  EXPECT_EQ(qorGetLayerPlotStyleNameId(KyDbObjectId(), plotStyle),
            KyDb::kPlotStyleNameIsDictDefault);
  EXPECT_TRUE(plotStyle.isNull());
}

TEST(QorLayersTest, HiddenWhenFrozenOrOff)
{
  KyDbDatabase db;
  const KyDbObjectId off = addLayer(db, "OFF"), frozen = addLayer(db, "FROZEN"),
                     shown = addLayer(db, "SHOWN");
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(off, KyDbOpenMode::eForWrite);
    layer->setIsOff(true);
    layer->setIsPlottable(false);
  }
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(frozen, KyDbOpenMode::eForWrite);
    ASSERT_EQ(layer->setIsFrozen(true), Kymo::eOk);
  }
  EXPECT_TRUE(qorIsLayerHidden(off, false));
  EXPECT_TRUE(qorIsLayerHidden(frozen, false));
  EXPECT_FALSE(qorIsLayerHidden(shown, false));
  EXPECT_FALSE(qorIsLayerHidden(KyDbObjectId(), true));
  bool isOff = true, isFrozen = true, plottable = false;
  EXPECT_EQ(qorGetLayerState(off, isOff, isFrozen, plottable, false), Kymo::eOk);
  EXPECT_TRUE(isOff);
  EXPECT_FALSE(isFrozen);
  EXPECT_FALSE(plottable);
  EXPECT_EQ(qorGetLayerState(frozen, isOff, isFrozen, plottable, false), Kymo::eOk);
  EXPECT_FALSE(isOff);
  EXPECT_TRUE(isFrozen);
  EXPECT_TRUE(plottable);
  EXPECT_EQ(qorGetLayerState(KyDbObjectId(), isOff, isFrozen, plottable, true),
            Kymo::eInvalidInput);
  EXPECT_FALSE(isOff || isFrozen || plottable);
}

TEST(QorLayersTest, LockedLayersAreReportedWhenAsked)
{
  ASSERT_TRUE(QorResourceManager::attach("QorCore40", QOR_CORE_TEXTS, ""));
  KyDbDatabase db;
  const KyDbObjectId locked = addLayer(db, "LOCKED");
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(locked, KyDbOpenMode::eForWrite);
    layer->setIsLocked(true);
  }
  const KyDbObjectId onLocked = addLine(db, locked);
  const KyDbObjectId onZero = addLine(db, db.layerZero());
  KyRxTestOutput output;
  EXPECT_TRUE(qorIsEntityIdOnLockedLayer(onLocked, false));
  EXPECT_EQ(output.take(), "");
  EXPECT_TRUE(qorIsEntityIdOnLockedLayer(onLocked, true));
  EXPECT_EQ(output.take(), "\nThe object is on a locked layer.");
  EXPECT_FALSE(qorIsEntityIdOnLockedLayer(onZero, true));
  EXPECT_EQ(output.take(), "");
  {
    KyDbOpenGuard<KyDbEntity> line(onZero, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->erase(), Kymo::eOk);
  }
  EXPECT_TRUE(qorIsEntityIdOnLockedLayer(onZero, false));
}

// An external reference's layer "SITE|A-WALL" drawn with its own dashed
// linetype and a plot style.
struct XrefLayer {
  KyDbObjectId layer, linetype;
};

XrefLayer addXrefLayer(KyDbDatabase& db)
{
  XrefLayer x;
  x.linetype = addLinetype(db, "SITE|DASHED", {0.5, -0.25});
  x.layer = addLayer(db, "SITE|A-WALL");
  KyDbObjectId thick;
  EXPECT_EQ(qorEnsurePlotStyleName(db, "Thick", thick), Kymo::eOk);
  KyDbOpenGuard<KyDbLayerTableRecord> layer(x.layer, KyDbOpenMode::eForWrite);
  KyCmColor blue;
  blue.setColorIndex(5);
  layer->setColor(blue);
  layer->setLinetypeObjectId(x.linetype);
  layer->setIsLocked(true);
  layer->setVPDFLT(true);
  EXPECT_EQ(layer->setPlotStyleName(thick), Kymo::eOk);
  return x;
}

/// Editor services whose current viewport is the one given, for a scope.
class QorViewportServices : public QorAppEditorServices {
public:
  explicit QorViewportServices(KyDbObjectId viewport) : mViewport(viewport) {}
  KyDbObjectId currentViewportId(KyDbObjectId& id) override { return id = mViewport; }

private:
  KyDbObjectId mViewport;
};

class QorCurrentViewportScope {
public:
  explicit QorCurrentViewportScope(KyDbObjectId viewport)
  {
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), new QorViewportServices(viewport));
  }
  ~QorCurrentViewportScope() { delete kyrxServiceDictionary()->remove(qorEditorServicesName()); }
  QorCurrentViewportScope(const QorCurrentViewportScope&) = delete;
  QorCurrentViewportScope& operator=(const QorCurrentViewportScope&) = delete;
};

TEST(QorLayersTest, ALayerFrozenInTheCurrentViewportIsHiddenThereWhenAsked)
{
  KyDbDatabase db;
  const KyDbObjectId frozenHere = addLayer(db, "FROZEN-HERE"),
                     frozenRef = addLayer(db, "SITE|FROZEN-HERE"), shown = addLayer(db, "SHOWN"),
                     shownRef = addLayer(db, "SITE|SHOWN");
  KyDbObjectId viewport;
  {
    auto made = std::make_unique<KyDbViewport>();
    ASSERT_EQ(made->freezeLayersInViewport({frozenHere, frozenRef}), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> paper(db.paperSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(paper->appendKyDbEntity(viewport, std::move(made)), Kymo::eOk);
  }
  struct Case {
    const char* name;
    KyDbObjectId layer;
    bool inViewport;
  };
  const auto check = [](const Case& c, bool checkViewport, bool hidden) {
    SCOPED_TRACE(std::string(c.name) + (checkViewport ? " checking the viewport" : ""));
    EXPECT_EQ(qorIsLayerHidden(c.layer, checkViewport), hidden);
    bool off = true, frozen = !hidden, plottable = false;
    EXPECT_EQ(qorGetLayerState(c.layer, off, frozen, plottable, checkViewport), Kymo::eOk);
    EXPECT_FALSE(off);
    EXPECT_EQ(frozen, hidden);
    EXPECT_TRUE(plottable);
  };
  const Case cases[] = {{"own layer", frozenHere, true},
                        {"reference's layer", frozenRef, true},
                        {"shown layer", shown, false},
                        {"shown reference's layer", shownRef, false}};
  // Without a current viewport only the layer itself counts.
  for (const Case& c : cases)
    check(c, true, false);
  QorCurrentViewportScope current(viewport);
  for (const Case& c : cases) {
    check(c, false, false);
    check(c, true, c.inViewport);
  }
  // Components are drawn by the same rule: not on a layer frozen in this viewport.
  QorStreamVector stream(&db);
  for (const Case& c : cases) {
    QorDispCompEnt component;
    component.setLayerId(c.layer);
    EXPECT_EQ(stream.isComponentDrawable(&component), !c.inViewport) << c.name;
  }
}

TEST(QorLayersTest, XrefLayerBindsToTheDrawingsLayerOfItsPlainName)
{
  KyDbDatabase db;
  const XrefLayer x = addXrefLayer(db);
  const KyDbObjectId wall = addLayer(db, "A-WALL");
  KyDbObjectId bound;
  ASSERT_EQ(qorBindXrefLayer(x.layer, db, bound), Kymo::eOk);
  EXPECT_EQ(bound, wall);
  EXPECT_TRUE(qorGetLinetypeId("DASHED", &db).isNull()); // nothing copied
  ASSERT_EQ(qorBindXrefLayer(wall, db, bound), Kymo::eOk);
  EXPECT_EQ(bound, wall);
  EXPECT_NE(qorBindXrefLayer(KyDbObjectId(), db, bound), Kymo::eOk);
  EXPECT_EQ(bound, db.layerZero());
}

TEST(QorLayersTest, XrefLayerWithoutACounterpartIsCopiedWithItsLinetype)
{
  KyDbDatabase db;
  const XrefLayer x = addXrefLayer(db);
  KyDbObjectId bound;
  ASSERT_EQ(qorBindXrefLayer(x.layer, db, bound), Kymo::eOk);
  EXPECT_EQ(bound, qorGetLayerId("A-WALL", &db));
  KyDbOpenGuard<KyDbLayerTableRecord> copy(bound, KyDbOpenMode::eForRead);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->color().colorIndex(), 5);
  EXPECT_TRUE(copy->isLocked());
  EXPECT_TRUE(copy->VPDFLT());
  EXPECT_EQ(copy->plotStyleName(), "Thick");
  const KyDbObjectId dashed = qorGetLinetypeId("DASHED", &db);
  EXPECT_EQ(copy->linetypeObjectId(), dashed);
  KyDbOpenGuard<KyDbLinetypeTableRecord> linetype(dashed, KyDbOpenMode::eForRead);
  ASSERT_TRUE(linetype);
  EXPECT_EQ(linetype->dashes(), (std::vector<double>{0.5, -0.25}));
  EXPECT_EQ(linetype->comments(), "- - -");
  // A second bind finds the copy.
  KyDbObjectId again;
  ASSERT_EQ(qorBindXrefLayer(x.layer, db, again), Kymo::eOk);
  EXPECT_EQ(again, bound);
}

TEST(QorLayersTest, PlotStyleNamesAreAddedOnce)
{
  KyDbDatabase db;
  KyDbObjectId first, second;
  ASSERT_EQ(qorEnsurePlotStyleName(db, "Thick", first), Kymo::eOk);
  ASSERT_EQ(qorEnsurePlotStyleName(db, "Thick", second), Kymo::eOk);
  EXPECT_EQ(first, second);
  KyDbOpenGuard<KyDbPlaceHolder> entry(first, KyDbOpenMode::eForRead);
  EXPECT_TRUE(entry);
}

} // namespace
