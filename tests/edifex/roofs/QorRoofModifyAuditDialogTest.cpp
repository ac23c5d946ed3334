// QorRoofModifyAuditDialogTest.cpp - the roof modify dialog as a user drives
// it: the upper values it remembers from one use to the next, the slopes its
// boxes take after a shape is chosen, and roofs of mixed shapes.
#include <cmath>
#include <numbers>
#include <string>

#include "KyWinDriver.h"
#include "QorDbRoof.h"
#include "QorEdifexModuleTest.h"
#include "QorUiDlgRoofModify.h"

namespace {

using ModifyDialog = QorUiDlgRoofModify;

constexpr double kModifyDegree = std::numbers::pi / 180.0;

class QorRoofModifyDialogTest : public QorEdifexDocumentTest {
protected:
  void TearDown() override
  {
    closeShown();
    QorEdifexDocumentTest::TearDown();
  }
  /// A 8000 x 6000 roof from 2400 at 30 degrees, 600 over; the edges flagged
  /// in `doubles` have an upper face 1000 higher at 15 degrees.
  KyDbObjectId addRoof(const std::vector<bool>& doubles = {false, false, false, false})
  {
    const KyGePoint2d corners[] = {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}};
    QorRoofEdges edges;
    for (int i = 0; i < 4; ++i) {
      QorRoofEdge edge(corners[i], corners[(i + 1) % 4]);
      EXPECT_EQ(edge.setSlopes(2400.0, 30 * kModifyDegree, 3400.0, 15 * kModifyDegree,
                               doubles[std::size_t(i)], 1e-9),
                Kymo::eOk);
      EXPECT_EQ(edge.setOverhang(600.0), Kymo::eOk);
      edges.append(edge);
    }
    auto roof = std::make_unique<QorDbRoof>();
    roof->setDatabaseDefaults(drawing());
    EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
    return add(std::move(roof));
  }
  static std::vector<QorRoofEdge> edgesOf(KyDbObjectId id)
  {
    QorRoofEdges edges;
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
    if (roof)
      roof->getEdges(edges);
    return edges.edges();
  }
  ModifyDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new ModifyDialog(ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    dialog->ShowWindow(SW_SHOW);
    mShown = dialog->m_hWnd;
    perform({"window", "Modify Roof"});
    return dialog;
  }
  void closeShown()
  {
    if (IsWindow(mShown))
      DestroyWindow(mShown);
    mShown = nullptr;
  }
  std::string text(int control) const
  {
    char buffer[128] = {};
    GetDlgItemText(mShown, control, buffer, sizeof buffer);
    return buffer;
  }
  static void perform(const KyWinAction& action)
  {
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  static std::string id(int control) { return std::to_string(control); }
  HWND mShown = nullptr;
};

// Upper values applied to a double slope are offered again the next time a
// roof is turned into one.
TEST_F(QorRoofModifyDialogTest, TheNextDoubleSlopeStartsFromTheUpperValuesLastApplied)
{
  const KyDbObjectId first = addRoof(), second = addRoof();
  ModifyDialog* dialog = open({first});
  ASSERT_NE(dialog, nullptr);
  perform({"select", id(ModifyDialog::kShapeCombo), "#1"});
  perform({"set", id(ModifyDialog::kUpperHeightBox), "3600"});
  perform({"key", "Tab"});
  perform({"set", id(ModifyDialog::kUpperSlopeBox), "20"});
  perform({"key", "Tab"});
  // What the Apply button does.
  dialog->applyToObjects();
  dialog->savePosition(0);
  closeShown();

  dialog = open({second});
  ASSERT_NE(dialog, nullptr);
  perform({"select", id(ModifyDialog::kShapeCombo), "#1"});
  EXPECT_EQ(text(ModifyDialog::kUpperHeightBox), "3600.0000");
  EXPECT_NEAR(dialog->box(ModifyDialog::kUpperSlopeBox).value(), 20 * kModifyDegree, 1e-12);
}

struct SlopeRangeCase {
  const char* name;
  int chosenShape; // -1: none chosen
  bool lowerTakesSteep, upperTakesSteep;
};
const SlopeRangeCase kSlopeRangeCases[] = {
    {"UntilAShapeIsChosenBothPassUpright", -1, true, true},
    {"ASingleSlopeStopsShortOfUpright", 0, false, false},
    {"ADoubleSlopesLowerFacePassesUpright", 1, true, false},
};

// 100 degrees: past upright, which only a double slope's lower face may be.
TEST_F(QorRoofModifyDialogTest, AChosenShapeSetsTheSteepestSlopeTheBoxesTake)
{
  for (const SlopeRangeCase& c : kSlopeRangeCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId roof = addRoof();
    ModifyDialog* dialog = open({roof});
    ASSERT_NE(dialog, nullptr);
    if (c.chosenShape >= 0)
      perform({"select", id(ModifyDialog::kShapeCombo), "#" + std::to_string(c.chosenShape)});
    EXPECT_EQ(dialog->box(ModifyDialog::kSlopeBox).parseText("100", false), c.lowerTakesSteep);
    EXPECT_EQ(dialog->box(ModifyDialog::kUpperSlopeBox).parseText("100", false), c.upperTakesSteep);
    EXPECT_TRUE(dialog->box(ModifyDialog::kUpperSlopeBox).parseText("80", false));
    closeShown();
  }
}

// Half the edges a double slope: the shape varies, and an upper slope typed
// goes into the upper faces there without giving the other edges one.
TEST_F(QorRoofModifyDialogTest, AnUpperSlopeOfMixedEdgesGoesWhereThereIsAnUpperFace)
{
  const KyDbObjectId roof = addRoof({true, true, false, false});
  ModifyDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(ModifyDialog::kShapeCombo), "*VARIES*");
  perform({"set", id(ModifyDialog::kUpperSlopeBox), "20"});
  perform({"key", "Tab"});
  dialog->applyToObjects();
  const std::vector<QorRoofEdge> edges = edgesOf(roof);
  ASSERT_EQ(edges.size(), 4u);
  for (int i : {0, 1}) {
    ASSERT_EQ(edges[std::size_t(i)].faceCount(), 2) << i;
    EXPECT_NEAR(edges[std::size_t(i)].faceSlope(1), 20 * kModifyDegree, 1e-9) << i;
    EXPECT_NEAR(edges[std::size_t(i)].faceHeight(1), 3400.0, 1e-9) << i;
  }
  for (int i : {2, 3})
    EXPECT_EQ(edges[std::size_t(i)].faceCount(), 1) << i;
}

