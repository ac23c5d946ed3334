// QorStreamKymoTest.cpp - the stream base: defaults, property resolution,
// stacks under abuse, transforms, entry points and primitive decomposition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "KyDbDictionary.h"
#include "KyDbHatch.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbPlaceHolder.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc3d.h"
#include "KyGePlane.h"
#include "KyGiData.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAppEditorServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbMaterialDef.h"
#include "QorDispComp.h"
#include "QorGiAdapters.h"
#include "QorImpMaskProfile.h"
#include "QorStreamTestDrawing.h"

namespace {

// Gives an entity-ready colour from a bare index, because entity setters such as setColor take a
// KyCmColor while the stream's own pushes also accept the index directly.
KyCmColor indexColor(std::uint16_t index)
{
  KyCmColor color;
  color.setColorIndex(index);
  return color;
}

// Adds a linetype record holding a name and nothing else, which is enough here because the tests
// compare ids and draw no dashes. The check is an EXPECT because gtest's ASSERT macros return
// without a value and so don't compile in a function that returns an id; after a failure the
// caller gets the id as add left it.
KyDbObjectId addLinetype(KyDbDatabase& db, const std::string& name)
{
  KyDbOpenGuard<KyDbLinetypeTable> linetypes(db.linetypeTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbLinetypeTableRecord>();
  // The name has to be set before the record is moved into the table, since the unique_ptr is
  // empty from then on.
  record->setName(name);
  KyDbObjectId id;
  EXPECT_EQ(linetypes->add(std::move(record), id), Kymo::eOk);
  return id;
}

// Puts a placeholder object under the name in the drawing's plot style dictionary. Callers use the
// returned id purely as an identity to compare, so the placeholder's content plays no part.
KyDbObjectId addPlotStyle(KyDbDatabase& db, const std::string& name)
{
  KyDbOpenGuard<KyDbDictionary> names(db.plotStyleNameDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(names->setAt(name, std::make_unique<KyDbPlaceHolder>(), id), Kymo::eOk);
  return id;
}

// gtest builds a new fixture for each test, so changes to the drawing don't leak between tests.
// Member order matters: the drawing is built first, db refers into it, and the stream takes its
// address; destruction runs the other way, so the stream goes while its drawing still exists.
class QorStreamKymoTest : public ::testing::Test {
protected:
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  QorRecordingStream stream{&db};
};

TEST_F(QorStreamKymoTest, FreshStreamAnswersItsDefaults)
{
  // The default colour is held as the foreground method and still answers index 7, so code asking
  // for a number and code asking for the method both get an answer.
  EXPECT_EQ(stream.currentColor().colorMethod(), KyCm::kForeground);
  EXPECT_EQ(stream.currentColorIndex(), 7);
  EXPECT_EQ(stream.currentLinetype(), db.continuousLinetype());
  EXPECT_EQ(stream.currentLineWeight(), 0);
  EXPECT_EQ(stream.currentLinetypeScale(), 1.0);
  // Seeded with a recognisable id instead of null, so that a query writing to its argument would
  // be noticed.
  KyDbObjectId plotStyle = db.layerZero();
  EXPECT_EQ(stream.currentPlotStyle(plotStyle), 2);
  EXPECT_EQ(plotStyle, db.layerZero()); // left alone: no id was pushed
  EXPECT_EQ(stream.currentFillType(), 2);
  EXPECT_EQ(stream.shadeMode(), 0);
  EXPECT_EQ(stream.currentLayer(), db.layerZero());
  EXPECT_EQ(stream.regenType(), 2);
  EXPECT_EQ(stream.bodyDisplayMode(), 1);
  EXPECT_FALSE(stream.isTransformActive());
  EXPECT_EQ(stream.currentObject(), nullptr);
  // Isolines come from the drawing, changed or not.
  EXPECT_EQ(stream.numberOfIsolines(), std::uint32_t(db.isolines()));
  // Changed after the stream was built, which shows the count is read from the drawing at the time
  // of the question and not copied in the constructor.
  ASSERT_EQ(db.setIsolines(11), Kymo::eOk);
  EXPECT_EQ(stream.numberOfIsolines(), 11u);
}

// What each push leaves on top, one row a case; every row starts from a
// fresh stream that resolves by block (and by layer where it says so).
TEST_F(QorStreamKymoTest, ResolutionRulesAsOneTable)
{
  // Makes the drawing's default lineweight itself by-block. The row that pushes 25 and then
  // kLnWtByLwDefault depends on it: the default leads to by-block, and by-block leads to the 25
  // beneath it.
  db.setCelweight(KyDb::kLnWtByBlock);
  // The expected numbers in the rows come from these two layers: l1 has colour 1 and lineweight
  // 25, l2 has colour 2 and lineweight 50. Changing either layer in the test drawing changes what
  // the rows must expect.
  const KyDbObjectId l1 = drawing.l1, l2 = drawing.l2;
  // Each layer its own linetype and plot style, so a row that reads the
  // wrong layer or none shows it.
  const KyDbObjectId dashed = addLinetype(db, "DASHED"), hidden = addLinetype(db, "HIDDEN");
  // Given to l1 alone. l2 keeps the plot style it was made with, which is read into normal below.
  const KyDbObjectId thick = addPlotStyle(db, "Thick");
  KyDbObjectId normal;
  {
    // The block ends both write guards before the rows run, because the streams have to read these
    // layers to resolve by-layer values.
    KyDbOpenGuard<KyDbLayerTableRecord> outer(l1, KyDbOpenMode::eForWrite);
    ASSERT_EQ(outer->setLinetypeObjectId(dashed), Kymo::eOk);
    ASSERT_EQ(outer->setPlotStyleName(thick), Kymo::eOk);
    KyDbOpenGuard<KyDbLayerTableRecord> inner(l2, KyDbOpenMode::eForWrite);
    ASSERT_EQ(inner->setLinetypeObjectId(hidden), Kymo::eOk);
    normal = inner->plotStyleNameId();
  }
  // These two checks protect the rows that compare plot style ids: with a null id or the same id
  // on both layers, they would pass whichever layer was read.
  ASSERT_FALSE(normal.isNull());
  ASSERT_NE(normal, thick);
  // push fills the stacks and check asks for the result. They are separate so that the loop can
  // set the stream up before the first push. The lambdas capture the locals above by reference,
  // which holds because the loop runs in this same function.
  struct Case {
    const char* name;
    bool byLayer;
    std::function<void(QorStreamKymo&)> push;
    std::function<void(QorStreamKymo&)> check;
  };
  const Case cases[] = {
      {"by-block colour alone is the foreground", false,
       [](QorStreamKymo& s) { s.pushColorIndex(0); },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentColor().colorMethod(), KyCm::kForeground); }},
      {"by-block lineweight alone is 0", false,
       [](QorStreamKymo& s) { s.pushLineWeight(KyDb::kLnWtByBlock); },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), 0); }},
      {"by-block linetype alone is continuous", false,
       [&](QorStreamKymo& s) { s.pushLinetype(db.byBlockLinetype()); },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLinetype(), db.continuousLinetype()); }},
      {"by-block plot style alone is the default without id", false,
       [&](QorStreamKymo& s) { s.pushPlotStyle(KyDb::kPlotStyleNameByBlock, l1); },
       [](QorStreamKymo& s) {
         // The push handed in l1 as an id, so a null result shows that an id coming with by-block
         // isn't passed on when nothing encloses it.
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameIsDictDefault);
         EXPECT_TRUE(id.isNull());
       }},
      {"layer 0 alone stays layer 0", false, [&](QorStreamKymo& s) { s.pushLayer(db.layerZero()); },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLayer(), db.layerZero()); }},
      {"layer 0 inside L1 is L1", false,
       [&](QorStreamKymo& s) {
         // Layer 0 behaves like a by-block value for layers: with l1 beneath it, the content
         // counts as being on l1.
         s.pushLayer(l1);
         s.pushLayer(db.layerZero());
       },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLayer(), l1); }},
      {"by-block inside by-layer takes the outer layer's colour, not the inner's", false,
       [&](QorStreamKymo& s) {
         // By-layer resolution is off in this row, so 256 stays on the stack as by-layer. The
         // later 0 looks down to it and must use the layer that was current when 256 was pushed:
         // l1 gives 1, while l2, now on top, would give 2.
         s.pushLayer(l1);
         s.pushColorIndex(256);
         s.pushLayer(l2);
         s.pushColorIndex(0);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentColorIndex(), 1); }},
      {"by-layer resolved when pushed, then by-block takes it", true,
       [&](QorStreamKymo& s) {
         // The counterpart with by-layer resolution on: 256 has already become 1 by the time l2 is
         // pushed, so the 0 simply inherits a plain 1. Both routes must agree on the answer.
         s.pushLayer(l1);
         s.pushColorIndex(256);
         EXPECT_EQ(s.currentColorIndex(), 1);
         s.pushLayer(l2);
         s.pushColorIndex(0);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentColorIndex(), 1); }},
      {"by-block colour takes a plain colour above it", false,
       [](QorStreamKymo& s) {
         s.pushColorIndex(5);
         s.pushColorIndex(0);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentColorIndex(), 5); }},
      {"default lineweight by the drawing's by-block takes the 25 below", false,
       [](QorStreamKymo& s) {
         // Two steps are chained here: kLnWtByLwDefault is replaced by the drawing's setting,
         // by-block, and that in turn takes the enclosing 25. Stopping after the first step would
         // leave by-block as the answer.
         s.pushLineWeight(25);
         s.pushLineWeight(KyDb::kLnWtByLwDefault);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), 25); }},
      {"by-block lineweight inside by-layer takes the outer layer's", false,
       [&](QorStreamKymo& s) {
         // Same stack shape as for colours: by-block reaches the by-layer entry pushed under l1
         // and gives l1's 25, not the 50 of the layer on top.
         s.pushLayer(l1);
         s.pushLineWeight(KyDb::kLnWtByLayer);
         s.pushLayer(l2);
         s.pushLineWeight(KyDb::kLnWtByBlock);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), 25); }},
      {"by-layer lineweight resolved by the current layer", true,
       [&](QorStreamKymo& s) {
         s.pushLayer(l2);
         s.pushLineWeight(KyDb::kLnWtByLayer);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), 50); }},
      {"by-layer kept when by-layer resolution is off", false,
       [&](QorStreamKymo& s) {
         s.pushLayer(l2);
         s.pushLineWeight(KyDb::kLnWtByLayer);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), KyDb::kLnWtByLayer); }},
      {"by-block linetype inside by-layer takes the outer layer's linetype", false,
       [&](QorStreamKymo& s) {
         // dashed belongs to l1 and hidden to l2, so the linetype that comes back names the layer
         // it was read from.
         s.pushLayer(l1);
         s.pushLinetype(db.byLayerLinetype());
         s.pushLayer(l2);
         s.pushLinetype(db.byBlockLinetype());
       },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLinetype(), dashed); }},
      {"by-block plot style inside by-layer is the outer layer's, by id", false,
       [&](QorStreamKymo& s) {
         // The pushes carry empty ids, so the thick id in the check can't come from them; it has
         // to be read from l1's record. The kind changes too, from by-layer to by-id, because the
         // result now names one particular style.
         s.pushLayer(l1);
         s.pushPlotStyle(KyDb::kPlotStyleNameByLayer, {});
         s.pushLayer(l2);
         s.pushPlotStyle(KyDb::kPlotStyleNameByBlock, {});
       },
       [&](QorStreamKymo& s) {
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameById);
         EXPECT_EQ(id, thick);
       }},
      {"without by-block resolution a by-block colour stays by block", false,
       [](QorStreamKymo& s) {
         // Switched off ahead of the pushes. The 3 underneath would otherwise be picked up, and
         // the colour would no longer report by-block.
         s.setResolveByBlock(false);
         s.pushColorIndex(3);
         s.pushColorIndex(0);
       },
       [](QorStreamKymo& s) { EXPECT_TRUE(s.currentColor().isByBlock()); }},
      {"by-layer colour is the current layer's, not the enclosing one's", true,
       [&](QorStreamKymo& s) {
         // Two layers are stacked so that the enclosing one, colour 1, can be told from the
         // current one, colour 2.
         s.pushLayer(l1);
         s.pushLayer(l2);
         s.pushColorIndex(256);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentColorIndex(), 2); }},
      {"by-layer colour kept when by-layer resolution is off", false,
       [&](QorStreamKymo& s) {
         s.pushLayer(l1);
         s.pushColorIndex(256);
       },
       [](QorStreamKymo& s) { EXPECT_TRUE(s.currentColor().isByLayer()); }},
      {"a by-layer host colour is resolved as its index is", true,
       [&](QorStreamKymo& s) {
         s.pushLayer(l2);
         // Built through the colour method and not through index 256, since entities hand over
         // KyCmColor values; both spellings have to reach the same resolution.
         KyCmColor byLayer;
         byLayer.setColorMethod(KyCm::kByLayer);
         s.pushColor(byLayer);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentColorIndex(), 2); }},
      {"a by-block host colour takes the true colour above it", false,
       [](QorStreamKymo& s) {
         // An RGB colour has no palette index to inherit, so this shows that by-block takes over
         // the whole colour. The three channels differ, and the check on green would notice the
         // wrong one being returned.
         KyCmColor rgb, byBlock;
         rgb.setRGB(10, 20, 30);
         byBlock.setColorMethod(KyCm::kByBlock);
         s.pushColor(rgb);
         s.pushColor(byBlock);
       },
       [](QorStreamKymo& s) {
         const KyCmColor top = s.currentColor();
         EXPECT_TRUE(top.isByColor());
         EXPECT_EQ(top.green(), 20);
       }},
      {"an index past the palette is drawn in 7", false,
       [](QorStreamKymo& s) { s.pushColorIndex(300); },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentColorIndex(), 7); }},
      {"a layer that can't be read gives the defaults to by-layer values", true,
       [&](QorStreamKymo& s) {
         // A null layer id can't be opened, so none of the four by-layer values below has a layer
         // to read from. They fall back to what a fresh stream answers instead of staying
         // by-layer.
         s.pushLayer(KyDbObjectId());
         s.pushColorIndex(256);
         s.pushLinetype(db.byLayerLinetype());
         s.pushLineWeight(KyDb::kLnWtByLayer);
         s.pushPlotStyle(KyDb::kPlotStyleNameByLayer, thick);
       },
       [&](QorStreamKymo& s) {
         EXPECT_EQ(s.currentColor().colorMethod(), KyCm::kForeground);
         EXPECT_EQ(s.currentLinetype(), db.continuousLinetype());
         EXPECT_EQ(s.currentLineWeight(), 0);
         // The kind falls back to the dictionary default, yet the id pushed with it survives. This
         // differs from pushing the dictionary default directly, a row further down, where the id
         // is dropped.
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameIsDictDefault);
         EXPECT_EQ(id, thick) << "the id is left as it came";
       }},
      {"without by-block resolution layer 0 stays layer 0 inside L1", false,
       [&](QorStreamKymo& s) {
         // The by-block switch governs layers as well: with it off, layer 0 is no longer replaced
         // by the l1 beneath it.
         s.setResolveByBlock(false);
         s.pushLayer(l1);
         s.pushLayer(db.layerZero());
       },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLayer(), db.layerZero()); }},
      {"by-block linetype takes a plain linetype above it", false,
       [&](QorStreamKymo& s) {
         s.pushLinetype(hidden);
         s.pushLinetype(db.byBlockLinetype());
       },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLinetype(), hidden); }},
      {"by-layer linetype is the current layer's, not the enclosing one's", true,
       [&](QorStreamKymo& s) {
         s.pushLayer(l1);
         s.pushLayer(l2);
         s.pushLinetype(db.byLayerLinetype());
       },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLinetype(), hidden); }},
      {"by-layer linetype kept when by-layer resolution is off", false,
       [&](QorStreamKymo& s) {
         s.pushLayer(l2);
         s.pushLinetype(db.byLayerLinetype());
       },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLinetype(), db.byLayerLinetype()); }},
      {"without by-block resolution the by-block linetype stays", false,
       [&](QorStreamKymo& s) {
         s.setResolveByBlock(false);
         s.pushLinetype(dashed);
         s.pushLinetype(db.byBlockLinetype());
       },
       [&](QorStreamKymo& s) { EXPECT_EQ(s.currentLinetype(), db.byBlockLinetype()); }},
      {"by-block lineweight takes a plain lineweight above it", false,
       [](QorStreamKymo& s) {
         s.pushLineWeight(35);
         s.pushLineWeight(KyDb::kLnWtByBlock);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), 35); }},
      {"by-layer lineweight is the current layer's, not the enclosing one's", true,
       [&](QorStreamKymo& s) {
         s.pushLayer(l1);
         s.pushLayer(l2);
         s.pushLineWeight(KyDb::kLnWtByLayer);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), 50); }},
      {"without by-block resolution a by-block lineweight stays", false,
       [](QorStreamKymo& s) {
         s.setResolveByBlock(false);
         s.pushLineWeight(35);
         s.pushLineWeight(KyDb::kLnWtByBlock);
       },
       [](QorStreamKymo& s) { EXPECT_EQ(s.currentLineWeight(), KyDb::kLnWtByBlock); }},
      {"by-block plot style takes a plain plot style above it", false,
       [&](QorStreamKymo& s) {
         // Different ids come with the two pushes. The result must be normal, from the enclosing
         // entry, and not the thick that arrived with by-block.
         s.pushPlotStyle(KyDb::kPlotStyleNameById, normal);
         s.pushPlotStyle(KyDb::kPlotStyleNameByBlock, thick);
       },
       [&](QorStreamKymo& s) {
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameById);
         EXPECT_EQ(id, normal);
       }},
      {"by-layer plot style is the current layer's, not the enclosing one's", true,
       [&](QorStreamKymo& s) {
         // The layers go in the opposite order to the other rows, because l1 is the one whose plot
         // style was changed and it has to be the current layer here.
         s.pushLayer(l2);
         s.pushLayer(l1);
         s.pushPlotStyle(KyDb::kPlotStyleNameByLayer, {});
       },
       [&](QorStreamKymo& s) {
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameById);
         EXPECT_EQ(id, thick);
       }},
      {"by-layer plot style kept when by-layer resolution is off", false,
       [&](QorStreamKymo& s) {
         s.pushLayer(l1);
         s.pushPlotStyle(KyDb::kPlotStyleNameByLayer, {});
       },
       [](QorStreamKymo& s) {
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameByLayer);
       }},
      {"the dictionary default drops the id it came with", false,
       [&](QorStreamKymo& s) { s.pushPlotStyle(KyDb::kPlotStyleNameIsDictDefault, thick); },
       [](QorStreamKymo& s) {
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameIsDictDefault);
         EXPECT_TRUE(id.isNull());
       }},
      {"without by-block resolution a by-block plot style stays", false,
       [&](QorStreamKymo& s) {
         // With the switch off, the enclosing by-id entry is ignored and the kind comes back
         // exactly as pushed.
         s.setResolveByBlock(false);
         s.pushPlotStyle(KyDb::kPlotStyleNameById, normal);
         s.pushPlotStyle(KyDb::kPlotStyleNameByBlock, {});
       },
       [](QorStreamKymo& s) {
         KyDbObjectId id;
         EXPECT_EQ(s.currentPlotStyle(id), KyDb::kPlotStyleNameByBlock);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stream for each row keeps one row's pushes from becoming the enclosing values of the
    // next; there are no pops in the table.
    QorRecordingStream fresh(&db);
    // Must come before push, because by-layer values are resolved as they are pushed. Despite its
    // name the switch also governs linetypes, lineweights and plot styles, as the rows show.
    fresh.setResolveByLayerColors(c.byLayer);
    c.push(fresh);
    c.check(fresh);
  }
}

