// QorStairModifyMixedSelectionTest.cpp - the stair modify dialog over
// stairs that don't agree: what it shows for values they don't share, what
// it writes back to each, the turning side of U-shaped and spiral stairs,
// the height between the floor offsets and the spiral arc constraints.
#include <cmath>
#include <functional>
#include <numbers>

#include "QorDbStair.h"
#include "QorEdifexDialogTest.h"
#include "QorEdifexStyles.h"
#include "QorModifyPromptInput.h"
#include "QorStairShape.h"
#include "QorUiDlgStairModify.h"

namespace {

using StairDialog = QorUiDlgStairModify;

class QorStairModifyMixedSelectionTest : public QorEdifexDialogTest {
protected:
  void TearDown() override
  {
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    QorEdifexDialogTest::TearDown();
  }
  /// The stair that "-QorStairAdd" draws with the answers.
  KyDbObjectId draw(std::deque<std::string> answers)
  {
    const KyDbObjectIdArray before = stairs();
    answers.push_back("");
    const std::string said = runCommand("-QorStairAdd", std::move(answers));
    const KyDbObjectIdArray after = stairs();
    EXPECT_EQ(after.size(), before.size() + 1) << said;
    return after.size() > before.size() ? after.back() : KyDbObjectId();
  }
  KyDbObjectIdArray stairs() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbStair> stair(it.objectId(), KyDbOpenMode::eForRead); stair)
        found.push_back(it.objectId());
    return found;
  }
  KyDbObjectId straight(double y)
  {
    const std::string from = "0," + std::to_string(y), to = "4000," + std::to_string(y);
    return draw({"SHape", "sTraight", "Height", "3000", "Width", "1000", from, to});
  }
  KyDbObjectId spiral(double x)
  {
    return draw({"SHape", "Spiral", "Width", "1000", "Radius", "1500", std::to_string(x) + ",0",
                 std::to_string(x) + ",1500"});
  }
  KyDbObjectId uShaped(double y)
  {
    return draw({"SHape", "U-shaped", "Width", "1000", "0," + std::to_string(y),
                 "1500," + std::to_string(y)});
  }
  static void edit(KyDbObjectId id, const std::function<void(QorDbStair&)>& change)
  {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(stair);
    change(*stair);
  }
  KyDbObjectId styleNamed(const char* name) const
  {
    QorDictStairStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  static KyDbOpenGuard<QorDbStair> read(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead);
  }
  /// The shape of a U-shaped or spiral stair turned to the side.
  static void turn(QorDbStair& stair, bool flipped)
  {
    std::unique_ptr<QorStairShape> shape = stair.shape()->copy();
    if (auto* u = QorStairShapeU::cast(shape.get()))
      u->setFlipped(flipped);
    else if (auto* s = QorStairShapeSpiral::cast(shape.get()))
      s->setFlipped(flipped);
    ASSERT_EQ(stair.setShape(std::move(shape)), Kymo::eOk);
  }
  static bool turned(const QorDbStair& stair)
  {
    if (const auto* u = QorStairShapeU::cast(stair.shape()))
      return u->isFlipped();
    const auto* s = QorStairShapeSpiral::cast(stair.shape());
    return s && s->isFlipped();
  }
  static void constrain(QorDbStair& stair, int constraint)
  {
    auto shape = std::make_unique<QorStairShapeSpiral>(*QorStairShapeSpiral::cast(stair.shape()));
    ASSERT_EQ(shape->setArcConstraint(constraint), Kymo::eOk);
    ASSERT_EQ(stair.setShape(std::move(shape)), Kymo::eOk);
  }
  /// The dialog over the stairs, shown, as the modify framework sets it up.
  StairDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new StairDialog(ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    dialog->ShowWindow(SW_SHOW);
    mOpened = dialog->m_hWnd;
    act({"window", "Modify Stairs"});
    return dialog;
  }
  void close()
  {
    DestroyWindow(mOpened);
    mOpened = nullptr;
  }
  /// One user action on the shown dialog.
  void act(std::vector<std::string> action)
  {
    std::string output, error;
    EXPECT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  /// Types the value in the box and leaves it.
  void type(int box, const std::string& value)
  {
    act({"set", std::to_string(box), value});
    act({"key", "Tab"});
  }

public:
  // What the user sees, read in the cases' checks too.
  std::string text(int control) const
  {
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  bool pressed(int button) const { return IsDlgButtonChecked(mOpened, button) == BST_CHECKED; }
  bool enabled(int control) const { return IsWindowEnabled(GetDlgItem(mOpened, control)) != 0; }

protected:
  HWND mOpened = nullptr;
};

// Two stairs that differ in one value: the dialog shows it varying, and a
// width given for both leaves each stair its own value.
TEST_F(QorStairModifyMixedSelectionTest, AValueTheStairsDoNotShareShowsVariesAndEachKeepsItsOwn)
{
  using Stair = const QorDbStair&;
  const struct {
    const char* name;
    std::function<void(QorDbStair&)> second;
    std::function<bool(QorStairModifyMixedSelectionTest&, StairDialog&)> showsVaries;
    std::function<std::string(Stair)> value;
  } cases[] = {
      {"style", [this](QorDbStair& s) { ASSERT_EQ(s.setStyleId(styleNamed("Steel1")), Kymo::eOk); },
       [](auto& t, StairDialog& d) {
         return d.stylesVary() && t.text(StairDialog::kStyleCombo) == "*VARIES*";
       },
       [](Stair s) { return s.styleId().handle().text(); }},
      {"tread",
       [](QorDbStair& s) {
         QorStairCalculationRules rules = s.calculationRules();
         ASSERT_EQ(rules.setTread(300), Kymo::eOk);
         ASSERT_EQ(s.setCalculationRules(rules), Kymo::eOk);
       },
       [](auto& t, StairDialog&) { return t.text(StairDialog::kTreadBox) == "*VARIES*"; },
       [](Stair s) { return std::to_string(s.calculationRules().tread()); }},
      {"terminate with",
       [](QorDbStair& s) { ASSERT_EQ(s.setTerminateWith(QorDbStair::kTread), Kymo::eOk); },
       [](auto& t, StairDialog& d) {
         return d.terminateWithVaries() && t.text(StairDialog::kTermWithCombo) == "*VARIES*";
       },
       [](Stair s) { return std::to_string(s.terminateWith()); }},
      {"justification",
       [](QorDbStair& s) { ASSERT_EQ(s.setJustification(QorDbStair::kRight), Kymo::eOk); },
       [](auto& t, StairDialog& d) {
         return d.justificationVaries() && t.text(StairDialog::kJustifyCombo) == "*VARIES*";
       },
       [](Stair s) { return std::to_string(s.justification()); }},
      {"top to bottom", [](QorDbStair& s) { ASSERT_EQ(s.setFlags(s.flags() | 4), Kymo::eOk); },
       [](auto& t, StairDialog& d) {
         // Neither way is the stairs' common one: both buttons are pressed.
         return d.verticalOrientation() == StairDialog::kOrientationVaries &&
                t.pressed(StairDialog::kTopToBottomButton) &&
                t.pressed(StairDialog::kBottomToTopButton);
       },
       [](Stair s) { return std::to_string(s.flags() & 4); }},
  };
  runCommand("QorStair", {"Hardwire", ""}); // styles to choose among
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray ids = {straight(0), straight(3000)};
    edit(ids[1], c.second);
    const std::string first = c.value(*read(ids[0])), second = c.value(*read(ids[1]));
    ASSERT_NE(first, second);
    StairDialog* dialog = open(ids);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(c.showsVaries(*this, *dialog));
    EXPECT_TRUE(dialog->anyValueVaries());
    type(StairDialog::kWidthBox, "1200");
    dialog->applyToObjects();
    close();
    for (const auto& [id, own] : {std::pair{ids[0], first}, std::pair{ids[1], second}}) {
      EXPECT_DOUBLE_EQ(read(id)->getWidth(), 1200.0);
      EXPECT_EQ(c.value(*read(id)), own);
    }
  }
}

