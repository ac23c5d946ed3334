// QorLayerTestFixture.h - the command module loaded with a drawing open, and
// a small standard: X (fixed, one character), Y (minus, up to four) and Z
// (minus, one character, optional), described by one field with codes.
#pragma once
#include <filesystem>

#include "KyApDocManager.h"
#include "KyQorUkLayerStandardsList.h"
#include "KyWinDriver.h"
#include "QorVerbixModuleTest.h"

class QorLayerTestFixture : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyDocManagerPtr()->newDocument();
    mOutput.take();
    mFolder = std::filesystem::temp_directory_path() /
              ("qor-layers-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    std::filesystem::remove_all(mFolder);
    QorVerbixModuleTest::TearDown();
  }
  static KyDbDatabase* drawing() { return kyDocManagerPtr()->curDocument()->database(); }
  /// What the call shows in message boxes, each answered with OK.
  template <class Call> static std::string shown(Call call)
  {
    KyWinScript().answer("ok");
    ::testing::internal::CaptureStdout();
    call();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
  }

  /// X, Y, Z as above in one descriptive field "Discipline".
  static void buildXyz(KyQorUkLayerStandard& standard)
  {
    standard.setName("XYZ");
    KyQorUkLayerComponentField* x = standard.componentFieldAt(0);
    x->setName("X");
    x->setMaxWidth(1);
    x->setDefaultValue("A");
    KyQorUkLayerComponentField* y = standard.insertComponentField(1);
    y->setName("Y");
    y->setDelimiter('-');
    y->setMaxWidth(4);
    y->setFixed(false);
    y->setDefaultValue("WALL");
    KyQorUkLayerComponentField* z = standard.insertComponentField(2);
    z->setName("Z");
    z->setDelimiter('-');
    z->setMaxWidth(1);
    z->setFixed(false);
    z->setOptional(true);
    z->setDefaultValue("N");
    KyQorUkLayerDescriptiveField* field = standard.descriptiveFieldAt(0);
    field->setName("Discipline");
    for (int i = 0; i < 3; ++i)
      field->insertComponent(i, i, nullptr);
    LayerFieldDescription* a = field->root().addChild("A", "Architectural");
    LayerFieldDescription* wall = a->addChild("-WALL", "Walls");
    wall->addChild("-N", "New walls");
  }

  std::filesystem::path mFolder;
};