TEST_F(QorStreamKymoTest, EntityPropertiesPushAndPopAsOne)
{
  // The line is appended first and edited through its id afterwards, so its properties are read
  // back from an entity that lives in the drawing.
  auto made = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  made->setDatabaseDefaults(&db);
  const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(made));
  {
    // The write guard is confined to this block, so the line can be opened again for reading
    // below.
    KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLayer(drawing.l2), Kymo::eOk);
    line->setColor(indexColor(4));
    line->setLineWeight(30);
  }
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForRead);
  // One call pushes onto several stacks, and a single popProperties has to take back as many
  // entries. A property pushed here without its matching pop would shift what the caller sees on
  // that stack.
  stream.pushEntityProperties(line.get());
  EXPECT_EQ(stream.currentLayer(), drawing.l2);
  EXPECT_EQ(stream.currentColorIndex(), 4);
  EXPECT_EQ(stream.currentLineWeight(), 30);
  stream.popProperties();
  EXPECT_EQ(stream.currentColorIndex(), 7);
  EXPECT_EQ(stream.currentLayer(), db.layerZero());
  stream.popProperties(); // unbalanced: nothing
  EXPECT_EQ(stream.currentLineWeight(), 0);
}

TEST_F(QorStreamKymoTest, UnbalancedPopsAndDeepPushesLeaveTheStacksSound)
{
  // Popping an empty stack is allowed and leaves the default in place; callers need not check the
  // depth first.
  stream.popColor();
  stream.popLayer();
  stream.popPlotStyle();
  stream.popSelectionMarker();
  EXPECT_EQ(stream.currentColorIndex(), 7);
  // This pop reports whether it removed something, so on an empty stack the answer is false.
  EXPECT_FALSE(stream.popDisplayRepSet());

  // Far past the depth cap: pushes beyond it are refused, and their pops
  // take back only the refusals, so the outer colour survives.
  stream.pushColorIndex(1);
  // The extra 500 is well past the cap, so that many pushes at least are refused. If refusals
  // weren't counted, the same number of pops would reach down too far and remove the colour 1 as
  // well.
  constexpr int kDeep = int(kQorStreamMaxDepth) + 500;
  for (int i = 0; i < kDeep; ++i)
    stream.pushColorIndex(2);
  // The refused pushes leave the top as it was, and since they carry the same colour as the
  // accepted ones the answer is still 2.
  EXPECT_EQ(stream.currentColorIndex(), 2);
  for (int i = 0; i < kDeep; ++i)
    stream.popColor();
  EXPECT_EQ(stream.currentColorIndex(), 1);
  stream.popColor();
  EXPECT_EQ(stream.currentColorIndex(), 7);
}

