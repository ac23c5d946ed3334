// QorEdifexModuleTest.h - a test that loads the building-element plug-in as
// the host loads it, with a drawing open; every module goes at the end.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EdifexApp.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorPanelsModuleTest.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"

class QorEdifexDocumentTest : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorEdifex40")) << mOutput.take();
    mDocument = kyDocManagerPtr()->newDocument("plan.qdf");
    mOutput.take();
  }
  /// Runs the registered command with the answers; what it printed, each
  /// prompt it asked on a line of its own after it.
  std::string runCommand(const char* globalName, std::deque<std::string> answers)
  {
    const KyEdCommand* found = command(globalName);
    if (!found)
      return "no command " + std::string(globalName);
    QorPromptTestInput input(std::move(answers));
    found->function();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  /// The entities of the current space that are not walls.
  std::size_t lineworkCount() const
  {
    std::size_t count = 0;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbWall> wall(it.objectId(), KyDbOpenMode::eForRead); !wall)
        ++count;
    return count;
  }
  KyDbDatabase* drawing() const { return mDocument->database(); }
  /// A wall style of the drawing with components of these ids and names.
  KyDbObjectId addWallStyle(const char* name,
                            std::initializer_list<std::pair<std::uint16_t, const char*>> parts)
  {
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    for (auto [id, part] : parts) {
      auto component = std::make_unique<QorWallStyleComp>();
      component->setId(id);
      component->setName(part);
      EXPECT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(component)), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// A locked layer "Locked" in the drawing, for objects a command must leave.
  void addLockedLayer()
  {
    KyDbOpenGuard<KyDbLayerTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForWrite);
    auto locked = std::make_unique<KyDbLayerTableRecord>();
    locked->setName("Locked");
    locked->setIsLocked(true);
    KyDbObjectId id;
    ASSERT_EQ(layers->add(std::move(locked), id), Kymo::eOk);
  }
  /// The entity in the current space; its id.
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(entity), id), Kymo::eOk);
    return id;
  }
  /// The walls of the current space, in drawing order.
  KyDbObjectIdArray walls() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbWall> wall(it.objectId(), KyDbOpenMode::eForRead);
          wall.status() == Kymo::eOk)
        found.push_back(it.objectId());
    return found;
  }
  /// The drawing as DXF text.
  std::string dxf() const
  {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const char* folder = std::getenv("TEST_TMPDIR");
    const std::string file =
        ((folder && *folder) ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) /
        ("edifex-" + name + ".dxf");
    EXPECT_EQ(drawing()->dxfOut(file), Kymo::eOk);
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(file);
    return text;
  }
  /// The next handle never goes back, not even on an undo: left out.
  static std::string withoutHandleSeed(std::string text)
  {
    const std::string seed = "$HANDSEED\n  5\n";
    if (const std::size_t at = text.find(seed); at != std::string::npos)
      text.erase(at + seed.size(), text.find('\n', at + seed.size()) - (at + seed.size()));
    return text;
  }
  /// Without what any in-place edit leaves behind: the object's extension
  /// dictionary and the empty editor dictionary in it (the last two
  /// dictionaries of the file).
  static std::string withoutEditDictionary(std::string text)
  {
    const std::string link = "102\n{KYMO_XDICTIONARY\n";
    const std::size_t at = text.find(link);
    if (at == std::string::npos)
      return text;
    const std::size_t end = text.find("102\n}\n", at) + 6;
    const std::string handle = text.substr(
        at + link.size() + 4, text.find('\n', at + link.size() + 4) - (at + link.size() + 4));
    text.erase(at, end - at);
    const std::size_t dictionary = text.find("  0\nDICTIONARY\n  5\n" + handle + "\n");
    if (dictionary != std::string::npos) {
      std::size_t stop = dictionary;
      for (int i = 0; i < 2; ++i)
        stop = text.find("  0\n", stop + 1);
      text.erase(dictionary, stop - dictionary);
    }
    return text;
  }
  /// Marks the working drawing as saved by a newer release, as reading a
  /// newer set-up record does.
  void markNewer()
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    KyDbQdfMemoryFiler newer(KyDb::kFileFiler, drawing());
    setUp->QorDbVars::qdfOutFields(&newer);
    newer.writeInt16(42);
    newer.rewind();
    setUp->qdfInFields(&newer);
    setUp->close();
    ASSERT_TRUE(qorWorkingDbIsFromNewerRelease());
  }
  KyApDocument* mDocument = nullptr;
};

/// The same, for dialogs driven as a user drives them: the window driver
/// starts empty and each of its failures fails the test.
class QorEdifexDrivenTest : public QorEdifexDocumentTest {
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
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
};
