// QorUiPsRailingStyleTest.cpp - the railing style sheet as a user meets it:
// its tabs in order, the sample railing showing what the pages hold before
// the sheet closes, Cancel keeping the style, and OK on pages the user left
// alone writing back exactly what they loaded.
#include <string>
#include <vector>

#include "KyDbTransactionManager.h"
#include "QorDbRailing.h"
#include "QorRailingStyleSheetTest.h"
#include "QorUiPpRailingStylePages.h"

namespace {

using Rails = QorUiPpRailingStyleHDims::Rails;

/// The railings the viewer was given to show.
class SampleRecorder : public QorUiViewerDrawable {
public:
  void text(const std::string&, double) override {}
  void entity(KyDbEntity* entity) override
  {
    // The cast gives null for an entity of another class, so the vector gets one entry per railing
    // drawn. Its length therefore tells how many samples were shown, and its values tell what they
    // were built from.
    if (const auto* railing = QorDbRailing::cast(entity))
      guardrailHeights.push_back(railing->guardrailHeight());
  }
  void curve(const QorGeCompCurve2d&) override {}
  std::vector<double> guardrailHeights;
};

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class QorUiPsRailingStyleTest : public QorRailingStyleSheetTest {};

TEST_F(QorUiPsRailingStyleTest, TheTabsRunFromGeneralThroughTheLocationsToTheDisplayOverrides)
{
  QorUiPsRailingStyle sheet(nullptr, {standardStyle()});
  std::vector<std::string> pages;
  for (const auto& page : sheet.pages())
    pages.emplace_back(page->GetRuntimeClass()->m_lpszClassName);
  // Asserted before the slice below, since begin() + 7 on a shorter vector is undefined. Eight
  // leaves room for the seven pages compared in order plus a separate last one.
  ASSERT_GE(pages.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(pages.begin(), pages.begin() + 7),
            (std::vector<std::string>{"QorUiPpGeneralDictRec", "QorUiPpRailingStyleHDims",
                                      "QorUiPpRailingStyleVDims", "QorUiPpRailingStyleComponents",
                                      "QorUiPpRailingStyleExtensions", "QorUiPpMaterialAssignment",
                                      "QorUiPpClassificationAssignment"}));
  // Looked up from the end, so pages between the seventh and the last may come and go without
  // failing the test.
  EXPECT_EQ(pages.back(), "QorUiPpDisplayPropsOverride");
}

TEST_F(QorUiPsRailingStyleTest, TheSampleShowsATypedGuardrailHeightAndCancelThenKeepsTheStyle)
{
  const double before = styleValue([](const QorDbRailingStyle& s) { return s.guardrailHeight(); });
  // If the style already held 1100, the comparison after Cancel could not tell a kept style from a
  // written one.
  ASSERT_NE(before, 1100.0);
  SampleRecorder viewer;
  // The order of the steps matters: Tab takes the focus out of the height box before the sample is
  // drawn, and the look step has to run while the sheet is still open, so it stands before Cancel.
  const INT_PTR result = runSheet({
      act({"select", std::to_string(AFX_IDC_TAB_CONTROL), "Rail Locations"}),
      act({"check", std::to_string(QorUiPpRailingStylePage::kLockCheck), "off"}),
      act({"set", std::to_string(Rails::kGuardrailHeight), "1100"}),
      act({"key", "Tab"}),
      look([&](QorUiPsRailingStyle& sheet) { sheet.updateViewer(viewer); }),
      act({"click", std::to_string(IDCANCEL)}),
  });
  EXPECT_EQ(result, IDCANCEL);
  // Comparing whole vectors checks the number of samples as well as the height; a second railing
  // drawn would fail here too.
  EXPECT_EQ(viewer.guardrailHeights, std::vector<double>{1100.0}) << "one sample, as typed";
  EXPECT_DOUBLE_EQ(styleValue([](const QorDbRailingStyle& s) { return s.guardrailHeight(); }),
                   before);
  EXPECT_FALSE(styleValue([](const QorDbRailingStyle& s) { return s.railLocationsLocked(); }));
}

TEST_F(QorUiPsRailingStyleTest, OnlyASheetOnOneRailingStyleHasASample)
{
  // Both previews are made inside a transaction that is aborted at the end, so what they change
  // under it does not stay in the drawing.
  drawing()->transactionManager()->startTransaction();
  QorUiPsRailingStyle one(nullptr, {standardStyle()});
  // The preview comes back as a plain pointer that the caller has to delete, hence the unique_ptr
  // around it.
  std::unique_ptr<KyDbEntity> sample(one.createPreviewObject());
  EXPECT_NE(QorDbRailing::cast(sample.get()), nullptr);
  // The same style listed twice already counts as more than one: the sheet goes by the number of
  // ids it was given and not by how many distinct styles they name.
  QorUiPsRailingStyle two(nullptr, {standardStyle(), standardStyle()});
  EXPECT_EQ(two.createPreviewObject(), nullptr);
  drawing()->transactionManager()->abortTransaction();
}

/// A style whose every value on the sheet's pages is away from the
/// defaults, so that a page loading one value into the wrong place writes
/// it back changed.
void setAwayFromTheDefaults(QorDbRailingStyle& s)
{
  // A failed ASSERT_EQ returns from this function alone, which GoogleTest permits because the
  // function returns void.
  for (int slot = 0; slot < 4; ++slot)
    for (int index : {1, 2}) {
      // Slot and index are both readable from the length: slot 0, index 2 gives 2.5 and slot 2,
      // index 1 gives 21.5. All eight lengths differ, so two exchanged boxes show up as a change.
      ASSERT_EQ(s.setExtensionLength(slot, index, 10.0 * slot + index + 0.5), Kymo::eOk);
      // Alternates like a chessboard: slot 0 has false, true and slot 1 has true, false, so
      // neighbours in either direction differ.
      ASSERT_EQ(s.setExtensionUsed(slot, index, (slot + index) % 2 == 0), Kymo::eOk);
    }
  ASSERT_EQ(s.setHalfOff(1, true), Kymo::eOk);
  ASSERT_EQ(s.setLocked(QorDbRailingStyle::kExtensions, true), Kymo::eOk);
  ASSERT_EQ(s.setLocked(QorDbRailingStyle::kRailLocations, true), Kymo::eOk);
  const int references[] = {1, 4, 0};
  for (int group = 0; group < 3; ++group) {
    // A copy is edited and set back whole, so the fields not assigned below keep what the style
    // held.
    QorRailingRailLocation location = s.railLocation(group);
    // Group 1, for example, gets height 910, second height 960 and offset 21.
    location.height = 900.0 + 10 * group;
    location.secondHeight = 950.0 + 10 * group;
    location.offset = 20.0 + group;
    location.offsetReference = references[group];
    if (group == 2) {
      location.count = 3;
      location.spacing = 150.0;
    }
    ASSERT_EQ(s.setRailLocation(group, location), Kymo::eOk);
  }
  ASSERT_EQ(s.setComponentFlags(QorDbRailing::kHandrailBit | QorDbRailing::kGuardrailBit |
                                QorDbRailing::kBottomRailBit | QorDbRailing::kMainPostBit |
                                QorDbRailing::kCornerPostBit | QorDbRailing::kBalusterBit),
            Kymo::eOk);
  for (QorRailingPost* post : {s.mainPost(), s.subPost()})
    ASSERT_EQ(post->setExtensions(11.0, -12.0), Kymo::eOk);
  ASSERT_EQ(s.baluster()->setBottomExtension(13.0), Kymo::eOk);
  // The setter takes all six values at once, so the four that should stay are read from the style
  // and handed back; the two lengths, 1300 and 130, are new.
  ASSERT_EQ(s.setPostLocations(s.postLocationsOn(), s.postsAtVertices(), s.balustersOn(), 1300.0,
                               130.0, s.postLocationCount()),
            Kymo::eOk);
  ASSERT_EQ(s.setBalusterCountSwitch(true), Kymo::eOk);
  ASSERT_EQ(s.setBalusterCount(5), Kymo::eOk);
  ASSERT_EQ(s.guardrail()->setProfile(QorRailingPath::kRound), Kymo::eOk);
  ASSERT_EQ(s.guardrail()->setDimensions(40.0, 45.0), Kymo::eOk);
  ASSERT_EQ(s.handrail()->setPlacement(3), Kymo::eOk);
  // The flags set above leave out the sub-post bit, so this angle tests that the value of a
  // switched-off component survives OK as well.
  ASSERT_EQ(s.subPost()->setAngle(0.5), Kymo::eOk);
}

/// The tabs the user opens before pressing OK.
struct UntouchedCase {
  const char* name;
  std::vector<const char*> tabs;
};

TEST_F(QorUiPsRailingStyleTest, OkOnPagesLeftAloneWritesBackWhatTheyLoaded)
{
  changeStyle(setAwayFromTheDefaults);
  // A clone taken after the change and before the first sheet, so it stays as it was whatever OK
  // writes to the style itself.
  std::unique_ptr<KyRxObject> before(
      styleValue([](const QorDbRailingStyle& s) { return s.clone(); }));
  const auto* loaded = QorDbRailingStyle::cast(before.get());
  ASSERT_NE(loaded, nullptr);
  const UntouchedCase cases[] = {
      {"no tab opened", {}},
      {"every page of the style opened",
       {"Rail Locations", "Post Locations", "Components", "Extensions"}},
  };
  // Both cases work on the same style in turn and are held against the one snapshot, so a change
  // made by the first would also fail the second.
  for (const UntouchedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<Step> steps;
    for (const char* tab : c.tabs)
      steps.push_back(act({"select", std::to_string(AFX_IDC_TAB_CONTROL), tab}));
    steps.push_back(act({"click", std::to_string(IDOK)}));
    EXPECT_EQ(runSheet(std::move(steps)), IDOK);
    EXPECT_TRUE(styleValue([&](const QorDbRailingStyle& s) { return s.data() == loaded->data(); }));
  }
}

} // namespace