// The switch is module-wide and not part of the stream, so it affects streams made later as well.
// The test sets it back to off at the end so that tests running afterwards find it so.
TEST_F(QorStreamKymoTest, HatchesKeepTheirMarkersOnlyUnderTheModuleSwitch)
{
  auto made = std::make_unique<KyDbHatch>();
  made->setPattern(KyDbHatch::kUserDefined, "_USER");
  // A three-cornered loop is enough to give the user-defined pattern an area to fill, and thus
  // some lines to record.
  made->appendLoop(KyDbHatch::kPolyline, {{0, 0}, {10, 0}, {0, 10}});
  made->setDatabaseDefaults(&db);
  const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(made));
  KyDbOpenGuard<KyDbEntity> hatch(id, KyDbOpenMode::eForRead);
  KyDbLine line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    qorSetHatchSelectionMarkers(on);
    // A new stream each time, so the marker and the recorded lines of the first pass don't show up
    // in the second.
    QorRecordingStream fresh(&db);
    fresh.drawEntity(hatch.get(), true);
    ASSERT_FALSE(fresh.lines.empty());
    // The recorder keeps the state in force when a line arrived. With the switch on, hatch lines
    // carry marker 1 and the family geometry flag; with it off, both are turned off.
    EXPECT_EQ(fresh.lines[0].familyGeometry, on);
    EXPECT_EQ(fresh.lines[0].marker, on ? 1 : 0);

    // A drawable's marker is taken from a hatch being drawn under the switch only.
    fresh.pushObject(hatch.get());
    // The adapter forwards drawable traits to the stream. Whether a marker set through it is taken
    // depends on the object on top of the stream's object stack, hence the pushObject before it.
    QorGiWorldDraw world(fresh);
    world.subEntityTraits().setSelectionMarker(5);
    EXPECT_EQ(fresh.currentSelectionMarker(), on ? 5 : 0);
    fresh.popObject();
    // With a line as the current object the marker is ignored whatever the switch says. The check
    // is that the marker isn't 6, because a value from the hatch step may still be in force.
    fresh.pushObject(&line);
    world.subEntityTraits().setSelectionMarker(6);
    EXPECT_NE(fresh.currentSelectionMarker(), 6);
  }
  qorSetHatchSelectionMarkers(false);
  EXPECT_TRUE(stream.familyGeometry()); // back on after every host entity
}

/// A sink drawing for a plot.
class QorPlottingStream : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  // The stream asks this virtual to learn whether it is plotting, and the base answers false.
  // Overriding it is enough to turn on the filter for layers that don't plot.
  bool isPlotGeneration() const override { return true; }
};

// Layers that don't plot are left out while plotting, entities and
// components alike; an entity drawn without its properties is not filtered.
TEST_F(QorStreamKymoTest, LayersThatDoNotPlotAreLeftOutOfPlotsOnly)
{
  {
    KyDbOpenGuard<KyDbLayerTableRecord> l1(drawing.l1, KyDbOpenMode::eForWrite);
    l1->setIsPlottable(false);
  }
  auto made = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  made->setDatabaseDefaults(&db);
  const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(made));
  // Opened for writing because its layer is set next, then kept open while the cases draw it, so
  // the same entity goes to the screen and to the plot.
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(line->setLayer(drawing.l1), Kymo::eOk);
  QorDispCompEnt component;
  component.setDatabaseDefaults(&db);
  component.setLayerId(drawing.l1);
  // drawn concerns the entity alone. The component is judged by its layer without a push, so its
  // result depends on plotting and not on pushProperties.
  struct Case {
    const char* name;
    bool plotting, pushProperties, drawn;
  };
  // The last case shows where the entity filter sits: the layer is looked at when the properties
  // are pushed, so a plot that skips the push draws the line even though its layer doesn't plot.
  const Case cases[] = {
      {"on screen", false, true, true},
      {"plotted", true, true, false},
      {"plotted without its properties", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorRecordingStream screen(&db);
    QorPlottingStream plot(&db);
    // Both operands are lvalues and one class derives from the other, so the conditional yields a
    // reference to the base part and copies nothing; the plotting override is still in effect
    // through sink.
    QorRecordingStream& sink = c.plotting ? plot : screen;
    sink.drawEntity(line.get(), c.pushProperties);
    EXPECT_EQ(sink.lines.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(sink.isComponentDrawable(&component), !c.plotting);
  }
}

TEST_F(QorStreamKymoTest, ComponentsOnLayerZeroAreDrawnWhateverItsState)
{
  // Both layers get the same two states, so the one difference left between the components is
  // which layer they are on.
  for (KyDbObjectId layer : {db.layerZero(), drawing.l1}) {
    KyDbOpenGuard<KyDbLayerTableRecord> record(layer, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->setIsOff(true), Kymo::eOk);
    ASSERT_EQ(record->setIsPlottable(false), Kymo::eOk);
  }
  QorDispCompEnt onZero, onOther;
  onZero.setDatabaseDefaults(&db);
  onZero.setLayerId(db.layerZero());
  onOther.setDatabaseDefaults(&db);
  onOther.setLayerId(drawing.l1);
  struct Case {
    const char* name;
    bool plotting, skipOff;
  };
  // Each case leaves a single reason to drop the component: the off state on screen, or the
  // non-plotting state in the plot, where skipping off layers is turned off.
  const Case cases[] = {{"off layers skipped", false, true}, {"plotted", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorRecordingStream screen(&db);
    QorPlottingStream plot(&db);
    QorRecordingStream& sink = c.plotting ? plot : screen;
    sink.setSkipOffLayers(c.skipOff);
    EXPECT_TRUE(sink.isComponentDrawable(&onZero));
    EXPECT_FALSE(sink.isComponentDrawable(&onOther));
  }
  // Without a component, or with nothing to skip, everything is drawn.
  EXPECT_TRUE(stream.isComponentDrawable(nullptr));
  // The layer of onOther is off, but not frozen, and this stream doesn't plot. With both switches
  // off, no reason remains to leave it out.
  stream.setSkipOffLayers(false);
  stream.setSkipFrozenLayers(false);
  EXPECT_TRUE(stream.isComponentDrawable(&onOther));
}

TEST_F(QorStreamKymoTest, ComponentPropertiesPushAndPopAsOne)
{
  QorDispCompEnt component;
  component.setDatabaseDefaults(&db);
  ASSERT_EQ(component.setLinetypeId(db.continuousLinetype()), Kymo::eOk);
  ASSERT_EQ(component.setLinetypeScale(3.0), Kymo::eOk);
  // Without by-layer resolution the linetype pushed next stays by-layer on the stack. Resolved, it
  // might turn into the continuous linetype too, and the last check couldn't tell the outer entry
  // from the component's.
  stream.setResolveByLayerColors(false);
  stream.pushLinetype(db.byLayerLinetype());
  // The component's linetype and scale go on together, so after one popProperties the scale must
  // be 1.0 again and the outer by-layer linetype must reappear.
  stream.pushComponentProperties(&component);
  EXPECT_EQ(stream.currentLinetype(), db.continuousLinetype());
  EXPECT_EQ(stream.currentLinetypeScale(), 3.0);
  stream.popProperties();
  EXPECT_EQ(stream.currentLinetypeScale(), 1.0);
  EXPECT_NE(stream.currentLinetype(), db.continuousLinetype());
}

// Each axis keeps its own factor; the angle of the drawing's UCS is measured
// from the x axis its normal gives.
TEST_F(QorStreamKymoTest, UnequalScalesAndTheUcsAngle)
{
  // Starts as the identity, so setting the diagonal gives a pure stretch: 2 along x, 3 along y, 4
  // along z.
  KyGeMatrix3d stretch;
  stretch(0, 0) = 2;
  stretch(1, 1) = 3;
  stretch(2, 2) = 4;
  ASSERT_EQ(stream.pushModelTransform(stretch), Kymo::eOk);
  EXPECT_TRUE(stream.isTransformScaled());
  EXPECT_FALSE(stream.isTransformUniformlyScaled());
  EXPECT_TRUE(stream.transformScale().isEqualTo(KyGeScale3d(2, 3, 4)));

  // The UCS x axis is world y and its y axis is minus world x, so the normal is world z. The
  // arbitrary axis algorithm gives world x for that normal, and turning world x to world y is 90
  // degrees.
  ASSERT_EQ(db.setUcs(KyGePoint3d(), KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis), Kymo::eOk);
  // Drops the stretch that is still pushed, along with an angle that may already have been
  // measured, so the new UCS is the one read.
  stream.reset();
  EXPECT_NEAR(stream.ucsRotationAngle(), std::numbers::pi / 2, 1e-12);
}

// A pooled stream lent again after a drawing left it full starts as a fresh
// one would, except for the modes it keeps.
TEST_F(QorStreamKymoTest, ResetAfterPushesStartsAfreshButKeepsTheColourModes)
{
  // Set before the by-layer linetype is pushed, so that entry stays unresolved on the stack and
  // can't pass for the drawing's default.
  stream.setResolveByLayerColors(false);
  KyDbLine line;
  stream.pushLayer(drawing.l1);
  stream.pushColorIndex(3);
  stream.pushLinetype(db.byLayerLinetype());
  stream.pushFillType(1);
  stream.pushSelectionMarker(9);
  stream.pushShadeMode(3);
  stream.pushObject(&line);
  stream.pushViewDirection(KyGeVector3d::kXAxis);
  stream.pushLineWeight(50);
  stream.pushLinetypeScale(2.0);
  // A layer id serves as the plot style id here: the stream keeps the id without opening it, and
  // being non-null it shows that reset really clears it.
  stream.pushPlotStyle(1, drawing.l2);
  stream.pushEdgeColorMode(2);
  stream.pushFaceColorMode(1);
  // The same translation goes on all three matrix stacks. It is not the identity, so a stack that
  // reset leaves out shows up in the checks below.
  const KyGeMatrix3d moved = KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3));
  ASSERT_EQ(stream.pushModelTransform(moved), Kymo::eOk);
  ASSERT_EQ(stream.pushModelToEyeTransform(moved), Kymo::eOk);
  ASSERT_EQ(stream.pushMappingTransform(moved), Kymo::eOk);
  stream.setThickness(2.0);
  stream.setFamilyGeometry(false);
  stream.setMappedOutputTag(4);
  stream.setFaceAttributeMask(3);
  // The opposite of the drawing's setting, whichever that is, so the check after the reset can't
  // pass by coincidence.
  stream.setSilhouetteMode(!db.dispSilh());
  QorDbDispRepSet set;
  stream.pushDisplayRepSet(&set);

  stream.reset();
  EXPECT_EQ(stream.currentDisplayRepSet(), nullptr);
  EXPECT_FALSE(stream.cutsBodies());
  // A new stream on the same drawing serves as the yardstick for most values, so this test keeps
  // holding if a default changes.
  const QorRecordingStream fresh(&db);
  EXPECT_EQ(stream.currentLayer(), fresh.currentLayer());
  EXPECT_EQ(stream.currentColorIndex(), fresh.currentColorIndex());
  EXPECT_EQ(stream.currentLinetype(), fresh.currentLinetype());
  EXPECT_EQ(stream.currentFillType(), fresh.currentFillType());
  EXPECT_EQ(stream.currentSelectionMarker(), 0);
  EXPECT_EQ(stream.shadeMode(), fresh.shadeMode());
  EXPECT_EQ(stream.currentObject(), nullptr);
  KyGeVector3d direction, freshDirection;
  stream.viewDirection(direction);
  fresh.viewDirection(freshDirection);
  EXPECT_TRUE(direction.isEqualTo(freshDirection));
  EXPECT_EQ(stream.currentLineWeight(), fresh.currentLineWeight());
  EXPECT_EQ(stream.currentLinetypeScale(), fresh.currentLinetypeScale());
  // Null to begin with, so finding it null afterwards means the l2 id pushed above did not outlive
  // the reset.
  KyDbObjectId plotStyle;
  EXPECT_EQ(stream.currentPlotStyle(plotStyle), 2);
  EXPECT_TRUE(plotStyle.isNull());
  EXPECT_FALSE(stream.isTransformActive());
  EXPECT_TRUE(stream.modelTransform().isEqualTo(KyGeMatrix3d::kIdentity));
  EXPECT_TRUE(stream.modelToEyeTransform().isEqualTo(KyGeMatrix3d::kIdentity));
  EXPECT_TRUE(stream.mappingTransform().isEqualTo(KyGeMatrix3d::kIdentity));
  EXPECT_EQ(stream.thickness(), 0.0);
  EXPECT_TRUE(stream.familyGeometry());
  EXPECT_EQ(stream.mappedOutputTag(), 0);
  EXPECT_EQ(stream.faceAttributeMask(), 0);
  EXPECT_EQ(stream.silhouetteMode(), db.dispSilh());
  // A fresh stream answers 0 for both colour modes; the 2 and 1 pushed before the reset are still
  // there. Whoever borrows a pooled stream must therefore set these modes and not count on the
  // defaults.
  EXPECT_EQ(stream.edgeColorMode(), 2) << "kept for the next drawing";
  EXPECT_EQ(stream.faceColorMode(), 1);
}

