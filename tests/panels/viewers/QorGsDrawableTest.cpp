// QorGsDrawableTest.cpp - the viewer drawables drawn into an off-screen view
// of the graphics system: each kind's content, the display configuration
// around it, extents, attributes, and the stream's answers from the view.
#include "QorGsDrawable.h"

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyAxDbObject.h"
#include "KyComObject.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyGiRecorder.h"
#include "KyGsManager.h"
#include "KyRxClass.h"
#include "QorCoreServices.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbMassElem.h"
#include "QorDispRepMgr.h"
#include "QorGsFloatingViewerPsDrawable.h"
#include "QorGsViewerWindowBased.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorStreamGS.h"
#include "QorToolBase.h"
#include "QorUiDlgFloatingViewerBased.h"
#include "QorUiPp.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

// White is also the background, so anything drawn in white would count as not drawn.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

/// An off-screen view of 40 by 40 pixels looking down at the origin, 20
/// units wide: a unit is two pixels, (x, y) at column 20 + 2x, row 20 - 2y.
struct Scene {
  // The view's field of 20 units on 40 pixels gives the two pixels per unit that the probes rely
  // on. Changing either number means changing at() as well.
  Scene()
  {
    device.onSize(40, 40);
    view.setViewport(0, 0, 40, 40);
    view.setView({0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 20, 20);
    view.setMode(kKyGs2DWireframe);
    device.add(&view);
  }
  // Members are destroyed in reverse order, so the view would go before the device that was given
  // its address. It is taken out of the device first.
  ~Scene() { device.erase(&view); }
  /// Shows the drawable alone and paints.
  void show(QorGsDrawable& drawable)
  {
    // Clears what an earlier show() added, so that the pixels counted afterwards belong to this
    // drawable alone.
    view.eraseAll();
    // The view has to be set first, since adding to the view does nothing while the drawable has
    // none.
    drawable.setView(&view, &model);
    drawable.addToView();
    device.update();
  }
  // Counts exact matches, so a blended or differently coloured pixel is not counted.
  int count(std::uint32_t rgb) const
  {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        n += device.at(x, y) == rgb;
    return n;
  }
  int drawn() const { return 40 * 40 - count(kWhite); }
  /// Whether anything is drawn at the drawing point, give or take a pixel.
  bool at(double x, double y) const
  {
    // For example (-4, 0) is column 12, row 20. The probe takes in the eight pixels around it,
    // half a unit each way, so a point expected to be blank must be further than that from any
    // line. Points within 9 units of the origin keep the probe inside the picture.
    const int px = int(std::lround(20 + 2 * x)), py = int(std::lround(20 - 2 * y));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (device.at(px + dx, py + dy) != kWhite)
          return true;
    return false;
  }
  KyGsDevice device;
  KyGsView view;
  KyGsModel model;
};

/// A caller's object that draws a line through the stream.
struct LineSource : QorGsDrawSource {
  // The hook runs inside the draw, before the line, so a test can read the stream or the document
  // as they are while a viewer draws.
  void draw(QorStreamKymo* stream) override
  {
    ++draws;
    if (onDraw)
      onDraw(*stream);
    // Pushed and popped as a pair, so the colour does not leak into what is drawn next.
    stream->pushColorIndex(1);
    stream->line3d(from, to);
    stream->popColor();
  }
  // Drawn at y = 5, away from the other shapes in these tests, so a hit at (0, 5) shows that the
  // source was asked.
  KyGePoint3d from{-5, 5, 0}, to{5, 5, 0};
  // Tests compare this with 0 and not with an exact count, as one show may draw more than once.
  int draws = 0;
  std::function<void(QorStreamKymo&)> onDraw;
};

class QorGsDrawableTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    // The base sets up the document that the next line reads, so it has to run first.
    QorPanelsDocumentTest::SetUp();
    mDb = mDocument->database();
  }
  // Appends to the given block, or to the current space when the id is null. The entity is handed
  // over, and the block is closed again on return, so the caller can open either one.
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity, KyDbObjectId space = {}) const
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(space.isNull() ? mDb->currentSpaceId() : space,
                                              KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(block->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  /// A red line; on the layer when one is given.
  KyDbObjectId line(const KyGePoint3d& from, const KyGePoint3d& to, KyDbObjectId layer = {},
                    KyDbObjectId space = {}) const
  {
    const KyDbObjectId id = add(std::make_unique<KyDbLine>(from, to), space);
    // The line is in the drawing by now, so it is opened through its id to get its colour and
    // layer. The guard closes it before a viewer opens it for reading.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(entity->setColorIndex(1), Kymo::eOk);
    if (!layer.isNull()) {
      EXPECT_EQ(entity->setLayer(layer), Kymo::eOk);
    }
    return id;
  }
  // The name and both flags are set before the record goes into the table, so the layer is
  // complete once it has an id.
  KyDbObjectId layer(const char* name, bool off, bool frozen) const
  {
    KyDbOpenGuard<KyDbLayerTable> table(mDb->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName(name);
    record->setIsOff(off);
    record->setIsFrozen(frozen);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  KyDbObjectId massElement() const
  {
    // Seen from above, the box is 4 by 2 about its location, so its outline runs from (-2, -1) to
    // (2, 1). The height of 3 does not show in plan.
    auto box = QorDbMassElem::create(kQorMassElemBox);
    box->setWidth(4);
    box->setDepth(2);
    box->setHeight(3);
    return add(std::move(box));
  }
  KyDbObjectId drawingConfiguration() const
  {
    // Uses the services instance that already exists, so it can be called once the fixture has set
    // up the module.
    return QorCoreServices::existingInstance()->dispRepMgr(mDb)->drawingConfigurationId();
  }
  // Borrowed from the document in SetUp() and not deleted here.
  KyDbDatabase* mDb = nullptr;
  Scene mScene;
};

TEST_F(QorGsDrawableTest, TheBaseDrawsNothingAndHasNoExtentsAtFirst)
{
  QorGsDrawable drawable;
  KyDbExtents extents;
  // Extents count as unknown until they are computed or added, which is not the same as an empty
  // box.
  EXPECT_FALSE(drawable.getExtents(extents));
  EXPECT_EQ(drawable.stream()->database(), mDb) << "the working drawing when none is given";
  EXPECT_EQ(drawable.stream()->drawable(), &drawable);
  EXPECT_FALSE(drawable.stream()->cutsBodies());
  mScene.show(drawable);
  // The drawable is held by the view although it paints nothing, so the pixel count alone would
  // not show that it was added.
  EXPECT_EQ(mScene.view.drawableCount(), 1u);
  EXPECT_EQ(mScene.drawn(), 0);
  drawable.eraseFromView();
  EXPECT_EQ(mScene.view.drawableCount(), 0u);
}

// Each kind is a host class under its own name and parent, whose factory
// makes a drawable of that kind.
TEST_F(QorGsDrawableTest, EachKindIsAHostClassWithItsParentAndFactory)
{
  const std::pair<const char*, const char*> kinds[] = {
      {"QorGsDrawable", "KyGiDrawable"},
      {"QorGsQorGeDrawable", "QorGsDrawable"},
      {"QorGsCellGraficsDrawable", "QorGsDrawable"},
      {"QorGsContentViewerDrawable", "QorGsDrawable"},
      {"QorGsModelExplorerDrawable", "QorGsDrawable"},
      {"QorGsObjectViewerDrawable", "QorGsDrawable"},
      {"QorGsFloatingViewerDrawable", "QorGsDrawable"},
      {"QorGsFloatingViewerPsDrawable", "QorGsDrawable"},
      {"QorToolGsDrawable", "QorGsDrawable"},
      {"QorGsViewerWindowBasedDrawable", "QorGsDrawable"},
      {"QorStreamGS", "QorStreamKyGi"},
      {"QorStreamBitmap", "QorStreamKymo"},
      {"QorStreamBitmapFilled", "QorStreamPVK"},
  };
  for (const auto& [name, parent] : kinds) {
    SCOPED_TRACE(name);
    const KyRxClass* found = kyrxFindClass(name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->parentName(), parent);
    // The factory hands over a new object, which the pointer deletes at the end of the pass.
    const std::unique_ptr<KyRxObject> made(found->create());
    ASSERT_NE(made, nullptr);
    // A kind that inherited its parent's factory or class would answer with the parent's class
    // here.
    EXPECT_EQ(made->isA(), found);
  }
}

TEST_F(QorGsDrawableTest, WithoutAViewAddingAndErasingDoNothing)
{
  QorGsDrawable drawable;
  drawable.addToView();
  drawable.eraseFromView();
  // The pair of calls must leave the drawable without a view and not attach it to anything.
  EXPECT_EQ(drawable.view(), nullptr);
  EXPECT_EQ(mScene.view.drawableCount(), 0u);
}

TEST_F(QorGsDrawableTest, TheContentViewerDrawsEachEntityThatOpensWithItsProperties)
{
  const KyDbObjectId red = line({-5, 0, 0}, {5, 0, 0});
  QorGsContentViewerDrawable drawable;
  // A null id and a record that is no entity are passed over.
  drawable.setObjectIds({KyDbObjectId(), mDb->layerZero(), red});
  mScene.show(drawable);
  // The line is 10 units long, about 20 pixels, so 15 leaves room for how the ends are rounded.
  EXPECT_GT(mScene.count(kRed), 15) << "its own colour, without a display configuration";
  EXPECT_TRUE(mScene.at(-4, 0));
  EXPECT_TRUE(mScene.at(4, 0));
  EXPECT_FALSE(mScene.at(0, 4));
}

TEST_F(QorGsDrawableTest, TheBaseAndTheOtherKindsIgnoreAnIdList)
{
  const KyDbObjectId red = line({-5, 0, 0}, {5, 0, 0});
  QorGsDrawable base;
  base.setObjectIds({red});
  QorGsCellGraficsDrawable cell;
  cell.setObjectIds({red});
  // The cast gives both entries one type, which the list in the loop needs.
  for (QorGsDrawable* drawable : {&base, static_cast<QorGsDrawable*>(&cell)}) {
    mScene.show(*drawable);
    EXPECT_EQ(mScene.drawn(), 0);
  }
}

// The model explorer leaves hidden layers out only when asked, and gives
// the stream its own layer settings back.
TEST_F(QorGsDrawableTest, TheModelExplorerSkipsHiddenLayersOnlyWhenAsked)
{
  // The three lines lie at y = 0, 4 and -4, eight pixels apart, so that a probe for one cannot hit
  // another.
  const KyDbObjectId off = layer("Off", true, false);
  const KyDbObjectId frozen = layer("Frozen", false, true);
  const KyDbObjectId shown = line({-5, 0, 0}, {5, 0, 0});
  const KyDbObjectId onOff = line({-5, 4, 0}, {5, 4, 0}, off);
  const KyDbObjectId onFrozen = line({-5, -4, 0}, {5, -4, 0}, frozen);
  struct Case {
    const char* name;
    int skip;
    bool offShows, frozenShows;
    bool streamSkipsOff;
  };
  // In the first case the stream is set to skip off layers, yet the line must show: the explorer's
  // own choice counts while it draws. In the last case the stream shows off layers, and the
  // explorer still hides them.
  const Case cases[] = {{"kept", 0, true, true, true},
                        {"skipped", 1, false, false, true},
                        {"skipped, the stream showing off layers", 1, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorGsModelExplorerDrawable drawable(mDb);
    drawable.setObjectIds({shown, onOff, onFrozen});
    drawable.setSkipHiddenLayers(c.skip);
    drawable.stream()->setSkipOffLayers(c.streamSkipsOff);
    // Read before the draw, so that a setting changed for the draw and not put back is noticed
    // below.
    const bool skipOff = drawable.stream()->skipOffLayers();
    mScene.show(drawable);
    EXPECT_TRUE(mScene.at(0, 0));
    EXPECT_EQ(mScene.at(0, 4), c.offShows);
    EXPECT_EQ(mScene.at(0, -4), c.frozenShows);
    EXPECT_EQ(drawable.stream()->skipOffLayers(), skipOff);
    EXPECT_TRUE(drawable.stream()->skipFrozenLayers()) << "the viewer's own setting is back";
  }
}

// Here nothing is asked for: unlike the model explorer, this viewer skips a frozen layer without a
// setting of its own.
TEST_F(QorGsDrawableTest, TheContentViewerLeavesFrozenLayersOut)
{
  const KyDbObjectId frozen = layer("Frozen", false, true);
  QorGsContentViewerDrawable drawable;
  drawable.setObjectIds({line({-5, -4, 0}, {5, -4, 0}, frozen)});
  mScene.show(drawable);
  EXPECT_EQ(mScene.drawn(), 0);
}

// A reference draws its block once moved by its own transform, not twice.
TEST_F(QorGsDrawableTest, TheObjectViewerDrawsABlockReferenceWhereItStands)
{
  // The table is closed at the end of the inner block, before the line is added to the new block
  // and a reference is made to it.
  KyDbObjectId block;
  {
    KyDbOpenGuard<KyDbBlockTable> table(mDb->blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Bar");
    ASSERT_EQ(table->add(std::move(record), block), Kymo::eOk);
  }
  line({0, 0, 0}, {2, 0, 0}, {}, block);
  const KyDbObjectId reference =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(3, 2, 0), block));
  QorGsObjectViewerDrawable drawable;
  drawable.setObjectIds({reference});
  // The block's line from 0 to 2, moved by (3, 2), runs from (3, 2) to (5, 2). Moved twice it
  // would run from (6, 4) to (8, 4), which is why (6.5, 4) is probed.
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(3.5, 2));
  EXPECT_TRUE(mScene.at(4.5, 2));
  EXPECT_FALSE(mScene.at(6.5, 4)) << "moved twice";
  // Two units are about four pixels, so the count expected here is small.
  EXPECT_GT(mScene.count(kRed), 3);
}

TEST_F(QorGsDrawableTest, ThePolylineDrawableDrawsItsCopyOrItsSource)
{
  QorGePolyline2d outline;
  ASSERT_EQ(outline.addPoints({{-6, -6}, {6, -6}, {6, 6}}), Kymo::eOk);
  LineSource source;
  QorGsQorGeDrawable drawable(&source);
  // The outline is copied, so the drawable has a shape of its own beside the source. The outline
  // passes (0, -6) and (6, 0), the source's line (0, 5), and this tells which of them was drawn.
  ASSERT_EQ(drawable.copyPolyline(outline), Kymo::eOk);
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(0, -6));
  EXPECT_TRUE(mScene.at(6, 0));
  EXPECT_FALSE(mScene.at(0, 5));
  // While the copy is in use the source must not even be called.
  EXPECT_EQ(source.draws, 0);
  drawable.setUseSource(true);
  mScene.show(drawable);
  EXPECT_GT(source.draws, 0);
  EXPECT_TRUE(mScene.at(0, 5));
  EXPECT_FALSE(mScene.at(0, -6));
  QorGsQorGeDrawable sourceless;
  // Asked to use a source it does not have, the drawable draws nothing. It had no outline copied
  // into it either.
  sourceless.setUseSource(true);
  mScene.show(sourceless);
  EXPECT_EQ(mScene.drawn(), 0);
}

TEST_F(QorGsDrawableTest, TheCellDrawableDrawsItsCellsGraphics)
{
  LineSource source;
  QorGsCellGraficsDrawable drawable(&source);
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(0, 5));
  // Without a source there are no graphics to ask for, and the draw must pass quietly.
  QorGsCellGraficsDrawable empty;
  mScene.show(empty);
  EXPECT_EQ(mScene.drawn(), 0);
}

