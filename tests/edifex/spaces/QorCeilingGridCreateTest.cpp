// QorCeilingGridCreateTest.cpp - ceiling grids placed with the ceiling grid
// jig as a user answers it: sizes, spacings and counts typed or refused,
// a space or polyline as the boundary and the grid fitted to it, undo,
// matching, the palette, the last-used values, and the commands' refusals.
#include <cmath>
#include <numbers>

#include "KyDbPolyline.h"
#include "KyPiDynamicProperty.h"
#include "KyPpPropertyPalette.h"
#include "KyWinDriver.h"
#include "QorCeilingGridAutomation.h"
#include "QorCeilingGridCreateCommands.h"
#include "QorCommonResources.h"
#include "QorDbCeilingGrid.h"
#include "QorDbSpace.h"
#include "QorEdifexCommonResources.h"
#include "QorEdifexModuleTest.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorUnitType.h"

namespace {

// Drives the ceiling grid commands with queued answers and then checks the grids left in the
// drawing, the prompts and messages produced, and the values stored for the next run. A test first
// sets up drawing units, boundaries, stored settings or a scripted message box, because the
// command starts consuming answers as soon as it runs. Grids are read back as plain snapshots in
// the order they stand in the current space, so index 0 is the earliest one. Palette edits are
// made from prompt-input classes that act in the middle of a prompt, while the command is still
// running. Commands in one test share the drawing and the stored settings, so a later command can
// start from what an earlier one wrote.
constexpr DISPID kGridOnScreen = 0x10917;

/// The palette's "specify on screen" of layout grids: a value per object.
class GridOnScreenProperty : public IDynamicProperty2 {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2>;
  HRESULT GetGUID(GUID*) override { return E_NOTIMPL; }
  HRESULT GetDisplayName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCategoryName(BSTR*) override { return E_NOTIMPL; }
  HRESULT IsPropertyEnabled(IUnknown*, std::int32_t*) override { return E_NOTIMPL; }
  HRESULT IsPropertyReadOnly(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT GetDescription(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueType(VARTYPE*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) override
  {
    // An object whose value has not been set reports E_FAIL rather than an empty value. A found
    // value is copied first, and the copy is handed over, so the map keeps its own.
    const auto found = values.find(object);
    return found == values.end() ? E_FAIL : CComVariant(found->second).Detach(value);
  }
  HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) override
  {
    // Stores a copy of its own, replacing an earlier value for the same object, so the entry does
    // not depend on how long the caller's VARIANT lives.
    values[object] = CComVariant(value);
    return S_OK;
  }
  HRESULT Connect(IDynamicPropertyNotify2*) override { return S_OK; }
  HRESULT Disconnect() override { return S_OK; }
  // Keyed by the bare interface pointer. No reference is taken on the object, so an entry does not
  // keep it alive.
  std::map<IUnknown*, CComVariant> values;
};

// A copy of what the tests compare, taken while the grid is open so that it can be used after the
// grid is closed again.
struct CeilingGridShape {
  KyGePoint3d location;
  double rotation = 0.0;
  std::vector<double> xLines, yLines;
  KyDbObjectId boundary;
  // The grid's extents in its own u and v directions. On a radial grid the width is the outer
  // radius and the depth is the sweep in radians, so 180 degrees reads as pi.
  double width = 0.0, depth = 0.0;
};

class QorCeilingGridCreateTest : public QorEdifexDocumentTest {
protected:
  void TearDown() override
  {
    // The handler registered by offerOnScreen captures this fixture, so it has to be gone before
    // the fixture is destroyed. Tests that offered nothing pass through here too.
    qorUnregisterPropertyHandlers("QorDbLayoutGrid2d");
    // The driver is reached through a shared instance, so it is reset here, before the base class
    // tears the document down, to keep one test's window state out of the next.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // Walks the current space and keeps the entities that open as ceiling grids; rooms and polylines
  // fail that open and are skipped. The order is the space's own, which lets tests take got[0] as
  // the first grid placed and got[1] as the second.
  std::vector<CeilingGridShape> grids() const
  {
    std::vector<CeilingGridShape> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbCeilingGrid> grid(it.objectId(), KyDbOpenMode::eForRead); grid) {
        // May be null for a grid without a UV layout. Such a grid is still counted, with no lines
        // and zero extents, so the size checks on the result stay meaningful.
        const QorGeGridUV* uv = grid->gridUV();
        found.push_back({grid->location(), grid->rotation(),
                         uv ? uv->lines(QorGeGridUV::kU) : std::vector<double>{},
                         uv ? uv->lines(QorGeGridUV::kV) : std::vector<double>{},
                         grid->boundaryId(), uv ? uv->uLength() : 0.0, uv ? uv->vLength() : 0.0});
      }
    return found;
  }
  // The id of the last entity of whatever type, or a null id in an empty space. Callers open it as
  // a ceiling grid and assert that this worked, since a boundary added last would be returned just
  // the same.
  KyDbObjectId lastEntity() const
  {
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      last = it.objectId();
    return last;
  }
  /// A value of the command's registry section, NaN when none was written.
  double stored(const char* name, bool unit = true) const
  {
    // The same section name the tests use to plant settings. Lengths are kept under a key for the
    // drawing's unit and the rest under the plain key, so `unit` has to match how the value is
    // stored.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
    // NaN compares unequal to everything, itself included, so EXPECT_EQ on a value that was not
    // written fails whatever number is expected.
    return registry.registryInfo()->getDouble(unit ? registry.unitKey() : registry.key(), name,
                                              std::nan(""), false);
  }
  /// The specify-on-screen property the palette offers, set for the command's settings.
  void offerOnScreen(bool on)
  {
    // Created before the handler is registered, because the handler reads mOnScreen whenever it is
    // asked for the property. QueryInterface gives each asker its own reference, while the fixture
    // keeps one through mOnScreen.
    mOnScreen = CComObject<GridOnScreenProperty>::create();
    qorRegisterPropertyHandler("QorDbLayoutGrid2d", kGridOnScreen, [this](IUnknown** handler) {
      return mOnScreen.p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(handler));
    });
    mOnScreenDefault = on;
  }
  // Corners run counter-clockwise from (x, y), so the first edge lies along y and is the one the
  // tests pick on. With `closed` false the left side, from the last corner back to the first, is
  // missing. The elevation is the z at which a fitted grid is expected to hang.
  KyDbObjectId addRectangle(double x, double y, double w, double h, double z, bool closed = true)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    const std::vector<KyGePoint2d> corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (unsigned i = 0; i < corners.size(); ++i)
      polyline->addVertexAt(i, corners[i]);
    polyline->setClosed(closed);
    polyline->setElevation(z);
    return add(std::move(polyline));
  }
  // The outline is given in the room's own coordinates, with its corner at 0,0, and the location
  // then carries it to `at`. The ceiling is therefore at.z + height: a base at 100 and a height of
  // 2400 put it at 2500.
  KyDbObjectId addRoom(const KyGePoint3d& at, double w, double h, double height)
  {
    auto space = std::make_unique<QorDbSpace>();
    QorGeProfile outline;
    outline.addRing(
        std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {w, 0}, {w, h}, {0, h}}));
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(space->setHeight(height), Kymo::eOk);
    space->setLocation(at);
    return add(std::move(space));
  }
  CComPtr<CComObject<GridOnScreenProperty>> mOnScreen;
  bool mOnScreenDefault = false;
};