TEST_F(QorStreamKymoTest, TransformsComposeAndAbsurdOnesAreRefusedInPairs)
{
  stream.popModelTransform(); // at depth 0: the identity stays
  EXPECT_TRUE(stream.modelTransform().isEqualTo(KyGeMatrix3d()));
  // The pushed matrix is multiplied on the right, giving a * b. Nested content is thus placed in
  // the coordinates of what encloses it, and the order of the pushes matters.
  const KyGeMatrix3d a = KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0));
  const KyGeMatrix3d b = KyGeMatrix3d::scaling(2.0);
  ASSERT_EQ(stream.pushModelTransform(a), Kymo::eOk);
  ASSERT_EQ(stream.pushModelTransform(b), Kymo::eOk);
  EXPECT_TRUE(stream.modelTransform().isEqualTo(a * b));
  EXPECT_TRUE(stream.isTransformScaled());
  EXPECT_TRUE(stream.isTransformUniformlyScaled());
  EXPECT_TRUE((stream.inverseModelTransform() * a * b).isEqualTo(KyGeMatrix3d()));
  // A point pushed later is moved by b first: (1,0,0) -> (2,0,0) -> (12,0,0).
  stream.line3d(KyGePoint3d(1, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_TRUE(stream.lines.back().from.isEqualTo(KyGePoint3d(12, 0, 0)));

  // The identity with its z factor set to 0 flattens everything onto a plane and has no inverse,
  // so the cached inverse could not be built from it.
  KyGeMatrix3d flat;
  flat(2, 2) = 0.0;
  // One NaN in the translation would spread into each x coordinate moved by this matrix, and NaN
  // compares false with everything, so it has to be caught on entry.
  KyGeMatrix3d nan;
  nan(0, 3) = std::numeric_limits<double>::quiet_NaN();
  for (const KyGeMatrix3d& absurd : {flat, nan}) {
    // A refused push is still remembered as a level without effect. A caller that pushes, draws
    // and pops without looking at the status stays balanced: the pop removes the refusal and a * b
    // is untouched.
    EXPECT_EQ(stream.pushModelTransform(absurd), Kymo::eInvalidInput);
    EXPECT_TRUE(stream.modelTransform().isEqualTo(a * b));
    stream.popModelTransform(); // pairs with the refused push
    EXPECT_TRUE(stream.modelTransform().isEqualTo(a * b));
  }
  stream.popModelTransform();
  stream.popModelTransform();
  EXPECT_FALSE(stream.isTransformActive());

  const KyGeMatrix3d step = KyGeMatrix3d::translation(KyGeVector3d(1, 0, 0));
  // The statuses are ignored on purpose, as the pushes beyond the cap are refused. After the same
  // number of pops no translation may be left over.
  constexpr int kDeep = int(kQorStreamMaxDepth) + 10;
  for (int i = 0; i < kDeep; ++i)
    stream.pushModelTransform(step);
  for (int i = 0; i < kDeep; ++i)
    stream.popModelTransform();
  EXPECT_TRUE(stream.modelTransform().isEqualTo(KyGeMatrix3d()));
}

TEST_F(QorStreamKymoTest, PrimitivesDecomposeToLines)
{
  // The corners of a unit square double as four loose points for the polylines and as a 2 by 2
  // grid for the mesh; the cases count lines and don't look at where they run.
  const KyGePoint3d p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::uint8_t hidden[4] = {0, 0, 0, 0};
  // An open run of n points gives n - 1 lines and a closed one gives n. One closed point therefore
  // still gives a line, from the point to itself, and two give the segment there and back. A mesh
  // needs two rows and two columns before it has a cell, and one cell has four edges.
  const struct {
    const char* name;
    std::function<void(QorStreamKymo&)> draw;
    std::size_t lines;
  } cases[] = {
      {"open polyline of one point",
       [&](QorStreamKymo& s) { s.polylinePrimitive(p, 1, false, 0, nullptr); }, 0},
      {"closed polyline of one point",
       [&](QorStreamKymo& s) { s.polylinePrimitive(p, 1, true, 0, nullptr); }, 1},
      {"closed polyline of two points",
       [&](QorStreamKymo& s) { s.polylinePrimitive(p, 2, true, 0, nullptr); }, 2},
      {"polygon with every edge hidden",
       [&](QorStreamKymo& s) { s.polygonPrimitive(p, hidden, 4); }, 0},
      {"mesh of one row",
       [&](QorStreamKymo& s) { s.meshPrimitive(1, 4, p, nullptr, nullptr, nullptr); }, 0},
      {"mesh of one cell",
       [&](QorStreamKymo& s) { s.meshPrimitive(2, 2, p, nullptr, nullptr, nullptr); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorRecordingStream fresh(&db);
    c.draw(fresh);
    EXPECT_EQ(fresh.lines.size(), c.lines);
  }
  // A circle's samples close on themselves: the last (the first again) is dropped.
  stream.circArcPrimitive(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 3.0));
  ASSERT_EQ(stream.polylines.size(), 1u);
  EXPECT_TRUE(stream.polylines[0].closed);
  EXPECT_EQ(stream.polylines[0].kind, kQorPointsCircArc);
  // If the repeated first sample were kept, a sink that closes the curve would add a segment of no
  // length.
  EXPECT_FALSE(stream.polylines[0].points.front().isEqualTo(stream.polylines[0].points.back()));
}

TEST_F(QorStreamKymoTest, HostStyleCallsDropDegenerateShapesAndExtrudeThickness)
{
  // A radius this small counts as no circle at all, and three points of which two coincide don't
  // determine one. Both are dropped quietly.
  stream.circle(KyGePoint3d(0, 0, 0), 1e-12, KyGeVector3d::kZAxis);
  stream.circleThrough3Points(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0));
  EXPECT_TRUE(stream.lines.empty());

  stream.setThickness(2.0);
  stream.circle(KyGePoint3d(0, 0, 0), 1.0, KyGeVector3d::kZAxis);
  // With a thickness the circle turns into the wall of a cylinder, sent as one mesh instead of a
  // curve.
  ASSERT_EQ(stream.meshes.size(), 1u);
  EXPECT_EQ(stream.meshes[0].first, 2u);
  // No caps without shading. Polygons of four points or fewer are left out of the test because the
  // wall's own cells are that small, while a cap has a point for each sample of the circle.
  EXPECT_TRUE(std::none_of(stream.polylines.begin(), stream.polylines.end(), [](const auto& p) {
    return p.kind == kQorPointsArea && p.points.size() > 4;
  }));
  stream.pushShadeMode(kQorDrawShaded);
  stream.circle(KyGePoint3d(0, 0, 0), 10.0, KyGeVector3d::kZAxis);
  const auto caps = std::count_if(stream.polylines.begin(), stream.polylines.end(),
                                  [](const auto& p) { return p.points.size() > 4; });
  // In shaded mode the extruded circle is closed at both ends, one cap at the bottom and one at
  // the top. The earlier unshaded circle added none, so the count over everything recorded is
  // exactly two.
  EXPECT_EQ(caps, 2);
  stream.popShadeMode();
  // The thickness would also extrude the polylines that follow, so it is cleared before them.
  stream.setThickness(0.0);

  // A host polyline whose last point is its first is drawn closed without it.
  stream.polylines.clear();
  // Four points whose last repeats the first: the stream drops the repeat and sets the closed
  // flag, leaving three points.
  const KyGePoint3d closedRing[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
  stream.polyline(4, closedRing);
  // Dropping the repeat here would leave a single point, so two equal points stay an open polyline
  // with both of them.
  const KyGePoint3d twice[2] = {{0, 0, 0}, {0, 0, 0}};
  stream.polyline(2, twice);
  ASSERT_EQ(stream.polylines.size(), 2u);
  EXPECT_TRUE(stream.polylines[0].closed);
  EXPECT_EQ(stream.polylines[0].points.size(), 3u);
  EXPECT_FALSE(stream.polylines[1].closed);
  EXPECT_EQ(stream.polylines[1].points.size(), 2u);
}

/// A sink that extrudes curves by the thickness itself, as a display does.
class QorThickSink : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  // Tells the stream that the sink wants the plain curve and applies the thickness by itself; the
  // base answers false and has the stream build the wall.
  bool handlesThickness() const override { return true; }
};

TEST_F(QorStreamKymoTest, ASinkApplyingThicknessGetsCurvesUnlessShadedOrScaled)
{
  // The stream extrudes itself only what the sink would get wrong: a shaded
  // circle (its caps), and circles and arcs under a scaling transform.
  enum class Shape { Circle, Arc, ArcThroughPoints };
  // extruded means that the stream built the wall itself and sent a mesh. Otherwise the sink must
  // receive a circular arc polyline, and the two checks at the end of the loop require exactly one
  // of these outcomes.
  struct Case {
    const char* name;
    Shape shape;
    bool shaded;
    bool scaled;
    bool extruded;
  };
  // Shading matters for the circle alone, as an open arc has no caps to fill. Scaling matters for
  // circles and arcs given by centre and radius, while an arc through three points stays a curve
  // under scaling too.
  const Case cases[] = {
      {"circle", Shape::Circle, false, false, false},
      {"shaded circle", Shape::Circle, true, false, true},
      {"scaled circle", Shape::Circle, false, true, true},
      {"arc", Shape::Arc, false, false, false},
      {"shaded arc", Shape::Arc, true, false, false},
      {"scaled arc", Shape::Arc, false, true, true},
      {"scaled arc through points", Shape::ArcThroughPoints, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One sink for each case, so the shade mode and the scaling pushed below need no pops.
    QorThickSink sink(&db);
    sink.setThickness(2.0);
    if (c.shaded)
      sink.pushShadeMode(kQorDrawShaded);
    if (c.scaled) {
      ASSERT_EQ(sink.pushModelTransform(KyGeMatrix3d::scaling(2.0)), Kymo::eOk);
    }
    const KyGePoint3d o(0, 0, 0);
    switch (c.shape) {
    case Shape::Circle:
      sink.circle(o, 1.0, KyGeVector3d::kZAxis);
      break;
    case Shape::Arc:
      sink.circularArc(o, 1.0, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, kKyGiArcSimple);
      break;
    case Shape::ArcThroughPoints:
      sink.circularArcThrough3Points(KyGePoint3d(1, 0, 0), KyGePoint3d(0, 1, 0),
                                     KyGePoint3d(-1, 0, 0), kKyGiArcSimple);
      break;
    }
    EXPECT_EQ(sink.meshes.size(), c.extruded ? 1u : 0u);
    const bool asCurve = std::any_of(sink.polylines.begin(), sink.polylines.end(),
                                     [](const auto& p) { return p.kind == kQorPointsCircArc; });
    EXPECT_EQ(asCurve, !c.extruded);
  }
}

TEST_F(QorStreamKymoTest, ConstructionLinesGoOneModelSizeBeyondTheirPoints)
{
  // The direction runs from the first point to the second. The line goes 1e6 beyond both: from 0
  // back to -1e6, and from 1 on to 1 + 1e6.
  stream.xline(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  ASSERT_EQ(stream.lines.size(), 1u);
  EXPECT_NEAR(stream.lines[0].from.x, -1e6, 1e-6);
  EXPECT_NEAR(stream.lines[0].to.x, 1 + 1e6, 1e-6);
  // A ray keeps its first point exactly and is extended past the second one alone, so y runs from
  // 0 to 1 + 1e6.
  stream.ray(KyGePoint3d(2, 0, 0), KyGePoint3d(2, 1, 0));
  ASSERT_EQ(stream.lines.size(), 2u);
  EXPECT_TRUE(stream.lines[1].from.isEqualTo(KyGePoint3d(2, 0, 0)));
  EXPECT_NEAR(stream.lines[1].to.y, 1 + 1e6, 1e-6);
  stream.xline(KyGePoint3d(3, 3, 3), KyGePoint3d(3, 3, 3)); // no direction: nothing
  EXPECT_EQ(stream.lines.size(), 2u);
}

TEST_F(QorStreamKymoTest, TextIsSpelledOutInItsShapeFontOrRefusedWithoutOne)
{
  {
    // The test font exists for the length of this block. The stream made after it relies on the
    // font being gone again.
    const QorStreamTestFont font;
    KyGiTextStyle style;
    style.setFileName("txt");
    style.setTextSize(2.0);
    // At 45 degrees the slant moves a point sideways by its own height. The stroke of "I" is 2
    // high, so from (5, 0, 0) its upper end lands at (5 + 2, 2, 0).
    style.setObliquingAngle(std::numbers::pi / 4);
    style.setXScale(3.0);
    stream.text(KyGePoint3d(5, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "I", -1, false,
                style);
    // "I" stands for the text size; the slant leans the stroke, the width
    // factor has no x to stretch at the stroke's foot.
    ASSERT_EQ(stream.lines.size(), 1u);
    EXPECT_TRUE(stream.lines[0].from.isEqualTo(KyGePoint3d(5, 0, 0)));
    EXPECT_TRUE(stream.lines[0].to.isEqualTo(KyGePoint3d(7, 2, 0)));

    // Arcs keep their shape: neither width factor nor slant applies to them.
    stream.text(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "O", -1, false,
                style);
    ASSERT_EQ(stream.polylines.size(), 1u);
    EXPECT_EQ(stream.polylines[0].kind, kQorPointsCircArc);
    const auto& samples = stream.polylines[0].points;
    // Evenly spaced samples of a round circle of radius 2 about their mean.
    KyGeVector3d sum;
    for (const KyGePoint3d& p : samples)
      sum += p.asVector();
    // The mean of evenly spaced samples is the centre only if no sample is counted twice, so this
    // also depends on the repeated first point having been dropped.
    const KyGePoint3d center = KyGePoint3d::kOrigin + sum / double(samples.size());
    for (const KyGePoint3d& p : samples)
      EXPECT_NEAR(p.distanceTo(center), 2.0, 1e-9);

    // Under a stretch the caller's style comes back as it was.
    stream.pushModelTransform(KyGeScale3d(3, 1, 1).matrix());
    // The stretch is applied by working on the text size and width factor, so the two checks below
    // make sure the style passed in isn't left with the changed values.
    stream.text3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "I", -1, false, style);
    stream.popModelTransform();
    EXPECT_EQ(style.textSize(), 2.0);
    EXPECT_EQ(style.xScale(), 3.0);
  }
  // Without the font and its fallback nothing is drawn and the user is told.
  QorRecordingStream bare(&db);
  KyGiTextStyle style;
  style.setFileName("txt");
  // Has to exist before the text call, since it collects what is printed while it lives.
  const QorStreamPrinted printed;
  bare.text(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, "I", -1, false, style);
  EXPECT_TRUE(bare.lines.empty());
  EXPECT_NE(printed.text().find("cannot be loaded"), std::string::npos) << printed.text();
}

TEST_F(QorStreamKymoTest, MirroredShellsKeepTheirFacesOrientation)
{
  const KyGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The face list is a count followed by that many point indices: one triangle over points 0, 1
  // and 2.
  const std::int32_t faces[4] = {3, 0, 1, 2};
  // Three different flags, so that a wrong order shows. They belong to the edges 0->1, 1->2 and
  // 2->0; turning the face round to 2, 1, 0 has to carry them along with their edges.
  const std::uint8_t flags[3] = {1, 0, 2};
  KyGiEdgeData edges;
  edges.setVisibility(flags);
  KyGeMatrix3d mirror;
  // Mirroring in the xy plane leaves these points where they are, as their z is 0. What changes is
  // the sense of the faces, so the test sees the reordering alone.
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis));
  ASSERT_EQ(stream.pushModelTransform(mirror), Kymo::eOk);
  // The stream recognises a mirrored transform by its handedness, which appears here as a negative
  // z factor.
  EXPECT_LT(stream.transformScale().sz, 0.0);
  stream.shell(3, points, 4, faces, &edges);
  stream.popModelTransform();
  // Reversing the indices undoes the flip that the mirror gives the face normal, so a shaded face
  // still points outwards.
  EXPECT_EQ(stream.shellFaces, (std::vector<std::int32_t>{3, 2, 1, 0}));
  // Edge 0 (2->1) is the old edge 1, edge 1 (1->0) the old edge 0, the closing edge stays.
  EXPECT_EQ(stream.shellEdges, (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST_F(QorStreamKymoTest, MirroredMeshesTakeEachRowBackwards)
{
  struct MeshPoints : QorRecordingStream {
    using QorRecordingStream::QorRecordingStream;
    // Replaces the primitive to catch the points just as the entry point passes them on, already
    // transformed and reordered.
    void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                       const KyGiEdgeData*, const KyGiFaceData*, const KyGiVertexData*) override
    {
      // Copied out, because the array belongs to the caller and need not outlive this call.
      drawn.assign(points, points + rows * columns);
    }
    std::vector<KyGePoint3d> drawn;
  };
  // Two rows of three points; x counts along a row and y gives the row, which makes the expected
  // orders easy to read.
  const KyGePoint3d points[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis));
  const KyGeMatrix3d moved = KyGeMatrix3d::translation(KyGeVector3d(0, 0, 1));
  struct Case {
    const char* name;
    const KyGeMatrix3d& transform;
    std::vector<KyGePoint3d> drawn;
  };
  // Mirrored, x runs 2, 1, 0 within a row while the rows keep their order, which is enough to turn
  // the cells round. The moved case shows that a transform without mirroring leaves the order
  // alone.
  const Case cases[] = {
      {"mirrored", mirror, {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 0}}},
      {"moved", moved, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPoints sink(&db);
    ASSERT_EQ(sink.pushModelTransform(c.transform), Kymo::eOk);
    sink.mesh(2, 3, points);
    EXPECT_EQ(sink.drawn, c.drawn);
  }
}

TEST_F(QorStreamKymoTest, DamagedShellsAndMeshesAreSkipped)
{
  const KyGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Claims a face of five points where three entries follow, so reading it through would run off
  // the end of the list.
  const std::int32_t pastTheEnd[4] = {5, 0, 1, 2};
  // The count is right, but index 7 lies outside the three points.
  const std::int32_t badIndex[4] = {3, 0, 1, 7};
  // A face of no points: the list is well formed and there is nothing to draw.
  const std::int32_t emptyFace[2] = {0, 0};
  for (const std::int32_t* faces : {pastTheEnd, badIndex}) {
    stream.shell(3, points, 4, faces);
    // The primitive is called directly as well as through shell, because it can be reached without
    // the entry point and has to check the list itself.
    stream.shellPrimitive(3, points, 4, faces, nullptr, nullptr, nullptr);
  }
  stream.shell(3, points, 2, emptyFace);
  // Rows times columns past 32 bits would wrap to a small count.
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(1, 0, 0)));
  // 65536 times 65536 is 2 to the 32nd, whose low 32 bits are 0. The array holds three points, so
  // the mesh must be dropped before the transform starts moving them.
  stream.mesh(65536, 65536, points);
  stream.popModelTransform();
  EXPECT_TRUE(stream.meshes.empty());
  EXPECT_TRUE(stream.lines.empty());
}

