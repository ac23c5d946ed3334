// QorCwKindStyleChoicesTest.cpp - what each kind of grid assembly lets an
// infill refer to: the style dictionaries its pictures open in a drawing, the
// infill kinds its style page offers, and the unit documents' run-time
// classes the editor's hosts create them from.
#include <gtest/gtest.h>

#include <functional>

#include "QorDbPolygon.h"
#include "QorEdifexStyles.h"
#include "QorUiCwComponentImages.h"
#include "QorUiDocGaStyleComponents.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpCwStyleComponents.h"
#include "gridassembly/QorUiDocGaCompFixture.h"

namespace {

using MakeImages = std::function<std::unique_ptr<QorUiGaCompImages>()>;

// Returns a maker, not an object, because the case tables are built when the tests are registered.
// The images are then created inside the running test, a new set for each call.
template <class T> MakeImages imagesOf()
{
  return [] { return std::make_unique<T>(); };
}

/// The style dictionaries of the groups a kind may know, in group order.
const std::vector<std::pair<const char*, std::function<bool(KyDbDatabase*)>>> kGroupDictionaries{
    {"polygon", [](KyDbDatabase* db) { return QorDictPolygonStyle(db).exists(); }},
    {"unit", [](KyDbDatabase* db) { return QorDictCurtainWallUnitStyle(db).exists(); }},
    {"door", [](KyDbDatabase* db) { return QorDictDoorStyle(db).exists(); }},
    {"window", [](KyDbDatabase* db) { return QorDictWindowStyle(db).exists(); }},
    {"window assembly", [](KyDbDatabase* db) { return QorDictWindowAssemblyStyle(db).exists(); }}};

struct LoadedGroupsCase {
  // Also becomes the last part of the test's name, so it may hold only letters, digits and
  // underscores and must be unique within the suite.
  const char* name;
  MakeImages make;
  /// Which of the five dictionaries loading leaves in a drawing that had none.
  std::vector<bool> made;
};

// Joins the panes fixture, which supplies the drawing, with the case parameter. A new drawing for
// each case matters, because loading can add dictionaries to it.
class QorCwLoadedGroupsTest : public QorUiDocGaPanesTest,
                              public ::testing::WithParamInterface<LoadedGroupsCase> {};

TEST_P(QorCwLoadedGroupsTest, LoadingOpensOnlyTheKindsOwnGroups)
{
  const LoadedGroupsCase& c = GetParam();
  // Checks the starting point. If a dictionary were already there, finding it after the load would
  // not show that the load had made it.
  for (const auto& [group, exists] : kGroupDictionaries)
    ASSERT_FALSE(exists(drawing())) << "a drawing without " << group << " styles";
  std::unique_ptr<QorUiGaCompImages> images = c.make();
  ASSERT_TRUE(images->loadStyleImages(drawing()));
  // The flags are matched to the dictionaries by position, so each case must list exactly as many
  // flags as there are dictionaries, in the same order.
  for (std::size_t i = 0; i < kGroupDictionaries.size(); ++i)
    EXPECT_EQ(kGroupDictionaries[i].second(drawing()), c.made[i]) << kGroupDictionaries[i].first;
  // Group numbers from the kind's own count upwards must have no picture. A kind that uses all the
  // groups skips the loop, and images of another type skip the check.
  if (auto* groups = dynamic_cast<QorUiCwComponentImages*>(images.get()))
    for (int group = groups->groupCount(); group < QorUiCwComponentImages::kGroupCount; ++group)
      EXPECT_EQ(groups->groupImage(group), QorUiGaCompImages::kNone) << "group " << group;
}

using QorCwReloadedGroupsTest = QorUiDocGaPanesTest;

TEST_F(QorCwReloadedGroupsTest, LoadingAgainKeepsTheGroupsAndAddsNoIcons)
{
  QorUiCwComponentImages images;
  ASSERT_TRUE(images.loadStyleImages(drawing()));
  // The state after the first load is the baseline. The second load uses the same object and
  // drawing, so anything it appended would show as a difference.
  const int icons = images.imageList().GetImageCount();
  const int windowImage = images.groupImage(QorUiCwComponentImages::kWindowStyles);
  // Held by value, so the second load cannot change the list it is compared with.
  const KyDbObjectIdArray windows = images.groupIds(QorUiCwComponentImages::kWindowStyles);
  ASSERT_TRUE(images.loadStyleImages(drawing()));
  EXPECT_EQ(images.imageList().GetImageCount(), icons) << "each record class's icon added once";
  EXPECT_EQ(images.groupImage(QorUiCwComponentImages::kWindowStyles), windowImage);
  EXPECT_EQ(images.groupIds(QorUiCwComponentImages::kWindowStyles), windows) << "not doubled";
}

// The flags follow the dictionary order: polygon, unit, door, window, window assembly. In the
// second case only the last flag is false, so loading must create the first four dictionaries and
// leave the window assembly one absent.
INSTANTIATE_TEST_SUITE_P(Cases, QorCwLoadedGroupsTest,
                         ::testing::Values(LoadedGroupsCase{"CurtainWallMakesAllFive",
                                                            imagesOf<QorUiCwComponentImages>(),
                                                            {true, true, true, true, true}},
                                           LoadedGroupsCase{
                                               "WindowAssemblyLeavesTheWindowAssemblyStylesAlone",
                                               imagesOf<QorUiWinAssemblyComponentImages>(),
                                               {true, true, true, true, false}},
                                           LoadedGroupsCase{"UnitMakesNone",
                                                            imagesOf<QorUiCwUnitComponentImages>(),
                                                            {false, false, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PageInfillKindsCase {
  const char* name;
  std::function<std::unique_ptr<QorUiPpGaStyleComponents>(QorUiGaCompImages*,
                                                          QorUiGaUnnamedComponents*)>
      make;
  // The item data expected in the combo box, in list order. The vectors are compared whole, so an
  // extra, missing or reordered entry fails.
  std::vector<DWORD_PTR> kinds;
};

// Gives the different page classes one maker signature, so a single table can hold them. The page
// gets plain pointers, and the caller keeps the objects behind them alive.
template <class Page>
std::function<std::unique_ptr<QorUiPpGaStyleComponents>(QorUiGaCompImages*,
                                                        QorUiGaUnnamedComponents*)>
pageOf()
{
  return [](QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed) {
    return std::make_unique<Page>(images, unnamed);
  };
}

class QorCwPageInfillKindsTest : public QorUiDocGaPanesTest,
                                 public ::testing::WithParamInterface<PageInfillKindsCase> {};

TEST_P(QorCwPageInfillKindsTest, TheElementListOffersStyleInfillsOutsideUnitsOnly)
{
  const PageInfillKindsCase& c = GetParam();
  // All cases use the same type of images, so a difference in the offered kinds comes from the
  // page. Both locals are declared before the page and so are destroyed after it.
  QorUiCwUnitComponentImages images;
  QorUiGaUnnamedComponents unnamed;
  std::unique_ptr<QorUiPpGaStyleComponents> page = c.make(&images, &unnamed);
  CComboBox combo;
  // A real child window is needed because the combo box stores its items in the control. The
  // fixture's host window is its parent.
  ASSERT_TRUE(combo.CreateEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 100, 80},
                             &host, 1));
  // The page's document is asked directly, so the page itself need not be shown.
  page->document().fillInfillKinds(combo);
  std::vector<DWORD_PTR> kinds;
  for (int i = 0; i < combo.GetCount(); ++i)
    kinds.push_back(combo.GetItemData(i));
  EXPECT_EQ(kinds, c.kinds);
  // The control is destroyed here, while its parent window still exists.
  combo.DestroyWindow();
}

// The unit style is the one that must not offer 13. The other two offer 12 and then 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorCwPageInfillKindsTest,
    ::testing::Values(
        PageInfillKindsCase{"CurtainWallStyle", pageOf<QorUiPpCwLayoutStyleComponents>(), {12, 13}},
        PageInfillKindsCase{"CurtainWallUnitStyle", pageOf<QorUiPpCwUnitStyleComponents>(), {12}},
        PageInfillKindsCase{
            "WindowAssemblyStyle", pageOf<QorUiPpWinAssemblyStyleComponents>(), {12, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnitDocumentClassCase {
  const char* name;
  // Points to the static record that MFC keeps for the class, so nothing here is owned or freed.
  const CRuntimeClass* cls;
  /// The general document it is one of, and the other one it is not.
  const CRuntimeClass* kindOf;
  const CRuntimeClass* notKindOf;
};

// Needs neither a drawing nor a window, so it does without the panes fixture.
class QorCwUnitDocumentClassTest : public ::testing::TestWithParam<UnitDocumentClassCase> {};

TEST_P(QorCwUnitDocumentClassTest, AUnitDocumentIsOneOfItsGeneralDocuments)
{
  const UnitDocumentClassCase& c = GetParam();
  EXPECT_TRUE(c.cls->IsDerivedFrom(c.kindOf));
  EXPECT_FALSE(c.cls->IsDerivedFrom(c.notKindOf));
  // CreateObject builds the object from its run-time class alone and returns null if it cannot.
  // The caller owns the result, hence the unique_ptr.
  std::unique_ptr<CObject> made(c.cls->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(c.kindOf));
  // Stricter than IsKindOf, which also accepts derived classes: the object must report exactly the
  // class it was created from.
  EXPECT_EQ(made->GetRuntimeClass(), c.cls);
}

// The two cases swap the general documents. Each unit document must derive from its own one and
// not from the other, so a class placed under the wrong base fails both checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorCwUnitDocumentClassTest,
    ::testing::Values(UnitDocumentClassCase{"Object", RUNTIME_CLASS(QorUiDocCwUnitComponents),
                                            RUNTIME_CLASS(QorUiDocGaComponents),
                                            RUNTIME_CLASS(QorUiDocGaStyleComponents)},
                      UnitDocumentClassCase{"Style", RUNTIME_CLASS(QorUiDocCwUnitStyleComponents),
                                            RUNTIME_CLASS(QorUiDocGaStyleComponents),
                                            RUNTIME_CLASS(QorUiDocGaComponents)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
