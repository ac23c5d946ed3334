// QorUiComboExWallComponentTest.cpp - a wall style's components listed to
// pick from: found and selected by id, the drop-down only widening.
#include "QorUiComboExWallComponent.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"

namespace {

// Fixture that attaches the combo object to a real ComboBoxEx32 control, since filling, selecting
// and the drop-down width all go through window messages. The parent is never shown.
class QorUiComboExWallComponentTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    mParent = ::CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                               nullptr);
    // The combo is a child of the popup, so destroying the parent in TearDown destroys it too.
    const HWND box = ::CreateWindowEx(0, "ComboBoxEx32", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200,
                                      100, mParent, nullptr, nullptr, nullptr);
    // From here on the object works on this window. An assertion, because without it no test below
    // has a control to fill.
    ASSERT_TRUE(mCombo.SubclassWindow(box));
  }
  void TearDown() override
  {
    // The object lets go of the window before the window is destroyed, so it is not left attached
    // to a dead handle.
    mCombo.UnsubclassWindow();
    DestroyWindow(mParent);
    QorEdifexDocumentTest::TearDown();
  }
  /// A style of components with these ids and names.
  static std::unique_ptr<QorDbWallStyle>
  styleOf(std::initializer_list<std::pair<std::uint16_t, const char*>> parts)
  {
    auto style = std::make_unique<QorDbWallStyle>();
    // Components are added in the order written, which is the order the tests expect in the list,
    // whatever their ids are.
    for (auto [id, name] : parts) {
      auto component = std::make_unique<QorWallStyleComp>();
      component->setId(id);
      component->setName(name);
      // The style refuses two components of one id: the list is filled as it gives them.
      EXPECT_EQ(style->addComponent(std::move(component)), Kymo::eOk);
    }
    return style;
  }
  HWND mParent = nullptr;
  QorUiComboExWallComponent mCombo;
};

TEST_F(QorUiComboExWallComponentTest, AStyleWithoutComponentsGivesAnEmptyListAndNoId)
{
  // The style is a temporary that is destroyed at the end of this statement. The calls that follow
  // must do with what the combo took over while filling.
  mCombo.fill(*styleOf({}), 0);
  EXPECT_EQ(mCombo.GetCount(), 0);
  EXPECT_EQ(mCombo.findComponentId(1), -1);
  // Starts at 7 so that the check below shows the failing call sets the id to 0 and does not leave
  // it as it was.
  std::uint16_t id = 7;
  EXPECT_EQ(mCombo.componentIdAt(0, id), Kymo::eInvalidInput);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(mCombo.currentSelection(), -1);
}

TEST_F(QorUiComboExWallComponentTest, ComponentsAreFoundAndSelectedById)
{
  // The second argument is the index to select, not an id: 1 selects "Air gap", whose id is 9. The
  // ids are out of order to show that the list is not sorted by them.
  mCombo.fill(*styleOf({{4, "Brick"}, {9, "Air gap"}, {2, "Block"}}), 1);
  EXPECT_EQ(mCombo.itemText(0), "Brick");
  EXPECT_EQ(mCombo.currentSelection(), 1);
  const struct {
    const char* name;
    std::uint16_t id;
    int index;
  } cases[] = {{"first", 4, 0}, {"last", 2, 2}, {"not there", 5, -1}};
  // The order of the cases matters: "last" selects index 2, and the id that is not there comes
  // after it, so the selection checked after the loop is still 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mCombo.findComponentId(c.id), c.index);
    EXPECT_EQ(mCombo.selectComponentId(c.id), c.index);
  }
  EXPECT_EQ(mCombo.currentSelection(), 2) << "an id not there leaves the selection alone";
  std::uint16_t id = 0;
  EXPECT_EQ(mCombo.componentIdAt(1, id), Kymo::eOk);
  EXPECT_EQ(id, 9);
}

TEST_F(QorUiComboExWallComponentTest, AnIndexPastTheListSelectsNothing)
{
  // A valid selection is made first, so that the -1 after the second fill shows index 5 of a
  // two-item list clearing it.
  mCombo.fill(*styleOf({{1, "Brick"}}), 0);
  ASSERT_EQ(mCombo.currentSelection(), 0);
  mCombo.fill(*styleOf({{1, "Brick"}, {2, "Block"}}), 5);
  EXPECT_EQ(mCombo.currentSelection(), -1);
  // Asks the control itself as well, so the object's own idea of the selection and the window's
  // must agree.
  EXPECT_EQ(mCombo.GetCurSel(), -1);
}

TEST_F(QorUiComboExWallComponentTest, FillingAgainListsOnlyTheNewStylesComponents)
{
  mCombo.fill(*styleOf({{1, "Brick"}, {2, "Block"}}), 0);
  // A shorter list over a longer one: items left from the first fill would show in the count of 1.
  mCombo.fill(*styleOf({{7, "Stud"}}), 0);
  EXPECT_EQ(mCombo.GetCount(), 1);
  EXPECT_EQ(mCombo.itemText(0), "Stud");
  EXPECT_EQ(mCombo.findComponentId(1), -1) << "the earlier style's components are gone";
}

TEST_F(QorUiComboExWallComponentTest, TheDropDownNeverNarrows)
{
  // Set wider than a one-letter name can need. A fill that simply fitted the width to its text
  // would bring it down from 900.
  mCombo.SetDroppedWidth(900);
  mCombo.fill(*styleOf({{1, "B"}}), -1);
  EXPECT_EQ(mCombo.GetDroppedWidth(), 900);
}

} // namespace
