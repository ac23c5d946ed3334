// QorZelmSheetPagesOfClassTest.cpp - the pages the regional plug-in's group
// adds to a sheet, asked of that group alone: exactly which pages each
// regional display-property class gets and in which order, none for another
// sheet name, a class derived from a regional one, or mixed classes.
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyRxClass.h"
#include "QorUiCmdScalesPpExt.h"
#include "QorUiPp.h"
#include "QorUiPs.h"
#include "QorZelmDispProps.h"
#include "QorZelmModuleTest.h"

/// A door plan record of a class derived from the regional one.
class QorTestDerivedZelmDoorPlan : public QorDbDispPropsZelmDoorPlan {
public:
  KYRX_DECLARE_MEMBERS(QorTestDerivedZelmDoorPlan)
};

// The parent named here is a regional class, so the runtime class tree holds this record as a
// class of its own beneath the door plan. The DerivedFromDoorPlan case rests on that: its
// descriptor differs from its parent's.
KYRX_DEFINE_MEMBERS(QorTestDerivedZelmDoorPlan, QorDbDispPropsZelmDoorPlan, 0, nullptr)

namespace {

using PageNames = std::vector<std::string>;

/// The class names of the pages the group adds to the sheet, in order.
PageNames pagesAdded(QorUiPsObject& sheet)
{
  // The group object is a temporary that is gone after this statement, so the pages read below
  // must be held by the sheet and not by the group.
  QorUiCmdScalesPpExt().addPropertyPages(&sheet);
  PageNames names;
  for (const auto& page : sheet.pages())
    names.emplace_back(page->GetRuntimeClass()->m_lpszClassName);
  return names;
}

// The object is lent to a sheet that lives only for this call, so the names come back as copied
// strings and the caller must keep the object alive until the return.
PageNames pagesForObject(KyDbObject& object, const char* sheetName = "DISPPROPS")
{
  QorUiPsObject sheet(nullptr, 0, nullptr, sheetName, &object, 0);
  return pagesAdded(sheet);
}

// One class and the pages expected for it. The name becomes the suffix of the test's name, so it
// must be unique in the table and hold only letters, digits or underscores. An empty page list
// means that the sheet must stay empty.
struct ClassPagesCase {
  const char* name;
  // A function and not a ready object, because the table is filled before main runs, while the
  // record must be made after SetUp has prepared the module.
  std::unique_ptr<KyDbObject> (*make)();
  PageNames pages;
};

// Returns the record as its database base class, so that the instantiations share one signature
// and their addresses fit the same table column.
template <class Props> std::unique_ptr<KyDbObject> makeProps()
{
  return std::make_unique<Props>();
}

// Whole vectors are compared, so a missing, extra or swapped page fails the case. StairB, for
// example, must give the plan page first and the riser numbering page second, where StairA gives
// the plan page alone.
const ClassPagesCase kClassPages[] = {
    {"OpeningPlan",
     &makeProps<QorDbDispPropsZelmOpeningPlan>,
     {"QorUiPpDispPropsOpeningHatchType", "QorUiPpDispPropsOpeningBase"}},
    {"WindowPlan",
     &makeProps<QorDbDispPropsZelmWindowPlan>,
     {"QorUiPpDispPropsOpeningBase", "QorUiPpDispPropsWindowPlanFrame"}},
    {"DoorPlan",
     &makeProps<QorDbDispPropsZelmDoorPlan>,
     {"QorUiPpDispPropsDoorPlanOther", "QorUiPpDispPropsDoorPlanFrame"}},
    {"OpeningA", &makeProps<QorDbDispPropsZelmOpeningA>, {"QorUiPpDispPropsOpeningBase"}},
    {"OpeningB", &makeProps<QorDbDispPropsZelmOpeningB>, {"QorUiPpDispPropsOpeningBase"}},
    {"OpeningC", &makeProps<QorDbDispPropsZelmOpeningC>, {"QorUiPpDispPropsOpeningBase"}},
    {"RailingA", &makeProps<QorDbDispPropsZelmRailingA>, {"QorUiPpDispPropsRailingPlanOther"}},
    {"RailingB", &makeProps<QorDbDispPropsZelmRailingB>, {"QorUiPpDispPropsRailingPlanOther"}},
    {"RailingC", &makeProps<QorDbDispPropsZelmRailingC>, {"QorUiPpDispPropsRailingPlanOther"}},
    {"ThresholdSymbol",
     &makeProps<QorDbDispPropsZelmThresholdSymbol>,
     {"QorUiPpDispPropsThresholdSymbolOther"}},
    {"OpeningSillPlan",
     &makeProps<QorDbDispPropsZelmOpeningSillPlan>,
     {"QorUiPpDispPropsOpeningSillPlanOther"}},
    {"MassElemPlan",
     &makeProps<QorDbDispPropsZelmMassElemPlan>,
     {"QorUiPpDispPropsMassElemPlanOther"}},
    {"MassGroupPlan",
     &makeProps<QorDbDispPropsZelmMassGroupPlan>,
     {"QorUiPpDispPropsMassGroupPlanOther"}},
    {"StairA", &makeProps<QorDbDispPropsZelmStairA>, {"QorUiPpDispPropsStairPlanOther"}},
    {"StairB",
     &makeProps<QorDbDispPropsZelmStairB>,
     {"QorUiPpDispPropsStairPlanOther", "QorUiPpDispPropsStairRiserNumbering"}},
    // The building elements' own record is not one of the regional classes.
    {"BuildingElementsOpening", &makeProps<QorDbDispPropsOpening>, {}},
    {"DerivedFromDoorPlan", &makeProps<QorTestDerivedZelmDoorPlan>, {}},
};

class QorZelmSheetPagesOfClassTest : public QorZelmModuleTest,
                                     public ::testing::WithParamInterface<ClassPagesCase> {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    // A static local runs its initialiser once per process, so the derived class is registered by
    // the first case and reused by the later ones. The hierarchy is built after rxInit so that it
    // takes in the new class.
    static const bool registered = [] {
      QorTestDerivedZelmDoorPlan::rxInit();
      kyrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
  }
};

TEST_P(QorZelmSheetPagesOfClassTest, TheDisplayPropertiesSheetGetsExactlyTheClassesPages)
{
  const std::unique_ptr<KyDbObject> props = GetParam().make();
  EXPECT_EQ(pagesForObject(*props), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Classes, QorZelmSheetPagesOfClassTest, ::testing::ValuesIn(kClassPages),
                         [](const auto& info) { return std::string(info.param.name); });

using QorZelmSheetNameTest = QorZelmModuleTest;

TEST_F(QorZelmSheetNameTest, OnlyTheSheetNamedExactlyDisppropsGetsPages)
{
  // The names cover a different word, the wrong case, a trailing blank and a mere prefix. The
  // record is a StairB, which gets two pages under the right name, so an empty list can only come
  // from the name.
  for (const char* name : {"ENTDISPLAY", "dispprops", "DISPPROPS ", "DISP"}) {
    QorDbDispPropsZelmStairB props;
    EXPECT_EQ(pagesForObject(props, name), PageNames{}) << name;
  }
}

TEST_F(QorZelmSheetNameTest, RecordsOfTwoRegionalClassesGetNoPage)
{
  KyDbDatabase* drawing = kyDocManagerPtr()->newDocument("mixed.qdf")->database();
  KyDbObjectIdArray ids;
  {
    // The inner scope closes the dictionary before the sheet is made from the ids.
    KyDbOpenGuard<KyDbDictionary> named(drawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    // Both classes have the stair plan page in common, yet the expected list is empty: a shared
    // page is not offered for a mixed selection. The keys come from the count so far, giving
    // QorMixed0 and then QorMixed1.
    for (auto make : {&makeProps<QorDbDispPropsZelmStairB>, &makeProps<QorDbDispPropsZelmStairA>}) {
      KyDbObjectId id;
      ASSERT_EQ(named->setAt("QorMixed" + std::to_string(ids.size()), make(), id), Kymo::eOk);
      ids.push_back(id);
    }
  }
  QorUiPsObject sheet(nullptr, 0, nullptr, "DISPPROPS", ids, 0);
  EXPECT_EQ(pagesAdded(sheet), PageNames{});
}

} // namespace
