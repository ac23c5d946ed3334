// QorDimOverrideCommandTargetsTest.cpp - what each override command acts on:
// the remembered group loses only the kind of override its command names,
// a drawing from a newer release keeps its overrides, and only the dialog
// variant of the text override shows its window.
#include <deque>
#include <string>

#include "KyDbLine.h"
#include "KyWinDialog.h"
#include "KyWinUser.h"
#include "QorDimOverrideCommands.h"
#include "QorDimTextOverrideFixture.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorUiDlgDimTextChange.h"

namespace {

class QorDimOverrideCommandTargetsTest : public QorDimTextOverrideTest {
protected:
  void SetUp() override
  {
    QorDimTextOverrideTest::SetUp();
    moveTextAndExtensionLine();
  }
  /// A text and an extension line moved by their grips.
  void moveTextAndExtensionLine()
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    QorDimOverrideEditor editor(*group);
    ASSERT_EQ(editor.moveText({0, 1}, {0, -300, 0}), Kymo::eOk);
    ASSERT_EQ(editor.moveExtensionLine({0, 2}, 400), Kymo::eOk);
    group->recordGraphicsModified();
  }
  bool has(int kind) const { return qorDimHasOverrides(mGroup, kind); }
};

struct RemovalCase {
  const char* command;
  int removed;
  int kept;
};

TEST_F(QorDimOverrideCommandTargetsTest, TheRememberedGroupLosesOnlyTheKindNamed)
{
  const RemovalCase cases[] = {
      {"QorDimRemoveOverrideExtLines", kQorDimExtensionLineOverrides, kQorDimTextOffsetOverrides},
      {"QorDimRemoveOverrideTextOffsets", kQorDimTextOffsetOverrides,
       kQorDimExtensionLineOverrides},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.command);
    moveTextAndExtensionLine();
    qorDimRememberGroup(mGroup);
    EXPECT_NE(run(c.command, {}).find("The overrides were removed."), std::string::npos);
    EXPECT_FALSE(has(c.removed));
    EXPECT_TRUE(has(c.kept));
  }
}

TEST_F(QorDimOverrideCommandTargetsTest, ANewerDrawingKeepsTheRememberedGroupsOverrides)
{
  qorDimRememberGroup(mGroup);
  markNewer();
  for (const char* command : {"QorDimRemoveOverrideExtLines", "QorDimRemoveOverrideTextOffsets"}) {
    SCOPED_TRACE(command);
    EXPECT_NE(run(command, {}).find("saved by a newer release"), std::string::npos);
    EXPECT_TRUE(has(kQorDimExtensionLineOverrides));
    EXPECT_TRUE(has(kQorDimTextOffsetOverrides));
  }
}

/// Notes at each question whether the text dialog is on the screen.
class WindowWatchingInput : public QorPromptTestInput {
public:
  using QorPromptTestInput::QorPromptTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
      if (kyWinDialogTemplateId(w) == QorUiDlgDimTextChange::kTemplate && IsWindowVisible(w))
        shown = true;
    return QorPromptTestInput::answer(prompt);
  }
  bool shown = false;
};

struct VariantCase {
  const char* command;
  bool shown;
};

TEST_F(QorDimOverrideCommandTargetsTest, OnlyTheDialogVariantShowsTheTextDialog)
{
  const VariantCase cases[] = {{"QorDimTextOverride", true}, {"-QorDimTextOverride", false}};
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.command);
    WindowWatchingInput input({textAt(0), ""});
    runCommand(c.command);
    EXPECT_EQ(input.shown, c.shown) << mOutput.take();
  }
}

} // namespace

TEST_F(QorDimOverrideCommandTargetsTest, ThePickingCommandsTakeOnlyADimensionGroup)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 5000, 0), KyGePoint3d(1000, 5000, 0));
  line->setDatabaseDefaults(mDrawing);
  KyDbObjectId lineId;
  ASSERT_EQ(qorAppendToModelSpace(std::move(line), lineId, mDrawing), Kymo::eOk);
  for (const char* command :
       {"-QorDimRemoveOverrideExtLines", "-QorDimRemoveOverrideTextOffsets"}) {
    SCOPED_TRACE(command);
    // The line is refused and asked for again; Esc then ends with nothing removed.
    const std::string printed = run(command, {"500,5000", "\x1b"});
    EXPECT_EQ(askedContaining("Select the dimension groups"), 2u) << printed;
    EXPECT_TRUE(has(kQorDimExtensionLineOverrides));
    EXPECT_TRUE(has(kQorDimTextOffsetOverrides));
  }
}
