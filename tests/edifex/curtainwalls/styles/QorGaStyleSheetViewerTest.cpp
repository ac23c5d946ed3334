// QorGaStyleSheetViewerTest.cpp - what the viewer of a curtain-wall,
// unit or window-assembly style sheet shows (a laid-out copy of the element
// the sheet was opened from, else a laid-out sample of the style, nothing for
// a style of another kind; the bay typed on the sheet before OK, which Cancel
// takes back), the division types its pages offer for the kind,
// and the page a sheet opens on when an element kind is given after the user
// left the last sheet on another page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"
#include "QorUiCwComponentImages.h"
#include "QorUiPpCwStyleComponents.h"
#include "QorUiPsCwStyles.h"

namespace {

// Runs the style sheets over styles of a test drawing and compares what they produce with tables
// of expected classes, lengths, cell counts and type lists. Where a sheet is shown, the window
// steps are queued in KyWinScript first, because DoModal returns only once the sheet has closed.
// Results are then read from the sheet object, which outlives its window. Two small subclasses
// record what can be seen only while the sheet is up: the preview object at opening and the cells
// of the samples drawn. Other tests question a sheet that is never shown.
constexpr int kTabs = 12320;       // the sheet's tab control
constexpr int kBayCellSize = 2102; // the repeat division's cell size on the components page
// A caption ends in the name of the style edited, so these three match sheets over a style named
// Standard. The unit caption also serves for the unit sheet put over the standard curtain-wall
// style.
constexpr const char* kCurtainWallSheet = "Curtain Wall Style Properties - Standard";
constexpr const char* kUnitSheet = "Curtain Wall Unit Style Properties - Standard";
constexpr const char* kWindowAssemblySheet = "Window Assembly Style - Standard";

class QorGaStyleSheetViewerTest : public QorEdifexDrivenTest {
protected:
  // The id of the standard style in the dictionary `Dict`, or a null id when the dictionary can't
  // be opened. No failure is recorded here, so it shows up later in whatever uses the id.
  template <class Dict> KyDbObjectId standard() const
  {
    Dict styles(drawing());
    return styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
  }
  /// A curtain wall of the standard style, 7000 long, as a drawing read from
  /// a file holds it: not laid out yet.
  KyDbObjectId addCurtainWall() const
  {
    // No updateLayout call follows, on purpose: one test needs a wall without a layout, and a test
    // that counts this wall's cells has to lay it out itself. The length of 7000 is what the tests
    // look for to recognise a copy of this wall.
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(drawing());
    wall->setStyleId(standard<QorDictCurtainWallLayoutStyle>());
    wall->setBaseline(KyGePoint3d(0, 0, 0), KyGePoint3d(7000, 0, 0), KyGeVector3d::kZAxis);
    wall->setBaseHeight(3000.0);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(wall), id), Kymo::eOk);
    return id;
  }
  // Erases the object and closes it on return, before a sheet is opened from its id. ASSERT needs
  // a void function and leaves just this helper, not the test that called it.
  static void erase(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
};

// ---- the viewer's object ----

enum class Source { kNone, kCurtainWall, kErasedCurtainWall };

/// What the viewer was given while the sheet opened.
struct Shown {
  // Stays null when the sheet gives no preview object, which is how a case expecting an empty
  // viewer is told.
  const KyRxClass* cls = nullptr;
  double length = 0.0;
};

/// The sheet of class `Sheet` that looks at its viewer's object as it opens.
template <class Sheet> class WatchedSheet : public Sheet {
public:
  using Sheet::Sheet;
  // The base class runs first, so the preview is asked for from a sheet that is already set up.
  // The entity belongs to the caller and is deleted here; only its class and, for a curtain wall,
  // its length are kept. For other elements the length stays 0.
  BOOL OnInitDialog() override
  {
    const BOOL result = Sheet::OnInitDialog();
    if (const std::unique_ptr<KyDbEntity> entity(this->createPreviewObject()); entity) {
      shown.cls = entity->isA();
      if (const auto* wall = QorDbCurtainWallLayout::cast(entity.get()))
        shown.length = wall->length();
    }
    return result;
  }
  Shown shown;
};

