// QorOpenFillerStyleSheetTest.h - what the door and window style sheet tests
// share: the window driver set up and torn down, the drawing's profiles, and
// the objects a change reached.
#pragma once
#include <set>
#include <vector>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"

/// The ids of the objects a change reached, as the host redraws them.
class QorModifiedObjects : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    ids.insert(object->objectId());
  }
  std::set<KyDbObjectId> ids;
};

class QorOpenFillerStyleSheetTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    kyWinSetMessageHook(nullptr);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// Reads the sheet with `read` each time the control `id` is pressed.
  template <class Sheet, class Seen>
  static void watchSheet(Sheet& sheet, int id, std::vector<Seen>& seen, Seen (*read)(Sheet&))
  {
    kyWinSetMessageHook([&sheet, id, &seen, read](MSG* msg) {
      if (msg->message == WM_LBUTTONDOWN && ::GetDlgCtrlID(msg->hwnd) == id)
        seen.push_back(read(sheet));
      return false;
    });
  }
  /// The drawing's standard profile, made when it has none.
  KyDbObjectId profile() { return QorDictProfileDef::standardProfileDefId(drawing()); }
  /// A second profile definition, "Square", after the standard one.
  KyDbObjectId addSquareProfile()
  {
    profile();
    QorGeProfile square;
    square.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(drawing());
    EXPECT_EQ(definition->setProfile(square, false, {0, 0}), Kymo::eOk);
    QorDictProfileDef profiles(drawing());
    EXPECT_TRUE(profiles.isValid(true));
    KyDbObjectId id;
    EXPECT_EQ(profiles.setAt("Square", std::move(definition), &id), Kymo::eOk);
    return id;
  }
};
