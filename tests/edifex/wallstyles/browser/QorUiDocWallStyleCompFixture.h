// QorUiDocWallStyleCompFixture.h - a wall style component document over a
// new style of the test's drawing, with a view that records every hint, and
// drawing files to open into the document's list.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDbDatabase.h"
#include "KyWinClipboard.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorWallStyleDocTestData.h"

/// A view that only remembers what it was told.
class QorWallStyleHintRecorder : public CView {
public:
  void OnUpdate(CView*, LPARAM hint, CObject* object) override
  {
    hints.push_back(int(hint));
    const auto* said = static_cast<QorUiDocWallStyleCompBase::CHint*>(object);
    indexes.push_back(said ? said->index : -1);
    databases.push_back(said ? said->database : nullptr);
    flags.push_back(said && said->flag);
  }
  void clear()
  {
    hints.clear();
    indexes.clear();
    databases.clear();
    flags.clear();
  }
  std::vector<int> hints;
  std::vector<int> indexes;
  std::vector<KyDbDatabase*> databases;
  std::vector<bool> flags;
};

class QorUiDocWallStyleCompFixture : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_TRUE(
        owner.CreateEx(0, "Static", "Components", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    doc.AddView(&views);
  }
  void TearDown() override
  {
    doc.RemoveView(&views);
    owner.DestroyWindow();
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// The document over a new style of the components named, current `current`.
  void start(const std::string& names, int current = 0, const char* name = "Layers")
  {
    style = qorTestAddStyle(drawing(), name, names);
    if (doc.databaseCount() == 0)
      ASSERT_TRUE(doc.init(&owner, style, drawing()));
    else
      doc.selectStyle(nullptr, drawing(), style, false);
    doc.setCurrentComponent(nullptr, current, false);
    views.clear();
  }
  static void emptyClipboard()
  {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
  }
  std::string names() const { return qorTestComponentNames(style); }
  QorWallStyleComp at(int index) const { return qorTestComponentAt(style, index); }
  /// A drawing file with one style of the components named.
  std::string drawingFile(const std::string& fileName, const char* styleName = "Other",
                          const std::string& components = "XY")
  {
    KyDbDatabase other;
    qorTestAddStyle(&other, styleName, components);
    const std::string path = (std::filesystem::path(testing::TempDir()) / fileName).string();
    std::filesystem::remove(path);
    EXPECT_EQ(other.saveAs(path), Kymo::eOk);
    return path;
  }

  CWnd owner;
  QorUiDocWallStyleCompBase doc;
  QorWallStyleHintRecorder views;
  KyDbObjectId style;
};
