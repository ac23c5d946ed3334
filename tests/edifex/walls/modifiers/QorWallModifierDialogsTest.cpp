// QorWallModifierDialogsTest.cpp - the add wall modifier and apply body
// modifier worksheets, driven as a user drives them, with looks at what
// they show while they are open.
#include <functional>
#include <string>
#include <variant>

#include "KyWinDriver.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorUiDlgAddWallModifier.h"
#include "QorUiDlgApplyBodyModifier.h"
#include "QorWallPartStyles.h"
#include "walls/commands/QorWallTest.h"

namespace {

/// What the user does, or a look at the open dialog.
using DialogStep = std::variant<KyWinAction, std::function<void(HWND)>>;

int selectionOf(HWND dialog, int id)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
}

int countOf(HWND dialog, int id)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
}

bool enabled(HWND dialog, int id)
{
  return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

class QorWallModifierDialogsTest : public QorWallTest {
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
    auto* style = QorDbWallStyle::cast(record.get());
    while (style->componentCount() > 0)
      style->removeComponent(0);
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
  /// Feeds the steps to the dialog that `run` opens; the looks see it open.
  template <class Run> INT_PTR drive(std::deque<DialogStep> steps, Run run)
  {
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      while (!steps.empty()) {
        DialogStep step = std::move(steps.front());
        steps.pop_front();
        if (auto* action = std::get_if<KyWinAction>(&step))
          return *action;
        std::get<1>(step)(GetActiveWindow());
      }
      return std::nullopt;
    });
    return run();
  }
  INT_PTR runAdd(QorWallPlanModifier& modifier, KyDbObjectId wallStyle,
                 std::deque<DialogStep> steps, bool fixed = false, std::string fixedName = {},
                 int* oppositeFace = nullptr)
  {
    return drive(std::move(steps), [&] {
      QorUiDlgAddWallModifier dialog(nullptr, &modifier, &wallStyle, fixed, &fixedName);
      const INT_PTR result = dialog.DoModal();
      if (oppositeFace)
        *oppositeFace = dialog.oppositeFace;
      return result;
    });
  }
  INT_PTR runBody(QorWallBodyModifier& modifier, KyDbObjectId wallStyle, bool offerReplace,
                  std::deque<DialogStep> steps, int* erase = nullptr)
  {
    KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForRead);
    return drive(std::move(steps), [&] {
      QorUiDlgApplyBodyModifier dialog(nullptr, &modifier, style.get(), offerReplace);
      const INT_PTR result = dialog.DoModal();
      if (erase)
        *erase = dialog.eraseObjects;
      return result;
    });
  }
  static KyWinAction click(int id) { return {"click", std::to_string(id)}; }
  static KyWinAction select(int id, const std::string& text)
  {
    return {"select", std::to_string(id), text};
  }
  static KyWinAction set(int id, const std::string& text)
  {
    return {"set", std::to_string(id), text};
  }
  static KyWinAction check(int id) { return {"check", std::to_string(id), "on"}; }
  static KyWinAction key(const std::string& name) { return {"key", name}; }
};

using AddDialog = QorUiDlgAddWallModifier;
using BodyDialog = QorUiDlgApplyBodyModifier;

TEST_F(QorWallModifierDialogsTest, EachElevationReferenceShowsAtItsPositionAndIsWrittenBack)
{
  const struct {
    const char* name;
    int reference, shownAt;
  } cases[] = {
      {"wall top first", QorWallModifierElevation::kWallTop, 0},
      {"base height second", QorWallModifierElevation::kBaseHeight, 1},
      {"baseline third", QorWallModifierElevation::kBaseline, 2},
      {"wall bottom last", QorWallModifierElevation::kWallBottom, 3},
  };
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallPlanModifier modifier;
    modifier.componentId = 5;
    modifier.bottom.setReference(c.reference);
    modifier.top.setReference(QorWallModifierElevation::kBaseline);
    int shownFirst = -1, shownSecond = -1;
    const INT_PTR result = runAdd(modifier, wallStyle,
                                  {std::function<void(HWND)>([&](HWND dialog) {
                                     shownFirst = selectionOf(dialog, AddDialog::kFirstReference);
                                     shownSecond = selectionOf(dialog, AddDialog::kSecondReference);
                                   }),
                                   // The first item of the second box: the wall top.
                                   select(AddDialog::kSecondReference, "Wall top"), click(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownFirst, c.shownAt);
    EXPECT_EQ(shownSecond, 2) << "the baseline is the third item";
    EXPECT_EQ(modifier.bottom.reference(), c.reference);
    EXPECT_EQ(modifier.top.reference(), QorWallModifierElevation::kWallTop);
  }
}

TEST_F(QorWallModifierDialogsTest, OkWritesTheOffsetsTheStyleTheComponentAndTheOppositeFace)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  addModStyle("Alpha");
  const KyDbObjectId beta = addModStyle("Beta");
  QorWallPlanModifier modifier;
  modifier.componentId = 5;
  int opposite = 0;
  const INT_PTR result =
      runAdd(modifier, wallStyle,
             {select(AddDialog::kStyle, "Beta"), select(AddDialog::kComponent, "Block"),
              set(AddDialog::kFirstOffset, "150"), key("Tab"), set(AddDialog::kSecondOffset, "-25"),
              key("Tab"), check(AddDialog::kOppositeFace), click(IDOK)},
             false, {}, &opposite);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(modifier.styleId, beta);
  EXPECT_EQ(modifier.componentId, 9);
  EXPECT_EQ(modifier.bottom.offset(), 150.0);
  EXPECT_EQ(modifier.top.offset(), -25.0);
  EXPECT_EQ(opposite, 1);
}