TEST_F(QorStreamKymoTest, LightweightPolylinesGoWholeOrInPieces)
{
  // Six vertices zigzag between y = 0 and y = 1, giving five straight segments that don't merge
  // into one another.
  KyDbPolyline polyline;
  for (unsigned i = 0; i < 6; ++i)
    polyline.addVertexAt(i, KyGePoint2d(i, i % 2), 0.0, 0.0, 0.0);
  // Untransformed, the primitive gets the whole polyline whatever was asked.
  stream.pline(polyline, 1, 2);
  ASSERT_EQ(stream.plines.size(), 1u);
  // The pair of zeros stands for the whole polyline, although 1 and 2 were asked for.
  EXPECT_EQ(stream.plines[0], std::make_pair(0u, 0u));
  EXPECT_EQ(stream.lines.size(), 5u); // and it explodes whole
  // Stretched, only the segments asked for go through the entry points.
  stream.lines.clear();
  stream.pushModelTransform(KyGeScale3d(2, 1, 1).matrix());
  stream.pline(polyline, 1, 2);
  stream.popModelTransform();
  // Still the one entry from before: under a stretch the polyline no longer reaches the primitive
  // that takes it in one piece.
  EXPECT_EQ(stream.plines.size(), 1u);
  EXPECT_EQ(stream.lines.size(), 5u);
}