/// A floating-viewer dialog that draws a line for what it edits.
class LineDialog : public QorUiDlgFloatingViewerBased {
public:
  LineDialog() : QorUiDlgFloatingViewerBased(qorPanelsApp(), 1) {}
  // Draws through the shared line source, so the dialog's content is recognised by the same probe
  // at (0, 5).
  void drawInViewer(QorStreamKymo* stream) override { source.draw(stream); }
  LineSource source;
};

TEST_F(QorGsDrawableTest, TheFloatingViewerDrawsItsDialogsObjectUnlessSkipping)
{
  LineDialog dialog;
  QorGsFloatingViewerDrawable drawable(&dialog);
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(0, 5));
  drawable.setSkipDrawing(true);
  // The flag is also read back, as an empty picture alone does not show why nothing was drawn.
  EXPECT_TRUE(drawable.isSkipDrawing());
  mScene.show(drawable);
  EXPECT_EQ(mScene.drawn(), 0);
}

/// A page that turns the preview green, or whose values vary.
class GreenPage : public QorUiPpObject {
public:
  GreenPage() : QorUiPpObject(qorPanelsApp(), 1, 1) {}
  void loadFromObject(KyDbObject*) override {}
  // Colour 3 is green where the edited line is red, so the colour of the pixels tells whether the
  // changed preview or the original was drawn. An object that is no entity is passed over.
  void applyToObject(KyDbObject* object) override
  {
    if (auto* entity = KyDbEntity::cast(object))
      entity->setColorIndex(3);
  }
  bool hasVaryingValues(int) override { return varies; }
  // Turned on in the middle of a test to make the same page report differing values.
  bool varies = false;
};

