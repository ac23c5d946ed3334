// QorWallModifierDialogsAuditTest.cpp - the add wall modifier worksheet left
// as it opened, cancelled, fed bad text, and run for a wall style it cannot
// open.
#include <string>

#include "KyWinDriver.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorUiDlgAddWallModifier.h"
#include "QorWallPartStyles.h"
#include "walls/commands/QorWallTest.h"

namespace {

using AddAuditDialog = QorUiDlgAddWallModifier;

// Runs the add wall modifier worksheet with scripted input and checks what it leaves in the
// modifier it was given. The fixture builds a wall style of two components and some modifier
// styles, fills a modifier with known values and passes both to the dialog. The dialog works on
// the caller's modifier through a pointer, so tests look at that same object after the dialog has
// closed. Scripts have to be queued before the dialog runs, since the call returns only when it
// ends.
class QorWallModifierDialogsAuditTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  /// A wall style of two components: "Brick" (id 5), then "Block" (id 9).
  KyDbObjectId addTwoComponentStyle()
  {
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // The cast pointer only borrows the record, which stays the owner until it is moved into the
    // dictionary below.
    auto* style = QorDbWallStyle::cast(record.get());
    // A new record may bring components of its own. They are removed from the front until none is
    // left, so the style holds just the two added next.
    while (style->componentCount() > 0)
      style->removeComponent(0);
    // The ids 5 and 9 differ from the positions 0 and 1, so code that mixes up a component's id
    // with its place in the list shows up.
    for (auto [id, name] : {std::pair{5, "Brick"}, std::pair{9, "Block"}}) {
      auto component = std::make_unique<QorWallStyleComp>();
      component->setId(std::uint16_t(id));
      component->setName(name);
      EXPECT_EQ(style->addComponent(std::move(component)), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Two", std::move(record), &id), Kymo::eOk);
    return id;
  }
  // The profile is a plain bump, 2 wide and 1 high; the tests here tell the styles apart by name
  // and id.
  KyDbObjectId addModStyle(const char* name)
  {
    QorDictWallModStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbWallModStyle>();
    auto profile = std::make_unique<QorGePolyline2d>();
    EXPECT_EQ(profile->addPoints({{0, 0}, {0, 1}, {2, 1}, {2, 0}}), Kymo::eOk);
    EXPECT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  /// A modifier of style `style` on Block, from 120 above the base height to
  /// 30 below the wall top.
  static QorWallPlanModifier placedModifier(KyDbObjectId style)
  {
    // Block is the second component and neither offset is zero, so a field that falls back to a
    // first entry or to zero can be told from one that was kept.
    QorWallPlanModifier modifier;
    modifier.styleId = style;
    modifier.componentId = 9;
    modifier.bottom.setReference(QorWallModifierElevation::kBaseHeight);
    modifier.bottom.setOffset(120.0);
    modifier.top.setReference(QorWallModifierElevation::kWallTop);
    modifier.top.setOffset(-30.0);
    return modifier;
  }
  // The wall style is taken by value, so the dialog gets the address of a local copy, while the
  // modifier is the caller's own and keeps what the dialog writes.
  INT_PTR runAdd(QorWallPlanModifier& modifier, KyDbObjectId wallStyle)
  {
    QorUiDlgAddWallModifier dialog(nullptr, &modifier, &wallStyle, false, nullptr);
    return dialog.DoModal();
  }
  // The offsets are compared exactly, so they have to come back as the same numbers and not merely
  // close after passing through text.
  static void expectPlaced(const QorWallPlanModifier& modifier, KyDbObjectId style)
  {
    EXPECT_EQ(modifier.styleId, style);
    EXPECT_EQ(modifier.componentId, 9);
    EXPECT_EQ(modifier.bottom.reference(), QorWallModifierElevation::kBaseHeight);
    EXPECT_EQ(modifier.bottom.offset(), 120.0);
    EXPECT_EQ(modifier.top.reference(), QorWallModifierElevation::kWallTop);
    EXPECT_EQ(modifier.top.offset(), -30.0);
  }
};

TEST_F(QorWallModifierDialogsAuditTest, AModifierLeftAsItOpenedIsKeptByCancel)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  addModStyle("Alpha");
  // The modifier uses the style added second, so a fall back to the first one would be noticed.
  const KyDbObjectId beta = addModStyle("Beta");
  QorWallPlanModifier modifier = placedModifier(beta);
  KyWinScript().dialog(AddAuditDialog::kTemplate).click(IDCANCEL);
  EXPECT_EQ(runAdd(modifier, wallStyle), IDCANCEL);
  expectPlaced(modifier, beta);
}

// The offset boxes open showing 0 rather than the modifier's offsets, and OK
// then writes those zeros over them.
TEST_F(QorWallModifierDialogsAuditTest, AModifierLeftAsItOpenedIsKeptByOk)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  addModStyle("Alpha");
  const KyDbObjectId beta = addModStyle("Beta");
  QorWallPlanModifier modifier = placedModifier(beta);
  KyWinScript().dialog(AddAuditDialog::kTemplate).click(IDOK);
  EXPECT_EQ(runAdd(modifier, wallStyle), IDOK);
  expectPlaced(modifier, beta);
}

// Style, component, bottom reference and bottom offset are all altered before Cancel, and the
// modifier must still hold the values it came with.
TEST_F(QorWallModifierDialogsAuditTest, ChangesThrownAwayByCancelLeaveTheModifierAlone)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const KyDbObjectId alpha = addModStyle("Alpha");
  addModStyle("Beta");
  QorWallPlanModifier modifier = placedModifier(alpha);
  KyWinScript()
      .dialog(AddAuditDialog::kTemplate)
      .select(AddAuditDialog::kStyle, "Beta")
      .select(AddAuditDialog::kComponent, "Brick")
      .select(AddAuditDialog::kFirstReference, "Wall bottom")
      .set(AddAuditDialog::kFirstOffset, "999")
      .key("Tab")
      .click(IDCANCEL);
  EXPECT_EQ(runAdd(modifier, wallStyle), IDCANCEL);
  expectPlaced(modifier, alpha);
}

