// QorUiWshtCurtainWallComponentsOtherKindTest.cpp - the component worksheet
// opened on an object that is no grid element (here a curtain-wall style)
// has no components to offer: it still opens and closes, and OK writes
// nothing to the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorUiWshtCurtainWallComponents.h"
#include "gridassembly/QorUiDocGaCompFixture.h"

namespace {

using QorUiWshtCurtainWallComponentsOtherKindTest = QorUiDocGaCompBaseTest;

TEST_F(QorUiWshtCurtainWallComponentsOtherKindTest, AStyleGivesNoDocumentAndOkWritesNothing)
{
  const std::string drawn = withoutHandleSeed(dxfText());
  QorUiWshtCurtainWallComponents sheet(nullptr, std::vector<KyDbObjectId>{styleId});
  const QorUiDocGaCompBase* shownDocument = &doc;
  DriverSteps steps{[&] {
    shownDocument = sheet.getDocument();
    return KyWinAction{"click", "IDOK"};
  }};
  EXPECT_EQ(runWithDriverSteps(steps, [&] { return sheet.DoModal(); }), IDOK);
  EXPECT_EQ(shownDocument, nullptr) << "a style has no components of an element";
  EXPECT_FALSE(sheet.hasObjectDefinition());
  EXPECT_TRUE(withoutHandleSeed(dxfText()) == drawn) << "OK changed the drawing";
}

} // namespace