// The sheet's drawable shows the edited object as the pages make it (the
// drawing's own left as it is), the marker text while values vary, and
// nothing while drawing is skipped or without a sheet.
TEST_F(QorGsDrawableTest, TheFloatingViewerSheetDrawsItsPreviewUnlessSkipping)
{
  const KyDbObjectId edited = line({-5, 5, 0}, {5, 5, 0});
  QorUiPsFloatingViewerBased sheet(qorPanelsApp(), 1, nullptr, "PREVIEW", {edited}, 0);
  // The pointer is kept so the test can switch varies on between two draws. The page has to live
  // as long as the sheet uses it.
  auto* page = new GreenPage;
  sheet.addObjectPage(page);
  QorGsFloatingViewerPsDrawable drawable(&sheet);
  // The sheet previews while it is open, inside its transaction.
  KyDbTransactionManager& transactions = *mDb->transactionManager();
  // Has to be open before the first show and stay open until the second is painted.
  transactions.startTransaction();
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(0, 5));
  EXPECT_GT(mScene.count(kGreen), 0) << "the page applied to the preview";
  // Any red would mean that the original was drawn, in place of the preview or along with it.
  EXPECT_EQ(mScene.count(kRed), 0);
  // Read back while the transaction is still open, so the drawing's own line must have kept colour
  // 1 without the help of the abort below.
  EXPECT_EQ(KyDbOpenGuard<KyDbEntity>(edited, KyDbOpenMode::eForRead)->colorIndex(), 1)
      << "the drawing's object untouched";

  page->varies = true;
  mScene.show(drawable);
  // Ends the transaction without keeping its changes. The painted pixels stay in the device and
  // are examined afterwards.
  transactions.abortTransaction();
  // Probed left of the origin, where the line would be but the text, which runs to the right,
  // cannot be.
  EXPECT_FALSE(mScene.at(-3, 5)) << "no preview";
  int aboveRight = 0;
  // Rows 0 to 20 and columns 20 to 39 are the quarter above and to the right of the origin.
  for (int y = 0; y <= 20; ++y)
    for (int x = 20; x < 40; ++x)
      aboveRight += mScene.device.at(x, y) != kWhite;
  EXPECT_GT(aboveRight, 0) << "the marker text from the origin on";
  EXPECT_EQ(aboveRight, mScene.drawn()) << "and nothing else";

  // Neither of the last two draws needs the transaction, as no preview is made when drawing is
  // skipped or there is no sheet.
  drawable.setSkipDrawing(true);
  mScene.show(drawable);
  EXPECT_EQ(mScene.drawn(), 0);
  QorGsFloatingViewerPsDrawable sheetless;
  mScene.show(sheetless);
  EXPECT_EQ(mScene.drawn(), 0);
}