TEST_F(QorStreamKymoTest, StretchedArcsAreSampledInsteadOfMoved)
{
  const struct {
    const char* name;
    std::function<void(QorStreamKymo&)> draw;
  } cases[] = {
      {"circle",
       [](QorStreamKymo& s) {
         s.circArc3d(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 10.0));
       }},
      {"ellipse",
       [](QorStreamKymo& s) {
         // Both radii are 10, so this ellipse has the shape of the circle above and the same
         // expected extents serve both cases.
         s.ellipArc3d(KyGeEllipArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis,
                                     KyGeVector3d::kYAxis, 10.0, 10.0));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, as the checks look at the last polyline recorded and must not find
    // the one from the case before.
    stream.polylines.clear();
    stream.pushModelTransform(KyGeScale3d(2, 1, 1).matrix());
    c.draw(stream);
    stream.popModelTransform();
    ASSERT_FALSE(stream.polylines.empty());
    double maxX = 0, maxY = 0;
    for (const KyGePoint3d& p : stream.polylines.back().points) {
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    // The stretch doubles x, so the radius of 10 becomes 20, and a sample lies right on the x
    // axis. The tolerance for y is far wider because the samples need not hit the very top of the
    // curve.
    EXPECT_NEAR(maxX, 20.0, 1e-9);
    EXPECT_NEAR(maxY, 10.0, 0.6);
  }
}

} // namespace

/// Editor services that know a view direction for one drawing only.
class QorStreamTestEditor : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorStreamTestEditor)
  KyDbDatabase* document = nullptr;
  // Answers for the one drawing set in document; false makes the stream go on to
  // currentViewDirection. The two methods give different axes, so a test can tell which of them
  // was asked.
  bool getDocumentViewDirection(KyGeVector3d& direction, KyDbDatabase* database) override
  {
    if (database != document)
      return false;
    direction = KyGeVector3d::kXAxis;
    return true;
  }
  KyGeVector3d currentViewDirection(KyGeVector3d& direction) override
  {
    direction = -KyGeVector3d::kYAxis;
    return direction;
  }
};

KYRX_DEFINE_MEMBERS(QorStreamTestEditor, QorAppEditorServices, 0, nullptr)

namespace {

/// The test editor registered while it lives.
class QorStreamEditorInstalled {
public:
  // Puts the editor into the service dictionary under the name the stream looks it up by. The
  // object itself was already made by the member initialiser, which runs before this body.
  QorStreamEditorInstalled()
  {
    // A function-local static is initialised once in the process, so the class is registered by
    // the first installer and later ones skip it.
    static const bool registered = [] {
      QorStreamTestEditor::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    // atPut hands back the service that was registered under this name, which is kept for the
    // destructor to restore.
    mPrevious = kyrxServiceDictionary()->atPut(qorEditorServicesName(), editor);
  }
  ~QorStreamEditorInstalled()
  {
    // remove returns the object it takes out, so the test editor is deleted here. The earlier
    // service goes back afterwards and only if there was one.
    delete kyrxServiceDictionary()->remove(qorEditorServicesName());
    if (mPrevious)
      kyrxServiceDictionary()->atPut(qorEditorServicesName(), mPrevious);
  }
  // Not copyable, because two copies would both remove and delete the service in their
  // destructors.
  QorStreamEditorInstalled(const QorStreamEditorInstalled&) = delete;
  QorStreamEditorInstalled& operator=(const QorStreamEditorInstalled&) = delete;
  QorStreamTestEditor* editor = new QorStreamTestEditor;

private:
  KyRxObject* mPrevious = nullptr;
};

// The switches start on, the stacks answer their defaults, and the queries a
// sink may answer otherwise give the base stream's answers.
TEST_F(QorStreamKymoTest, FreshStreamSwitchesAndQueries)
{
  EXPECT_TRUE(stream.skipOffLayers());
  EXPECT_TRUE(stream.skipFrozenLayers());
  EXPECT_TRUE(stream.resolveByBlock());
  EXPECT_TRUE(stream.resolveByLayer());
  // The setters return the value now in force, not the earlier one: the switch was on and the
  // answer is false.
  EXPECT_FALSE(stream.setSkipOffLayers(false));
  EXPECT_FALSE(stream.skipOffLayers());
  EXPECT_FALSE(stream.setFamilyGeometry(false));
  EXPECT_FALSE(stream.familyGeometry());
  EXPECT_EQ(stream.setFaceAttributeMask(6), 6);
  EXPECT_EQ(stream.edgeColorMode(), 0);
  EXPECT_EQ(stream.faceColorMode(), 0);
  EXPECT_EQ(stream.currentSelectionMarker(), 0);
  EXPECT_EQ(stream.currentDisplayConfiguration(), nullptr);
  EXPECT_EQ(stream.currentDisplayRep(), nullptr);
  EXPECT_EQ(stream.currentMaterial(), nullptr);
  EXPECT_EQ(stream.currentMaterialDisplayRep(), nullptr);
  EXPECT_EQ(stream.currentBlockReference(), nullptr);
  EXPECT_FALSE(stream.cutsBodies());
  EXPECT_FALSE(stream.isClipping());
  EXPECT_TRUE(stream.drawsHatching());
  EXPECT_TRUE(stream.wantsMappedOutput());
  EXPECT_FALSE(stream.isPerspective());
  EXPECT_FALSE(stream.regenAbort());
  EXPECT_FALSE(stream.isDragging());
  EXPECT_FALSE(stream.isPlotGeneration());
  // The base gives fixed deviations whatever the point; sinks that know their view can override
  // them.
  EXPECT_EQ(stream.circleDeviation(KyGePoint3d()), 0.5);
  EXPECT_EQ(stream.facetDeviation(KyGePoint3d()), 1.0);
  EXPECT_TRUE(stream.drawsAuxiliaryGraphics());
  EXPECT_FALSE(stream.collectsSolids());
  EXPECT_FALSE(stream.hasRenderTraits());
  EXPECT_FALSE(stream.handlesThickness());
  // Shaded, hidden-line regeneration and shaded bodies.
  stream.pushShadeMode(kQorDrawShaded);
  // Neither value is stored. Both are worked out from the shade mode on top, so the regeneration
  // type goes from 2 to 3 with the push and is 2 again after the pop.
  EXPECT_EQ(stream.regenType(), 3);
  EXPECT_EQ(stream.bodyDisplayMode(), 8);
  stream.popShadeMode();
  EXPECT_EQ(stream.regenType(), 2);
}

// The facet deviation and isolines are the stream's drawing's, else the
// working drawing's, else fixed ones; silhouettes follow the drawing.
TEST_F(QorStreamKymoTest, SettingsComeFromTheStreamsDrawingElseTheWorkingOne)
{
  ASSERT_EQ(db.setFacetres(2.5), Kymo::eOk);
  EXPECT_EQ(stream.deviation(kKyGiMaxDevForCurve, KyGePoint3d()), 2.5);
  // A stream without a drawing is allowed: its ids come back null and its angle 0 instead of the
  // queries failing.
  QorRecordingStream bare;
  EXPECT_EQ(bare.database(), nullptr);
  EXPECT_FALSE(bare.silhouetteMode());
  EXPECT_TRUE(bare.currentLayer().isNull());
  EXPECT_TRUE(bare.currentLinetype().isNull());
  EXPECT_EQ(bare.ucsRotationAngle(), 0.0);
  // The fixed values, 0.5 and 4, apply while there is neither a drawing of its own nor a working
  // one.
  EXPECT_EQ(bare.deviation(kKyGiMaxDevForCurve, KyGePoint3d()), 0.5);
  EXPECT_EQ(bare.numberOfIsolines(), 4u);
  KyDbDatabase working;
  ASSERT_EQ(working.setFacetres(3.0), Kymo::eOk);
  ASSERT_EQ(working.setIsolines(9), Kymo::eOk);
  // The host services keep a pointer to this local database, so it is taken back below before the
  // database goes out of scope.
  hostApplicationServices()->setWorkingDatabase(&working);
  EXPECT_EQ(bare.deviation(kKyGiMaxDevForCurve, KyGePoint3d()), 3.0);
  EXPECT_EQ(bare.numberOfIsolines(), 9u);
  EXPECT_EQ(stream.deviation(kKyGiMaxDevForCurve, KyGePoint3d()), 2.5) << "its own first";
  hostApplicationServices()->setWorkingDatabase(nullptr);

  db.setDispSilh(true);
  // Made after the drawing's setting was changed, because the stream takes the silhouette mode
  // when it is built and again on reset. An explicit setSilhouetteMode lasts until then.
  QorRecordingStream silhouettes(&db);
  EXPECT_TRUE(silhouettes.silhouetteMode());
  silhouettes.setSilhouetteMode(false);
  silhouettes.reset();
  EXPECT_TRUE(silhouettes.silhouetteMode());
  db.setDispSilh(false);
  silhouettes.reset();
  EXPECT_FALSE(silhouettes.silhouetteMode());
}

// An entity's properties are resolved against its own layer, pushed first;
// an entity of no drawing takes layer 0 and the by-block linetype, so it
// draws with what encloses it.
TEST_F(QorStreamKymoTest, EntityPropertiesResolveAgainstTheEntitysLayer)
{
  const KyDbObjectId dashed = addLinetype(db, "DASHED");
  auto made = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  made->setDatabaseDefaults(&db);
  const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(made));
  {
    KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->setLayer(drawing.l2), Kymo::eOk);
    ASSERT_EQ(line->setLinetypeScale(2.5), Kymo::eOk);
    ASSERT_EQ(line->setLineWeight(KyDb::kLnWtByLayer), Kymo::eOk);
    ASSERT_EQ(line->setPlotStyleName(KyDb::kPlotStyleNameByLayer, {}), Kymo::eOk);
  }
  // An outer layer, linetype and lineweight that differ from the line's own, so a property
  // resolved against the wrong level is noticed.
  stream.pushLayer(drawing.l1);
  stream.pushLinetype(dashed);
  stream.pushLineWeight(35);
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForRead);
  stream.pushEntityProperties(line.get()); // by-layer colour and lineweight
  EXPECT_EQ(stream.currentLayer(), drawing.l2);
  // The line's colour is by-layer. l2 gives 2; had the colour been pushed ahead of the layer, l1
  // would have given 1.
  EXPECT_EQ(stream.currentColorIndex(), 2);
  EXPECT_EQ(stream.currentLineWeight(), 50);
  EXPECT_EQ(stream.currentLinetypeScale(), 2.5);
  KyDbObjectId plotStyle;
  // By-layer was set on the line, and the kind has become by-id, so the plot style has been read
  // from l2 as well.
  EXPECT_EQ(stream.currentPlotStyle(plotStyle), KyDb::kPlotStyleNameById);
  stream.popProperties();
  EXPECT_EQ(stream.currentLayer(), drawing.l1);
  EXPECT_EQ(stream.currentLineWeight(), 35);
  EXPECT_EQ(stream.currentLinetypeScale(), 1.0);
  EXPECT_EQ(stream.currentPlotStyle(plotStyle), KyDb::kPlotStyleNameIsDictDefault);

  // Belongs to no drawing, so there is no layer record or linetype table to ask. Layer 0 leads to
  // l1 and the by-block linetype to dashed, both from the pushes further up.
  KyDbLine loose(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  KyCmColor none;
  // A colour of kind none says nothing about how to draw, so the foreground is used.
  none.setColorMethod(KyCm::kNone);
  ASSERT_EQ(loose.setColor(none), Kymo::eOk);
  stream.pushEntityProperties(&loose);
  EXPECT_EQ(stream.currentLayer(), drawing.l1);
  EXPECT_EQ(stream.currentLinetype(), dashed);
  EXPECT_EQ(stream.currentColor().colorMethod(), KyCm::kForeground);
  stream.popProperties();
}

