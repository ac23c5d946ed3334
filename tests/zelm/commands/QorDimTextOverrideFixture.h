// QorDimTextOverrideFixture.h - a drawing with one dimension group of two
// dimensions (0 to 3000 to 6000), whose texts the tests pick as a user types
// points, and the group's texts and overrides read back.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "QorDbDimensionStyle.h"
#include "QorDimChains.h"
#include "QorTestDxf.h"
#include "QorUiCmdDimension.h"
#include "QorZelmModuleTest.h"

class QorDimTextOverrideTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument("texts.qdf");
    mDrawing = mDocument->database();
    ASSERT_EQ(qorDimCreateGroup({0, -800, 0}, KyGeVector3d::kXAxis,
                                qorDefaultDimensionStyle(mDrawing), "DIMLINE", mGroup),
              Kymo::eOk);
    ASSERT_EQ(qorDimAddPointsToChains(mGroup, -1, {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}),
              Kymo::eOk);
    mOutput.take();
  }
  /// Where the text of dimension `index` of the first chain stands when not
  /// moved, as typed.
  std::string textAt(int index) const
  {
    const KyGePoint3d at = textRecord(index).measuredPosition;
    return std::to_string(at.x) + "," + std::to_string(at.y);
  }
  QorDimTextRecord textRecord(int index) const
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
    return QorDimGroupUpdater(*group).textRecords(0)[std::size_t(index)];
  }
  bool hasOverride(int index) const
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
    QorDimensionTextOverride text;
    return group->textOverride(0, index, text);
  }
  std::string dxf() const
  {
    const std::string file =
        (std::filesystem::temp_directory_path() / "dim-text-override.dxf").string();
    EXPECT_EQ(mDrawing->dxfOut(file), Kymo::eOk);
    std::ifstream in(file);
    std::string text = qorDxfWithoutHandleSeed(std::string(std::istreambuf_iterator<char>(in), {}));
    std::filesystem::remove(file);
    return text;
  }

  KyApDocument* mDocument = nullptr;
  KyDbDatabase* mDrawing = nullptr;
  KyDbObjectId mGroup;
};