// While a viewer draws, the current drawing is locked for reading, unless
// a command holds it.
TEST_F(QorGsDrawableTest, DrawingLocksTheCurrentDocumentForReading)
{
  LineSource source;
  // Starts with a value that neither check expects, so a draw that never reached the source would
  // fail.
  KyAp::DocLockMode during = KyAp::kNone;
  source.onDraw = [&](QorStreamKymo&) { during = mDocument->lockMode(); };
  QorGsCellGraficsDrawable drawable(&source);
  mScene.show(drawable);
  // Taken for the time of the draw alone: the next line finds the document unlocked again.
  EXPECT_EQ(during, KyAp::kRead);
  EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked);
  // Stands for a command that holds the document. The drawable must then leave the lock as it is,
  // neither lowering it to read nor releasing it.
  ASSERT_EQ(kyDocManagerPtr()->lockDocument(mDocument, KyAp::kWrite), Kymo::eOk);
  mScene.show(drawable);
  EXPECT_EQ(during, KyAp::kWrite);
  // The unlock must succeed and leave nothing locked, which shows that the drawable neither gave
  // this lock back nor left one of its own.
  EXPECT_EQ(kyDocManagerPtr()->unlockDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked);
}

TEST_F(QorGsDrawableTest, TheStreamIsSetUpForTheViewerAtEachDraw)
{
  LineSource source;
  // The defaults are the opposite of what is expected, so values never filled in cannot pass.
  struct Seen {
    int shade = -1;
    bool frozen = false, byBlock = false, byLayer = false;
  } seen;
  source.onDraw = [&](QorStreamKymo& stream) {
    seen = {stream.shadeMode(), stream.skipFrozenLayers(), stream.resolveByBlock(),
            stream.resolveByLayer()};
  };
  QorGsCellGraficsDrawable drawable(&source);
  // Set against the viewer's rule on purpose. The draw must set the stream up again, so the source
  // sees frozen layers skipped.
  drawable.stream()->setSkipFrozenLayers(false);
  mScene.show(drawable);
  EXPECT_EQ(seen.shade, kQorDrawWireframe);
  EXPECT_TRUE(seen.frozen);
  EXPECT_TRUE(seen.byBlock);
  EXPECT_TRUE(seen.byLayer);
  drawable.setShaded(true);
  mScene.show(drawable);
  EXPECT_EQ(seen.shade, kQorDrawShaded);
  // The shaded flag also reaches the regen type, which is 4 here and 2 on a stream of its own.
  EXPECT_EQ(drawable.stream()->regenType(), 4);
}

TEST_F(QorGsDrawableTest, AMassElementDrawsUnderTheDisplayConfiguration)
{
  QorGsContentViewerDrawable drawable;
  drawable.setObjectIds({massElement()});
  mScene.show(drawable);
  // Without a configuration there is no display set to draw by, although a plain line does draw
  // that way.
  EXPECT_EQ(mScene.drawn(), 0) << "a building object draws by a display set";
  drawable.setDisplayConfiguration(drawingConfiguration());
  mScene.show(drawable);
  // This point is just inside the left end of the upper edge, and the next one just inside the
  // right end of the lower edge. Together they show that the box is centred on its location.
  EXPECT_TRUE(mScene.at(-1.9, 1)) << "its plan outline, 4 by 2 about its location";
  EXPECT_TRUE(mScene.at(1.9, -1));
  EXPECT_FALSE(mScene.at(0, 3));
  // A configuration that does not open (here an id of another class) skips the drawing.
  drawable.setDisplayConfiguration(mDb->layerZero());
  mScene.show(drawable);
  EXPECT_EQ(mScene.drawn(), 0);
}

