// QorWindowWatchersTest.cpp - per-drawing window watchers as the user presses
// Ctrl over the drawing: only the working drawing's handlers hear it, in the
// order of adding; removing takes one entry; the last one takes the host's
// watch off and the next registration puts it on again.
#include "QorWindowWatchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyEdUi.h"
#include "KyEdWinMsg.h"
#include "KyWinDriver.h"
#include "QorPanelsModuleTest.h"

namespace {

using Heard = std::vector<std::string>;

/// Writes "NAME down|up KEY" for each key message it hears.
class QorRecordingHandler : public QorWinMessageHandler {
public:
  QorRecordingHandler(const char* name, Heard& heard) : mName(name), mHeard(heard) {}
  void handleMessage(const MSG& msg) override
  {
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
      mHeard.push_back(mName + (msg.message == WM_KEYDOWN ? " down " : " up ") +
                       std::to_string(msg.wParam));
    if (onHeard)
      onHeard();
  }
  std::function<void()> onHeard;

private:
  std::string mName;
  Heard& mHeard;
};

/// True when the host's watch is on: registering it again is refused then.
bool hostWatchOn()
{
  if (!kyedRegisterWatchWinMsg(qorWindowMessageWatch))
    return true;
  kyedRemoveWatchWinMsg(qorWindowMessageWatch);
  return false;
}

class QorWindowWatchersTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    ASSERT_TRUE(mDocument);
    mWorking = mDocument->database();
    SetFocus(kyedGetDrawingView());
  }
  void TearDown() override
  {
    for (QorRecordingHandler* h : {&mFirst, &mSecond, &mElsewhere})
      for (KyDbDatabase* db : {mWorking, &mOther})
        for (int i = 0; i < 3; ++i)
          qorUnregisterWindowWatcher({db, h});
    QorPanelsDocumentTest::TearDown();
  }
  Heard pressCtrl()
  {
    mHeard.clear();
    std::string output, error;
    EXPECT_TRUE(KyWinDriver::instance().perform({"key", "Ctrl"}, output, error)) << error;
    return mHeard;
  }
  KyDbDatabase* mWorking = nullptr;
  KyDbDatabase mOther{false};
  Heard mHeard;
  QorRecordingHandler mFirst{"first", mHeard};
  QorRecordingHandler mSecond{"second", mHeard};
  QorRecordingHandler mElsewhere{"elsewhere", mHeard};
};

TEST_F(QorWindowWatchersTest, OnlyTheWorkingDrawingsHandlersHearInTheOrderOfAdding)
{
  qorRegisterWindowWatcher({mWorking, &mSecond});
  qorRegisterWindowWatcher({&mOther, &mElsewhere});
  qorRegisterWindowWatcher({mWorking, &mFirst});
  const Heard want = {"second down 17", "first down 17", "second up 17", "first up 17"};
  EXPECT_EQ(pressCtrl(), want);
}

TEST_F(QorWindowWatchersTest, EntriesWithoutDrawingOrHandlerAreIgnored)
{
  qorRegisterWindowWatcher({nullptr, &mFirst});
  qorRegisterWindowWatcher({mWorking, nullptr});
  EXPECT_FALSE(hostWatchOn()) << "nothing was registered";
  EXPECT_TRUE(pressCtrl().empty());
}

// The watch may be called with no message, or after the last watcher went:
// it hands nothing out then.
TEST_F(QorWindowWatchersTest, NoMessageOrNoWatcherHandsNothingOut)
{
  int heard = 0;
  mFirst.onHeard = [&] { ++heard; };
  qorRegisterWindowWatcher({mWorking, &mFirst});
  qorWindowMessageWatch(nullptr);
  EXPECT_EQ(heard, 0);
  qorUnregisterWindowWatcher({mWorking, &mFirst});
  MSG key;
  key.message = WM_KEYDOWN;
  key.wParam = VK_CONTROL;
  qorWindowMessageWatch(&key);
  EXPECT_EQ(heard, 0);
}

TEST_F(QorWindowWatchersTest, UnregisteringRemovesOneEntryOnlyAndTheLastTakesTheWatchOff)
{
  qorUnregisterWindowWatcher({mWorking, &mFirst}); // none registered: nothing happens
  qorRegisterWindowWatcher({mWorking, &mFirst});
  qorRegisterWindowWatcher({mWorking, &mFirst});
  EXPECT_TRUE(hostWatchOn());
  EXPECT_EQ(pressCtrl().size(), 4u) << "registered twice, heard twice";
  qorUnregisterWindowWatcher({&mOther, &mFirst});   // another drawing's: no match
  qorUnregisterWindowWatcher({mWorking, &mSecond}); // another handler: no match
  qorUnregisterWindowWatcher({mWorking, &mFirst});
  EXPECT_EQ(pressCtrl(), (Heard{"first down 17", "first up 17"}));
  EXPECT_TRUE(hostWatchOn());
  qorUnregisterWindowWatcher({mWorking, &mFirst});
  EXPECT_FALSE(hostWatchOn()) << "the last watcher went";
  EXPECT_TRUE(pressCtrl().empty());
  qorRegisterWindowWatcher({mWorking, &mSecond});
  EXPECT_TRUE(hostWatchOn()) << "registering again puts the watch on again";
  EXPECT_EQ(pressCtrl(), (Heard{"second down 17", "second up 17"}));
}

TEST_F(QorWindowWatchersTest, AHandlerUnregisteredWhileTheMessageIsHandedOutHearsNoMore)
{
  qorRegisterWindowWatcher({mWorking, &mFirst});
  qorRegisterWindowWatcher({mWorking, &mSecond});
  mFirst.onHeard = [this] { qorUnregisterWindowWatcher({mWorking, &mSecond}); };
  EXPECT_EQ(pressCtrl(), (Heard{"first down 17", "first up 17"}));
  // The last one going while it hears the message takes the registry with it, safely.
  mFirst.onHeard = [this] { qorUnregisterWindowWatcher({mWorking, &mFirst}); };
  EXPECT_EQ(pressCtrl(), (Heard{"first down 17"}));
  EXPECT_FALSE(hostWatchOn());
}

} // namespace
