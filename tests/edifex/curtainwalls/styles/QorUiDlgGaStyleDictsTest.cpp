// QorUiDlgGaStyleDictsTest.cpp - the viewer of the curtain-wall, unit and
// window-assembly style editors as a user drives them: the style chosen in
// the list is drawn as a laid-out sample element of its kind.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorStreamKymo.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgGaStyleDicts.h"

namespace {

/// What the viewer was handed: each element's class, style and cells.
struct DrawnSample {
  const KyRxClass* cls;
  KyDbObjectId style;
  int cells;
};

class EditorSampleViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    const auto* element = QorDbGridAssembly::cast(entity);
    drawn.push_back({entity->isA(), element ? element->styleId() : KyDbObjectId(),
                     element ? element->assemblyImp()->cellCount() : -1});
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<DrawnSample> drawn;
};

/// The kind's editor, noting what its viewer is given to draw.
template <class Editor> class SampleWatchedEditor : public Editor {
public:
  using Editor::Editor;
  void drawInViewer(QorStreamKymo* stream) override
  {
    EditorSampleViewer viewer(this->dictionary()->database());
    Editor::drawInViewer(stream ? &viewer : nullptr);
    drawn.insert(drawn.end(), viewer.drawn.begin(), viewer.drawn.end());
  }
  std::vector<DrawnSample> drawn;
};

/// The editor of a kind run over its dictionary in `database` with a second
/// style, "Wide", chosen in the list while the viewer shows: what it drew,
/// and the two styles' ids.
struct SampleEditorRun {
  std::vector<DrawnSample> drawn;
  KyDbObjectId standard, other;
};

template <class Dict, class Editor> SampleEditorRun chooseOtherInEditor(KyDbDatabase* database)
{
  Dict styles(database);
  SampleEditorRun run;
  if (!styles.isValid())
    return run;
  run.standard = styles.getStandardRecordId();
  EXPECT_EQ(styles.setAt("Wide", styles.createRecord(), &run.other), Kymo::eOk);
  SampleWatchedEditor<Editor> editor(nullptr, &styles);
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kViewerButton)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Wide")
      .click(IDCANCEL);
  editor.DoModal();
  run.drawn = editor.drawn;
  return run;
}

struct EditorViewerCase {
  const char* name;
  std::function<SampleEditorRun(KyDbDatabase*)> run;
  // Asked for when the test runs: the classes register after the cases are made.
  const KyRxClass* (*elementClass)();
};

template <class T> const KyRxClass* elementClassOf()
{
  return T::desc();
}

class QorUiDlgGaStyleDictsViewerTest : public QorEdifexDrivenTest,
                                       public ::testing::WithParamInterface<EditorViewerCase> {};

TEST_P(QorUiDlgGaStyleDictsViewerTest, TheStyleChosenInTheListIsDrawnAsALaidOutSampleOfItsKind)
{
  const EditorViewerCase& c = GetParam();
  const SampleEditorRun run = c.run(drawing());
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  ASSERT_FALSE(run.other.isNull());
  ASSERT_FALSE(run.drawn.empty()) << "the viewer drew nothing";
  for (const DrawnSample& drawn : run.drawn) {
    EXPECT_EQ(drawn.cls, c.elementClass()) << "one sample element of the kind";
    EXPECT_GT(drawn.cells, 0) << "a sample that was not laid out";
  }
  EXPECT_EQ(run.drawn.front().style, run.standard) << "the style selected as the editor opens";
  EXPECT_EQ(run.drawn.back().style, run.other) << "the style chosen last";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiDlgGaStyleDictsViewerTest,
    ::testing::Values(
        EditorViewerCase{
            "CurtainWall",
            chooseOtherInEditor<QorDictCurtainWallLayoutStyle, QorUiDlgCwLayoutStyleDict>,
            elementClassOf<QorDbCurtainWallLayout>},
        EditorViewerCase{"Unit",
                         chooseOtherInEditor<QorDictCurtainWallUnitStyle, QorUiDlgCwUnitStyleDict>,
                         elementClassOf<QorDbCurtainWallUnit>},
        EditorViewerCase{
            "WindowAssembly",
            chooseOtherInEditor<QorDictWindowAssemblyStyle, QorUiDlgWinAssemblyStyleDict>,
            elementClassOf<QorDbWindowAssembly>}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