TEST_F(QorGsDrawableTest, ExtentsAreMeasuredAsTheContentDraws)
{
  QorGsContentViewerDrawable drawable;
  drawable.setObjectIds({massElement(), line({-5, 0, 0}, {7, 0, 0})});
  drawable.setDisplayConfiguration(drawingConfiguration());
  // Needs no view: the content is drawn to be measured and not to be shown.
  EXPECT_TRUE(drawable.computeExtents({0, 0, 1}, false));
  KyDbExtents extents;
  ASSERT_TRUE(drawable.getExtents(extents));
  // The box gives -2 to 2 by -1 to 1 and the line -5 to 7 at y = 0. The result takes x from the
  // line and y from the box.
  EXPECT_TRUE(extents.minPoint().isEqualTo({-5, -1, 0}));
  EXPECT_EQ(extents.maxPoint().x, 7);
  EXPECT_EQ(extents.maxPoint().y, 1);
  drawable.resetExtents();
  EXPECT_FALSE(drawable.getExtents(extents));
  // Nothing drawn: valid, and empty.
  QorGsDrawable nothing;
  EXPECT_TRUE(nothing.computeExtents({0, 0, 1}, false));
  // A measured drawable that drew nothing answers true with an empty box, where the reset one
  // above answers false. Callers have to check for both.
  EXPECT_TRUE(nothing.getExtents(extents));
  EXPECT_TRUE(extents.isEmpty());
}

TEST_F(QorGsDrawableTest, AddedExtentsGrowOrStartAnew)
{
  QorGsDrawable drawable;
  KyDbExtents extents;
  // With false the box grows to take in the new one; with true, further down, the old box is
  // thrown away first. On an unset box, growing must not drag in a point of some default box.
  drawable.addExtents(KyDbExtents({0, 0, 0}, {1, 1, 1}), false);
  ASSERT_TRUE(drawable.getExtents(extents));
  EXPECT_TRUE(extents.maxPoint().isEqualTo({1, 1, 1}));
  EXPECT_TRUE(extents.minPoint().isEqualTo({0, 0, 0})) << "an empty box takes the new one";
  drawable.addExtents(KyDbExtents({2, 2, 2}, {3, 3, 3}), false);
  drawable.getExtents(extents);
  EXPECT_TRUE(extents.minPoint().isEqualTo({0, 0, 0}));
  // The result spans both boxes, from (0, 0, 0) to (3, 3, 3), and includes the gap between them.
  EXPECT_TRUE(extents.maxPoint().isEqualTo({3, 3, 3}));
  drawable.addExtents(KyDbExtents({5, 5, 5}, {6, 6, 6}), true);
  drawable.getExtents(extents);
  EXPECT_TRUE(extents.minPoint().isEqualTo({5, 5, 5})) << "recomputed from the box alone";
}

/// Traits that keep what the drawable sets.
class KeptTraits : public KyGiDrawableTraits {
public:
  // The values the test compares are kept and the other setters do nothing. The fields start out
  // of step with the expected values, such as a scale of 0 against 2.5, so a setter that is never
  // called shows up.
  void setColor(std::uint16_t index) override { colorIndex = index; }
  void setTrueColor(const KyCmEntityColor&) override {}
  void setLayer(KyDbObjectId id) override { layer = id; }
  void setLineType(KyDbObjectId id) override { linetype = id; }
  void setSelectionMarker(std::intptr_t) override {}
  void setFillType(KyGiFillType) override {}
  void setLineWeight(KyDb::LineWeight weight) override { lineweight = weight; }
  void setLineTypeScale(double s) override { scale = s; }
  void setThickness(double) override {}
  void setPlotStyleName(KyDb::PlotStyleNameType, KyDbObjectId) override {}
  std::uint16_t color() const override { return colorIndex; }
  KyCmEntityColor trueColor() const override { return {}; }
  KyDbObjectId layerId() const override { return layer; }
  KyDbObjectId lineTypeId() const override { return linetype; }
  KyGiFillType fillType() const override { return kKyGiFillNever; }
  KyDb::LineWeight lineWeight() const override { return lineweight; }
  double lineTypeScale() const override { return scale; }
  double thickness() const override { return 0; }
  KyDb::PlotStyleNameType getPlotStyleNameId(KyDbObjectId&) const override
  {
    return KyDb::kPlotStyleNameByLayer;
  }
  std::uint16_t colorIndex = 0;
  KyDbObjectId layer, linetype;
  KyDb::LineWeight lineweight = KyDb::kLnWtByLayer;
  double scale = 0;
};

TEST_F(QorGsDrawableTest, TheAttributesAreTheWorkingDrawingsFirstShownLayerInWhite)
{
  ASSERT_EQ(mDb->setCeltscale(2.5), Kymo::eOk);
  QorGsDrawable drawable;
  KeptTraits traits;
  // The same 9 comes back in each call of this test, whichever layer is found and even without
  // traits.
  EXPECT_EQ(drawable.setAttributes(&traits), 9u);
  EXPECT_EQ(traits.layer, mDb->layerZero());
  // Colour index 7 is the white of the test's title.
  EXPECT_EQ(traits.colorIndex, 7);
  EXPECT_EQ(traits.linetype, mDb->continuousLinetype());
  EXPECT_EQ(int(traits.lineweight), mDb->celweight());
  EXPECT_EQ(traits.scale, 2.5);
  {
    // Opened in a block of its own so that the record is closed before the drawable goes through
    // the layers.
    KyDbOpenGuard<KyDbLayerTableRecord> zero(mDb->layerZero(), KyDbOpenMode::eForWrite);
    zero->setIsOff(true);
  }
  // Added before the shown layer, so that the search has to step over a frozen layer as well as
  // one that is off.
  layer("Frozen", false, true);
  const KyDbObjectId shown = layer("Shown", false, false);
  EXPECT_EQ(drawable.setAttributes(&traits), 9u);
  EXPECT_EQ(traits.layer, shown);
  {
    KyDbOpenGuard<KyDbLayerTableRecord> last(shown, KyDbOpenMode::eForWrite);
    last->setIsOff(true);
  }
  drawable.setAttributes(&traits);
  // The traits held the other layer until now, so finding layer zero shows that it was set again
  // as the fallback.
  EXPECT_EQ(traits.layer, mDb->layerZero()) << "every layer hidden";
  // Null traits are allowed: nothing is set and the flags still come back.
  EXPECT_EQ(drawable.setAttributes(nullptr), 9u);
}

