// QorGaStyleEditCommandsTest.cpp - the style-edit commands of curtain walls,
// units and window assemblies: the element picked opens its kind's style
// editor with its own style chosen and the sheet over that style at once, and an element of another
// kind is not taken; a style dictionary's properties call shows the sheet of its one style.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorCwStyleTestWalls.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDriverSteps.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"
#include "QorUiCmd.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPsCwStyles.h"
#include "QorVerbixServices.h"

namespace {

using Element = QorGridElementKind;

class QorGaStyleEditCommandsTest : public QorEdifexDrivenTest {
public:
  /// A style of the kind named "Other" beside the standard one.
  template <class Dict> KyDbObjectId other() const
  {
    Dict styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_FALSE(styles.getStandardRecordId().isNull());
    EXPECT_EQ(styles.setAt("Other", styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  /// One element of the kind, of its style "Other", drawn last.
  void add(Element kind) const
  {
    const KyDbObjectId style = kind == Element::kCurtainWall
                                   ? other<QorDictCurtainWallLayoutStyle>()
                               : kind == Element::kUnit ? other<QorDictCurtainWallUnitStyle>()
                                                        : other<QorDictWindowAssemblyStyle>();
    qorAddGridElement(drawing(), kind, style);
  }
};

struct StyleEditCase {
  const char* name;
  const char* command;
  Element drawn;
  const char* sheet; // null: no editor may open
};

class QorGaStyleEditCaseTest : public QorGaStyleEditCommandsTest,
                               public ::testing::WithParamInterface<StyleEditCase> {};

TEST_P(QorGaStyleEditCaseTest, ThePickedElementOpensTheEditorWithTheSheetOfItsStyleOverIt)
{
  const StyleEditCase& c = GetParam();
  add(c.drawn);
  // The driver fails the test on a window it was not told of: the editor
  // opens the sheet of the style chosen, "Other", not of "Standard", at
  // once, and ends as the sheet does.
  if (c.sheet)
    KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).window(c.sheet).click(IDCANCEL);
  const std::string said = runCommand(c.command, {"last", ""});
  EXPECT_EQ(said.find("can't be opened"), std::string::npos) << said;
  EXPECT_FALSE(KyWinDriver::instance().next()) << "the editor closes with its sheet";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QorGaStyleEditCaseTest,
    ::testing::Values(StyleEditCase{"CurtainWall", "QorCurtainWallStyleEdit", Element::kCurtainWall,
                                    "Curtain Wall Style Properties - Other"},
                      StyleEditCase{"Unit", "QorCwUnitStyleEdit", Element::kUnit,
                                    "Curtain Wall Unit Style Properties - Other"},
                      StyleEditCase{"WindowAssembly", "QorDoorWinAssemblyStyleEdit",
                                    Element::kWindowAssembly, "Window Assembly Style - Other"},
                      StyleEditCase{"UnitCommandOnACurtainWall", "QorCwUnitStyleEdit",
                                    Element::kCurtainWall, nullptr},
                      StyleEditCase{"CurtainWallCommandOnAUnit", "QorCurtainWallStyleEdit",
                                    Element::kUnit, nullptr},
                      StyleEditCase{"WindowAssemblyCommandOnAUnit", "QorDoorWinAssemblyStyleEdit",
                                    Element::kUnit, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGaStyleEditCommandsTest, TheSheetShowsThePickedCurtainWallInItsViewer)
{
  add(Element::kCurtainWall);
  double shownLength = 0.0;
  std::deque<std::function<KyWinAction()>> steps{
      [] {
        return KyWinAction{"dialog", std::to_string(QorUiDlgDictEditor::kTemplate)};
      },
      [] {
        return KyWinAction{"window", "Curtain Wall Style Properties - Other"};
      },
      [&] {
        auto* sheet =
            dynamic_cast<QorUiPsGaElementStyle*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        const std::unique_ptr<KyDbEntity> shown(sheet ? sheet->createPreviewObject() : nullptr);
        if (const auto* wall = shown ? QorDbCurtainWallLayout::cast(shown.get()) : nullptr)
          shownLength = wall->length();
        return KyWinAction{"click", "IDCANCEL"};
      }};
  qorRunDriverSteps(steps, [this] { return runCommand("QorCurtainWallStyleEdit", {"last", ""}); });
  EXPECT_TRUE(steps.empty());
  // The style's own sample is three of its default heights long.
  EXPECT_DOUBLE_EQ(shownLength, 6000.0) << "a copy of the picked wall";
}

struct PropertiesCase {
  const char* name;
  // Asked for when the test runs: the classes register after the cases are made.
  const KyRxClass* (*dictClass)();
  KyDbObjectId (QorGaStyleEditCommandsTest::*style)() const;
  const char* sheet;
};

template <class Dict> const KyRxClass* dictionaryClass()
{
  return Dict::desc();
}

class QorGaStylePropertiesTest : public QorGaStyleEditCommandsTest,
                                 public ::testing::WithParamInterface<PropertiesCase> {};

TEST_P(QorGaStylePropertiesTest, OneStyleOfTheDictionaryShowsItsKindsSheetWhichSaysWhetherOk)
{
  const PropertiesCase& c = GetParam();
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  const KyDbObjectId style = (this->*c.style)();
  bool accepted = true;
  // The driver fails the test on a sheet it was not told of.
  EXPECT_FALSE(manager->selectionRequest(c.dictClass(), {style, style}, 0, &accepted))
      << "two styles show nothing";
  KyWinScript().window(c.sheet).click(IDCANCEL);
  EXPECT_TRUE(manager->selectionRequest(c.dictClass(), {style}, 0, &accepted));
  EXPECT_FALSE(accepted);
  KyWinScript().window(c.sheet).click(IDOK);
  EXPECT_TRUE(manager->selectionRequest(c.dictClass(), {style}, 0, &accepted));
  EXPECT_TRUE(accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QorGaStylePropertiesTest,
    ::testing::Values(
        PropertiesCase{"CurtainWall", dictionaryClass<QorDictCurtainWallLayoutStyle>,
                       &QorGaStyleEditCommandsTest::other<QorDictCurtainWallLayoutStyle>,
                       "Curtain Wall Style Properties - Other"},
        PropertiesCase{"Unit", dictionaryClass<QorDictCurtainWallUnitStyle>,
                       &QorGaStyleEditCommandsTest::other<QorDictCurtainWallUnitStyle>,
                       "Curtain Wall Unit Style Properties - Other"},
        PropertiesCase{"WindowAssembly", dictionaryClass<QorDictWindowAssemblyStyle>,
                       &QorGaStyleEditCommandsTest::other<QorDictWindowAssemblyStyle>,
                       "Window Assembly Style - Other"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
