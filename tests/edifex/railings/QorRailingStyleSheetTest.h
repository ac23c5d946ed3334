// QorRailingStyleSheetTest.h - what the tests of the railing style sheet
// share: the standard style, changed or read in a transaction of its own,
// and the sheet on it run with the user's steps, some of which look at the
// open sheet between the user's actions.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "QorDbRailingStyle.h"
#include "QorDriverSteps.h"
#include "QorEdifexStyles.h"
#include "QorRailingDialogsTest.h"
#include "QorUiPsRailingStyle.h"

class QorRailingStyleSheetTest : public QorRailingDialogsTest {
protected:
  static constexpr const char* kSheetTitle = "Railing Style Properties - Standard";
  /// One step of the user: the action it answers, given the open sheet.
  using Step = std::function<KyWinAction(QorUiPsRailingStyle&)>;

  KyDbObjectId standardStyle() const
  {
    QorDictRailingStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt("Standard", id);
    return id;
  }
  void changeStyle(const std::function<void(QorDbRailingStyle&)>& change)
  {
    KyDbOpenGuard<QorDbRailingStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    change(*style);
  }
  template <class Read> auto styleValue(Read read) const
  {
    KyDbOpenGuard<QorDbRailingStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    return read(*style);
  }
  static Step act(KyWinAction action)
  {
    return [action](QorUiPsRailingStyle&) { return action; };
  }
  /// A look at the open sheet; the user then waits a moment.
  static Step look(std::function<void(QorUiPsRailingStyle&)> looking)
  {
    return [looking](QorUiPsRailingStyle& sheet) {
      looking(sheet);
      return KyWinAction{"wait", "0"};
    };
  }
  /// The sheet on the standard style through the steps; its result.
  INT_PTR runSheet(std::deque<Step> steps)
  {
    QorUiPsRailingStyle sheet(nullptr, {standardStyle()});
    KyWinDriver::instance().queue({"window", kSheetTitle});
    const INT_PTR result = qorRunDriverSteps(
        steps, [&sheet] { return sheet.DoModal(); }, [&sheet](Step& step) { return step(sheet); });
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were never taken";
    return result;
  }
  /// How far the style's main posts and sub-posts reach, and its balusters below.
  void expectReach(double top, double bottom, double balusterBottom) const
  {
    styleValue([&](const QorDbRailingStyle& s) {
      for (const QorRailingPost* post : {s.mainPost(), s.subPost()}) {
        ASSERT_NE(post, nullptr);
        EXPECT_DOUBLE_EQ(post->topExtension(), top);
        EXPECT_DOUBLE_EQ(post->bottomExtension(), bottom);
      }
      ASSERT_NE(s.baluster(), nullptr);
      EXPECT_DOUBLE_EQ(s.baluster()->bottomExtension(), balusterBottom);
    });
  }
  /// The sheet on the tab with the user's steps, then OK; the window tree before OK.
  std::string driveSheet(const char* tab, const std::function<void(KyWinScript&)>& steps)
  {
    QorUiPsRailingStyle sheet(nullptr, {standardStyle()});
    return qorDriveDumped(
        kSheetTitle,
        [&](KyWinScript& script) {
          script.select(AFX_IDC_TAB_CONTROL, tab);
          steps(script);
        },
        [&] { return sheet.DoModal(); });
  }
};