// Gives bays + 1 positions, both ends included: a length of 18000 in 6 bays gives 0, 3000, 6000
// and so on up to 18000. Needs at least one bay, since zero would divide 0 by 0.
std::vector<double> gridLinesEvenly(double length, int bays)
{
  std::vector<double> lines;
  // Multiplying by the length before dividing keeps the arithmetic in double; k / bays on its own
  // would be an integer division and give 0 for every line but the last.
  for (int k = 0; k <= bays; ++k)
    lines.push_back(length * k / bays);
  return lines;
}

// The size is asserted first so that the loop can't index past the shorter list. A failed ASSERT
// returns from this helper alone; the calling test goes on with its remaining checks.
void expectGridLines(const std::vector<double>& got, const std::vector<double>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

TEST_F(QorCeilingGridCreateTest, TheFirstGridOfAMetricDrawingTakesTheDefaultsAtThePointPicked)
{
  // The three answers are the insertion point, an empty answer that accepts the rotation of 0, and
  // an empty answer at the next insertion point, which ends the command. Most scripts here end
  // with the same two empty answers.
  const std::string said = runCommand("-QorCeilingGridAdd", {"1000,2000", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_TRUE(got[0].location.isEqualTo({1000, 2000, 0}));
  // The metric defaults are 18000 by 12000 with bays of 3000 both ways, hence 6 and 4 bays. Many
  // later tests rely on these numbers to show that a value was left alone.
  expectGridLines(got[0].xLines, gridLinesEvenly(18000, 6));
  expectGridLines(got[0].yLines, gridLinesEvenly(12000, 4));
  // The returned text holds the prompts as well, each after "asked: ". No Undo is listed in either
  // prompt, as no grid has been placed yet when they are shown.
  EXPECT_NE(said.find("asked: \nInsertion point or [WIdth/Depth/XSpacing/YSpacing/XDivide/YDivide/"
                      "SEt/SNap/Match]: "),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("asked: \nRotation or [WIdth/Depth/XSpacing/YSpacing/XDivide/YDivide/SEt/"
                      "SNap/Match] <0>: "),
            std::string::npos)
      << said;
}

struct GridTypedCase {
  const char* name;
  std::deque<std::string> answers;
  std::vector<double> xLines, yLines;
  // Null when the case checks no message.
  const char* said = nullptr;
};
// Expected bays follow from extent over spacing, or from the count. In the refused case X turns
// down 0, -600 and nan before 2000 gives 18000 / 2000 = 9 bays; Y turns down 1e400, too large for
// a double, before 6000 gives 2. The four refusals are matched as one string, so their order
// counts as well. In the last case the second XDivide switches X back to its spacing of 3000,
// giving 6 bays again, while Y stays at 3 by count.
const GridTypedCase kGridTypedCases[] = {
    {"SizesAndSpacings",
     {"WIdth", "4200", "Depth", "3600", "XSpacing", "600", "YSpacing", "600", "0,0", "", ""},
     gridLinesEvenly(4200, 7),
     gridLinesEvenly(3600, 6)},
    {"RefusedSpacingsAskedAgain",
     {"XSpacing", "0", "-600", "nan", "2000", "YSpacing", "1e400", "6000", "0,0", "", ""},
     gridLinesEvenly(18000, 9),
     gridLinesEvenly(12000, 2),
     "Value must be positive and nonzero.\nValue must be positive and nonzero.\nRequires numeric "
     "distance or second point.\nRequires numeric distance or second point."},
    {"XDividedByCount",
     {"XDivide", "XCount", "4", "0,0", "", ""},
     gridLinesEvenly(18000, 4),
     gridLinesEvenly(12000, 4)},
    {"BothByCountThenBackToSpacing",
     {"XDivide", "YDivide", "YCount", "3", "XDivide", "0,0", "", ""},
     gridLinesEvenly(18000, 6),
     gridLinesEvenly(12000, 3)},
};
class QorCeilingGridTyped : public QorCeilingGridCreateTest,
                            public ::testing::WithParamInterface<GridTypedCase> {};

TEST_P(QorCeilingGridTyped, GivesTheGridItsLines)
{
  const GridTypedCase& c = GetParam();
  const std::string said = runCommand("-QorCeilingGridAdd", c.answers);
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  expectGridLines(got[0].xLines, c.xLines);
  expectGridLines(got[0].yLines, c.yLines);
  if (c.said) {
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridTyped, ::testing::ValuesIn(kGridTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first prompt still lists XSpacing. The one after XDivide has XCount in that place, while
// YSpacing stays, so the switch acts on one direction and leaves the other.
TEST_F(QorCeilingGridCreateTest, ACountDirectionOffersItsCountAndNotItsSpacing)
{
  const std::string said = runCommand("-QorCeilingGridAdd", {"XDivide", "0,0", "", ""});
  EXPECT_NE(said.find("asked: \nInsertion point or [WIdth/Depth/XCount/YSpacing/XDivide/"),
            std::string::npos)
      << said;
}

TEST_F(QorCeilingGridCreateTest, UndoTakesTheLastGridBackAndIsOfferedOnlyWhileThereIsOne)
{
  // The input is created here instead of through runCommand so that the list of prompts can be
  // examined one by one afterwards. The third Undo comes when no grid is left, and the last empty
  // answer ends the command.
  QorPromptTestInput input({"0,0", "", "30000,0", "", "Undo", "Undo", "Undo", ""});
  command("-QorCeilingGridAdd")->function();
  mOutput.take();
  EXPECT_TRUE(grids().empty());
  // Guards the indexing below, which reaches up to prompt 6.
  ASSERT_GE(input.asked.size(), 7u);
  // Prompts 0 and 1 are the point and rotation of the first grid, before it exists, and prompt 6
  // follows the second Undo, when both grids are gone.
  for (std::size_t i : {0, 1, 6})
    EXPECT_EQ(input.asked[i].find("Undo"), std::string::npos) << i << input.asked[i];
  // Prompt 2 follows the first grid, prompt 4 the second, and prompt 5 comes after one Undo with
  // one grid still standing. Prompt 3, the second grid's rotation, is not checked.
  for (std::size_t i : {2, 4, 5})
    EXPECT_NE(input.asked[i].find("/Match/Undo]"), std::string::npos) << i << input.asked[i];
}

// Undo takes back the grid at 30000 but not the width typed for it: the grid then placed at 40000
// is still 6000 wide, while the first keeps the default 18000.
TEST_F(QorCeilingGridCreateTest, UndoLeavesTheEarlierGridAndTheNextTakesTheUndoneOnesPlace)
{
  const std::string said = runCommand(
      "-QorCeilingGridAdd", {"0,0", "", "WIdth", "6000", "30000,0", "", "Undo", "40000,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 2u) << said;
  EXPECT_TRUE(got[0].location.isEqualTo({0, 0, 0}));
  EXPECT_EQ(got[0].width, 18000.0);
  EXPECT_TRUE(got[1].location.isEqualTo({40000, 0, 0}));
  EXPECT_EQ(got[1].width, 6000.0);
}

TEST_F(QorCeilingGridCreateTest, ARoomAsBoundaryHangsTheGridAtItsCeilingCentredOnIt)
{
  // The room spans x 1000 to 5200 and y 500 to 4100, so the pick at 3100,500 lands on the middle
  // of its lower edge. The grid is typed to the same 4200 by 3600, so centring it brings its
  // corner exactly onto the room's corner.
  const KyDbObjectId room = addRoom({1000, 500, 100}, 4200, 3600, 2400);
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"WIdth", "4200", "Depth", "3600", "XSpacing", "600",
                                        "YSpacing", "600", "SEt", "3100,500", "SNap", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  // The z of 2500 is the room's base at 100 plus its height of 2400; hanging the grid at the floor
  // or at the picked point would give another height.
  EXPECT_TRUE(got[0].location.isEqualTo({1000, 500, 2500}))
      << got[0].location.x << "," << got[0].location.y << "," << got[0].location.z;
  EXPECT_EQ(got[0].boundary, room);
  expectGridLines(got[0].xLines, gridLinesEvenly(4200, 7));
}

TEST_F(QorCeilingGridCreateTest, ATurnedRectangleCentresAndTurnsTheGridAtItsHeight)
{
  // A 6000 by 3000 rectangle turned 30 degrees about its first corner, at z 3000.
  const KyDbObjectId outline = addRectangle(0, 0, 6000, 3000, 3000);
  const double turn = std::numbers::pi / 6;
  {
    KyDbOpenGuard<KyDbPolyline> polyline(outline, KyDbOpenMode::eForWrite);
    polyline->transformBy(KyGeMatrix3d::rotation(turn, KyGeVector3d::kZAxis, {0, 0, 0}));
  }
  // The rectangle's middle, 3000 along and 1500 up at its elevation, turned with it. The turn is
  // about the origin, which leaves the first corner in place, so the pick at 0,0 still finds the
  // outline.
  const KyGePoint3d centre =
      KyGePoint3d(3000, 1500, 3000)
          .transformBy(KyGeMatrix3d::rotation(turn, KyGeVector3d::kZAxis, {0, 0, 0}));
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"WIdth", "4000", "Depth", "2000", "XSpacing", "1000",
                                        "YSpacing", "1000", "SEt", "0,0", "SNap", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].rotation, turn, 1e-9);
  // The grid's own centre, 2000 along its x and 1000 along its y, is the rectangle's.
  const KyGeVector3d x(std::cos(turn), std::sin(turn), 0), y(-std::sin(turn), std::cos(turn), 0);
  // The location is the grid's corner, not its centre. With a turned grid the half sizes have to
  // be added along the turned axes; adding them along the world's x and y would miss the centre.
  const KyGePoint3d gridCentre = got[0].location + x * 2000 + y * 1000;
  EXPECT_TRUE(gridCentre.isEqualTo(centre))
      << gridCentre.x << "," << gridCentre.y << "," << gridCentre.z;
  EXPECT_NEAR(got[0].location.z, 3000, 1e-9);
}

// The refused pick leaves the boundary null, so SNap has nothing to fit to and the command asks
// for the point again, which takes 5000,5000. The grid lies at z 0, not at the polyline's 3000.
TEST_F(QorCeilingGridCreateTest, AnOpenPolylineIsNoBoundaryAndSnapWithoutOneFitsNothing)
{
  addRectangle(0, 0, 6000, 3000, 3000, false);
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"SEt", "3000,0", "SNap", "5000,5000", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_TRUE(got[0].boundary.isNull());
  EXPECT_TRUE(got[0].location.isEqualTo({5000, 5000, 0}));
  EXPECT_NE(said.find("The polyline is not closed; the boundary is unchanged."), std::string::npos)
      << said;
  EXPECT_NE(said.find("neither a space nor a polyline; nothing was fitted."), std::string::npos)
      << said;
}

TEST_F(QorCeilingGridCreateTest, MatchAllTakesAnotherGridsCountsAndExtents)
{
  runCommand("-QorCeilingGridAdd", {"WIdth", "4000", "Depth", "3000", "XDivide", "XCount", "4",
                                    "YDivide", "YCount", "3", "0,0", "", ""});
  ASSERT_EQ(grids().size(), 1u);
  // Here 0,0 picks the first grid, and the empty answer after it accepts what the match prompt
  // offers. 20000,0 is then the insertion point of the new grid.
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"Match", "0,0", "", "20000,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 2u) << said;
  // Both directions come out in bays of 1000: 4000 in 4 and 3000 in 3.
  expectGridLines(got[1].xLines, gridLinesEvenly(4000, 4));
  expectGridLines(got[1].yLines, gridLinesEvenly(3000, 3));
}

TEST_F(QorCeilingGridCreateTest, TheLastUsedValuesAreWrittenAndTakenNextTime)
{
  runCommand("-QorCeilingGridAdd", {"WIdth", "4200", "XDivide", "XCount", "5", "0,0", "", ""});
  EXPECT_EQ(stored("Width"), 4200.0);
  // Missing values are written with their defaults when first read.
  EXPECT_EQ(stored("Depth"), 12000.0);
  // Nothing about size is typed in this second run, so the 4200 and the 5 bays of 840 can come
  // from the stored values alone. Grid 60 sets the number that is read back as
  // GridDragPerformance.
  runCommand("-QorCeilingGridAdd", {"Grid", "60", "30000,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].width, 4200.0);
  expectGridLines(got[1].xLines, gridLinesEvenly(4200, 5));
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  // The fallback of 0 differs from the expected number, so a value that was not written fails here
  // instead of passing by its default.
  EXPECT_EQ(registry.getInt("GridDragPerformance", 0), 60);
  EXPECT_EQ(registry.getInt("BayDivideX", 0), 5);
}

struct GridUnitCase {
  const char* name;
  int unit;
  // Stored as GridTypeIndex: 0 gives a rectangular grid and 1 a radial one.
  int gridType;
  // In the drawing's unit, except for a radial grid's depth, which is its sweep in radians.
  double width, depth;
  // Numbers of lines, one more than the bays. In inches 16 lines over 360 are 15 bays of 24; in
  // metres 7 lines over 18 are 6 bays of 3; the radial grid's 180 degrees in bays of 30 give 6
  // sectors and 7 lines.
  std::size_t xLines, yLines;
};
// Lengths follow the drawing's unit; the radial grid's 180 degrees do not.
const GridUnitCase kGridUnitCases[] = {
    {"Inches", QorUnitCode::kInch, 0, 360, 240, 16, 11},
    {"Metres", QorUnitCode::kMeter, 0, 18, 12, 7, 5},
    {"MetresRadial", QorUnitCode::kMeter, 1, 18, std::numbers::pi, 7, 7},
};
class QorCeilingGridUnits : public QorCeilingGridCreateTest,
                            public ::testing::WithParamInterface<GridUnitCase> {};

TEST_P(QorCeilingGridUnits, TheFirstGridTakesTheDefaultsOfTheDrawingsUnit)
{
  const GridUnitCase& c = GetParam();
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(setUp->setLinearUnit(c.unit), Kymo::eOk);
  // The setup object was opened for writing through a plain pointer, so no guard closes it. It has
  // to be closed before the command runs, since the command looks up the drawing's unit for its
  // defaults.
  setUp->close();
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setInt("GridTypeIndex", c.gridType);
  const std::string said = runCommand("-QorCeilingGridAdd", {"0,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].width, c.width, 1e-9);
  EXPECT_NEAR(got[0].depth, c.depth, 1e-9);
  EXPECT_EQ(got[0].xLines.size(), c.xLines);
  EXPECT_EQ(got[0].yLines.size(), c.yLines);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridUnits, ::testing::ValuesIn(kGridUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCeilingGridCreateTest, MatchingAGridOfTheOtherShapeWarnsAndChangesNothing)
{
  auto radial = std::make_unique<QorDbCeilingGrid>();
  ASSERT_EQ(qorSetLayoutGrid2dShape(radial.get(), QorImpLayoutGrid2d::kRadial), S_OK);
  // Set well away from the new grid at 0,0, and also the point picked for Match below.
  radial->setLocation({50000, 0, 0});
  add(std::move(radial));
  testing::internal::CaptureStdout();
  // The refusal is a message box, so its answer has to be queued before the command starts. What
  // the box shows goes to standard output, which is why that is captured around the run.
  KyWinScript().answer("ok");
  const std::string said = runCommand("-QorCeilingGridAdd", {"Match", "50000,0", "0,0", "", ""});
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("another shape; nothing was matched."), std::string::npos) << shown << said;
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 2u) << said;
  // Index 0 is the radial grid added first. The new grid keeps the default width, so the refused
  // match left the settings as they were.
  EXPECT_EQ(got[1].width, 18000.0);
}

TEST_F(QorCeilingGridCreateTest, AValueSetBackToTheOneLoadedIsWrittenBackToo)
{
  // The run starts with 18000, places one grid at 4200 and returns to 18000. Comparing the final
  // width with the loaded one alone would show no change, and a 4200 written on the way could stay
  // behind.
  runCommand("-QorCeilingGridAdd",
             {"WIdth", "4200", "0,0", "", "WIdth", "18000", "30000,0", "", ""});
  EXPECT_EQ(stored("Width"), 18000.0);
}

// The second rotation equals the first, so a check for a changed value would pass over it and
// leave the second grid unturned. The 30 typed is in degrees, the grid's rotation in radians.
TEST_F(QorCeilingGridCreateTest, TheSameRotationGivenTwiceTurnsBothGrids)
{
  const std::string said = runCommand("-QorCeilingGridAdd", {"0,0", "30", "30000,0", "30", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 2u) << said;
  for (const CeilingGridShape& grid : got)
    EXPECT_NEAR(grid.rotation, std::numbers::pi / 6, 1e-9);
}

TEST_F(QorCeilingGridCreateTest, SnappingAgainTurnsTheGridToItsBoundaryAndNoFurther)
{
  const KyDbObjectId outline = addRectangle(0, 0, 6000, 3000, 0);
  {
    KyDbOpenGuard<KyDbPolyline> polyline(outline, KyDbOpenMode::eForWrite);
    polyline->transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 6, KyGeVector3d::kZAxis, {}));
  }
  // The second SNap answers the rotation prompt: the grid is added as fitted.
  const std::string said = runCommand("-QorCeilingGridAdd", {"SEt", "0,0", "SNap", "SNap", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  // One sixth of pi, not one third: fitting sets the rotation to the boundary's and does not add
  // to the turn the first SNap gave.
  EXPECT_NEAR(got[0].rotation, std::numbers::pi / 6, 1e-9);
}

TEST_F(QorCeilingGridCreateTest, StoredValuesTheGridCantTakeGiveWayToTheDefaults)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  // Each value is one a grid can't be built from: a negative width, a zero bay size in Y and, with
  // X divided by count, a negative count. The result is the same 6 by 4 bays a drawing without
  // stored values gets.
  registry.setUnitDouble("Width", -5);
  registry.setUnitDouble("BaySizeY", 0);
  registry.setInt("BayDivideX", -3);
  registry.setInt("BayDivideXBy", 1);
  const std::string said = runCommand("-QorCeilingGridAdd", {"0,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  expectGridLines(got[0].xLines, gridLinesEvenly(18000, 6));
  expectGridLines(got[0].yLines, gridLinesEvenly(12000, 4));
}

TEST_F(QorCeilingGridCreateTest, AGridMadeLikeAPickedOneTakesItsSizesAndWritesNothing)
{
  runCommand("-QorCeilingGridAdd", {"WIdth", "4200", "Depth", "3600", "0,0", "", ""});
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  // Put between the picked grid's 4200 and the command, so the two sources can be told apart: a
  // new grid of 4200 took its width from the picked one, and 9000 still in the registry shows that
  // nothing was written back.
  registry.setUnitDouble("Width", 9000);
  const std::string said = runCommand("QorCeilingGridAddSelected", {"0,0", "20000,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 2u) << said;
  EXPECT_EQ(got[1].width, 4200.0);
  EXPECT_EQ(got[1].depth, 3600.0);
  EXPECT_EQ(stored("Width"), 9000.0);
}

TEST_F(QorCeilingGridCreateTest, ACustomGridIsRefusedAsTheOneToMatch)
{
  auto custom = std::make_unique<QorDbCeilingGrid>();
  ASSERT_EQ(custom->setShapeType(QorImpLayoutGrid2d::kCustom), Kymo::eOk);
  add(std::move(custom));
  // "last" selects the entity added most recently, which is the custom grid. The one grid counted
  // at the end is that same grid, so the refusal added nothing.
  const std::string said = runCommand("QorCeilingGridAddSelected", {"last", ""});
  EXPECT_NE(said.find("A custom ceiling grid can't be used here"), std::string::npos) << said;
  EXPECT_EQ(grids().size(), 1u);
}

TEST_F(QorCeilingGridCreateTest, ANewerDrawingIsLeftAlone)
{
  markNewer();
  // Each command that adds ceiling grids has to refuse for itself. The answers would place a grid
  // if one of them went on, and the check after the loop would then find it.
  for (const char* name :
       {"-QorCeilingGridAdd", "QorCeilingGridAdd", "QorCeilingGridAddSelected"}) {
    const std::string said = runCommand(name, {"0,0", "", ""});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << name << said;
  }
  EXPECT_TRUE(grids().empty());
}

// Both directions have more lines than 4; after Cancel for X, Y isn't asked.
TEST_F(QorCeilingGridCreateTest, TooManyLinesToDragShowOneBayButTheGridGetsThemAll)
{
  // One answer is queued, for the X question. The default bays give 7 lines in X and 5 in Y, both
  // over the limit of 4, so Y would raise a second box if it were still asked.
  KyWinScript().answer("cancel");
  testing::internal::CaptureStdout();
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"Grid", "4", "XSpacing", "3000", "0,0", "", ""});
  const std::string shown = testing::internal::GetCapturedStdout();
  const std::size_t box = shown.find("message box");
  ASSERT_NE(box, std::string::npos) << shown;
  EXPECT_NE(shown.find("more X lines", box), std::string::npos) << shown;
  // Starting one past the first hit finds a second box if there is one.
  EXPECT_EQ(shown.find("message box", box + 1), std::string::npos) << shown;
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  expectGridLines(got[0].xLines, gridLinesEvenly(18000, 6));
  EXPECT_NE(said.find("Building the grid"), std::string::npos) << said;
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  // Cancelling the question switches the drag display to the outline, and that choice is stored.
  // The grid itself still gets its 6 bays, as the lines above check.
  EXPECT_EQ(registry.getInt("DisplayAsOutline", 0), 1);
}

TEST_F(QorCeilingGridCreateTest, AGridShownAsItsOutlineKeepsTheBaysForTheSizeTyped)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setInt("DisplayAsOutline", 1);
  const std::string said = runCommand("-QorCeilingGridAdd", {"WIdth", "9000", "0,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  // The typed 9000 is still cut into bays of 3000, giving 3. The outline shown while dragging must
  // not leave the finished grid with a single bay.
  expectGridLines(got[0].xLines, gridLinesEvenly(9000, 3));
  EXPECT_NE(said.find("Width <18000.0000>"), std::string::npos) << said;
}

TEST_F(QorCeilingGridCreateTest, OnScreenACornerBelowLeftOfThePointMovesTheGridToIt)
{
  offerOnScreen(true);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setUInt("SetOnScreen", 1);
  // The corner lies 6000 left of and 3000 below the insertion point. The distances become the
  // size, 2 bays by 1 bay of 3000, and the lower left of the two points becomes the location.
  const std::string said = runCommand("-QorCeilingGridAdd", {"10000,10000", "4000,7000", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_TRUE(got[0].location.isEqualTo({4000, 7000, 0}));
  expectGridLines(got[0].xLines, gridLinesEvenly(6000, 2));
  expectGridLines(got[0].yLines, gridLinesEvenly(3000, 1));
  EXPECT_NE(said.find("asked: \nOpposite corner or ["), std::string::npos) << said;
}

TEST_F(QorCeilingGridCreateTest, OnScreenTheCornerIsTakenInTheUcs)
{
  offerOnScreen(true);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setUInt("SetOnScreen", 1);
  // The UCS's x runs along the world's y: the corner typed, (6000, 3000) in it, is the
  // world's (-3000, 6000), to the world's left of the insertion point.
  ASSERT_EQ(drawing()->setUcs(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis),
            Kymo::eOk);
  const std::string said = runCommand("-QorCeilingGridAdd", {"0,0", "6000,3000", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  // In the UCS both distances are positive, so the grid stays at the insertion point. Measured in
  // world coordinates the corner would lie to the left, the grid would move there, and width and
  // depth would be swapped.
  EXPECT_TRUE(got[0].location.isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_EQ(got[0].width, 6000.0);
  EXPECT_EQ(got[0].depth, 3000.0);
}

// Offering the property is not enough by itself: without SetOnScreen in the registry the command
// goes straight from the point to the rotation.
TEST_F(QorCeilingGridCreateTest, WithoutAStoredSwitchNoCornerIsAsked)
{
  offerOnScreen(true);
  const std::string said = runCommand("-QorCeilingGridAdd", {"0,0", "", ""});
  ASSERT_EQ(grids().size(), 1u) << said;
  EXPECT_EQ(said.find("Opposite corner"), std::string::npos) << said;
}

// Differs from the corner tests above by the typed width alone. A size given by hand settles the
// question, so the point is followed by the rotation and the script needs no corner.
TEST_F(QorCeilingGridCreateTest, OnScreenATypedSizeStopsAskingForTheCorner)
{
  offerOnScreen(true);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setUInt("SetOnScreen", 1);
  const std::string said = runCommand("-QorCeilingGridAdd", {"WIdth", "6000", "0,0", "", ""});
  ASSERT_EQ(grids().size(), 1u) << said;
  EXPECT_EQ(said.find("Opposite corner"), std::string::npos) << said;
}

/// Answers the prompts; at the first it sets a value by the name the
/// palette shows, as a user does.
class GridPaletteUser : public QorPromptTestInput {
public:
  GridPaletteUser(std::deque<std::string> answers, std::string name, std::string value)
      : QorPromptTestInput(std::move(answers)), mName(std::move(name)), mValue(std::move(value))
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // Done before the prompt is answered, when the command is already running and its settings can
    // be on the palette. The flag limits it to the first prompt.
    if (!mSet) {
      mSet = true;
      why = kyppSetValue(mName, mValue);
    }
    return QorPromptTestInput::answer(prompt);
  }
  // An empty string after a value that was accepted, otherwise the reason it was not. The initial
  // text makes the test fail if no prompt was ever reached.
  std::string why = "not set";

private:
  std::string mName, mValue;
  bool mSet = false;
};

/// Answers the prompts and, at the first, notes whether the palette shows
/// the running command's settings and the ceiling grid's palette mode.
class GridPaletteProbe : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // Has to come before the base class answers, because that call adds the prompt to `asked` and
    // the list would no longer be empty.
    if (asked.empty()) {
      shown = kyedGetIUnknownForCurrentCommand() != nullptr;
      CComPtr<IQorCommonResourcesService> resources;
      if (qorGetCommonResources(resources, true))
        resources->getClassMode(CComBSTR::fromUtf8("QorDbCeilingGrid"), &mode);
    }
    return QorPromptTestInput::answer(prompt);
  }
  bool shown = false;
  // Stays at -1 when the resources service can't be reached, which fails the comparison in the
  // test.
  std::int32_t mode = -1;
};

TEST_F(QorCeilingGridCreateTest, OnlyThePaletteFormShowsTheSettingsWhileTheGridIsPlaced)
{
  for (const auto& [name, onPalette] :
       {std::pair{"QorCeilingGridAdd", true}, std::pair{"-QorCeilingGridAdd", false}}) {
    // The single empty answer ends the command at its first prompt, so no grid is placed. That one
    // prompt is enough, as the probe looks around while it is open. The palette mode is 2 for both
    // forms; just the settings differ.
    GridPaletteProbe probe({""});
    command(name)->function();
    EXPECT_EQ(probe.shown, onPalette) << name;
    EXPECT_EQ(probe.mode, 2) << name;
  }
}

/// Answers the prompts and, at the one given, keeps what the palette shows.
class GridPaletteReader : public QorPromptTestInput {
public:
  GridPaletteReader(std::deque<std::string> answers, std::size_t at)
      : QorPromptTestInput(std::move(answers)), mAt(at)
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // `asked` holds the prompts already answered, so mAt counts from 0 and the palette is read
    // just before that prompt gets its answer.
    if (asked.size() == mAt)
      shown = kyppDump(kyppRows());
    return QorPromptTestInput::answer(prompt);
  }
  std::string shown;

private:
  std::size_t mAt;
};

TEST_F(QorCeilingGridCreateTest, ThePaletteShowsAValueTypedAtTheCommandLine)
{
  // Prompt 0 takes the keyword and prompt 1 the number, so prompt 2 is the first at which the
  // typed width can show.
  GridPaletteReader reader({"WIdth", "4200", "0,0", "", ""}, 2);
  command("QorCeilingGridAdd")->function();
  EXPECT_NE(reader.shown.find("XLength = 4200"), std::string::npos) << reader.shown;
}

struct GridPaletteCase {
  const char* name;
  const char* property;
  const char* value;
  std::vector<double> xLines, yLines;
};
// One value changes in each case and the other direction keeps its default: 18000 / 2000 = 9 bays,
// 6000 / 3000 = 2 and 12000 / 4000 = 3.
const GridPaletteCase kGridPaletteCases[] = {
    {"XBaySize", "XBaySize", "2000", gridLinesEvenly(18000, 9), gridLinesEvenly(12000, 4)},
    {"YLength", "YLength", "6000", gridLinesEvenly(18000, 6), gridLinesEvenly(6000, 2)},
    {"YBaySize", "YBaySize", "4000", gridLinesEvenly(18000, 6), gridLinesEvenly(12000, 3)},
};
class QorCeilingGridPalette : public QorCeilingGridCreateTest,
                              public ::testing::WithParamInterface<GridPaletteCase> {};

TEST_P(QorCeilingGridPalette, AValueSetOnThePaletteShapesTheGrid)
{
  const GridPaletteCase& c = GetParam();
  {
    GridPaletteUser user({"0,0", "", ""}, c.property, c.value);
    command("QorCeilingGridAdd")->function();
    // An empty reason means the palette took the value. Without this check a wrong property name
    // would show up as unexpected lines instead.
    EXPECT_EQ(user.why, "");
  }
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u);
  expectGridLines(got[0].xLines, c.xLines);
  expectGridLines(got[0].yLines, c.yLines);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCeilingGridPalette, ::testing::ValuesIn(kGridPaletteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCeilingGridCreateTest, ARadialShapeFromThePaletteTakesThePromptsValuesAndItsKeywords)
{
  {
    GridPaletteUser user({"0,0", "", "Radius", "5000", "Inside", "1000", "30000,0", "", ""},
                         "Shape", "1");
    command("QorCeilingGridAdd")->function();
    EXPECT_EQ(user.why, "");
    // The shape is changed at prompt 0, and prompts 0 and 1 place the first grid. Prompt 2 is the
    // next insertion point, where the radial keywords are listed, together with Undo for the grid
    // just placed.
    const std::string& radial = user.asked.at(2);
    EXPECT_NE(radial.find("[Radius/Angle/Inside/XSpacing/Bay/XDivide/YDivide/SEt/SNap/Match/Undo]"),
              std::string::npos)
        << radial;
  }
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 2u);
  // The first took the prompt's values, the radius its width.
  EXPECT_EQ(got[0].width, 18000.0);
  // The last entity is the second grid, the one with the typed radius and inside radius. It is
  // opened again because the snapshot holds neither the shape nor the inside radius.
  KyDbOpenGuard<QorDbCeilingGrid> placed(lastEntity(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(placed);
  ASSERT_EQ(placed->shapeType(), QorImpLayoutGrid2d::kRadial);
  const QorGeGridUV& uv = *placed->gridUV();
  EXPECT_EQ(uv.uLength(), 5000.0);
  EXPECT_EQ(uv.uStartOffset(), 1000.0);
  // The prompt's angle and bay angle, 180 and 30 degrees: six sectors.
  EXPECT_NEAR(uv.vLength(), std::numbers::pi, 1e-12);
  EXPECT_EQ(uv.lines(QorGeGridUV::kV).size(), 7u);
}

TEST_F(QorCeilingGridCreateTest, OnScreenARadialGridTakesItsRadiusAngleAndInsideRadiusDragged)
{
  offerOnScreen(true);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setUInt("SetOnScreen", 1);
  registry.setInt("GridTypeIndex", 1);
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"1000,1000", "4000,5000", "2000", "", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(got[0].width, 5000.0);
  // From the centre at 1000,1000 the dragged point is 3000 right and 4000 up, so one pick gives
  // both the radius, 5000, and the sweep, about 53.13 degrees measured from the x axis.
  EXPECT_NEAR(got[0].depth, std::atan2(4000.0, 3000.0), 1e-12);
  EXPECT_NE(said.find("asked: \nOuter radius point or ["), std::string::npos) << said;
  EXPECT_NE(said.find("asked: \nInside radius or [Radius/Angle/Inside/XSpacing/Bay/"),
            std::string::npos)
      << said;
  KyDbOpenGuard<QorDbCeilingGrid> grid(lastEntity(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->gridUV()->uStartOffset(), 2000.0);
}

} // namespace

namespace {

TEST_F(QorCeilingGridCreateTest, AnOutlineInALiftedUcsHangsTheGridAtTheOutlinesOwnLevel)
{
  const KyDbObjectId outline = addRectangle(0, 0, 6000, 3000, 3000);
  // Lifts the UCS by 1000 after the outline is drawn, so the outline's own 3000 differs from the
  // height of a point typed in this UCS. A grid at 1000 would have followed the point, one at 4000
  // would have counted the lift twice.
  ASSERT_EQ(drawing()->setUcs({0, 0, 1000}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis), Kymo::eOk);
  // The outline is named by its handle, so choosing it does not depend on a pick at the right
  // height.
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"SEt", outline.handle().text(), "500,500", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(got[0].boundary, outline);
  EXPECT_TRUE(got[0].location.isEqualTo({500, 500, 3000}))
      << got[0].location.x << "," << got[0].location.y << "," << got[0].location.z;
}

TEST_F(QorCeilingGridCreateTest, ATurnedRoomTurnsTheGridWithItAndCentresItOnTheRoom)
{
  const KyDbObjectId room = addRoom({1000, 500, 100}, 4200, 3600, 2400);
  const double turn = std::numbers::pi / 6;
  {
    KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->setRotation(turn), Kymo::eOk);
  }
  const std::string said = runCommand(
      "-QorCeilingGridAdd", {"WIdth", "4200", "Depth", "3600", "XSpacing", "600", "YSpacing", "600",
                             "SEt", room.handle().text(), "SNap", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].rotation, turn, 1e-9) << said;
  const KyGeVector3d x(std::cos(turn), std::sin(turn), 0), y(-std::sin(turn), std::cos(turn), 0);
  // The room turns about its location, so its centre lies half its width and depth along the
  // turned axes, at the ceiling height of 100 + 2400. The grid has the same size, so its centre is
  // found with the same 2100 and 1800.
  const KyGePoint3d roomCentre = KyGePoint3d(1000, 500, 2500) + x * 2100 + y * 1800;
  const KyGePoint3d gridCentre = got[0].location + x * 2100 + y * 1800;
  EXPECT_TRUE(gridCentre.isEqualTo(roomCentre))
      << gridCentre.x << "," << gridCentre.y << "," << gridCentre.z;
}

} // namespace

namespace {

TEST_F(QorCeilingGridCreateTest, ARadialGridTakesItsSweepAndBayAngleTyped)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setInt("GridTypeIndex", 1);
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"Angle", "90", "Bay", "15", "0,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].depth, std::numbers::pi / 2, 1e-12) << said;
  // 90 degrees in bays of 15 make 6 sectors and 7 lines. Angles are typed and prompted in degrees
  // but stored in radians, so the first line after the start is at pi / 12.
  ASSERT_EQ(got[0].yLines.size(), 7u) << "six bays of 15 degrees: " << said;
  EXPECT_NEAR(got[0].yLines[1], std::numbers::pi / 12, 1e-12);
  EXPECT_EQ(got[0].width, 18000.0) << "the radius kept";
  EXPECT_NE(said.find("asked: \nAngle <180>: "), std::string::npos) << said;
  EXPECT_NE(said.find("asked: \nBay angle <30>: "), std::string::npos) << said;
}

// The SIze keyword gives no number: it ends the on-screen sizing for this run and leaves the
// default 18000 by 12000 as it was.
TEST_F(QorCeilingGridCreateTest, OnScreenSizeStopsAskingForTheCornerAndKeepsTheSize)
{
  offerOnScreen(true);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setUInt("SetOnScreen", 1);
  const std::string said = runCommand("-QorCeilingGridAdd", {"SIze", "0,0", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(said.find("Opposite corner"), std::string::npos) << said;
  expectGridLines(got[0].xLines, gridLinesEvenly(18000, 6));
  expectGridLines(got[0].yLines, gridLinesEvenly(12000, 4));
}

} // namespace

namespace {

/// Answers the prompts; at the one given it sets a value by the name the
/// palette shows, as a user does between two answers.
class GridPaletteUserAt : public QorPromptTestInput {
public:
  GridPaletteUserAt(std::deque<std::string> answers, std::size_t at, std::string name,
                    std::string value)
      : QorPromptTestInput(std::move(answers)), mAt(at), mName(std::move(name)),
        mValue(std::move(value))
  {
  }
  std::optional<std::string> answer(const std::string& prompt) override
  {
    // True at one prompt at most, since `asked` grows with each answer. If the command ends before
    // reaching it, `why` keeps its initial text and the test fails.
    if (asked.size() == mAt)
      why = kyppSetValue(mName, mValue);
    return QorPromptTestInput::answer(prompt);
  }
  std::string why = "not set";

private:
  std::size_t mAt;
  std::string mName, mValue;
};

TEST_F(QorCeilingGridCreateTest, ARectangularShapeFromThePaletteTakesThePromptsRectangularValues)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "CeilingLayoutGridAdd");
  registry.setInt("GridTypeIndex", 1);
  {
    // Radial with an inside radius typed; rectangular on the palette before
    // the point: the prompt's width and spacings, and no inside radius.
    GridPaletteUserAt user({"Inside", "1000", "0,0", "", ""}, 2, "Shape", "0");
    command("QorCeilingGridAdd")->function();
    EXPECT_EQ(user.why, "");
    // Prompt 1 asks the inside radius, the shape changes at prompt 2, and prompt 3 is the
    // rotation, the first one asked after the change. The assertion keeps these indexes in range.
    ASSERT_GE(user.asked.size(), 4u);
    EXPECT_NE(user.asked[1].find("nside radius"), std::string::npos) << user.asked[1];
    EXPECT_NE(user.asked[3].find("Rotation or [WIdth/Depth/XSpacing/YSpacing/"), std::string::npos)
        << "the rectangular keywords once the shape changed: " << user.asked[3];
  }
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u);
  KyDbOpenGuard<QorDbCeilingGrid> placed(lastEntity(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->shapeType(), QorImpLayoutGrid2d::kRectangular);
  // The 1000 typed while the grid was radial must not be carried over as an offset of the
  // rectangular grid's first line.
  EXPECT_EQ(placed->gridUV()->uStartOffset(), 0.0);
  expectGridLines(got[0].xLines, gridLinesEvenly(18000, 6));
  expectGridLines(got[0].yLines, gridLinesEvenly(12000, 4));
}

// The grid's elevation changed on the palette moves the working grid; with a
// boundary the grids placed after it hang at that height, without one the
// point picked gives it as before. The typed spacing lets the change in.
TEST_F(QorCeilingGridCreateTest, AnElevationFromThePaletteHangsBoundedGridsAtIt)
{
  addRoom({1000, 500, 100}, 4200, 3600, 2400);
  const struct {
    const char* name;
    std::deque<std::string> answers;
    // The prompt at which the elevation is set, the one answered with XSpacing in both cases. For
    // the bounded grid it comes after the snap, so 3000 has to replace the ceiling height of 100 +
    // 2400 = 2500 that the room had given.
    std::size_t at;
    double z;
  } cases[] = {
      {"bounded", {"SEt", "3100,500", "SNap", "XSpacing", "600", "5000,5000", "", ""}, 3, 3000},
      {"free", {"XSpacing", "600", "5000,5000", "", ""}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridPaletteUserAt user(c.answers, c.at, "Elevation", "3000");
    command("QorCeilingGridAdd")->function();
    EXPECT_EQ(user.why, "");
    // Both cases run in the same drawing, so the grid to check is the latest one, not the first.
    KyDbOpenGuard<QorDbCeilingGrid> placed(lastEntity(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->location().z, c.z, 1e-9);
  }
}

} // namespace

namespace {

TEST_F(QorCeilingGridCreateTest, SnapToASpaceWithoutAnOutlineFitsNothingAndTheGridGoesWherePicked)
{
  const KyDbObjectId room = add(std::make_unique<QorDbSpace>());
  double ceiling = 0.0;
  {
    KyDbOpenGuard<QorDbSpace> space(room, KyDbOpenMode::eForRead);
    // The precondition of the test: if a new space ever came with an outline, SNap would have
    // something to fit to and the checks below would test something else.
    ASSERT_EQ(space->outerRing(), nullptr) << "a space not yet given its outline";
    // Read from the space so that the test doesn't fix its default height. The space was not
    // moved, so the height alone is the z of its ceiling.
    ceiling = space->height();
  }
  const std::string said =
      runCommand("-QorCeilingGridAdd", {"SEt", room.handle().text(), "SNap", "5000,5000", "", ""});
  const std::vector<CeilingGridShape> got = grids();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(got[0].boundary, room);
  // Hung at the space's ceiling, at the point picked after the snap.
  EXPECT_TRUE(got[0].location.isEqualTo({5000, 5000, ceiling}))
      << got[0].location.x << "," << got[0].location.y << "," << got[0].location.z << said;
  expectGridLines(got[0].xLines, gridLinesEvenly(18000, 6));
}

} // namespace