TEST_F(QorWallModifierDialogsTest, AComponentTheWallStyleLacksBecomesItsFirstEvenOnCancel)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const struct {
    const char* name;
    int button;
  } cases[] = {{"ended with OK", IDOK}, {"cancelled", IDCANCEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallPlanModifier modifier;
    modifier.componentId = 77;
    runAdd(modifier, wallStyle, {click(c.button)});
    EXPECT_EQ(modifier.componentId, 5);
  }
}

TEST_F(QorWallModifierDialogsTest, AFixedStyleIsTheOnlyOneShownDisabledAndNeverWritten)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const KyDbObjectId kept = addModStyle("Kept");
  addModStyle("Other");
  QorWallPlanModifier modifier;
  modifier.componentId = 9;
  modifier.styleId = kept;
  int count = -1;
  bool styleEnabled = true;
  const INT_PTR result = runAdd(modifier, wallStyle,
                                {std::function<void(HWND)>([&](HWND dialog) {
                                   count = countOf(dialog, AddDialog::kStyle);
                                   styleEnabled = enabled(dialog, AddDialog::kStyle);
                                 }),
                                 click(IDOK)},
                                true, "New profile");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(styleEnabled);
  EXPECT_EQ(modifier.styleId, kept);
  EXPECT_EQ(modifier.componentId, 9);
}

TEST_F(QorWallModifierDialogsTest, TheModifiersStyleIsSelectedWhenTheDialogOpens)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  addModStyle("Alpha");
  const KyDbObjectId beta = addModStyle("Beta");
  QorWallPlanModifier modifier;
  modifier.componentId = 9;
  modifier.styleId = beta;
  int component = -1;
  runAdd(modifier, wallStyle,
         {std::function<void(HWND)>(
              [&](HWND dialog) { component = selectionOf(dialog, AddDialog::kComponent); }),
          click(IDOK)});
  EXPECT_EQ(modifier.styleId, beta) << "kept through OK";
  EXPECT_EQ(component, 1);
}

TEST_F(QorWallModifierDialogsTest, TheOperationBoxOffersReplacingOnlyWhenAsked)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const struct {
    const char* name;
    int operation;
    bool offerReplace;
    int items, shownAt;
  } cases[] = {
      {"a new modifier's code first", 3, false, 3, 0},
      {"additive second", QorWallBodyModifier::kAdditive, false, 3, 1},
      {"subtractive third", QorWallBodyModifier::kSubtractive, false, 3, 2},
      {"replacing offered last", QorWallBodyModifier::kReplace, true, 4, 3},
      {"replacing not offered shows none", QorWallBodyModifier::kReplace, false, 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallBodyModifier modifier;
    modifier.componentId = 5;
    modifier.operation = c.operation;
    int items = -1, shown = -2;
    const INT_PTR result = runBody(modifier, wallStyle, c.offerReplace,
                                   {std::function<void(HWND)>([&](HWND dialog) {
                                      items = countOf(dialog, BodyDialog::kOperation);
                                      shown = selectionOf(dialog, BodyDialog::kOperation);
                                    }),
                                    click(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(shown, c.shownAt);
    EXPECT_EQ(modifier.operation, c.operation) << "kept unless the user picks one";
  }
}

TEST_F(QorWallModifierDialogsTest, ThePickedOperationAndDescriptionAreWrittenOnlyOnOk)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const struct {
    const char* name;
    int button;
    int operation;
    const char* description;
  } cases[] = {
      {"ended with OK", IDOK, QorWallBodyModifier::kAdditive, "Pilaster"},
      {"cancelled", IDCANCEL, 3, "Old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallBodyModifier modifier;
    modifier.componentId = 5;
    modifier.operation = 3;
    modifier.description = "Old";
    int erase = 0;
    runBody(modifier, wallStyle, false,
            {select(BodyDialog::kOperation, "Additive, component only"),
             set(BodyDialog::kDescription, "Pilaster"), check(BodyDialog::kEraseObjects),
             click(c.button)},
            &erase);
    EXPECT_EQ(modifier.operation, c.operation);
    EXPECT_EQ(modifier.description, c.description);
    EXPECT_EQ(erase, c.button == IDOK ? 1 : 0);
  }
}

TEST_F(QorWallModifierDialogsTest, AChosenComponentIsWrittenAtOnceEvenWhenCancelled)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  QorWallBodyModifier modifier;
  modifier.componentId = 5;
  int shown = -1;
  runBody(modifier, wallStyle, true,
          {std::function<void(HWND)>(
               [&](HWND dialog) { shown = selectionOf(dialog, BodyDialog::kComponent); }),
           select(BodyDialog::kComponent, "Block"), click(IDCANCEL)});
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(modifier.componentId, 9);
}

} // namespace