// The stream answers the host's body display and materials from the view's mode.
TEST_F(QorGsDrawableTest, TheStreamAnswersFromTheRenderModeOfItsView)
{
  struct Case {
    KyGsRenderMode mode;
    int bodyMode;
    bool materials;
  };
  // The two answers have to be listed together, as neither follows from the other: both wireframe
  // modes give 1 but differ in materials, and flat shading uses none while Gouraud shading does.
  const Case cases[] = {
      {kKyGs2DWireframe, 1, false},
      {kKyGs3DWireframe, 1, true},
      {kKyGsHiddenLine, 2, false},
      {kKyGsFlatShaded, 3, false},
      {kKyGsGouraudShaded, 4, true},
      {kKyGsFlatShadedWithEdges, 5, true},
      {kKyGsGouraudShadedWithEdges, 6, true},
      {kKyGsRealistic, 7, true},
  };
  QorGsDrawable drawable;
  // The answer without a view is 2, the same as for hidden line.
  EXPECT_EQ(drawable.stream()->bodyDisplayMode(), 2) << "no view";
  EXPECT_FALSE(drawable.stream()->usesRenderMaterials());
  KyGsModel model;
  drawable.setView(&mScene.view, &model);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // The view is given to the drawable once and its mode is changed afterwards, so the stream
    // must ask the view each time and not keep an earlier answer.
    ASSERT_TRUE(mScene.view.setMode(c.mode));
    EXPECT_EQ(drawable.stream()->bodyDisplayMode(), c.bodyMode);
    EXPECT_EQ(drawable.stream()->usesRenderMaterials(), c.materials);
  }
  // A stream made without a drawable must answer with defaults and not reach for an owner.
  QorStreamGS bare;
  EXPECT_EQ(bare.drawable(), nullptr);
  EXPECT_EQ(bare.bodyDisplayMode(), 2);
  EXPECT_EQ(bare.regenType(), 2);
}

TEST_F(QorGsDrawableTest, AttributesDrawAsTheDrawingDisplaysThem)
{
  KyDbObjectId block;
  {
    // The table is closed at the end of this block, before the reference to the new block is made.
    KyDbOpenGuard<KyDbBlockTable> table(mDb->blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Tagged");
    ASSERT_EQ(table->add(std::move(record), block), Kymo::eOk);
  }
  const KyDbObjectId reference = add(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block));
  KyDbObjectId shownId, hiddenId;
  {
    KyDbOpenGuard<KyDbBlockReference> tagged(reference, KyDbOpenMode::eForWrite);
    // The tuple carries the address of each id, so that the loop fills in both variables.
    for (auto [tag, invisible, id] :
         {std::tuple{"NAME", false, &shownId}, std::tuple{"CODE", true, &hiddenId}}) {
      auto attribute = std::make_unique<KyDbAttribute>();
      attribute->setTextString("A1");
      attribute->setTag(tag);
      attribute->setHeight(1);
      attribute->setInvisible(invisible);
      ASSERT_EQ(tagged->appendAttribute(*id, std::move(attribute)), Kymo::eOk);
    }
  }
  struct Case {
    int mode;
    bool shownDraws, hiddenDraws;
  };
  // Mode 0 hides both attributes, 1 shows the one that is not marked invisible, and 2 shows both.
  const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  QorGsDrawable drawable;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(mDb->setAttmode(c.mode), Kymo::eOk);
    for (auto [id, draws] : {std::pair{shownId, c.shownDraws}, {hiddenId, c.hiddenDraws}}) {
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
      ASSERT_TRUE(entity);
      KyGiRecorder recorder(mDb);
      recorder.begin();
      // The recorder's draw context is put in place before the entity is drawn, so this test needs
      // no view and looks at no pixels.
      drawable.stream()->setViewportDraw(&recorder.viewportDraw());
      drawable.stream()->drawEntity(entity.get(), true);
      // Any recorded primitive counts as drawn. What the text looks like does not matter here.
      EXPECT_EQ(!recorder.end().primitives.empty(), draws);
    }
  }
}

/// A tool that holds an object through an automation wrapper, and may show a style.
class TestTool : public QorToolBase {
public:
  /// The wrapper of the held object: in memory, or by its id.
  class Holder : public IKyaDbObject, public IKyaDbObjectHolder {
  public:
    using Interfaces = KyInterfaces<IKyaDbObject, IKyaDbObjectHolder>;
    HRESULT get_ObjectID(KyDbObjectId* out) override
    {
      *out = id;
      return S_OK;
    }
    // Lends the object without giving it away. The test keeps ownership, which is why
    // objectReturned() has nothing to do.
    HRESULT heldObject(KyDbObject** object) override
    {
      *object = held;
      return S_OK;
    }
    HRESULT objectReturned(KyDbObject*) override { return S_OK; }
    KyDbObjectId id;
    // Not owned. The test that sets it must keep the object alive while the tool is drawn.
    KyDbObject* held = nullptr;
  };
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }
  bool propertyStateInterface(CComPtr<IUnknown>& held, bool) override
  {
    // The holder has two COM interfaces, each with its own IUnknown base, so the cast picks the
    // one to convert through.
    held = static_cast<IKyaDbObjectHolder*>(holder.p);
    return true;
  }
  bool exportHeldStyle(QorStreamKymo* stream) override
  {
    // Counted even when no style is drawn, so a test can tell a tool that was not asked from one
    // that declined.
    ++exports;
    if (styleDraws)
      LineSource().draw(stream);
    return styleDraws;
  }
  CComPtr<CComObject<Holder>> holder = CComObject<Holder>::create();
  bool styleDraws = false;
  int exports = 0;
};

