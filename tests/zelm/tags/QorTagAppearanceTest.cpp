// QorTagAppearanceTest.cpp - what a user asks of a new tag's looks: each
// scale factor at the command line, the scale and definition boxes of the
// tag dialog, the rotation the dialog shows for the selection, and the layer
// the tags land on.
#include "QorDbLayerKeyStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorUiCmdTagFixture.h"

namespace {

class QorTagAppearanceTest : public QorUiCmdTagTest {
protected:
  KyGeScale3d scaleOfOnlyTag() const
  {
    KyGeScale3d scale;
    if (auto tag = onlyTag(); tag)
      tag->scale(scale);
    return scale;
  }
  KyDbObjectId definitionOfOnlyTag() const
  {
    KyDbObjectId shown;
    if (auto tag = onlyTag(); tag)
      tag->definitionId(shown);
    return shown;
  }
  /// The dump line of one control of the dialog shown.
  static std::string controlLine(const std::string& dump, int control)
  {
    const std::size_t at = dump.find(" id=" + std::to_string(control) + " ");
    if (at == std::string::npos)
      return {};
    const std::size_t start = dump.rfind('\n', at) + 1;
    return dump.substr(start, dump.find('\n', at) - start);
  }
};

// ------------------------------------------------- the command-line scale

struct KeywordScaleCase {
  const char* name;
  const char* keyword;
  KyGeScale3d expected;
};

class QorTagKeywordScaleTest : public QorTagAppearanceTest,
                               public ::testing::WithParamInterface<KeywordScaleCase> {};

TEST_P(QorTagKeywordScaleTest, EachScaleKeywordSetsItsOwnFactor)
{
  const KeywordScaleCase& c = GetParam();
  addDoor();
  run("-QorDoorLabelAdd", {"ALL", "", c.keyword, "2.5", ""});
  const KyGeScale3d scale = scaleOfOnlyTag();
  EXPECT_EQ(scale.sx, c.expected.sx);
  EXPECT_EQ(scale.sy, c.expected.sy);
  EXPECT_EQ(scale.sz, c.expected.sz);
}

INSTANTIATE_TEST_SUITE_P(Keyword, QorTagKeywordScaleTest,
                         ::testing::Values(KeywordScaleCase{"Xscale", "Xscale", {2.5, 1, 1}},
                                           KeywordScaleCase{"Yscale", "Yscale", {1, 2.5, 1}},
                                           KeywordScaleCase{"Zscale", "Zscale", {1, 1, 2.5}},
                                           KeywordScaleCase{"InAnyCase", "zSCALE", {1, 1, 2.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the dialog's scale boxes

struct DialogScaleCase {
  const char* name;
  int box;
  bool refused; // an empty text keeps the dialog open until "3" is typed
  KyGeScale3d expected;
};

class QorTagDialogEmptyScaleTest : public QorTagAppearanceTest,
                                   public ::testing::WithParamInterface<DialogScaleCase> {};

TEST_P(QorTagDialogEmptyScaleTest, OnlyTheZScaleMayBeLeftEmpty)
{
  const DialogScaleCase& c = GetParam();
  addDoor();
  KyWinScript script;
  script.dialog(QorUiDlgTagCreate::kTemplate).set(c.box, "").click(IDOK);
  if (c.refused)
    script.set(c.box, "3").click(IDOK);
  run("QorDoorLabelAdd", {"ALL", ""});
  const KyGeScale3d scale = scaleOfOnlyTag();
  EXPECT_EQ(scale.sx, c.expected.sx);
  EXPECT_EQ(scale.sy, c.expected.sy);
  EXPECT_EQ(scale.sz, c.expected.sz);
}

INSTANTIATE_TEST_SUITE_P(
    Box, QorTagDialogEmptyScaleTest,
    ::testing::Values(
        DialogScaleCase{"EmptyXRefused", QorUiDlgTagCreate::kXScaleBox, true, {3, 1, 1}},
        DialogScaleCase{"EmptyYRefused", QorUiDlgTagCreate::kYScaleBox, true, {1, 3, 1}},
        DialogScaleCase{"EmptyZKeepsOne", QorUiDlgTagCreate::kZScaleBox, false, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the dialog's definitions

TEST_F(QorTagAppearanceTest, OkStraightAwayTagsWithTheGroupsDefinitionAtScaleOne)
{
  addDoor();
  addDefinition("Bubble");
  KyWinScript().dialog(QorUiDlgTagCreate::kTemplate).click(IDOK);
  run("QorDoorLabelAdd", {"ALL", ""});
  EXPECT_EQ(definitionOfOnlyTag(), definitionNamed("QOR_DOOR_TAG"));
  const KyGeScale3d scale = scaleOfOnlyTag();
  EXPECT_EQ(scale.sx, 1.0);
  EXPECT_EQ(scale.sy, 1.0);
  EXPECT_EQ(scale.sz, 1.0);
}

struct DefinitionChoiceCase {
  const char* name;
  const char* chosen;
  bool objectRotationDisabled;
};

class QorTagDialogDefinitionTest : public QorTagAppearanceTest,
                                   public ::testing::WithParamInterface<DefinitionChoiceCase> {};

TEST_P(QorTagDialogDefinitionTest, TheDefinitionChosenInTheListMakesTheTags)
{
  const DefinitionChoiceCase& c = GetParam();
  addDoor();
  addDefinition("Bubble");
  KyWinScript()
      .dialog(QorUiDlgTagCreate::kTemplate)
      .select(QorUiDlgTagCreate::kDefinitionCombo, c.chosen);
  KyWinDriver::instance().queue({"dump"});
  KyWinScript().click(IDOK);
  testing::internal::CaptureStdout();
  run("QorDoorLabelAdd", {"ALL", ""});
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(definitionOfOnlyTag(), definitionNamed(c.chosen));
  const std::string objectRotation = controlLine(shown, QorUiDlgTagCreate::kObjectRotationBox);
  ASSERT_FALSE(objectRotation.empty()) << shown;
  EXPECT_EQ(objectRotation.find(" disabled") != std::string::npos, c.objectRotationDisabled)
      << objectRotation;
  for (int box : {QorUiDlgTagCreate::kXScaleBox, QorUiDlgTagCreate::kRotationBox})
    EXPECT_EQ(controlLine(shown, box).find(" disabled"), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Chosen, QorTagDialogDefinitionTest,
                         ::testing::Values(DefinitionChoiceCase{"Another", "Bubble", true},
                                           DefinitionChoiceCase{"TheSame", "QOR_DOOR_TAG", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- the selection's rotation

TEST_F(QorTagAppearanceTest, TheObjectRotationIsSeenInTheCurrentUcs)
{
  const KyDbObjectIdArray selection{addDoor(40), addDoor(40, {2000, 0, 0})};
  // The first command of a drawing sets it up for the regional edition.
  run("-QorDoorLabelAdd", {"\x1b"});
  const double ucs = 30 * kDegree;
  ASSERT_EQ(mDrawing->setUcs(KyGePoint3d::kOrigin, {std::cos(ucs), std::sin(ucs), 0},
                             {-std::sin(ucs), std::cos(ucs), 0}),
            Kymo::eOk);
  QorUiDlgTagCreate dialog("QOR_DOOR_TAG", selection);
  bool mixed = true;
  EXPECT_TRUE(sameAngle(dialog.objectRotation(mixed), 10 * kDegree));
  EXPECT_FALSE(mixed);
}

TEST_F(QorTagAppearanceTest, TheDcCommandTurnsATagThatItsViewAngleShowsUpsideDown)
{
  // Seen from 180°, a door at 300° reads at 120°: its tag is turned to 120°.
  addDoor(300);
  run("QorDcDoorLabelAdd", {"180", "", "ALL", ""});
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  EXPECT_TRUE(sameAngle(tag->rotation(), 120 * kDegree));
}

// ------------------------------------------------- where the tags land

TEST_F(QorTagAppearanceTest, TagsLandOnTheLayerOfTheDimensionLineKey)
{
  {
    // A layer standard whose dimension-line layer is not the current layer.
    QorDictLayerKeyStyle styles(mDrawing);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Office", styles.createRecord(), nullptr), Kymo::eOk);
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDrawing);
    ASSERT_NE(setUp, nullptr);
    setUp->setLayerStandard("Office");
    setUp->close();
  }
  addDoor();
  run("-QorDoorLabelAdd", {"ALL", "", ""});
  KyDbObjectId dimensionLayer;
  ASSERT_EQ(QorDictLayerKeyStyle(mDrawing).getLayerForKey("DIMLINE", dimensionLayer), Kymo::eOk);
  auto tag = onlyTag();
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->layerId(), dimensionLayer);
  EXPECT_NE(tag->layerId(), mDrawing->clayer());
}

} // namespace
