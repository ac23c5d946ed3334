// QorToolDocumentCommandsTest.cpp - what a tool queues for its drawing: the
// cancel characters while the drawing is busy, then its command.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyEdCommandStack.h"
#include "QorDbMassElemStyle.h"
#include "QorPanelsModuleTest.h"
#include "QorToolDocumentCommands.h"

namespace {

// Runs the two helpers that queue text for a drawing, then a style clone between two databases.
// The queue tests never let the drawing act on its text. They take it back out and compare it
// character by character, so line ends and the order of cancels are part of what is checked.
// Passing a null document stands for the current drawing.
class QorToolDocumentCommandsTest : public QorPanelsDocumentTest {
protected:
  // Empties the queue while reading it, oldest text first, so a second call on the same drawing
  // returns just what was queued in between.
  std::vector<std::string> queued(KyApDocument* document) const
  {
    std::vector<std::string> texts;
    while (document->hasQueuedText())
      texts.push_back(document->takeQueuedText());
    return texts;
  }
};

TEST_F(QorToolDocumentCommandsTest, WhileIdleOnlyTheCommandIsQueuedAndTheDrawingStaysInactive)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("other.qdf");
  // The new drawing has to be the active one here. Otherwise the later check that sending to
  // mDocument activates nothing would hold for no reason.
  ASSERT_EQ(kyDocManagerPtr()->mdiActiveDocument(), other);
  EXPECT_FALSE(qorCancelDocumentInput(mDocument));
  EXPECT_TRUE(qorSendCommandToDocument("QorMassElemAdd", mDocument));
  EXPECT_EQ(queued(mDocument), std::vector<std::string>{"QorMassElemAdd\n"});
  EXPECT_EQ(kyDocManagerPtr()->mdiActiveDocument(), other) << "not activated";
  EXPECT_TRUE(queued(other).empty());
}

TEST_F(QorToolDocumentCommandsTest, WhileACommandRunsTwoCancelsComeFirstWithActivation)
{
  bool cancelled = false;
  // The helpers are called from inside a registered command because a running command is what
  // makes the drawing busy. The callback captures cancelled by reference, so the group is removed
  // again before that local goes out of scope.
  ASSERT_EQ(kyedRegCmds()->addCommand("QorTestGroup", "QorTestBusy", "QorTestBusy", 0,
                                      [&] {
                                        cancelled = qorCancelDocumentInput(nullptr);
                                        qorSendCommandToDocument("QorMassElemAdd\n", nullptr);
                                      }),
            Kymo::eOk);
  runCommand("QorTestBusy");
  kyedRegCmds()->removeGroup("QorTestGroup");
  EXPECT_TRUE(cancelled);
  // The first pair of cancels comes from the direct call, the second from the send, which cancels
  // by itself before its text. "QorMassElemAdd\n" gains one more "\n", hence two.
  EXPECT_EQ(queued(mDocument),
            (std::vector<std::string>{"\x03\x03", "\x03\x03", "QorMassElemAdd\n\n"}))
      << "the text is sent as given, with a second line end";
}

TEST_F(QorToolDocumentCommandsTest, PendingInputCountsAsBusy)
{
  // No command runs here; unread text alone is enough to be busy. The cancels are queued behind
  // it, not in front.
  kyDocManagerPtr()->sendStringToExecute(mDocument, "LINE\n", false);
  EXPECT_TRUE(qorCancelDocumentInput(mDocument));
  EXPECT_EQ(queued(mDocument), (std::vector<std::string>{"LINE\n", "\x03\x03"}));
}

// A tool that typed nothing must not say it ran.
TEST_F(QorToolDocumentCommandsTest, WithoutADocumentNothingIsSentAndTheSendFails)
{
  // With each drawing closed, a null document has no current drawing to fall back on.
  kyDocManagerPtr()->closeAll();
  EXPECT_FALSE(qorCancelDocumentInput(nullptr));
  EXPECT_FALSE(qorSendCommandToDocument("LINE", nullptr));
  EXPECT_FALSE(qorSendCommandToDocument(nullptr, nullptr));
}

} // namespace

namespace {

// A style a tool found in its source drawing: copied when the drawing lacks
// it, kept as it is when the drawing holds the name; no record, no copy.
TEST_F(QorToolDocumentCommandsTest, AStyleIsClonedIntoADrawingThatLacksIt)
{
  KyDbDatabase* source = mDocument->database();
  QorDictMassElemStyle from(source);
  ASSERT_TRUE(from.isValid());
  KyDbObjectId oak, elm;
  ASSERT_EQ(from.setAt("Oak", from.createRecord(), &oak), Kymo::eOk);
  ASSERT_EQ(from.setAt("Elm", from.createRecord(), &elm), Kymo::eOk);
  KyDbDatabase target;
  QorDictMassElemStyle to(&target);
  ASSERT_TRUE(to.isValid());
  KyDbObjectId heldElm;
  // The target gets its own Elm first and its id is kept, so a replaced record of the same name
  // would show as a different id.
  ASSERT_EQ(to.setAt("Elm", to.createRecord(), &heldElm), Kymo::eOk);

  // Elm is not copied, yet the call succeeds: a name the target already holds counts as done.
  EXPECT_TRUE(qorCloneIntoDatabase(source, {oak, elm}, &target));
  KyDbObjectId found;
  EXPECT_EQ(to.getAt("Oak", found), Kymo::eOk);
  EXPECT_EQ(found.database(), &target);
  ASSERT_EQ(to.getAt("Elm", found), Kymo::eOk);
  EXPECT_EQ(found, heldElm) << "the drawing's own record stays";
  EXPECT_FALSE(to.has("$0$Elm")) << "nor is a second one made under a new name";

  // A layer is not a style record, so the clone reports failure. An empty list has nothing that
  // could fail and reports success.
  EXPECT_FALSE(qorCloneIntoDatabase(source, {source->layerZero()}, &target));
  EXPECT_TRUE(qorCloneIntoDatabase(source, {}, &target));
}

} // namespace