// The tool's held object draws as it is, unless it stands for a style
// (in no drawing, with an owner) that the tool shows itself.
TEST_F(QorGsDrawableTest, TheToolDrawableShowsTheHeldObjectOrItsStyle)
{
  auto box = QorDbMassElem::create(kQorMassElemBox);
  box->setWidth(4);
  box->setDepth(2);
  box->setHeight(3);
  box->setColorIndex(1);
  TestTool tool;
  // The unique pointer stays the owner, and the holder gets a plain pointer to an object that is
  // in no drawing.
  tool.holder->held = box.get();
  QorToolGsDrawable drawable(&tool);
  // The box is a building object and needs a display set to draw, as a style or as itself.
  drawable.setDisplayConfiguration(drawingConfiguration());
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(-1.9, 1)) << "a held object of no drawing and no owner";
  EXPECT_GT(mScene.count(kRed), 0) << "in its own colour";
  EXPECT_EQ(tool.exports, 0);

  box->setOwnerId(mDb->currentSpaceId());
  tool.styleDraws = true;
  mScene.show(drawable);
  EXPECT_EQ(tool.exports, 1);
  EXPECT_TRUE(mScene.at(0, 5)) << "the style the tool drew";
  EXPECT_FALSE(mScene.at(-1.9, 1));
  // The tool is still asked, but its answer of false must lead back to drawing the object itself.
  tool.styleDraws = false;
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(-1.9, 1)) << "the tool drew no style: the object itself";

  // With no object in memory, the drawable has to go by the id instead.
  tool.holder->held = nullptr;
  tool.holder->id = massElement();
  {
    // Closed again by the inner block, so that the drawable can open the object itself.
    KyDbOpenGuard<KyDbEntity> inDrawing(tool.holder->id, KyDbOpenMode::eForWrite);
    inDrawing->setColorIndex(1);
  }
  tool.exports = 0;
  mScene.show(drawable);
  EXPECT_TRUE(mScene.at(-1.9, 1)) << "an object of the drawing, opened by its id";
  EXPECT_GT(mScene.count(kRed), 0) << "in its own colour";
  EXPECT_EQ(tool.exports, 0);
  // Opening for write would fail if the drawable had left the object open for reading.
  EXPECT_TRUE(KyDbOpenGuard<KyDbObject>(tool.holder->id, KyDbOpenMode::eForWrite))
      << "closed again";

  // An object no tool applies to (not of the family) draws as it is.
  KyDbLine held({-5, 5, 0}, {5, 5, 0});
  held.setColorIndex(1);
  // The id is cleared so that the box in the drawing cannot be what gets drawn. The held line is
  // now the one thing to show.
  tool.holder->id = KyDbObjectId();
  tool.holder->held = &held;
  mScene.show(drawable);
  EXPECT_GT(mScene.count(kRed), 3) << "a line of no drawing in its own colour";

  drawable.setSkipDrawing(true);
  mScene.show(drawable);
  EXPECT_EQ(mScene.drawn(), 0);
  // Has a configuration but no tool, so the empty picture comes from the missing tool.
  QorToolGsDrawable toolless;
  toolless.setDisplayConfiguration(drawingConfiguration());
  mScene.show(toolless);
  EXPECT_EQ(mScene.drawn(), 0);
}

/// A window-based viewer that notes the set its content draws under.
class TestViewerWindow : public QorGsViewerWindowBased {
public:
  // Draws no pixels itself: the tests look at the representations and the shade mode it noted. The
  // list is cleared first, so it describes the latest draw, and it stays empty when the stream has
  // no current set.
  void drawInViewer(QorStreamKymo* stream) override
  {
    reps.clear();
    shade = stream->shadeMode();
    const QorDbDispRepSet* set = stream->currentDisplayRepSet();
    for (int i = 0; set && i < set->dispRepCount(); ++i)
      reps.push_back(set->dispRepAt(i));
    drawn = true;
  }
  int viewerRenderMode() const override { return mode; }
  int mode = 0;
  int shade = -1;
  // Never set back, so it tells that the window was asked at least once.
  bool drawn = false;
  KyDbObjectIdArray reps;
};

class QorGsWindowBasedDrawableTest : public QorGsDrawableTest {
protected:
  /// The representations of the set the configuration shows from above.
  KyDbObjectIdArray planReps(KyDbObjectId& setId)
  {
    KyDbOpenGuard<QorDbDispRepConfig> config(drawingConfiguration(), KyDbOpenMode::eForRead);
    KyGeVector3d direction;
    config->getDispRepSetFor({0, 0, 1}, setId, direction);
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    KyDbObjectIdArray reps;
    for (int i = 0; set && i < set->dispRepCount(); ++i)
      reps.push_back(set->dispRepAt(i));
    return reps;
  }
};

TEST_F(QorGsWindowBasedDrawableTest, TheChosenRepresentationDrawsLastInItsSet)
{
  KyDbObjectId setId;
  const KyDbObjectIdArray reps = planReps(setId);
  ASSERT_GE(reps.size(), 2u);
  TestViewerWindow window;
  QorGsViewerWindowBasedDrawable drawable(&window);
  drawable.setDisplayConfiguration(drawingConfiguration());
  drawable.setDispRep(reps.front());
  mScene.show(drawable);
  ASSERT_TRUE(window.drawn);
  ASSERT_EQ(window.reps.size(), reps.size());
  // The chosen one moves from the front to the end and the rest keep their order: A, B, C becomes
  // B, C, A. The size check above shows that it was moved and not added a second time.
  EXPECT_EQ(window.reps.back(), reps.front());
  EXPECT_EQ(window.reps.front(), reps[1]);
  EXPECT_EQ(window.shade, kQorDrawWireframe);
}

