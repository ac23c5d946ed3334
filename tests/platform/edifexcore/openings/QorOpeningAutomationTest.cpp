// QorOpeningAutomationTest.cpp - the opening interfaces: which properties each
// has, refusals that keep the value, and values carried to and from openings.
#include "QorOpeningAutomation.h"

#include <utility>

#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"

namespace {

using QorOpeningAutomationTest = QorEdifexTestDrawing;

// The eight names of the inner loop must be in each of the five classes. The open percentage and
// the frame width may be in a class only where filler is set, and the shape only where shape is
// set, so a property given to the wrong class fails as surely as a missing one. "width" is looked
// up here in lower case while later tests write "Width", so both spellings have to work.
TEST_F(QorOpeningAutomationTest, EachInterfaceHasThePropertiesOfItsKind)
{
  struct Case {
    const char* name;
    const QorAutomationClass& cls;
    bool filler, shape;
  };
  const Case cases[] = {{"base", qorOpeningBaseAutomationClass(), false, false},
                        {"filler", qorOpenFillerAutomationClass(), true, false},
                        {"door", qorDoorAutomationClass(), true, false},
                        {"window", qorWindowAutomationClass(), true, false},
                        {"opening", qorOpeningAutomationClass(), false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"width", "Height", "Rise", "StyleName", "InsertMode", "InsertOffset",
                             "SillMode", "verticalAlignment"})
      EXPECT_NE(c.cls.find(name), nullptr) << name;
    EXPECT_EQ(c.cls.find("OpenPercent") != nullptr, c.filler);
    // Looked up by id, where the checks beside it go by name. Comparing presence with the flag
    // works both ways: a door must have the frame width, a plain opening must not.
    EXPECT_EQ(c.cls.find(kQorOpeningFrameWidth) != nullptr, c.filler);
    EXPECT_EQ(c.cls.find("Shape") != nullptr, c.shape);
  }
  EXPECT_NE(qorDoorAutomationClass().classId(), qorWindowAutomationClass().classId());
}

// The sill mode and the vertical alignment are one value under two names:
// a write of either is read back from both, and the sinks hear of each.
TEST_F(QorOpeningAutomationTest, TheSillModeAndTheVerticalAlignmentAreOneValue)
{
  CComPtr<CComObject<QorOpeningSettings>> window =
      CComObject<QorOpeningSettings>::create(qorWindowAutomationClass());
  for (const auto& [written, read] :
       {std::pair(kQorOpeningSillMode, kQorOpeningVerticalAlignment),
        std::pair(kQorOpeningVerticalAlignment, kQorOpeningSillMode)}) {
    // The 1 goes first so that it is a real change: each direction ends at 0, and the next one
    // then starts by writing 1 over it. A write that did nothing would be read back as the old
    // value.
    for (std::int32_t mode : {1, 0}) {
      SCOPED_TRACE(mode);
      ASSERT_EQ(window->putProperty(written, CComVariant(mode)), S_OK);
      CComVariant both;
      ASSERT_EQ(window->getProperty(read, &both), S_OK);
      // The type is checked as well as the number, because lVal is one member of the variant's
      // union and means something only when the type is VT_I4.
      EXPECT_EQ(both.vt, VT_I4);
      EXPECT_EQ(both.lVal, mode);
    }
  }
}