// Builds a function rather than a result, since the case tables are made before a test has its
// drawing. `Sheet` and `Dict` are separate so that a sheet can be put over a style of another
// kind. The caption is captured as a pointer and must outlive the table, as the string constants
// above do.
template <class Sheet, class Dict>
std::function<Shown(KyDbDatabase*, const KyDbObjectId*)> sheetOver(const char* caption)
{
  return [caption](KyDbDatabase* database, const KyDbObjectId* source) {
    Dict styles(database);
    EXPECT_TRUE(styles.isValid());
    WatchedSheet<Sheet> sheet(nullptr, KyDbObjectIdArray{styles.getStandardRecordId()}, 0, source);
    KyWinScript().window(caption).click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Copied out, because the sheet is a local of this function.
    return sheet.shown;
  };
}

struct ViewerCase {
  const char* name;
  Source source;
  /// The sheet over the standard style of its kind, or of another kind.
  std::function<Shown(KyDbDatabase*, const KyDbObjectId*)> open;
  // A function rather than the class itself, as the classes register after the cases are made; the
  // test calls it when it runs.
  const KyRxClass* (*shownClass)(); // null: nothing is shown
  double length;                    // of a curtain wall shown; 0: not checked
};

template <class T> const KyRxClass* classOf()
{
  return T::desc();
}

class QorGaStyleSheetViewerCaseTest : public QorGaStyleSheetViewerTest,
                                      public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(QorGaStyleSheetViewerCaseTest, TheViewerShowsALaidOutElementOfTheStyle)
{
  const ViewerCase& c = GetParam();
  KyDbObjectId source;
  if (c.source != Source::kNone)
    source = addCurtainWall();
  if (c.source == Source::kErasedCurtainWall)
    erase(source);
  // For an erased wall the sheet still gets its id, which is not null but no longer leads to a
  // live object. The sheet has to fall back to a sample then, as it does with no source.
  const Shown shown = c.open(drawing(), c.source == Source::kNone ? nullptr : &source);
  if (!c.shownClass) {
    EXPECT_EQ(shown.cls, nullptr);
    return;
  }
  EXPECT_EQ(shown.cls, c.shownClass());
  // Samples have length 0 in the table, so for them the class alone is compared; the 7000 of the
  // live wall shows that the viewer has a copy of it.
  if (c.length > 0)
    EXPECT_DOUBLE_EQ(shown.length, c.length);
}

