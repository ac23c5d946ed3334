// KymoSlabStyleScriptTest.cpp - slab edge styles and slab styles as a user
// changes them in kymo through their editors and sheets: one UNDO takes a
// whole editor session back.
#include "KymoScriptFixture.h"

namespace {

using KymoSlabStyleScriptTest = KymoScriptFixture;

/// The edge style editor: a new style "Fascia", kept with OK.
const std::string kNewFascia = "appload QorEdifex40\nQorSlabEdgeStyle\nui click 22743\n"
                               "ui type Fascia\nui click IDOK\nui click IDOK\n";

TEST_F(KymoSlabStyleScriptTest, OneUndoTakesAnEditorSessionOfSheetChangesBack)
{
  const struct {
    const char* name;
    std::string session;
  } cases[] = {
      {"edge style defaults",
       "QorSlabEdgeStyle\nui select 22994 Fascia\nui click 22733\nui select 12320 Defaults\n"
       "ui set 2196 300\nui set 2195 60\nui click 1503\nui click IDOK\nui click IDOK\n"},
      {"edge style design rules",
       "QorSlabEdgeStyle\nui select 22994 Fascia\nui click 22733\nui select 12320 #2\n"
       "ui click 1508\nui set 2198 25\nui click IDOK\nui click IDOK\n"},
      // The sheet's shared pages give the drawing its display sets: they go too.
      {"slab style components",
       "QorSlabStyle\nui select 22994 Standard\nui click 22733\nui select 12320 Components\n"
       "ui click 1501\nui click IDOK\nui click IDOK\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KymoRun r =
        run("replaceask 0\n" + kNewFascia + "saveas " + path("before.dxf") + "\n" + c.session +
            "saveas " + path("changed.dxf") + "\nU\nsaveas " + path("undone.dxf") + "\nquit n\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("ui: "), std::string::npos) << r.output;
    EXPECT_NE(withoutHandleSeed("before.dxf"), withoutHandleSeed("changed.dxf")) << r.output;
    EXPECT_EQ(withoutHandleSeed("before.dxf"), withoutHandleSeed("undone.dxf")) << r.output;
  }
}

} // namespace