TEST_F(QorOpeningAutomationTest, RefusalsKeepTheValue)
{
  struct Case {
    const char* name;
    DISPID id;
    CComVariant value;
  };
  // The limits shown: a width of 0 is too small, a rise or a frame depth may not be below 0, an
  // open percentage ends at 100 and has to be whole (2.5 is refused), and neither NaN nor infinity
  // is taken.
  const Case cases[] = {{"widthZero", kQorOpeningWidth, CComVariant(0.0)},
                        {"heightNaN", kQorOpeningHeight, CComVariant(kNaN)},
                        {"riseNegative", kQorOpeningRise, CComVariant(-1.0)},
                        {"openPercent101", kQorOpeningOpenPercent, CComVariant(101.0)},
                        {"openPercentNotWhole", kQorOpeningOpenPercent, CComVariant(2.5)},
                        {"frameNaN", kQorOpeningFrameWidth, CComVariant(kNaN)},
                        {"frameDepthNegative", kQorOpeningFrameDepth, CComVariant(-3.0)},
                        {"insertOffsetInfinite", kQorOpeningInsertOffset, CComVariant(INFINITY)}};
  CComPtr<CComObject<QorOpeningSettings>> door =
      CComObject<QorOpeningSettings>::create(qorDoorAutomationClass());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The value is read first instead of being assumed, so the check holds whatever a new door's
    // defaults are.
    CComVariant before;
    door->getProperty(c.id, &before);
    EXPECT_EQ(door->putProperty(c.id, c.value), E_INVALIDARG);
    CComVariant after;
    door->getProperty(c.id, &after);
    EXPECT_EQ(after.dblVal, before.dblVal);
  }
  CComPtr<CComObject<QorOpeningSettings>> opening =
      CComObject<QorOpeningSettings>::create(qorOpeningAutomationClass());
  // The outline cases of the display tests draw the codes 0 to 13, and 14 is the first past them.
  // The write of 5 after it shows that the property does take values, so the refusal was for the
  // number.
  EXPECT_EQ(opening->putProperty(kQorOpeningShape, CComVariant(std::int32_t(14))), E_INVALIDARG);
  EXPECT_EQ(opening->putProperty(kQorOpeningShape, CComVariant(std::int32_t(5))), S_OK);
}

TEST_F(QorOpeningAutomationTest, AFrameBelowZeroStandsForTheStylesBothWays)
{
  CComPtr<CComObject<QorOpeningSettings>> settings =
      CComObject<QorOpeningSettings>::create(qorDoorAutomationClass());
  QorDbDoor door;
  // The door has no style and is in no drawing, so what travels through the settings to the other
  // door is the marker value itself, not a width looked up from a style.
  ASSERT_EQ(door.setFrameWidth(QorDbOpenFiller::kFrameOfStyle), Kymo::eOk);
  settings->takeFrom(door);
  EXPECT_EQ(settings->realProperty(kQorOpeningFrameWidth), QorDbOpenFiller::kFrameOfStyle);
  QorDbDoor other;
  ASSERT_EQ(settings->applyTo(other), Kymo::eOk);
  EXPECT_TRUE(other.takesStyleFrame());
}