// A U-shaped and a spiral stair keep the turning-side buttons: turned alike,
// one button is pressed and a click turns both the other way; turned apart,
// both are pressed and the first button turns both unflipped.
TEST_F(QorStairModifyMixedSelectionTest, TheTurningSideButtonsShowAndSetBothStairsSide)
{
  const struct {
    const char* name;
    bool secondFlipped;
    bool unflippedPressed, flippedPressed;
    bool flippedAfterClick;
  } cases[] = {
      {"both unflipped", false, true, false, true},
      {"turned apart", true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray ids = {uShaped(0), spiral(9000)};
    edit(ids[0], [](QorDbStair& s) { turn(s, false); });
    edit(ids[1], [&](QorDbStair& s) { turn(s, c.secondFlipped); });
    StairDialog* dialog = open(ids);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(pressed(StairDialog::kUnflippedButton), c.unflippedPressed);
    EXPECT_EQ(pressed(StairDialog::kFlippedButton), c.flippedPressed);
    act({"click", std::to_string(StairDialog::kUnflippedButton)});
    EXPECT_TRUE(dialog->isModified());
    dialog->applyToObjects();
    close();
    for (KyDbObjectId id : ids)
      EXPECT_EQ(turned(*read(id)), c.flippedAfterClick);
  }
}

// The height box shows the height between the floor offsets; what is typed
// there is stored back with them, and an untouched height stays as it was.
TEST_F(QorStairModifyMixedSelectionTest, TheHeightBoxShowsTheClimbBetweenTheFloorOffsets)
{
  const struct {
    const char* name;
    double offsetA, offsetB;
    double shown;
    const char* typed; // nullptr: the width is changed instead
    double stored;
  } cases[] = {
      {"no offsets, untouched", 0, 0, 3000, nullptr, 3000},
      {"no offsets, typed", 0, 0, 3000, "2500", 2500},
      {"offsets, untouched", 200, 50, 2850, nullptr, 3000},
      {"offsets, typed", 200, 50, 2850, "2500", 2650},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = straight(0);
    edit(id, [&](QorDbStair& s) {
      QorStairCalculationRules rules = s.calculationRules();
      ASSERT_EQ(rules.setHeightOffsets(c.offsetA, c.offsetB), Kymo::eOk);
      ASSERT_EQ(s.setCalculationRules(rules), Kymo::eOk);
    });
    StairDialog* dialog = open({id});
    ASSERT_NE(dialog, nullptr);
    EXPECT_NEAR(dialog->heightBox().value(), c.shown, 1e-9);
    if (c.typed)
      type(StairDialog::kHeightBox, c.typed);
    else
      type(StairDialog::kWidthBox, "1200");
    dialog->applyToObjects();
    close();
    EXPECT_NEAR(read(id)->calculationRules().height(), c.stored, 1e-9);
  }
}

// Each item of the terminate-with combo gives its own code, written to the stair.
TEST_F(QorStairModifyMixedSelectionTest, EachTerminateWithChoiceIsWrittenAsItsCode)
{
  const struct {
    const char* item;
    int code;
  } cases[] = {{"Tread", QorDbStair::kTread},
               {"Landing", QorDbStair::kLanding},
               {"Riser", QorDbStair::kRiser}};
  const KyDbObjectId id = straight(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    StairDialog* dialog = open({id});
    ASSERT_NE(dialog, nullptr);
    act({"select", std::to_string(StairDialog::kTermWithCombo), c.item});
    EXPECT_EQ(dialog->terminateWith(), c.code);
    EXPECT_EQ(text(StairDialog::kTermWithCombo), c.item);
    dialog->applyToObjects();
    close();
    EXPECT_EQ(read(id)->terminateWith(), c.code);
  }
}

// A value typed equal to the one shown is no change: the dialog stays
// unmodified; another value modifies it.
TEST_F(QorStairModifyMixedSelectionTest, AValueTypedAsShownLeavesTheDialogUnmodified)
{
  const struct {
    const char* name;
    int box;
    const char* typed;
    bool modified;
  } cases[] = {
      {"same height", StairDialog::kHeightBox, "3000", false},
      {"other height", StairDialog::kHeightBox, "2900", true},
      {"same width", StairDialog::kWidthBox, "1000", false},
      {"other width", StairDialog::kWidthBox, "1100", true},
      {"same tread", StairDialog::kTreadBox, nullptr, false},
      {"other tread", StairDialog::kTreadBox, "300", true},
  };
  const KyDbObjectId id = straight(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StairDialog* dialog = open({id});
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(enabled(StairDialog::kTreadBox)) << "a drawn stair's tread is an input";
    dialog->setModified(false);
    type(c.box, c.typed ? std::string(c.typed) : text(c.box));
    EXPECT_EQ(dialog->isModified(), c.modified);
    close();
  }
}

// Choosing an arc angle or tread angle constraint over two alike spirals
// shows their common angle and derives the radius from it, and applying
// writes the constraint and that radius.
TEST_F(QorStairModifyMixedSelectionTest, AnArcConstraintShowsTheCommonAngleAndDerivesTheRadius)
{
  const struct {
    const char* item;
    int constraint;
    double (*angle)(const QorStairShapeSpiral&);
    double (*along)(const QorStairCalculationRules&);
  } cases[] = {
      {"Fixed arc angle", QorStairShapeSpiral::kFixedArcAngle,
       [](const QorStairShapeSpiral& s) { return s.arcAngle(); },
       [](const QorStairCalculationRules& r) { return r.runLength(); }},
      {"Fixed tread angle", QorStairShapeSpiral::kFixedTreadAngle,
       [](const QorStairShapeSpiral& s) { return s.treadAngle(); },
       [](const QorStairCalculationRules& r) { return r.tread(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const KyDbObjectIdArray ids = {spiral(0), spiral(9000)};
    for (KyDbObjectId id : ids)
      edit(id, [](QorDbStair& s) { constrain(s, QorStairShapeSpiral::kFreeArc); });
    const double angle = c.angle(*QorStairShapeSpiral::cast(read(ids[0])->shape()));
    const double derived = c.along(read(ids[0])->calculationRules()) / angle;
    StairDialog* dialog = open(ids);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(enabled(StairDialog::kRadiusBox)) << "a free radius is typed";
    act({"select", std::to_string(StairDialog::kArcConstraintCombo), c.item});
    EXPECT_EQ(dialog->arcConstraint(), c.constraint);
    EXPECT_NE(text(StairDialog::kAngleBox), "*VARIES*");
    EXPECT_NEAR(dialog->angleBox().value(), angle * 180 / std::numbers::pi, 1e-6);
    EXPECT_NEAR(dialog->radiusBox().value(), derived, 1e-6);
    EXPECT_FALSE(enabled(StairDialog::kRadiusBox)) << "the angle gives the radius";
    EXPECT_TRUE(enabled(StairDialog::kAngleBox));
    dialog->applyToObjects();
    close();
    for (KyDbObjectId id : ids) {
      KyDbOpenGuard<QorDbStair> stair = read(id);
      EXPECT_EQ(QorStairShapeSpiral::cast(stair->shape())->arcConstraint(), c.constraint);
      EXPECT_NEAR(StairDialog::spiralRadiusShown(*stair), derived, 1e-6);
    }
  }
}

// Two spirals of different arc constraints show the constraint varying, and
// a width given for both leaves each its own constraint.
TEST_F(QorStairModifyMixedSelectionTest, SpiralsOfDifferentArcConstraintsKeepTheirOwn)
{
  const KyDbObjectIdArray ids = {spiral(0), spiral(9000)};
  edit(ids[0], [](QorDbStair& s) { constrain(s, QorStairShapeSpiral::kFreeArc); });
  edit(ids[1], [](QorDbStair& s) { constrain(s, QorStairShapeSpiral::kFixedArcAngle); });
  StairDialog* dialog = open(ids);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(StairDialog::kArcConstraintCombo), "*VARIES*");
  EXPECT_TRUE(dialog->anyValueVaries());
  type(StairDialog::kWidthBox, "1200");
  dialog->applyToObjects();
  close();
  const int own[] = {QorStairShapeSpiral::kFreeArc, QorStairShapeSpiral::kFixedArcAngle};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KyDbOpenGuard<QorDbStair> stair = read(ids[i]);
    EXPECT_DOUBLE_EQ(stair->getWidth(), 1200.0);
    EXPECT_EQ(QorStairShapeSpiral::cast(stair->shape())->arcConstraint(), own[i]);
  }
}

// "Tread" is offered at the prompt only while the stairs take the tread as
// an input.
TEST_F(QorStairModifyMixedSelectionTest, TreadIsOfferedAtThePromptOnlyWhileItIsAnInput)
{
  const struct {
    const char* name;
    std::int32_t flags;
    bool offered;
  } cases[] = {
      {"tread an input", QorStairCalculationRules::kBase | QorStairCalculationRules::kTreadInput,
       true},
      {"tread calculated", QorStairCalculationRules::kBase, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = straight(0);
    edit(id, [&](QorDbStair& s) {
      QorStairCalculationRules rules = s.calculationRules();
      ASSERT_EQ(rules.setCalculationFlags(c.flags), Kymo::eOk);
      ASSERT_EQ(s.setCalculationRules(rules), Kymo::eOk);
      ASSERT_EQ(s.recalculate(c.flags), Kymo::eOk);
    });
    const double before = read(id)->calculationRules().tread();
    QorModifyPromptInput input({"#" + id.handle().text(), "", "Tread", "300", ""}, mDocument);
    command("-QorStairModify")->function();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    const std::size_t asked = said.find("Modify stairs [");
    ASSERT_NE(asked, std::string::npos) << said;
    EXPECT_EQ(said.find("/Tread/", asked) != std::string::npos, c.offered) << said;
    EXPECT_DOUBLE_EQ(read(id)->calculationRules().tread(), c.offered ? 300.0 : before) << said;
  }
}

} // namespace