// The last case gives the unit sheet the id of a curtain-wall style: the sheet still opens under
// the unit caption, but its viewer must stay empty.
INSTANTIATE_TEST_SUITE_P(
    Sheets, QorGaStyleSheetViewerCaseTest,
    ::testing::Values(
        ViewerCase{
            "CurtainWallOpenedFromAWall", Source::kCurtainWall,
            sheetOver<QorUiPsCwLayoutStyle, QorDictCurtainWallLayoutStyle>(kCurtainWallSheet),
            &classOf<QorDbCurtainWallLayout>, 7000.0},
        ViewerCase{
            "CurtainWallWhoseWallWasErased", Source::kErasedCurtainWall,
            sheetOver<QorUiPsCwLayoutStyle, QorDictCurtainWallLayoutStyle>(kCurtainWallSheet),
            &classOf<QorDbCurtainWallLayout>, 0.0},
        ViewerCase{
            "CurtainWallStyleAlone", Source::kNone,
            sheetOver<QorUiPsCwLayoutStyle, QorDictCurtainWallLayoutStyle>(kCurtainWallSheet),
            &classOf<QorDbCurtainWallLayout>, 0.0},
        ViewerCase{"UnitStyleAlone", Source::kNone,
                   sheetOver<QorUiPsCwUnitStyle, QorDictCurtainWallUnitStyle>(kUnitSheet),
                   &classOf<QorDbCurtainWallUnit>, 0.0},
        ViewerCase{
            "WindowAssemblyStyleAlone", Source::kNone,
            sheetOver<QorUiPsWinAssemblyStyle, QorDictWindowAssemblyStyle>(kWindowAssemblySheet),
            &classOf<QorDbWindowAssembly>, 0.0},
        ViewerCase{"UnitSheetOverACurtainWallStyle", Source::kNone,
                   sheetOver<QorUiPsCwUnitStyle, QorDictCurtainWallLayoutStyle>(kUnitSheet),
                   nullptr, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaStyleSheetViewerTest, ACurtainWallNotYetLaidOutIsShownLaidOut)
{
  const KyDbObjectId wall = addCurtainWall();
  // The sheet is not shown here: createPreviewObject is called on it directly. Since the wall in
  // the drawing was never laid out, cells in the copy must come from a layout done for the
  // preview.
  QorUiPsCwLayoutStyle sheet(nullptr, {standard<QorDictCurtainWallLayoutStyle>()}, 0, &wall);
  const std::unique_ptr<KyDbEntity> shown(sheet.createPreviewObject());
  const auto* copy = shown ? QorDbCurtainWallLayout::cast(shown.get()) : nullptr;
  ASSERT_NE(copy, nullptr);
  EXPECT_DOUBLE_EQ(copy->length(), 7000.0);
  EXPECT_GT(copy->assemblyImp()->cellCount(), 0);
  EXPECT_TRUE(copy->objectId().isNull()) << "the viewer's copy is in no drawing";
}

// ---- the sample while the sheet edits its style ----

/// The curtain-wall sheet, noting the cells of each sample its viewer draws.
class CellsNotingSheet : public QorUiPsCwLayoutStyle {
public:
  using QorUiPsCwLayoutStyle::QorUiPsCwLayoutStyle;
  // Puts a recorder between the sheet and the real drawable for the length of one call, so the
  // viewer draws as usual while the cell counts are noted.
  void updateViewer(QorUiViewerDrawable& drawable) override
  {
    Noting noting(drawable, cellsDrawn);
    QorUiPsCwLayoutStyle::updateViewer(noting);
  }
  // In drawing order: the front is the sample as first shown, the back the one drawn last before
  // the sheet closed.
  std::vector<int> cellsDrawn;

private:
  // Passes all calls on to the real drawable and notes the cell count of curtain walls on the way.
  // It holds references only, so it must not outlive the updateViewer call that made it.
  class Noting : public QorUiViewerDrawable {
  public:
    Noting(QorUiViewerDrawable& to, std::vector<int>& cells) : mTo(to), mCells(cells) {}
    void text(const std::string& text, double height) override { mTo.text(text, height); }
    void entity(KyDbEntity* entity) override
    {
      if (const auto* wall = QorDbCurtainWallLayout::cast(entity))
        mCells.push_back(wall->assemblyImp()->cellCount());
      mTo.entity(entity);
    }
    void curve(const QorGeCompCurve2d& curve) override { mTo.curve(curve); }

  private:
    QorUiViewerDrawable& mTo;
    std::vector<int>& mCells;
  };
};

TEST_F(QorGaStyleSheetViewerTest,
       TheSampleShowsTheBayTypedBeforeOkAndCancelLeavesTheWallsAsTheyWere)
{
  const KyDbObjectId style = standard<QorDictCurtainWallLayoutStyle>();
  // Lays out a fresh sample of the style as it stands in the drawing and counts its cells, -1 on
  // failure. Called before and after the sheet, it shows whether Cancel has restored the style.
  const auto sampleCells = [&] {
    KyDbOpenGuard<QorDbCurtainWallLayoutStyle> opened(style, KyDbOpenMode::eForRead);
    const std::unique_ptr<QorDbGridAssembly> sample = opened ? opened->sampleElement() : nullptr;
    if (!sample || sample->updateLayout() != Kymo::eOk)
      return -1;
    return sample->assemblyImp()->cellCount();
  };
  const int unedited = sampleCells();
  ASSERT_GT(unedited, 0);
  const KyDbObjectId wall = addCurtainWall();
  // Reads the count without laying the wall out again, so a layout changed behind the test's back
  // is seen as it is.
  const auto wallCells = [&] {
    KyDbOpenGuard<QorDbGridAssembly> opened(wall, KyDbOpenMode::eForWrite);
    return opened ? opened->assemblyImp()->cellCount() : -1;
  };
  // The guard lives in the if statement, so the wall is closed again before wallCells opens it.
  if (KyDbOpenGuard<QorDbGridAssembly> opened(wall, KyDbOpenMode::eForWrite); opened)
    opened->updateLayout();
  const int wallBefore = wallCells();
  ASSERT_GT(wallBefore, 0);
  CellsNotingSheet sheet(nullptr, {style});
  // The viewer is switched on before the bay is typed, so that samples from both before and after
  // the edit are noted. Tab takes the focus out of the field, and the wait comes before Cancel so
  // the new bay can reach the viewer. Smaller bays give more cells: a run of 6000, for instance,
  // holds four bays of 1500 but five of 1200.
  KyWinScript()
      .window(kCurtainWallSheet)
      .select(kTabs, "Components")
      .click(QorUiPsFloatingViewerBased::kViewerButton)
      .window(kCurtainWallSheet)
      .set(kBayCellSize, "1200")
      .key("Tab")
      .wait(10)
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_FALSE(sheet.cellsDrawn.empty()) << "the viewer drew no curtain wall";
  EXPECT_EQ(sheet.cellsDrawn.front(), unedited) << "the sample as the style stands, laid out";
  // Bays of 1200 along the sample where there were bays of 1500.
  EXPECT_GT(sheet.cellsDrawn.back(), unedited) << "the sample never had the bay typed";
  EXPECT_EQ(wallCells(), wallBefore) << "Cancel left the drawing's wall changed";
  EXPECT_EQ(sampleCells(), unedited) << "Cancel left the style changed";
}

// ---- the division types the sheet's pages offer ----

struct DivisionTypesCase {
  const char* name;
  std::function<std::unique_ptr<QorUiPsGaElementStyle>(KyDbDatabase*)> make;
  // The lists are compared as vectors, so the order in the combo counts as well as the types in
  // it.
  std::vector<int> directionOne;
  std::vector<int> otherDirection;
};

template <class Sheet, class Dict>
std::function<std::unique_ptr<QorUiPsGaElementStyle>(KyDbDatabase*)> plainSheetOver()
{
  // The sheet is made but not shown. It is given the style's id, and the dictionary is closed
  // again when this function returns.
  return [](KyDbDatabase* database) {
    Dict styles(database);
    EXPECT_TRUE(styles.isValid());
    return std::make_unique<Sheet>(nullptr, KyDbObjectIdArray{styles.getStandardRecordId()});
  };
}

class QorGaStyleSheetDivisionTypesTest : public QorGaStyleSheetViewerTest,
                                         public ::testing::WithParamInterface<DivisionTypesCase> {};

TEST_P(QorGaStyleSheetDivisionTypesTest, TheSheetOffersTheDivisionTypesOfItsKind)
{
  const DivisionTypesCase& c = GetParam();
  const std::unique_ptr<QorUiPsGaElementStyle> sheet = c.make(drawing());
  for (int direction : {1, 0}) {
    CComboBoxEx combo;
    // A popup needs no parent window, and the sheet has none to offer as it was never shown.
    ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_POPUP | CBS_DROPDOWNLIST,
                               RECT{0, 0, 100, 200}, nullptr, 0));
    sheet->images().fillDivisionTypeCombo(combo, direction, 0);
    std::vector<int> types;
    for (int i = 0; i < combo.GetCount(); ++i) {
      COMBOBOXEXITEM item;
      // The mask asks GetItem for the item data alone, which holds the division type; the other
      // fields are left unset and must not be read.
      item.mask = CBEIF_LPARAM;
      item.iItem = i;
      combo.GetItem(&item);
      types.push_back(int(item.lParam));
    }
    EXPECT_EQ(types, direction == 1 ? c.directionOne : c.otherDirection) << direction;
    combo.DestroyWindow();
  }
}