// A component's properties too, in the same order; what it leaves unset
// (a fresh component: no layer, no linetype, by-block lineweight and plot
// style) is taken from what encloses it.
TEST_F(QorStreamKymoTest, ComponentPropertiesTakeWhatTheyLeaveUnsetFromTheEnclosingObject)
{
  const KyDbObjectId dashed = addLinetype(db, "DASHED");
  stream.pushLayer(drawing.l1);
  stream.pushColorIndex(5);
  stream.pushLinetype(dashed);
  stream.pushLineWeight(35);
  // The id is compared and not opened, so a layer's id serves as well as a plot style's.
  stream.pushPlotStyle(KyDb::kPlotStyleNameById, drawing.l2);
  QorDispCompEnt unset;
  // By-block colour, to be taken from the enclosing 5. The other properties are left as a new
  // component has them.
  unset.setColorIndex(0);
  stream.pushComponentProperties(&unset);
  EXPECT_EQ(stream.currentLayer(), drawing.l1);
  EXPECT_EQ(stream.currentColorIndex(), 5);
  EXPECT_EQ(stream.currentLinetype(), dashed);
  EXPECT_EQ(stream.currentLineWeight(), 35);
  KyDbObjectId plotStyle;
  EXPECT_EQ(stream.currentPlotStyle(plotStyle), KyDb::kPlotStyleNameById);
  EXPECT_EQ(plotStyle, drawing.l2);
  stream.popProperties();

  QorDispCompEnt onL2;
  onL2.setDatabaseDefaults(&db);
  ASSERT_EQ(onL2.setLayerId(drawing.l2), Kymo::eOk);
  // By-layer colour and lineweight against the component's own layer: l2 gives 2 and 50, where the
  // enclosing l1 would give 1 and 25.
  ASSERT_EQ(onL2.setColorIndex(256), Kymo::eOk);
  ASSERT_EQ(onL2.setLineWeight(KyDb::kLnWtByLayer), Kymo::eOk);
  ASSERT_EQ(onL2.setLinetypeScale(0.5), Kymo::eOk);
  stream.pushComponentProperties(&onL2);
  EXPECT_EQ(stream.currentColorIndex(), 2);
  EXPECT_EQ(stream.currentLineWeight(), 50);
  EXPECT_EQ(stream.currentLinetypeScale(), 0.5);
  stream.popProperties();
  EXPECT_EQ(stream.currentColorIndex(), 5);
  EXPECT_EQ(stream.currentLineWeight(), 35);
  EXPECT_EQ(stream.currentPlotStyle(plotStyle), KyDb::kPlotStyleNameById);
}

// Which switch skips which layer state; layer 0 is always drawn.
TEST_F(QorStreamKymoTest, EachSkipSwitchLeavesOutItsOwnLayerState)
{
  const KyDbObjectId off = drawing.addLayer("OFF", 3, 0);
  const KyDbObjectId frozen = drawing.addLayer("FROZEN", 4, 0);
  // Layer 0 is turned off as well, so the check on it below isn't passed merely because the layer
  // is on.
  for (const KyDbObjectId layer : {off, db.layerZero()}) {
    KyDbOpenGuard<KyDbLayerTableRecord> record(layer, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->setIsOff(true), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbLayerTableRecord> record(frozen, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->setIsFrozen(true), Kymo::eOk);
  }
  struct Case {
    const char* name;
    bool skipOff, skipFrozen;
    bool offDrawn, frozenDrawn;
  };
  const Case cases[] = {
      {"both skipped, as made", true, true, false, false},
      {"only off skipped", true, false, false, true},
      {"only frozen skipped", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorRecordingStream sink(&db);
    // The switches are touched only to turn them off, so the first case tests the values a stream
    // starts with.
    if (!c.skipOff)
      sink.setSkipOffLayers(false);
    if (!c.skipFrozen)
      sink.setSkipFrozenLayers(false);
    QorDispCompEnt component;
    component.setDatabaseDefaults(&db);
    ASSERT_EQ(component.setLayerId(off), Kymo::eOk);
    EXPECT_EQ(sink.isComponentDrawable(&component), c.offDrawn);
    ASSERT_EQ(component.setLayerId(frozen), Kymo::eOk);
    EXPECT_EQ(sink.isComponentDrawable(&component), c.frozenDrawn);
    ASSERT_EQ(component.setLayerId(db.layerZero()), Kymo::eOk);
    EXPECT_TRUE(sink.isComponentDrawable(&component)) << "layer 0, off";
    // The component is on layer 0 by now and both switches go off, which removes the layer
    // reasons. Its own visible flag alone must hide it.
    ASSERT_EQ(component.setVisible(false), Kymo::eOk);
    sink.setSkipOffLayers(false);
    sink.setSkipFrozenLayers(false);
    EXPECT_FALSE(sink.isComponentDrawable(&component)) << "invisible";
  }
}

// The pushed direction first, then the editor's for the stream's drawing,
// then its current view; without an editor the world's top view.
TEST_F(QorStreamKymoTest, ViewDirectionIsPushedElseTheEditorsForTheDrawing)
{
  KyGeVector3d direction;
  stream.viewDirection(direction);
  EXPECT_TRUE(direction.isEqualTo(KyGeVector3d::kZAxis));
  {
    const QorStreamEditorInstalled installed;
    // Ties the editor to this drawing; the stream asks with its own database, finds a match and
    // gets the x axis.
    installed.editor->document = &db;
    stream.viewDirection(direction);
    EXPECT_TRUE(direction.isEqualTo(KyGeVector3d::kXAxis));
    // This stream has a null database, which doesn't match the editor's drawing, so the current
    // view, minus y, is used.
    QorRecordingStream bare;
    bare.viewDirection(direction);
    EXPECT_TRUE(direction.isEqualTo(-KyGeVector3d::kYAxis));
    // The push returns the place the entry took on the stack, counted from 0.
    EXPECT_EQ(stream.pushViewDirection(KyGeVector3d(0, 1, 1)), 0);
    EXPECT_EQ(stream.pushViewDirection(KyGeVector3d(1, 1, 1)), 1);
    stream.viewDirection(direction);
    // The vector comes back as pushed, not brought to unit length; code that needs a unit
    // direction has to normalise it.
    EXPECT_TRUE(direction.isEqualTo(KyGeVector3d(1, 1, 1)));
    stream.popViewDirection();
    stream.viewDirection(direction);
    EXPECT_TRUE(direction.isEqualTo(KyGeVector3d(0, 1, 1)));
    stream.popViewDirection();
    stream.viewDirection(direction);
    EXPECT_TRUE(direction.isEqualTo(KyGeVector3d::kXAxis));
  }
  stream.viewDirection(direction);
  EXPECT_TRUE(direction.isEqualTo(KyGeVector3d::kZAxis)) << "the editor is gone";
}

// Objects, configurations, representations and materials are pointers the
// stream keeps, not owns; a null configuration is not pushed at all.
TEST_F(QorStreamKymoTest, PointerStacksKeepWhatWasPushed)
{
  KyDbLine outer, inner, other;
  stream.pushObject(&outer);
  stream.pushObject(&inner);
  EXPECT_EQ(stream.currentObject(), &inner);
  // The whole object stack is searched and not just its top, which lets a caller notice an object
  // that is already being drawn further out.
  EXPECT_TRUE(stream.isBeingDrawn(&outer));
  EXPECT_TRUE(stream.isBeingDrawn(&inner));
  EXPECT_FALSE(stream.isBeingDrawn(&other));
  stream.popObject();
  EXPECT_FALSE(stream.isBeingDrawn(&inner));
  EXPECT_EQ(stream.currentObject(), &outer);

  QorDbDispRepConfig config;
  EXPECT_EQ(stream.pushDisplayConfiguration(&config), 0);
  // Since null is not pushed, a caller must not pop for it: that pop would take off the
  // configuration below, as the single pop here shows.
  EXPECT_EQ(stream.pushDisplayConfiguration(nullptr), 0);
  EXPECT_EQ(stream.currentDisplayConfiguration(), &config);
  stream.popDisplayConfiguration();
  EXPECT_EQ(stream.currentDisplayConfiguration(), nullptr) << "the null one was never pushed";

  QorDbDispRep rep, materialRep;
  // Ordinary and material representations sit on separate stacks, so popping one kind leaves the
  // other alone.
  stream.pushDisplayRep(&rep);
  stream.pushMaterialDisplayRep(&materialRep);
  EXPECT_EQ(stream.currentDisplayRep(), &rep);
  EXPECT_EQ(stream.currentMaterialDisplayRep(), &materialRep);
  stream.popMaterialDisplayRep();
  EXPECT_EQ(stream.currentMaterialDisplayRep(), nullptr);
  EXPECT_EQ(stream.currentDisplayRep(), &rep);
  stream.popDisplayRep();
  EXPECT_EQ(stream.currentDisplayRep(), nullptr);
}

// A material that can't be opened is pushed as none; the pop closes the
// material on top only when asked.
TEST_F(QorStreamKymoTest, MaterialsPushedByIdAreClosedOnlyWhenAsked)
{
  KyDbObjectId concrete;
  ASSERT_TRUE(qorCreateMaterialDef(&db, "Concrete", concrete));
  // Opens the material and leaves it open while it is on the stack; the same pointer is returned
  // and made current.
  QorDbMaterialDef* opened = stream.pushMaterialId(concrete);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(stream.currentMaterial(), opened);
  // The id of a layer doesn't open as a material. A null entry still goes on the stack, so the
  // caller's pop has a partner and the outer material doesn't show through.
  EXPECT_EQ(stream.pushMaterialId(db.layerZero()), nullptr);
  EXPECT_EQ(stream.currentMaterial(), nullptr);
  stream.popMaterial(true); // a null top: nothing to close
  EXPECT_EQ(stream.currentMaterial(), opened);
  // Takes the material off and leaves it open, so closing it is now up to the holder of the
  // pointer.
  stream.popMaterial(false);
  EXPECT_EQ(stream.currentMaterial(), nullptr);
  EXPECT_FALSE(KyDbOpenGuard<QorDbMaterialDef>(concrete, KyDbOpenMode::eForWrite))
      << "left open by a pop not asked to close";
  // Closed by hand, as the pop didn't do it. The second round below needs the object free again to
  // be opened for writing.
  opened->close();

  ASSERT_NE(stream.pushMaterialId(concrete), nullptr);
  stream.popMaterial(true);
  // The guard is a temporary and is gone at the end of the statement, so the check doesn't keep
  // the material open.
  EXPECT_TRUE(KyDbOpenGuard<QorDbMaterialDef>(concrete, KyDbOpenMode::eForWrite));
  stream.popMaterial(true); // empty: nothing
}

// Each matrix stack drops its cached inverse on every push and pop.
TEST_F(QorStreamKymoTest, EveryMatrixStackRecomputesItsInverseAfterEachChange)
{
  // Lets one sequence of checks run over three matrix stacks that share their behaviour but not
  // their method names.
  struct Stack {
    const char* name;
    std::function<Kymo::ErrorStatus(QorStreamKymo&, const KyGeMatrix3d&)> push;
    std::function<void(QorStreamKymo&)> pop;
    // Both return references, and the lambdas below spell out that return type. Without it they
    // would return a copy, and the reference kept by std::function would refer to a temporary.
    std::function<const KyGeMatrix3d&(QorStreamKymo&)> current, inverse;
  };
  const Stack stacks[] = {
      {"model", [](QorStreamKymo& s, const KyGeMatrix3d& m) { return s.pushModelTransform(m); },
       [](QorStreamKymo& s) { s.popModelTransform(); },
       [](QorStreamKymo& s) -> const KyGeMatrix3d& { return s.modelTransform(); },
       [](QorStreamKymo& s) -> const KyGeMatrix3d& { return s.inverseModelTransform(); }},
      {"model to eye",
       [](QorStreamKymo& s, const KyGeMatrix3d& m) { return s.pushModelToEyeTransform(m); },
       [](QorStreamKymo& s) { s.popModelToEyeTransform(); },
       [](QorStreamKymo& s) -> const KyGeMatrix3d& { return s.modelToEyeTransform(); },
       [](QorStreamKymo& s) -> const KyGeMatrix3d& { return s.inverseModelToEyeTransform(); }},
      {"mapping", [](QorStreamKymo& s, const KyGeMatrix3d& m) { return s.pushMappingTransform(m); },
       [](QorStreamKymo& s) { s.popMappingTransform(); },
       [](QorStreamKymo& s) -> const KyGeMatrix3d& { return s.mappingTransform(); },
       [](QorStreamKymo& s) -> const KyGeMatrix3d& { return s.inverseMappingTransform(); }},
  };
  const KyGeMatrix3d a = KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0));
  // A turn and a shift don't commute, so swapping a and b would give a different matrix and the
  // order is really tested.
  const KyGeMatrix3d b = KyGeMatrix3d::rotation(0.5, KyGeVector3d::kZAxis);
  const KyGePoint3d p(1, 2, 3);
  for (const Stack& st : stacks) {
    SCOPED_TRACE(st.name);
    QorRecordingStream s(&db);
    // Asking for the inverse before the first push fills the cache, so one that isn't dropped by
    // the push is caught on the next check.
    EXPECT_TRUE(st.inverse(s).isEqualTo(KyGeMatrix3d()));
    ASSERT_EQ(st.push(s, a), Kymo::eOk);
    EXPECT_TRUE((st.inverse(s) * a).isEqualTo(KyGeMatrix3d()));
    ASSERT_EQ(st.push(s, b), Kymo::eOk);
    EXPECT_TRUE(st.current(s).isEqualTo(a * b));
    // b applies first: (1,2,3) turned, then moved.
    EXPECT_TRUE(KyGePoint3d(p)
                    .transformBy(st.current(s))
                    .isEqualTo(KyGePoint3d(p).transformBy(b).transformBy(a)));
    EXPECT_TRUE((st.inverse(s) * a * b).isEqualTo(KyGeMatrix3d()));
    st.pop(s);
    // After the pop the inverse must belong to a alone; a cached inverse of a * b would leave the
    // turn in the product.
    EXPECT_TRUE((st.inverse(s) * a).isEqualTo(KyGeMatrix3d()));
    st.pop(s);
    EXPECT_TRUE(st.inverse(s).isEqualTo(KyGeMatrix3d()));
    st.pop(s); // at depth 0
    EXPECT_TRUE(st.current(s).isEqualTo(KyGeMatrix3d()));
  }
}

