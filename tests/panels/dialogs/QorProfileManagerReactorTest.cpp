// QorProfileManagerReactorTest.cpp - the host's profile events reach the
// reactor's target with their codes, and nothing reaches a reactor without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyApProfileManager.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinRegistry.h"
#include "QorProfileManagerReactor.h"
#include "QorTestRegistryDir.h"

namespace {

// Checks how profile events travel from the host's profile manager through a reactor to a target
// that records each as its code and profile name. The reactor forwards for as long as it lives and
// has a target, so the tests vary both. One test leaves the reactor out and looks at what a reset
// does to the registry keys below a profile.
class RecordingTarget : public QorProfileEventTarget {
public:
  void onProfileEvent(int event, const char* profile) override
  {
    heard.push_back(std::to_string(event) + " " + profile);
  }
  std::vector<std::string> heard;
};

class QorProfileManagerReactorTest : public ::testing::Test {
protected:
  // Declared before the profile manager, so the test registry is set up first.
  QorTestRegistryDir mRegistry;
  KyApProfileManager& mProfiles = *kyedProfileManager();
};

TEST_F(QorProfileManagerReactorTest, ProfileEventsReachTheTargetWithTheirCodes)
{
  QorProfileManagerReactor reactor;
  RecordingTarget target;
  EXPECT_EQ(reactor.setTarget(nullptr), nullptr);
  EXPECT_EQ(reactor.setTarget(&target), &target);
  // The call hands back the null it was given, yet the earlier target stays in force.
  EXPECT_EQ(reactor.setTarget(nullptr), nullptr);
  EXPECT_EQ(reactor.target(), &target) << "a null target is ignored";

  EXPECT_EQ(mProfiles.setCurrentProfile("Metric"), Kymo::eOk);
  EXPECT_EQ(mProfiles.currentProfile(), "Metric");
  EXPECT_EQ(mProfiles.resetProfile("Metric"), Kymo::eOk);
  EXPECT_EQ(mProfiles.resetProfile("Imperial"), Kymo::eOk);
  mProfiles.saveCurrentProfile();
  // Choosing a profile gives codes 0 and 1, resetting the current one 2 and 3, and resetting
  // another one 4 and 5. Saving the current profile adds nothing to the list.
  EXPECT_EQ(target.heard, (std::vector<std::string>{"0 Metric", "1 Metric", "2 Metric", "3 Metric",
                                                    "4 Imperial", "5 Imperial"}));
  EXPECT_EQ(mProfiles.setCurrentProfile(""), Kymo::eInvalidInput);
}

TEST_F(QorProfileManagerReactorTest, AResetProfileLosesEverySettingBelowIt)
{
  EXPECT_EQ(mProfiles.currentProfile(), "<<Unnamed Profile>>") << "none chosen yet";
  const std::string profiles = hostApplicationServices()->userProductRootKey() + "\\Profiles";
  HKEY deep = nullptr;
  // Two levels below the profile, because RegDeleteKey on its own does not remove a key that has
  // subkeys.
  ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, (profiles + "\\Metric\\Dialogs\\Walls").c_str(),
                           KEY_ALL_ACCESS, &deep),
            ERROR_SUCCESS);
  // Closed before the reset, so the test holds no handle inside the tree that is to go.
  kyRegCloseKey(deep);
  EXPECT_EQ(mProfiles.resetProfile("Metric"), Kymo::eOk);
  HKEY gone = nullptr;
  EXPECT_NE(kyRegOpenKey(HKEY_CURRENT_USER, (profiles + "\\Metric").c_str(), KEY_READ, &gone),
            ERROR_SUCCESS);
  EXPECT_EQ(mProfiles.resetProfile(""), Kymo::eInvalidInput);
}

TEST_F(QorProfileManagerReactorTest, WithoutTargetOrOnceGoneNothingIsTold)
{
  // Declared outside the block, so the target outlives the reactor that points to it.
  RecordingTarget target;
  {
    // This reactor has no target, so the event that follows must pass through it without effect.
    QorProfileManagerReactor idle;
    EXPECT_EQ(mProfiles.setCurrentProfile("Metric"), Kymo::eOk);
    QorProfileManagerReactor gone;
    gone.setTarget(&target);
  }
  EXPECT_EQ(mProfiles.setCurrentProfile("Imperial"), Kymo::eOk);
  EXPECT_TRUE(target.heard.empty());
}

} // namespace
