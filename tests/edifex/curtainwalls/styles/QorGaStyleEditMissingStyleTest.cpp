// QorGaStyleEditMissingStyleTest.cpp - a style-edit command on an element
// whose style is gone from the drawing says so in a message box and opens no
// editor; the element keeps its style reference.
#include <memory>
#include <string>

#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorCwStyleTestWalls.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

namespace {

using Kind = QorGridElementKind;

struct MissingStyleCase {
  const char* name;
  const char* command;
  Kind kind;
};

class QorGaStyleEditMissingStyleTest : public QorEdifexDrivenTest,
                                       public ::testing::WithParamInterface<MissingStyleCase> {
protected:
  /// A new style named "Gone" in the kind's dictionary.
  template <class Dict> KyDbObjectId newStyle() const
  {
    Dict styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Gone", styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  /// An element of the kind in the current space, of a style of its own.
  KyDbObjectId addElement(Kind kind, KyDbObjectId& style) const
  {
    style = kind == Kind::kCurtainWall ? newStyle<QorDictCurtainWallLayoutStyle>()
            : kind == Kind::kUnit      ? newStyle<QorDictCurtainWallUnitStyle>()
                                       : newStyle<QorDictWindowAssemblyStyle>();
    return qorAddGridElement(drawing(), kind, style);
  }
};

TEST_P(QorGaStyleEditMissingStyleTest, TheCommandSaysTheStyleCantBeOpenedAndOpensNoEditor)
{
  const MissingStyleCase& c = GetParam();
  KyDbObjectId style;
  const KyDbObjectId element = addElement(c.kind, style);
  {
    KyDbOpenGuard<KyDbObject> gone(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(gone);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  // The failure is told in a message box; the driver fails the test on any
  // other window, an editor among them.
  KyWinScript().answer("ok");
  runCommand(c.command, {"last", ""});
  EXPECT_FALSE(KyWinDriver::instance().next()) << "no message box said the style is gone";
  KyDbOpenGuard<QorDbGridAssembly> kept(element, KyDbOpenMode::eForRead);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->styleId(), style) << "the element keeps its style reference";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QorGaStyleEditMissingStyleTest,
    ::testing::Values(
        MissingStyleCase{"CurtainWall", "QorCurtainWallStyleEdit", Kind::kCurtainWall},
        MissingStyleCase{"Unit", "QorCwUnitStyleEdit", Kind::kUnit},
        MissingStyleCase{"WindowAssembly", "QorDoorWinAssemblyStyleEdit", Kind::kWindowAssembly}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
