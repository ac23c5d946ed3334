// QorUiFvDynamicTrackingTest.cpp - a component view may be made wider and
// higher than its first size, never smaller: the tracking limits that the
// view gives its frame.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiFvDynamic.h"

namespace {

/// The message form, with nothing anchored.
class PlainForm : public QorUiFvDynamic {
public:
  PlainForm() : QorUiFvDynamic(qorEdifexAppName(), 1973) {}
  /// The test owns the object.
  void PostNcDestroy() override {}
};

class QorUiFvDynamicTrackingTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, {0, 0, 0, 0}, &host,
                            AFX_IDW_PANE_FIRST + 5));
    form.OnInitialUpdate();
  }
  void TearDown() override
  {
    if (form.GetSafeHwnd())
      form.DestroyWindow();
    QorUiDocGaPanesTest::TearDown();
  }
  PlainForm form;
};

TEST_F(QorUiFvDynamicTrackingTest, TheViewGrowsBothWaysButNeverBelowItsFirstSize)
{
  MINMAXINFO info{};
  info.ptMaxTrackSize = {2000, 1500};
  form.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const SIZE first = form.minimumSize();
  ASSERT_GT(first.cx, 0);
  ASSERT_GT(first.cy, 0);
  EXPECT_EQ(info.ptMinTrackSize.x, first.cx);
  EXPECT_EQ(info.ptMinTrackSize.y, first.cy);
  EXPECT_EQ(info.ptMaxTrackSize.x, 2000) << "wider is allowed";
  EXPECT_EQ(info.ptMaxTrackSize.y, 1500) << "higher is allowed";
}

} // namespace
