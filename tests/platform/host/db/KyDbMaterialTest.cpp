// KyDbMaterialTest.cpp - render materials: the diffuse channel, its checks,
// the material dictionary and filing through native and DXF files.
#include <cmath>

#include <gtest/gtest.h>

#include "KyDbDictionary.h"
#include "KyDbMaterial.h"
#include "KyDbTestUtil.h"

namespace {

// The refusal and round-trip tests call this again to get the expected value, so its fields must
// be fixed. 0.75 is exact in binary, so it can be compared with == after a trip through a file.
KyDbMaterialColor redOverride()
{
  KyDbMaterialColor color;
  color.method = KyDbMaterialColor::kOverride;
  color.factor = 0.75;
  color.color.setRGB(200, 10, 20);
  return color;
}

// A complete, valid map that a test can spoil in one place. The blend factor 0.5 is exact in
// binary, like the scale 2.5, so writing it as text loses nothing.
KyDbMaterialMap brickMap()
{
  KyDbMaterialMap map;
  map.source = KyDbMaterialMap::kFile;
  map.fileName = "textures/brick.png";
  map.blendFactor = 0.5;
  map.mapper.setProjection(KyDbMaterialMapper::kCylinder);
  map.mapper.setTiling(KyDbMaterialMapper::kClamp);
  map.mapper.setAutoTransform(KyDbMaterialMapper::kObject);
  KyGeMatrix3d scale;
  scale.setToScaling(2.5);
  map.mapper.setTransform(scale);
  return map;
}

/// Adds a material "Brick" to the drawing's material dictionary.
KyDbObjectId addBrick(KyDbDatabase& db)
{
  KyDbObjectId dictionaryId;
  // Without the third argument the lookup creates nothing, and a new drawing has no material
  // dictionary yet. This makes the helper usable once per drawing: a second call would find the
  // dictionary and fail here.
  EXPECT_EQ(kydbMaterialDictionaryId(&db, dictionaryId), Kymo::eKeyNotFound);
  EXPECT_EQ(kydbMaterialDictionaryId(&db, dictionaryId, true), Kymo::eOk);
  auto material = std::make_unique<KyDbMaterial>();
  EXPECT_EQ(material->setName("Brick"), Kymo::eOk);
  EXPECT_EQ(material->setDiffuse(redOverride(), brickMap()), Kymo::eOk);
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(dictionary->setAt("Brick", std::move(material), id), Kymo::eOk);
  return id;
}

// Each case starts from a valid colour and map and spoils one value, so a refusal can only come
// from that value.
TEST(KyDbMaterialTest, RefusesADiffuseChannelOutOfRange)
{
  const struct {
    const char* what;
    // The lambdas capture nothing, so they convert to this plain function pointer.
    void (*spoil)(KyDbMaterialColor&, KyDbMaterialMap&);
  } cases[] = {
      {"factor above 1", [](KyDbMaterialColor& c, KyDbMaterialMap&) { c.factor = 1.5; }},
      {"negative blend", [](KyDbMaterialColor&, KyDbMaterialMap& m) { m.blendFactor = -0.1; }},
      {"file map without file", [](KyDbMaterialColor&, KyDbMaterialMap& m) { m.fileName.clear(); }},
      {"unknown method",
       [](KyDbMaterialColor& c, KyDbMaterialMap&) { c.method = KyDbMaterialColor::Method(7); }},
      {"unknown tiling",
       [](KyDbMaterialColor&, KyDbMaterialMap& m) {
         m.mapper.setTiling(KyDbMaterialMapper::Tiling(9));
       }},
      {"auto transform 3",
       [](KyDbMaterialColor&, KyDbMaterialMap& m) {
         m.mapper.setAutoTransform(KyDbMaterialMapper::AutoTransform(3));
       }},
      {"transform not finite",
       [](KyDbMaterialColor&, KyDbMaterialMap& m) {
         KyGeMatrix3d bad;
         bad(0, 3) = std::nan("");
         m.mapper.setTransform(bad);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KyDbMaterial material;
    KyDbMaterialColor color = redOverride();
    KyDbMaterialMap map = brickMap();
    c.spoil(color, map);
    // The material is new, so what it holds after the refusal must still equal default objects.
    // This also shows that a good colour isn't stored when only the map is bad.
    EXPECT_EQ(material.setDiffuse(color, map), Kymo::eInvalidInput);
    KyDbMaterialColor kept;
    KyDbMaterialMap keptMap;
    material.diffuse(kept, keptMap);
    EXPECT_EQ(kept, KyDbMaterialColor());
    EXPECT_EQ(keptMap, KyDbMaterialMap());
  }
  KyDbMaterial material;
  EXPECT_EQ(material.setName(""), Kymo::eInvalidInput);
}

/// Counts "modified" of the object it watches.
struct ModifiedCounter : KyDbObjectReactor {
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

TEST(KyDbMaterialTest, AChangeTellsItsWatchers)
{
  KyDbDatabase db;
  const KyDbObjectId id = addBrick(db);
  ModifiedCounter counter;
  {
    // The inner scope closes the write guard before the count is read and before the object is
    // opened again for reading.
    KyDbOpenGuard<KyDbMaterial> material(id, KyDbOpenMode::eForWrite);
    material->addReactor(&counter);
    KyDbMaterialMap map = brickMap();
    // The stored map clamps, so tiling makes this a real change and not a second filing of the
    // same values.
    map.mapper.setTiling(KyDbMaterialMapper::kTile);
    ASSERT_EQ(material->setDiffuse(redOverride(), map), Kymo::eOk);
  }
  EXPECT_EQ(counter.count, 1);
  KyDbOpenGuard<KyDbMaterial> material(id, KyDbOpenMode::eForRead);
  // The counter is declared after the drawing and so is destroyed before it. Left attached, the
  // material would hold a pointer to a dead reactor.
  material->removeReactor(&counter);
}

// The parameter is the file extension, which is appended to "drawing" to form the file name.
class KyDbMaterialFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KyDbMaterialFileTest, RoundTripsThroughTheFile)
{
  KyDbTempFile folder("material");
  const std::string path = folder.path(std::string("drawing") + GetParam());
  {
    KyDbDatabase db;
    addBrick(db);
    ASSERT_EQ(db.saveAs(path), Kymo::eOk) << db.lastFileMessage();
  }
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDrawingFile(path), Kymo::eOk) << db.lastFileMessage();
  KyDbObjectId dictionaryId, id;
  // Asked for without creating it, so the dictionary must have come from the file.
  ASSERT_EQ(kydbMaterialDictionaryId(&db, dictionaryId), Kymo::eOk);
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForRead);
  ASSERT_EQ(dictionary->getAt("Brick", id), Kymo::eOk);
  KyDbOpenGuard<KyDbMaterial> material(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(material);
  EXPECT_EQ(material->name(), "Brick");
  KyDbMaterialColor color;
  KyDbMaterialMap map;
  material->diffuse(color, map);
  EXPECT_EQ(color, redOverride());
  // The map is compared field by field, so that the transform can go through isEqualTo while the
  // plain values are compared exactly.
  EXPECT_EQ(map.source, brickMap().source);
  EXPECT_EQ(map.fileName, brickMap().fileName);
  EXPECT_EQ(map.blendFactor, brickMap().blendFactor);
  EXPECT_EQ(map.mapper.tiling(), KyDbMaterialMapper::kClamp);
  EXPECT_EQ(map.mapper.projection(), KyDbMaterialMapper::kCylinder);
  EXPECT_EQ(map.mapper.autoTransform(), KyDbMaterialMapper::kObject);
  EXPECT_TRUE(map.mapper.transform().isEqualTo(brickMap().mapper.transform()));
}

INSTANTIATE_TEST_SUITE_P(Formats, KyDbMaterialFileTest, ::testing::Values(".qdf", ".dxf"));

} // namespace
