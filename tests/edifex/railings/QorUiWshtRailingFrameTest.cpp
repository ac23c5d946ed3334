// QorUiWshtRailingFrameTest.cpp - what the railing worksheets share, as a
// user of the post locations worksheet sees it: the status and the controls
// by the styles of the selected railings, railings whose style locks the
// settings or cannot be read left as they were, and lengths merged within
// the drawing's tolerance.
#include <string>

#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexStyles.h"
#include "QorRailingDialogsTest.h"
#include "QorUiWshtRailing.h"

namespace {

using PostWsht = QorUiWshtRailingPostLocations;
// The wording has to match exactly, since statusText() is compared for equality; the dumped line
// merely has to contain it.
constexpr const char* kEditableText = "These locations may be changed for the selected railings.";
constexpr const char* kLockedText = "The railings' style locks these locations.";
constexpr const char* kStylesDifferText = "The selected railings' styles differ.";

class QorUiWshtRailingFrameTest : public QorRailingDialogsTest {
protected:
  KyDbObjectId addStyle(const char* name, bool postsLocked)
  {
    QorDictRailingStyle styles(drawing());
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
    // compile in a function that returns an id.
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbRailingStyle>();
    style->setObjectDefaults(drawing());
    EXPECT_EQ(style->setLocked(QorDbRailingStyle::kPostLocations, postsLocked), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  /// A straight railing from (x, 0) with only a handrail, of the style and
  /// the post spacing.
  KyDbObjectId addRailing(double x, KyDbObjectId style, double postSpacing = 1000.0)
  {
    auto railing = std::make_unique<QorDbRailing>();
    railing->setDatabaseDefaults(drawing());
    EXPECT_EQ(railing->setPathPoints({{x, 0}, {x + 3000, 0}}), Kymo::eOk);
    // With the handrail bit alone set, a baluster bit found later can only have been added after
    // this point.
    EXPECT_EQ(railing->setComponentFlags(QorDbRailing::kHandrailBit), Kymo::eOk);
    EXPECT_EQ(railing->setStyleId(style), Kymo::eOk);
    EXPECT_EQ(railing->setPostSpacing(postSpacing), Kymo::eOk);
    return add(std::move(railing));
  }
  int flagsOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbRailing> railing(id, KyDbOpenMode::eForRead);
    // A railing that cannot be opened gives -1, which equals none of the flag sets expected below,
    // so the comparison fails and no null guard is dereferenced.
    return railing ? railing->componentFlags() : -1;
  }
  /// The post locations worksheet run: the balusters clicked (where the
  /// user can), the window tree dumped, then OK; the tree.
  std::string balustersClicked(PostWsht& sheet, bool click = true)
  {
    KyWinScript script = KyWinScript().window("Post Locations");
    if (click)
      script.click(PostWsht::kBalusters);
    // Queued between the click and OK, so the tree shows the controls as the click left them, with
    // the window still open.
    KyWinDriver::instance().queue({"dump"});
    script.click(IDOK);
    // The dump is printed while DoModal runs, so capturing has to start before it and be read
    // after it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(sheet.DoModal(), IDOK);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(QorUiWshtRailingFrameTest, TheStylesOfTheRailingsDecideTheStatusTheControlsAndWhatOkWrites)
{
  const KyDbObjectId locked = addStyle("Locked posts", true);
  const KyDbObjectId freeA = addStyle("Free A", false);
  const KyDbObjectId freeB = addStyle("Free B", false);
  // The boxes stay editable as soon as one selected railing's style is free, but OK still passes
  // over the railing whose style locks. Copying from the style needs a single style that is also
  // free. The last two rows swap the order of the railings to show that the first one does not
  // decide.
  const struct {
    const char* name;
    KyDbObjectId first, second;
    const char* status;
    bool editable, copyFromStyle, firstWritten, secondWritten;
  } cases[] = {
      {"one free style", freeA, freeA, kEditableText, true, true, true, true},
      {"one locking style", locked, locked, kLockedText, false, false, false, false},
      {"two free styles", freeA, freeB, kEditableText, true, false, true, true},
      {"a locking style first", locked, freeA, kStylesDifferText, true, false, false, true},
      {"a locking style second", freeA, locked, kStylesDifferText, true, false, true, false},
  };
  double x = 0;
  for (const auto& c : cases) {
    // Each railing is 3000 long and the starts lie 5000 apart, so none overlap: the second case
    // uses 10000 to 13000 and 15000 to 18000.
    const KyDbObjectId a = addRailing(x, c.first);
    const KyDbObjectId b = addRailing(x + 5000, c.second);
    x += 10000;
    PostWsht sheet(nullptr, {a, b});
    // Where the controls are expected to be disabled the balusters are not clicked, so OK alone is
    // tested there.
    const std::string shown = balustersClicked(sheet, c.editable);
    EXPECT_EQ(sheet.statusText(), c.status) << c.name;
    EXPECT_NE(lineOf(shown, QorUiWshtRailing::kStatusText).find(c.status), std::string::npos)
        << c.name << ": " << shown;
    EXPECT_EQ(!disabled(shown, PostWsht::kBalusters), c.editable) << c.name << ": " << shown;
    EXPECT_EQ(!disabled(shown, QorUiWshtRailing::kCopyFromStyle), c.copyFromStyle)
        << c.name << ": " << shown;
    // In the row with the locking style first, this railing keeps the handrail bit alone while the
    // second one gains the baluster bit.
    EXPECT_EQ(flagsOf(a),
              QorDbRailing::kHandrailBit | (c.firstWritten ? QorDbRailing::kBalusterBit : 0))
        << c.name;
    EXPECT_EQ(flagsOf(b),
              QorDbRailing::kHandrailBit | (c.secondWritten ? QorDbRailing::kBalusterBit : 0))
        << c.name;
  }
}

TEST_F(QorUiWshtRailingFrameTest, ARailingWhoseStyleIsGoneIsShownButNotWritten)
{
  const KyDbObjectId gone = addStyle("Gone", false);
  const KyDbObjectId kept = addStyle("Kept", false);
  // The railing takes the style's id while the style still exists; the erase follows afterwards
  // and leaves the id pointing at an erased record.
  const KyDbObjectId orphan = addRailing(0, gone);
  const KyDbObjectId railing = addRailing(5000, kept);
  {
    // The guard lives in a block of its own, so the style is closed again before the worksheet
    // looks at it.
    KyDbOpenGuard<QorDbRailingStyle> style(gone, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  PostWsht sheet(nullptr, {orphan, railing});
  const std::string shown = balustersClicked(sheet);
  // One railing with a readable, free style is enough to keep the controls in use.
  EXPECT_FALSE(disabled(shown, PostWsht::kBalusters)) << shown;
  EXPECT_EQ(flagsOf(orphan), QorDbRailing::kHandrailBit);
  EXPECT_EQ(flagsOf(railing), QorDbRailing::kHandrailBit | QorDbRailing::kBalusterBit);
}

TEST_F(QorUiWshtRailingFrameTest, LengthsWithinTheDrawingsToleranceAreNotMixed)
{
  const KyDbObjectId style = addStyle("Free", false);
  // Near 1000 neighbouring doubles lie about 1.1e-13 apart, so 1000.0 + 1e-12 really is a
  // different number and an exact comparison would report it as mixed.
  const struct {
    const char* name;
    double second;
    bool mixed;
  } cases[] = {
      {"the same", 1000.0, false},
      {"closer than the tolerance", 1000.0 + 1e-12, false},
      {"a millimetre apart", 1001.0, true},
  };
  double x = 0;
  for (const auto& c : cases) {
    const KyDbObjectId a = addRailing(x, style, 1000.0);
    const KyDbObjectId b = addRailing(x + 5000, style, c.second);
    x += 10000;
    PostWsht sheet(nullptr, {a, b});
    // Cancel is enough here: box() is read from the sheet object after the window has closed, and
    // the railings need no writing.
    KyWinScript().window("Post Locations").click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL) << c.name;
    EXPECT_EQ(sheet.box(PostWsht::kPostSpacing).varies, c.mixed) << c.name;
  }
}

} // namespace
