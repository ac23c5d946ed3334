// QorGaStyleEditCommandsTest.cpp - the style-edit commands of curtain walls,
// units and window assemblies: the element picked opens the sheet of its own
// style's kind, and an element of another kind is not taken.
#include <functional>
#include <memory>
#include <string>

#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

namespace {

enum class Element { kCurtainWall, kUnit, kWindowAssembly };

class QorGaStyleEditCommandsTest : public QorEdifexDrivenTest {
protected:
  template <class Dict> KyDbObjectId standard() const
  {
    Dict styles(drawing());
    return styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
  }
  /// One element of the kind, of its standard style, drawn last.
  void add(Element kind) const
  {
    std::unique_ptr<QorDbGridAssembly> element;
    if (kind == Element::kCurtainWall) {
      auto wall = std::make_unique<QorDbCurtainWallLayout>();
      wall->setStyleId(standard<QorDictCurtainWallLayoutStyle>());
      wall->setBaseline(KyGePoint3d(0, 0, 0), KyGePoint3d(6000, 0, 0), KyGeVector3d::kZAxis);
      wall->setBaseHeight(3000.0);
      element = std::move(wall);
    } else {
      std::unique_ptr<QorDbSizedGridAssembly> sized;
      if (kind == Element::kUnit) {
        sized = std::make_unique<QorDbCurtainWallUnit>();
        sized->setStyleId(standard<QorDictCurtainWallUnitStyle>());
      } else {
        sized = std::make_unique<QorDbWindowAssembly>();
        sized->setStyleId(standard<QorDictWindowAssemblyStyle>());
      }
      sized->setULength(1500.0);
      sized->setVLength(2400.0);
      element = std::move(sized);
    }
    element->setDatabaseDefaults(drawing());
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(element), id), Kymo::eOk);
  }
};

struct StyleEditCase {
  const char* name;
  const char* command;
  Element drawn;
  const char* sheet; // null: no sheet may open
};

class QorGaStyleEditCaseTest : public QorGaStyleEditCommandsTest,
                               public ::testing::WithParamInterface<StyleEditCase> {};

TEST_P(QorGaStyleEditCaseTest, ThePickedElementOpensTheSheetOfItsStyle)
{
  const StyleEditCase& c = GetParam();
  add(c.drawn);
  // The driver fails the test on a window it was not told of.
  if (c.sheet)
    KyWinScript().window(c.sheet).click(IDCANCEL);
  const std::string said = runCommand(c.command, {"last", ""});
  EXPECT_EQ(said.find("can't be opened"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QorGaStyleEditCaseTest,
    ::testing::Values(StyleEditCase{"CurtainWall", "QorCurtainWallStyleEdit", Element::kCurtainWall,
                                    "Curtain Wall Style Properties - Standard"},
                      StyleEditCase{"Unit", "QorCwUnitStyleEdit", Element::kUnit,
                                    "Curtain Wall Unit Style Properties - Standard"},
                      StyleEditCase{"WindowAssembly", "QorDoorWinAssemblyStyleEdit",
                                    Element::kWindowAssembly, "Window Assembly Style - Standard"},
                      StyleEditCase{"UnitCommandOnACurtainWall", "QorCwUnitStyleEdit",
                                    Element::kCurtainWall, nullptr},
                      StyleEditCase{"CurtainWallCommandOnAUnit", "QorCurtainWallStyleEdit",
                                    Element::kUnit, nullptr},
                      StyleEditCase{"WindowAssemblyCommandOnAUnit", "QorDoorWinAssemblyStyleEdit",
                                    Element::kUnit, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