struct SlopeRiseCase {
  const char* name;
  ModifyDialog::Control typed;
  const char* text;
  ModifyDialog::Control follows;
  double want;
};
const SlopeRiseCase kSlopeRiseCases[] = {
    {"TheLowerRiseSetsTheLowerSlope", ModifyDialog::kRiseBox, "50", ModifyDialog::kSlopeBox,
     std::atan(0.5)},
    {"TheUpperRiseSetsTheUpperSlope", ModifyDialog::kUpperRiseBox, "50",
     ModifyDialog::kUpperSlopeBox, std::atan(0.5)},
    {"TheUpperSlopeSetsTheUpperRise", ModifyDialog::kUpperSlopeBox, "10",
     ModifyDialog::kUpperRiseBox, 100.0 * std::tan(10 * kModifyDegree)},
};

// Over the standard run of 100, on a double slope: each rise and slope box
// moves its own partner only.
TEST_F(QorRoofModifyDialogTest, EachRiseAndSlopeBoxMovesItsOwnPartner)
{
  for (const SlopeRiseCase& c : kSlopeRiseCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId roof = addRoof({true, true, true, true});
    ModifyDialog* dialog = open({roof});
    ASSERT_NE(dialog, nullptr);
    const double lowerSlope = dialog->box(ModifyDialog::kSlopeBox).value();
    const double upperSlope = dialog->box(ModifyDialog::kUpperSlopeBox).value();
    perform({"set", id(c.typed), c.text});
    perform({"key", "Tab"});
    EXPECT_NEAR(dialog->box(c.follows).value(), c.want, 1e-9);
    if (c.follows != ModifyDialog::kSlopeBox)
      EXPECT_NEAR(dialog->box(ModifyDialog::kSlopeBox).value(), lowerSlope, 1e-12);
    if (c.follows != ModifyDialog::kUpperSlopeBox && c.typed != ModifyDialog::kUpperSlopeBox)
      EXPECT_NEAR(dialog->box(ModifyDialog::kUpperSlopeBox).value(), upperSlope, 1e-12);
    closeShown();
  }
}

} // namespace