// The model transform's flags follow every push and pop: a turn is active
// but unscaled, a shear is neither scaled nor uniformly scaled.
TEST_F(QorStreamKymoTest, ModelTransformFlagsFollowEachPushAndPop)
{
  KyGeMatrix3d shear;
  // Adds half of y to x. The axes keep their factors of 1 but are no longer at right angles, so
  // the scale reads as (1, 1, 1) and still the transform isn't uniform.
  shear(0, 1) = 0.5;
  struct Case {
    const char* name;
    KyGeMatrix3d matrix;
    // uniform is also true for a matrix without scaling, such as the turn. Code has to test scaled
    // first if it wants to know whether sizes change.
    bool scaled, uniform;
    KyGeScale3d scale;
  };
  const Case cases[] = {
      {"turned and moved",
       KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3)) *
           KyGeMatrix3d::rotation(0.7, KyGeVector3d(1, 1, 0).normal()),
       false, true, KyGeScale3d()},
      {"sheared", shear, false, false, KyGeScale3d()},
      {"scaled by 3", KyGeMatrix3d::scaling(3.0), true, true, KyGeScale3d(3, 3, 3)},
      {"stretched along y", KyGeScale3d(1, 2, 1).matrix(), true, false, KyGeScale3d(1, 2, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A stretch goes on and off first, so that flags left standing from it would spoil the checks
    // on the matrix under test.
    ASSERT_EQ(stream.pushModelTransform(KyGeScale3d(2, 1, 1).matrix()), Kymo::eOk);
    stream.popModelTransform();
    ASSERT_EQ(stream.pushModelTransform(c.matrix), Kymo::eOk);
    EXPECT_TRUE(stream.isTransformActive());
    EXPECT_EQ(stream.isTransformScaled(), c.scaled);
    EXPECT_EQ(stream.isTransformUniformlyScaled(), c.uniform);
    EXPECT_TRUE(stream.transformScale().isEqualTo(c.scale));
    stream.popModelTransform();
    EXPECT_FALSE(stream.isTransformActive());
    EXPECT_FALSE(stream.isTransformScaled());
    EXPECT_TRUE(stream.isTransformUniformlyScaled());
  }
}

// The UCS angle is measured once and kept until the stream is reset, even
// when the drawing's UCS or the stream's drawing changes.
TEST_F(QorStreamKymoTest, UcsAngleIsKeptUntilReset)
{
  // A UCS standing on the world's x axis, turned 30 degrees about it: the
  // arbitrary axis of that normal is world y.
  const double turn = std::numbers::pi / 6;
  // x is (0, 0.866, 0.5) and y is (0, -0.5, 0.866); their cross product is (1, 0, 0). From world y
  // to x is a turn of 30 degrees about that normal.
  const KyGeVector3d x(0, std::cos(turn), std::sin(turn)), y(0, -std::sin(turn), std::cos(turn));
  ASSERT_EQ(db.setUcs(KyGePoint3d(), x, y), Kymo::eOk);
  EXPECT_NEAR(stream.ucsRotationAngle(), turn, 1e-12);
  // Measured now, the angle would be 0, since these are the world axes. The old 30 degrees must
  // still be returned.
  ASSERT_EQ(db.setUcs(KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis), Kymo::eOk);
  EXPECT_NEAR(stream.ucsRotationAngle(), turn, 1e-12) << "cached";
  KyDbDatabase other;
  stream.setDatabase(&other);
  EXPECT_NEAR(stream.ucsRotationAngle(), turn, 1e-12) << "a new drawing keeps the cache";
  // Pointed back at the fixture's drawing before other is destroyed, and before reset, after which
  // the angle is measured on this drawing again.
  stream.setDatabase(&db);
  stream.reset();
  EXPECT_NEAR(stream.ucsRotationAngle(), 0.0, 1e-12);
}

// Attributes show by the drawing's attribute display mode: none, those not
// invisible, or all.
TEST_F(QorStreamKymoTest, AttributesShowByTheDrawingsDisplayMode)
{
  KyDbObjectId ids[2];
  for (const bool invisible : {false, true}) {
    auto made = std::make_unique<KyDbAttribute>();
    ASSERT_EQ(made->setTag("TAG"), Kymo::eOk);
    ASSERT_EQ(made->setInvisible(invisible), Kymo::eOk);
    // The bool doubles as the index: ids[0] is the visible attribute and ids[1] the invisible one.
    ids[invisible] = drawing.append(db.modelSpaceId(), std::move(made));
  }
  struct Case {
    int mode;
    bool visibleShown, invisibleShown;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(db.setAttmode(c.mode), Kymo::eOk);
    KyDbOpenGuard<KyDbEntity> visible(ids[0], KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbEntity> invisible(ids[1], KyDbOpenMode::eForRead);
    EXPECT_EQ(stream.isAttributeVisible(visible.get()), c.visibleShown);
    EXPECT_EQ(stream.isAttributeVisible(invisible.get()), c.invisibleShown);
  }
  // The drawing is still in mode 2 from the last case, which shows all attributes, so the false
  // can only come from the entity's type.
  const KyDbLine line;
  EXPECT_FALSE(stream.isAttributeVisible(&line)) << "not an attribute";
}

// A block drawn in place (a multi-view label, a door's custom block) shows
// what an inserted block shows: its constant attribute definitions' texts and
// the attributes handed with it, never the tags of the others.
TEST_F(QorStreamKymoTest, ABlockDrawnInPlaceShowsAttributeValuesNotTags)
{
  const KyDbObjectId label = drawing.addBlock("Label");
  drawing.append(label, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  struct Definition {
    const char* tag;
    const char* text;
    bool constant, invisible;
  };
  // One definition for each outcome. LABEL isn't constant, so its text "XX" gives way to the
  // attribute passed in; NOTE is constant and shown; SECRET is constant but invisible.
  for (const Definition d :
       {Definition{"LABEL", "XX", false, false}, Definition{"NOTE", "FIXED", true, false},
        Definition{"SECRET", "HIDDEN", true, true}}) {
    auto definition = std::make_unique<KyDbAttributeDefinition>();
    ASSERT_EQ(definition->setTag(d.tag), Kymo::eOk);
    definition->setTextString(d.text);
    ASSERT_EQ(definition->setConstant(d.constant), Kymo::eOk);
    ASSERT_EQ(definition->setInvisible(d.invisible), Kymo::eOk);
    drawing.append(label, std::move(definition));
  }
  // Stands alone and is not appended to the drawing: drawBlock takes the attributes from its
  // argument and not from the block.
  KyDbAttribute value;
  ASSERT_EQ(value.setTag("LABEL"), Kymo::eOk);
  value.setTextString("A");
  KyDbOpenGuard<KyDbBlockTableRecord> block(label, KyDbOpenMode::eForRead);
  stream.drawBlock(block.get(), {&value});
  // The order is part of the check: the block's own content comes first and the attributes handed
  // in follow.
  EXPECT_EQ(stream.texts, (std::vector<std::string>{"FIXED", "A"}));
}

// A lent stream keeps the representation and material stacks its borrower's
// caller may still pop, and drops its masks; the default lineweight is the
// drawing's plain setting.
TEST_F(QorStreamKymoTest, ResetKeepsRepresentationsAndMaterialsAndDropsMasks)
{
  QorDbDispRep rep, materialRep;
  QorDbMaterialDef material;
  stream.pushDisplayRep(&rep);
  stream.pushMaterial(&material);
  stream.pushMaterialDisplayRep(&materialRep);
  // Ownership of the mask moves into the stream, unlike the representations and material above,
  // which are held as plain pointers.
  stream.pushClipProfile(std::make_unique<QorImpMaskProfile>());
  EXPECT_TRUE(stream.isClipping());
  stream.reset();
  EXPECT_FALSE(stream.isClipping());
  EXPECT_EQ(stream.currentDisplayRep(), &rep);
  EXPECT_EQ(stream.currentMaterial(), &material);
  EXPECT_EQ(stream.currentMaterialDisplayRep(), &materialRep);

  // A plain setting this time, so the default lineweight resolves to 35 directly, with nothing
  // enclosing it to look for.
  db.setCelweight(35);
  stream.pushLineWeight(KyDb::kLnWtByLwDefault);
  EXPECT_EQ(stream.currentLineWeight(), 35);
}

} // namespace