TEST_F(QorWallModifierDialogsAuditTest, TextADistanceBoxRefusesLeavesItsLastValue)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const KyDbObjectId alpha = addModStyle("Alpha");
  const struct {
    const char* name;
    const char* typed;
  } cases[] = {{"letters", "abc"}, {"nothing", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so nothing written in one run carries over to the next.
    QorWallPlanModifier modifier = placedModifier(alpha);
    KyWinScript()
        .dialog(AddAuditDialog::kTemplate)
        .set(AddAuditDialog::kFirstOffset, c.typed)
        .set(AddAuditDialog::kSecondOffset, c.typed)
        .click(IDOK);
    KyWinScript().answer("ok");
    KyWinScript().answer("ok");
    runAdd(modifier, wallStyle);
    // Drops scripted answers that the run did not use, which could otherwise answer a window in
    // the next case.
    KyWinDriver::instance().reset();
    EXPECT_EQ(modifier.bottom.offset(), 120.0);
    EXPECT_EQ(modifier.top.offset(), -30.0);
  }
}

TEST_F(QorWallModifierDialogsAuditTest, AWallStyleThatCannotBeOpenedGivesNoComponent)
{
  const KyDbObjectId alpha = addModStyle("Alpha");
  const struct {
    const char* name;
    int button;
  } cases[] = {{"ended with OK", IDOK}, {"cancelled", IDCANCEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The component starts as 9, so the 0 expected below must have been written during the run,
    // whichever button ends it.
    QorWallPlanModifier modifier = placedModifier(alpha);
    KyWinScript().dialog(AddAuditDialog::kTemplate).click(c.button);
    // A null id stands for the wall style that cannot be opened; with no style there are no
    // components to choose from.
    runAdd(modifier, KyDbObjectId());
    EXPECT_EQ(modifier.componentId, 0);
  }
}

} // namespace