TEST_F(QorOpeningAutomationTest, ValuesGoToAnOpeningAndComeBack)
{
  KyDbObjectId styleId;
  {
    QorDictDoorStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    // The arch is needed for the rise of 250 below. A rectangle has no room for a rise, which the
    // last part of this test shows with 100.
    ASSERT_EQ(style->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Arched", std::move(style), &styleId), Kymo::eOk);
  }
  CComPtr<CComObject<QorOpeningSettings>> settings =
      CComObject<QorOpeningSettings>::create(qorDoorAutomationClass());
  ASSERT_EQ(settings->putProperty("Width", CComVariant(1000.0)), S_OK);
  ASSERT_EQ(settings->putProperty("Rise", CComVariant(250.0)), S_OK);
  ASSERT_EQ(settings->putProperty("OpenPercent", CComVariant(30.0)), S_OK);
  ASSERT_EQ(settings->putProperty("FrameWidth", CComVariant(50.0)), S_OK);
  ASSERT_EQ(settings->putProperty("MeasureToOutside", CComVariant(true)), S_OK);
  // The settings only store the name. It is turned into a style id in applyTo, which is also where
  // the sizes are judged against each other.
  ASSERT_EQ(settings->putTextProperty(kQorOpeningStyleName, "Arched"), S_OK);
  auto door = std::make_unique<QorDbDoor>();
  door->setDatabaseDefaults(&mDb);
  KyDbObjectId id;
  ASSERT_EQ(mDb.addObject(std::move(door), id), Kymo::eOk);
  KyDbOpenGuard<QorDbDoor> opened(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(settings->applyTo(*opened), Kymo::eOk);
  EXPECT_EQ(opened->width(), 1000);
  EXPECT_EQ(opened->rise(), 250) << "the style's arch takes the rise";
  EXPECT_EQ(opened->openPercent(), 30);
  EXPECT_TRUE(opened->measureToOutside());
  EXPECT_EQ(opened->styleId(), styleId);
  // A second settings object, as the first one already holds these values and would pass even if
  // takeFrom read nothing.
  CComPtr<CComObject<QorOpeningSettings>> back =
      CComObject<QorOpeningSettings>::create(qorDoorAutomationClass());
  back->takeFrom(*opened);
  EXPECT_EQ(back->realProperty(kQorOpeningFrameWidth), 50);
  EXPECT_EQ(back->textProperty(kQorOpeningStyleName), "Arched");
  // A window's style and a plain opening's shape come back as well.
  KyDbObjectId windowStyleId;
  {
    QorDictWindowStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Picture", std::make_unique<QorDbWindowStyle>(), &windowStyleId),
              Kymo::eOk);
  }
  // This window is not added to the drawing. Only its style id belongs there, so the name read
  // back has to come by way of that id.
  QorDbWindow window;
  ASSERT_EQ(window.setStyleId(windowStyleId), Kymo::eOk);
  CComPtr<CComObject<QorOpeningSettings>> windowBack =
      CComObject<QorOpeningSettings>::create(qorWindowAutomationClass());
  windowBack->takeFrom(window);
  EXPECT_EQ(windowBack->textProperty(kQorOpeningStyleName), "Picture");
  QorDbOpening shaped;
  ASSERT_EQ(shaped.setShapeCode(QorOpeningShape::kOctagon), Kymo::eOk);
  CComPtr<CComObject<QorOpeningSettings>> shapeBack =
      CComObject<QorOpeningSettings>::create(qorOpeningAutomationClass());
  shapeBack->takeFrom(shaped);
  CComVariant code;
  shapeBack->getProperty("Shape", &code);
  EXPECT_EQ(code.lVal, QorOpeningShape::kOctagon);
  // A rise the rectangle of a plain opening has no room for is refused.
  CComPtr<CComObject<QorOpeningSettings>> plain =
      CComObject<QorOpeningSettings>::create(qorOpeningAutomationClass());
  ASSERT_EQ(plain->putProperty("Rise", CComVariant(100.0)), S_OK);
  QorDbOpening opening;
  EXPECT_EQ(plain->applyTo(opening), Kymo::eInvalidInput);
}

/// The sizes applyTo may change, side by side.
struct AppliedSizes {
  double width, height, rise, leaf;
  // Exact comparison is enough, since the sizes of the cases are whole numbers that are stored and
  // read back without arithmetic.
  bool operator==(const AppliedSizes&) const = default;
};
// GoogleTest finds this by the type's namespace and uses it to print both sides of a failed
// comparison.
void PrintTo(const AppliedSizes& sizes, std::ostream* out)
{
  *out << sizes.width << " x " << sizes.height << ", rise " << sizes.rise << ", leaf "
       << sizes.leaf;
}
AppliedSizes appliedSizesOf(const QorDbOpeningBase& opening)
{
  // The cast gives null for a plain opening, which then reports a leaf of 0. That is why the arch
  // cases end in 0.
  const auto* filler = QorDbOpenFiller::cast(&opening);
  return {opening.width(), opening.height(), opening.rise(), filler ? filler->leaf() : 0.0};
}

std::unique_ptr<QorDbOpeningBase> archOfRise200()
{
  // The shape and the height go in before the rise, so that 200 is judged against an arch 1000
  // high. The width stays at its default of 1000, which the case archHigherWithAHigherRise expects
  // to find unchanged.
  auto opening = std::make_unique<QorDbOpening>();
  EXPECT_EQ(opening->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
  EXPECT_EQ(opening->setHeight(1000), Kymo::eOk);
  EXPECT_EQ(opening->setRise(200), Kymo::eOk);
  return opening;
}
std::unique_ptr<QorDbOpeningBase> doorWithLeaf300()
{
  auto door = std::make_unique<QorDbDoor>();
  EXPECT_EQ(door->setLeaf(300), Kymo::eOk);
  return door;
}

/// Settings taken from an opening, then the named values changed; `want`
/// the end state, or none when it is refused.
struct OpeningApplyCase {
  const char* name;
  // Functions instead of objects: the table is built before the tests run, and each case needs a
  // new element of its own.
  const QorAutomationClass& (*cls)();
  std::unique_ptr<QorDbOpeningBase> (*make)();
  std::vector<std::pair<const char*, double>> values;
  Kymo::ErrorStatus status;
  // Read only when status is eOk. A refused case is compared with the sizes from before the call,
  // so it leaves this empty.
  AppliedSizes want;
};
// No fixed order of single setters gets through these cases. Going from 1000 high with a rise of
// 200 to 150 with 100, the rise must shrink before the height; going to 3000 with 1500, the height
// must grow first. The doors do the same with leaf and width: 300 to 100 inside 200, then 1000
// inside 1200. So applyTo has to judge the end state. A rise equal to the height, 150 at 150, is
// refused.
const OpeningApplyCase kOpeningApplyCases[] = {
    {"archLowerThanItsOldRise",
     qorOpeningAutomationClass,
     archOfRise200,
     {{"Width", 800}, {"Height", 150}, {"Rise", 100}},
     Kymo::eOk,
     {800, 150, 100, 0}},
    {"archRiseAtItsNewHeight",
     qorOpeningAutomationClass,
     archOfRise200,
     {{"Width", 800}, {"Height", 150}, {"Rise", 150}},
     Kymo::eInvalidInput,
     {}},
    {"archHigherWithAHigherRise",
     qorOpeningAutomationClass,
     archOfRise200,
     {{"Height", 3000}, {"Rise", 1500}},
     Kymo::eOk,
     {1000, 3000, 1500, 0}},
    {"doorNarrowerWithANarrowerLeaf",
     qorDoorAutomationClass,
     doorWithLeaf300,
     {{"Width", 200}, {"Leaf", 100}},
     Kymo::eOk,
     {200, 2100, 0, 100}},
    {"doorNarrowerThanItsLeaf",
     qorDoorAutomationClass,
     doorWithLeaf300,
     {{"Width", 200}},
     Kymo::eInvalidInput,
     {}},
    {"doorLeafWiderThanItsNewWidth",
     qorDoorAutomationClass,
     doorWithLeaf300,
     {{"Width", 1200}, {"Leaf", 1000}},
     Kymo::eOk,
     {1200, 2100, 0, 1000}},
    {"baseValuesNarrowerThanADoorsLeaf",
     qorOpeningBaseAutomationClass,
     doorWithLeaf300,
     {{"Width", 200}},
     Kymo::eInvalidInput,
     {}},
};
class QorOpeningSettingsApply : public QorEdifexTestDrawing,
                                public ::testing::WithParamInterface<OpeningApplyCase> {};
TEST_P(QorOpeningSettingsApply, TakesAValidEndStateAndRefusesAnotherWhole)
{
  const OpeningApplyCase& c = GetParam();
  std::unique_ptr<QorDbOpeningBase> made = c.make();
  made->setDatabaseDefaults(&mDb);
  KyDbObjectId id;
  ASSERT_EQ(mDb.addObject(std::move(made), id), Kymo::eOk);
  KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(opening);
  CComPtr<CComObject<QorOpeningSettings>> settings =
      CComObject<QorOpeningSettings>::create(c.cls());
  // Values a case does not name are the element's own. In doorNarrowerThanItsLeaf the leaf
  // therefore stays 300, and the new width of 200 is refused because of it.
  settings->takeFrom(*opening);
  for (const auto& [name, value] : c.values)
    ASSERT_EQ(settings->putProperty(name, CComVariant(value)), S_OK) << name;
  // Taken just before applyTo, so that a half-done change shows: had the arch's width become 800
  // before its rise was refused, the 1000 kept here would differ.
  const AppliedSizes before = appliedSizesOf(*opening);
  EXPECT_EQ(settings->applyTo(*opening), c.status);
  EXPECT_EQ(appliedSizesOf(*opening), c.status == Kymo::eOk ? c.want : before);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningSettingsApply, ::testing::ValuesIn(kOpeningApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningAutomationTest, AWindowTakesItsStyleByNameAndAMissingNameChangesNothing)
{
  KyDbObjectId styleId;
  {
    QorDictWindowStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Picture", std::make_unique<QorDbWindowStyle>(), &styleId), Kymo::eOk);
  }
  QorDbWindow window;
  window.setDatabaseDefaults(&mDb);
  CComPtr<CComObject<QorOpeningSettings>> settings =
      CComObject<QorOpeningSettings>::create(qorWindowAutomationClass());
  ASSERT_EQ(settings->putProperty("Width", CComVariant(1500.0)), S_OK);
  ASSERT_EQ(settings->putTextProperty(kQorOpeningStyleName, "Picture"), S_OK);
  ASSERT_EQ(settings->applyTo(window), Kymo::eOk);
  EXPECT_EQ(window.styleId(), styleId);
  EXPECT_EQ(window.width(), 1500);
  // 800 would be a good width by itself. If sizes were set before the style was looked up, the
  // window would be left at 800 instead of 1500.
  ASSERT_EQ(settings->putProperty("Width", CComVariant(800.0)), S_OK);
  ASSERT_EQ(settings->putTextProperty(kQorOpeningStyleName, "Bay"), S_OK);
  EXPECT_NE(settings->applyTo(window), Kymo::eOk) << "no window style of that name";
  EXPECT_EQ(window.styleId(), styleId);
  EXPECT_EQ(window.width(), 1500);
}

template <class T> std::unique_ptr<QorDbOpeningBase> makeOpening()
{
  return std::make_unique<T>();
}

/// A style name applied with a width: the element takes the style of its own
/// kind; a plain opening has none and takes the rest whatever the name.
struct StyleNameCase {
  const char* name;
  const QorAutomationClass& (*cls)();
  std::unique_ptr<QorDbOpeningBase> (*make)();
  const char* styleName;
  // Two flags, because a plain opening succeeds and still takes no style.
  bool applied;
  bool takesTheWindowStyle;
};
// Only a window style "Picture" exists. The door looks among door styles, finds none and refuses
// the width too, while a plain opening takes the width and ignores the name, whether a window
// style has it or no style does.
const StyleNameCase kStyleNameCases[] = {
    {"aWindowTakesAWindowStyle", qorWindowAutomationClass, makeOpening<QorDbWindow>, "Picture",
     true, true},
    {"aDoorFindsNoDoorStyleOfThatName", qorDoorAutomationClass, makeOpening<QorDbDoor>, "Picture",
     false, false},
    {"aPlainOpeningLeavesAWindowStylesName", qorOpeningAutomationClass, makeOpening<QorDbOpening>,
     "Picture", true, false},
    {"aPlainOpeningLeavesTheNameOfNoStyle", qorOpeningAutomationClass, makeOpening<QorDbOpening>,
     "Bay", true, false},
    {"baseValuesOnAPlainOpeningLeaveTheName", qorOpeningBaseAutomationClass,
     makeOpening<QorDbOpening>, "Picture", true, false},
};
class QorOpeningStyleNames : public QorEdifexTestDrawing,
                             public ::testing::WithParamInterface<StyleNameCase> {};
TEST_P(QorOpeningStyleNames, EachElementTakesOnlyTheStylesOfItsOwnKind)
{
  const StyleNameCase& c = GetParam();
  KyDbObjectId windowStyleId;
  {
    QorDictWindowStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Picture", std::make_unique<QorDbWindowStyle>(), &windowStyleId),
              Kymo::eOk);
  }
  std::unique_ptr<QorDbOpeningBase> opening = c.make();
  opening->setDatabaseDefaults(&mDb);
  const double widthBefore = opening->width();
  CComPtr<CComObject<QorOpeningSettings>> settings =
      CComObject<QorOpeningSettings>::create(c.cls());
  settings->takeFrom(*opening, &mDb);
  ASSERT_EQ(settings->putProperty("Width", CComVariant(1500.0)), S_OK);
  ASSERT_EQ(settings->putTextProperty(kQorOpeningStyleName, c.styleName), S_OK);
  EXPECT_EQ(settings->applyTo(*opening, &mDb) == Kymo::eOk, c.applied);
  EXPECT_EQ(opening->width(), c.applied ? 1500.0 : widthBefore);
  // A null id is expected both where the call was refused and where the element has no style to
  // take.
  EXPECT_EQ(opening->styleId(), c.takesTheWindowStyle ? windowStyleId : KyDbObjectId());
}
INSTANTIATE_TEST_SUITE_P(Cases, QorOpeningStyleNames, ::testing::ValuesIn(kStyleNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