// The kinds share types 2, 1 and 3 and differ in what follows: the curtain wall adds 6 in
// direction 1 and 4 in the other, the window assembly adds 5 in the other direction only, and the
// unit adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Sheets, QorGaStyleSheetDivisionTypesTest,
    ::testing::Values(
        DivisionTypesCase{"CurtainWall",
                          plainSheetOver<QorUiPsCwLayoutStyle, QorDictCurtainWallLayoutStyle>(),
                          {2, 1, 3, 6},
                          {2, 1, 3, 4}},
        DivisionTypesCase{"Unit",
                          plainSheetOver<QorUiPsCwUnitStyle, QorDictCurtainWallUnitStyle>(),
                          {2, 1, 3},
                          {2, 1, 3}},
        DivisionTypesCase{"WindowAssembly",
                          plainSheetOver<QorUiPsWinAssemblyStyle, QorDictWindowAssemblyStyle>(),
                          {2, 1, 3},
                          {2, 1, 3, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the infill style groups the components page knows ----

template <class Sheet, class Dict, class Images>
void expectStyleGroupsLoaded(KyDbDatabase* database, const char* caption)
{
  Dict styles(database);
  ASSERT_TRUE(styles.isValid());
  Sheet sheet(nullptr, KyDbObjectIdArray{styles.getStandardRecordId()});
  KyWinScript().window(caption).click(IDCANCEL);
  // The sheet is run once so that its pages get to load the groups; the images are read from the
  // sheet afterwards.
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // static_cast makes no check at run time, so this helper may be used only with sheets whose
  // images are of this class or derive from it.
  const auto& images = static_cast<const QorUiCwComponentImages&>(sheet.images());
  // A newly made object of the same class gives the image each group has before loading. A group
  // still showing that image was not filled from the drawing.
  const Images unloaded;
  for (int group = 0; group < images.groupCount(); ++group)
    EXPECT_NE(images.groupImage(group), unloaded.groupImage(group))
        << "group " << group << " was not loaded from the drawing";
}

TEST_F(QorGaStyleSheetViewerTest, TheComponentsPageLoadsTheDrawingsStyleGroupsForItsInfills)
{
  {
    // The braces end this trace before the second call, so a failure there is reported under
    // "window assembly" alone.
    SCOPED_TRACE("curtain wall");
    expectStyleGroupsLoaded<QorUiPsCwLayoutStyle, QorDictCurtainWallLayoutStyle,
                            QorUiCwComponentImages>(drawing(), kCurtainWallSheet);
  }
  SCOPED_TRACE("window assembly");
  expectStyleGroupsLoaded<QorUiPsWinAssemblyStyle, QorDictWindowAssemblyStyle,
                          QorUiWinAssemblyComponentImages>(drawing(), kWindowAssemblySheet);
}

// ---- the page a sheet opens on ----

TEST_F(QorGaStyleSheetViewerTest, AnElementKindOpensTheComponentsPageWhereverTheLastSheetWasLeft)
{
  const KyDbObjectId style = standard<QorDictCurtainWallLayoutStyle>();
  {
    // The order of the three sheets matters. This one is left on Materials, and the page is
    // remembered after the sheet itself is gone.
    QorUiPsCwLayoutStyle left(nullptr, {style});
    KyWinScript().window(kCurtainWallSheet).select(kTabs, "Materials").click(IDCANCEL);
    ASSERT_EQ(left.DoModal(), IDCANCEL);
  }
  {
    // Without a kind the sheet comes back where it was left.
    QorUiPsCwLayoutStyle again(nullptr, {style});
    KyWinScript().window(kCurtainWallSheet).click(IDCANCEL);
    ASSERT_EQ(again.DoModal(), IDCANCEL);
    // Guards the check below: if the sheet opened on the components page anyway, the last sheet
    // would prove nothing about the element kind.
    ASSERT_NE(again.GetActivePage(), again.componentsPage());
  }
  // The third argument is the element kind, which must override the remembered page; kind 3 must
  // also make 12 the initial selection of the images.
  QorUiPsCwLayoutStyle infill(nullptr, {style}, 3);
  KyWinScript().window(kCurtainWallSheet).click(IDCANCEL);
  ASSERT_EQ(infill.DoModal(), IDCANCEL);
  EXPECT_EQ(infill.GetActivePage(), infill.componentsPage());
  EXPECT_EQ(infill.images().initialSelection(), 12);
}

} // namespace
