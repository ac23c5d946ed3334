// KyAfxGdiTest.cpp - the memory device context: drawing collects off screen
// over the target's clip box and lands on the target only when the context
// ends; a printing target is drawn on directly; nothing stays alive after.
#include <gtest/gtest.h>

#include "KyAfxGdi.h"
#include "KyWinGdi.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 0, 0);

/// A 20 x 20 white picture with a context drawing into it.
class KyAfxMemDcTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mLiveBefore = kyGdiLiveObjectCount();
    // A colour picture: one made to suit a bare memory context is monochrome.
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateBitmap(20, 20, 1, 32, nullptr);
    mOld = SelectObject(mDc, mBitmap);
    paint(mDc, {0, 0, 20, 20}, kPaper);
    target.m_hDC = mDc;
  }
  void TearDown() override
  {
    SelectObject(mDc, mOld);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
    EXPECT_EQ(kyGdiLiveObjectCount(), mLiveBefore) << "drawing objects left alive";
  }
  static void paint(HDC dc, RECT r, COLORREF color)
  {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  COLORREF at(int x, int y) const { return GetPixel(mDc, x, y); }

  CDC target;

private:
  DWORD mLiveBefore = 0;
  HDC mDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HGDIOBJ mOld = nullptr;
};

TEST_F(KyAfxMemDcTest, DrawingReachesTheTargetOnlyWhenTheContextEnds)
{
  const RECT area = {5, 5, 15, 15};
  {
    CMemDC dc(&target, &area);
    ASSERT_TRUE(dc.isOffScreen());
    EXPECT_NE(dc.m_hDC, target.m_hDC);
    paint(dc, {6, 6, 9, 9}, kInk); // in the target's coordinates
    EXPECT_EQ(GetPixel(dc, 7, 7), kInk);
    EXPECT_EQ(at(7, 7), kPaper) << "nothing on the target while drawing";
  }
  EXPECT_EQ(at(7, 7), kInk);
  EXPECT_EQ(at(10, 10), RGB(0, 0, 0)) << "the whole area is copied, the untouched part too";
  EXPECT_EQ(at(4, 4), kPaper) << "outside the area the target keeps its own";
}

TEST_F(KyAfxMemDcTest, WithoutAnAreaTheTargetsClipBoxIsTaken)
{
  IntersectClipRect(target.m_hDC, 2, 3, 12, 9);
  {
    CMemDC dc(&target);
    ASSERT_TRUE(dc.isOffScreen());
    EXPECT_EQ(dc.area().left, 2);
    EXPECT_EQ(dc.area().top, 3);
    EXPECT_EQ(dc.area().right, 12);
    EXPECT_EQ(dc.area().bottom, 9);
    paint(dc, {2, 3, 12, 9}, kInk);
  }
  EXPECT_EQ(at(2, 3), kInk);
  EXPECT_EQ(at(11, 8), kInk);
}

TEST_F(KyAfxMemDcTest, APrintingTargetIsDrawnOnDirectlyAndKeepsItsContext)
{
  target.m_bPrinting = TRUE;
  const RECT area = {5, 5, 15, 15};
  {
    CMemDC dc(&target, &area);
    EXPECT_FALSE(dc.isOffScreen());
    EXPECT_EQ(dc.m_hDC, target.m_hDC);
    EXPECT_TRUE(dc.IsPrinting());
    paint(dc, {6, 6, 9, 9}, kInk);
    EXPECT_EQ(at(7, 7), kInk) << "on the page at once";
  }
  // The borrowed context was let go, not deleted: the target still draws.
  paint(target.m_hDC, {0, 0, 2, 2}, kInk);
  EXPECT_EQ(at(1, 1), kInk);
  EXPECT_EQ(at(10, 10), kPaper) << "nothing copied over the page at the end";
}

TEST_F(KyAfxMemDcTest, AnEmptyAreaOrNoTargetDrawsDirectly)
{
  const RECT empty = {5, 5, 5, 9};
  {
    CMemDC dc(&target, &empty);
    EXPECT_FALSE(dc.isOffScreen());
    EXPECT_EQ(dc.m_hDC, target.m_hDC);
  }
  CMemDC none(nullptr);
  EXPECT_FALSE(none.isOffScreen());
  EXPECT_EQ(none.m_hDC, nullptr);
}

} // namespace