// Of the view entries that hold the representation, the first one gives the set.
TEST_F(QorGsWindowBasedDrawableTest, TheFirstViewEntryHoldingTheRepresentationGivesTheSet)
{
  KyDbObjectId planSet;
  const KyDbObjectIdArray reps = planReps(planSet);
  ASSERT_GE(reps.size(), 3u);
  // Both sets hold the chosen representation but with different partners, so the partner in the
  // result tells which set was taken.
  const KyDbObjectIdArray first{reps[0], reps[1]}, second{reps[2], reps[0]};
  KyDbObjectId firstSet, secondSet;
  {
    // The sets are stored in the drawing to get ids, which the configuration's entries need. The
    // dictionary is closed before the configuration is opened.
    KyDbOpenGuard<KyDbDictionary> named(mDb->namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    for (auto [key, members, id] :
         {std::tuple{"First", &first, &firstSet}, std::tuple{"Second", &second, &secondSet}}) {
      auto set = std::make_unique<QorDbDispRepSet>();
      for (KyDbObjectId rep : *members)
        ASSERT_EQ(set->addDispRep(rep), Kymo::eOk);
      ASSERT_EQ(named->setAt(key, std::move(set), *id), Kymo::eOk);
    }
  }
  {
    KyDbOpenGuard<QorDbDispRepConfig> config(drawingConfiguration(), KyDbOpenMode::eForWrite);
    // Both entries go in at position 0, so the one inserted last comes first: the order ends as
    // first set, then second set.
    ASSERT_EQ(config->insertDirection(0, {0, 1, 0}, secondSet), Kymo::eOk);
    ASSERT_EQ(config->insertDirection(0, {1, 0, 0}, firstSet), Kymo::eOk);
  }
  TestViewerWindow window;
  QorGsViewerWindowBasedDrawable drawable(&window);
  drawable.setDisplayConfiguration(drawingConfiguration());
  drawable.setDispRep(reps[0]);
  mScene.show(drawable);
  // The first set, with the chosen representation moved to the end. The second set would have
  // given reps[2] and reps[0].
  EXPECT_EQ(window.reps, (KyDbObjectIdArray{reps[1], reps[0]}));
}

TEST_F(QorGsWindowBasedDrawableTest, ARepresentationNoSetHoldsDrawsAlone)
{
  KyDbObjectId setId;
  // Called for the set's id alone, which serves below as an id that none of the sets contains.
  planReps(setId);
  TestViewerWindow window;
  QorGsViewerWindowBasedDrawable drawable(&window);
  // No configuration at all: the representation alone too.
  for (KyDbObjectId config : {drawingConfiguration(), KyDbObjectId()}) {
    SCOPED_TRACE(config.isNull() ? "no configuration" : "the drawing's");
    drawable.setDisplayConfiguration(config);
    drawable.setDispRep(setId); // a set is no representation of any set
    mScene.show(drawable);
    // A set with this one id is expected, not an empty one and not the configuration's own.
    ASSERT_EQ(window.reps.size(), 1u);
    EXPECT_EQ(window.reps.front(), setId);
  }
}

TEST_F(QorGsWindowBasedDrawableTest, ShadedWhenTheWindowsViewerIsAndOtherwiseAsTheBase)
{
  KyDbObjectId setId;
  const KyDbObjectIdArray reps = planReps(setId);
  ASSERT_FALSE(reps.empty());
  TestViewerWindow window;
  QorGsViewerWindowBasedDrawable drawable(&window);
  drawable.setDisplayConfiguration(drawingConfiguration());
  drawable.setDispRep(reps.front());
  // Each of these modes of the window must shade the content, although the drawable's own shaded
  // flag was never turned on.
  for (int mode : {1, 2, 3}) {
    window.mode = mode;
    mScene.show(drawable);
    EXPECT_EQ(window.shade, kQorDrawShaded) << mode;
  }
  // Without a representation: the configuration's own set, shaded by the drawable's flag.
  drawable.setDispRep({});
  mScene.show(drawable);
  // The same order as in the drawing, with nothing moved to the end.
  EXPECT_EQ(window.reps, reps);
  EXPECT_EQ(window.shade, kQorDrawWireframe);
  // Has a representation but no window to draw the content, so nothing appears.
  QorGsViewerWindowBasedDrawable ownerless;
  ownerless.setDispRep(reps.front());
  mScene.show(ownerless);
  EXPECT_EQ(mScene.drawn(), 0);
}

// The content is drawn from the direction its configuration takes: a fixed
// one when the configuration ignores the view; else, when measured, the
// direction given if asked to use it and the drawable's view vector if not,
// and when drawn, the direction the view looks from.
TEST_F(QorGsDrawableTest, TheContentSeesTheDirectionItsConfigurationTakes)
{
  // Four different directions, with the given and the own one opposite each other, so that any
  // mix-up between the sources of the direction shows.
  const KyGeVector3d fixed(1, 0, 0), given(0, 1, 0), own(0, -1, 0), plan(0, 0, 1);
  const struct {
    const char* name;
    bool viewDependent, usesView, useGiven;
    KyGeVector3d measured, drawn;
  } cases[] = {
      {"fixed", false, false, true, fixed, fixed},
      {"view-dependent, the given direction", true, false, true, given, plan},
      {"the view's direction, the own vector", false, true, false, own, plan},
  };
  KyGeVector3d seen;
  LineSource source;
  source.onDraw = [&](QorStreamKymo& stream) { stream.viewDirection(seen); };
  QorGsCellGraficsDrawable drawable(&source);
  drawable.setDisplayConfiguration(drawingConfiguration());
  drawable.setViewVector(own);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The block closes the configuration before measuring, as the drawable opens it itself.
      KyDbOpenGuard<QorDbDispRepConfig> config(drawingConfiguration(), KyDbOpenMode::eForWrite);
      ASSERT_TRUE(config);
      ASSERT_EQ(config->setViewDependent(c.viewDependent), Kymo::eOk);
      ASSERT_EQ(config->setUsesViewDirection(c.usesView), Kymo::eOk);
      ASSERT_EQ(config->setFixedViewDirection(fixed), Kymo::eOk);
    }
    // Cleared before each of the two draws, so the direction left by the one before cannot pass
    // for a new result.
    seen = {};
    drawable.computeExtents(given, c.useGiven);
    // Compares the direction and not the length, since the stream may return a vector that is not
    // of unit length.
    EXPECT_TRUE(seen.isCodirectionalTo(c.measured)) << seen.x << " " << seen.y << " " << seen.z;
    seen = {};
    mScene.show(drawable);
    EXPECT_TRUE(seen.isCodirectionalTo(c.drawn)) << seen.x << " " << seen.y << " " << seen.z;
  }
}

} // namespace
