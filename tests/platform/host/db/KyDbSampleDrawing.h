// KyDbSampleDrawing.h - a drawing with a layer, a block, entities, xdata, an
// extension dictionary, a dictionary and an xrecord, for the file tests.
#pragma once
#include <memory>

#include "KyCmColor.h"
#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbTestUtil.h"
#include "KyDbText.h"
#include "KyResBuf.h"

// Fills a caller's database with one small drawing and returns the ids of its main objects. The
// layer, the registered application and the block go in first, because the line later moves to
// that layer and carries that application's xdata, and a second line goes inside the block. The
// inner scopes close their guards before the next step opens objects of its own. The settings
// dictionary and its xrecord come last, and their guards stay open until the function returns.
struct KyDbSample {
  KyDbObjectId line, circle, arc, text, layer, block, settings, record;
};

inline KyDbSample kydbBuildSample(KyDbDatabase& db)
{
  KyDbSample s;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("Walls");
    KyCmColor red;
    red.setRGB(200, 10, 20);
    layer->setColor(red);
    layer->setIsOff(true);
    layers->add(std::move(layer), s.layer);
    KyDbOpenGuard<KyDbRegAppTable> apps(db.regAppTableId(), KyDbOpenMode::eForWrite);
    auto app = std::make_unique<KyDbRegAppTableRecord>();
    app->setName("QORCORE");
    KyDbObjectId appId;
    apps->add(std::move(app), appId);
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName("Door");
    block->setOrigin({1, 2, 0});
    blocks->add(std::move(block), s.block);
  }
  s.line = addLine(db, {0, 0, 0}, {10, 5, 0.125});
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(
        s.circle, std::make_unique<KyDbCircle>(KyGePoint3d(3, 3, 0), KyGeVector3d(0, 0, 1), 2.5));
    space->appendKyDbEntity(
        s.arc, std::make_unique<KyDbArc>(KyGePoint3d(1, 1, 1), KyGeVector3d(0, 1, 0), 4, 0.5, 2));
    auto text = std::make_unique<KyDbText>();
    // The string ends in a line break, which a line-based text format can't hold as it is, so a
    // round trip through one has to encode it.
    text->setTextString("Kitchen ^2\n");
    text->setHeight(0.25);
    text->setRotation(0.3);
    space->appendKyDbEntity(s.text, std::move(text));
  }
  {
    KyDbOpenGuard<KyDbBlockTableRecord> door(s.block, KyDbOpenMode::eForWrite);
    KyDbObjectId inBlock;
    door->appendKyDbEntity(inBlock,
                           std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 2, 0)));
  }
  {
    KyDbOpenGuard<KyDbLine> line(s.line, KyDbOpenMode::eForWrite);
    line->setLayer(s.layer);
    line->setColorIndex(3);
    // Code and value pairs, ended by a 0 where the next code would stand. The pointer keeps the
    // chain and lends it to setXData.
    KyResBufPtr data(kyutBuildList(1001, "QORCORE", 1000, "wall", 1040, 0.3, 0));
    line->setXData(data.get());
    line->createExtensionDictionary();
  }
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  named->setAt("QOR_SETTINGS", std::make_unique<KyDbDictionary>(), s.settings);
  // Opened through the id that setAt has just filled in, so the dictionary has to be filed first.
  KyDbOpenGuard<KyDbDictionary> settings(s.settings, KyDbOpenMode::eForWrite);
  auto xrecord = std::make_unique<KyDbXrecord>();
  KyResBufPtr items(kyutBuildList(1, "first", 70, 3, 40, 1.5, 0));
  xrecord->setFromRbChain(items.get());
  settings->setAt("Units", std::move(xrecord), s.record);
  return s;
}
