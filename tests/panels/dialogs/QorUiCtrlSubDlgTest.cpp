// QorUiCtrlSubDlgTest.cpp - child dialogs shown in a placeholder: the host
// grown to fit a larger child and shrunk back, a child sized to the
// placeholder, margins, a child of another window left alone; and the loops
// of a modeller face as closed point lists.
#include <gtest/gtest.h>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyAfxModule.h"
#include "KyAfxWnd.h"
#include "KyWinDialogFixture.h"
#include "QorFaceLoops.h"
#include "QorUiCtrlSubDlg.h"

namespace {

// A host dialog holds a placeholder control, and two child dialogs, one larger than the
// placeholder, are put into it in turn with setSubDialog. The fixture records the host's size and
// the placeholder's rectangle before any child is set, and the tests measure growth, shrinking and
// position against those two values. The face loop test at the end stands apart and uses no
// window: it turns faces of a box into point lists through a translation and compares them with
// the box's own vertices.
constexpr int kSubDlgPlaceholder = 4122;

SIZE sizeOfWindow(const CWnd& window)
{
  RECT r;
  window.GetWindowRect(&r);
  return {r.right - r.left, r.bottom - r.top};
}

RECT clientRectIn(const CWnd& window, HWND parent)
{
  RECT r;
  window.GetWindowRect(&r);
  // Converts from screen to the parent's client coordinates. The RECT is passed as two points, so
  // the count of 2 moves both corners.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class QorUiCtrlSubDlgTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    setenv("QOR_RESOURCE_DIR", QOR_PANELS_TEST_RESOURCES, 1);
    // The resource module has to be set before the first Create, which looks its dialog template
    // up by number.
    AfxSetResourceHandle(kyWinResourceModule("QorPanelsTest"));
    ASSERT_TRUE(host.Create(412));
    host.ShowWindow(SW_SHOW);
    // The control exists only once the host has been created, so it is subclassed here and not in
    // a constructor.
    ASSERT_TRUE(placeholder.SubclassWindow(::GetDlgItem(host.GetSafeHwnd(), kSubDlgPlaceholder)));
    ASSERT_TRUE(large.Create(413, &host));
    ASSERT_TRUE(small.Create(414, &host));
    // Taken before any child is set; later sizes are compared with these.
    hostSize = sizeOfWindow(host);
    place = placeholder.placeholderRect();
  }
  void TearDown() override
  {
    // Unsubclassed while the control's window still exists; the children then go before the host,
    // which would otherwise destroy them with itself.
    placeholder.UnsubclassWindow();
    small.DestroyWindow();
    large.DestroyWindow();
    host.DestroyWindow();
    KyWinDialogFixture::TearDown();
  }
  int placeWidth() const { return place.right - place.left; }
  int placeHeight() const { return place.bottom - place.top; }
  CDialog host{412}, large{413}, small{414};
  QorUiCtrlSubDlg placeholder;
  SIZE hostSize{};
  RECT place{};
};

TEST_F(QorUiCtrlSubDlgTest, TheHostGrowsToFitALargerChildAndShrinksBack)
{
  const SIZE child = sizeOfWindow(large);
  // A child no larger than the placeholder would make dx or dy zero or negative, and the growth
  // checks would prove nothing.
  ASSERT_GT(child.cx, placeWidth());
  ASSERT_GT(child.cy, placeHeight());
  placeholder.setSubDialog(&large);
  EXPECT_EQ(placeholder.subDialog(), &large);
  EXPECT_TRUE(large.IsWindowVisible());
  const RECT at = clientRectIn(large, host.GetSafeHwnd());
  EXPECT_EQ(at.left, place.left);
  EXPECT_EQ(at.top, place.top);
  // The host and the placeholder grow by the same difference: a child 150 wide in a placeholder
  // 100 wide gives dx = 50, a host 50 wider and a placeholder 150 wide.
  const int dx = child.cx - placeWidth(), dy = child.cy - placeHeight();
  EXPECT_EQ(sizeOfWindow(host).cx, hostSize.cx + dx);
  EXPECT_EQ(sizeOfWindow(host).cy, hostSize.cy + dy);
  EXPECT_EQ(sizeOfWindow(placeholder).cx, placeWidth() + dx);

  // The same child again changes nothing.
  placeholder.setSubDialog(&large);
  EXPECT_EQ(sizeOfWindow(host).cx, hostSize.cx + dx);

  // A smaller child needs no growth: the host goes back, the large child hides.
  placeholder.setSubDialog(&small);
  EXPECT_FALSE(large.IsWindowVisible());
  EXPECT_TRUE(small.IsWindowVisible());
  EXPECT_EQ(sizeOfWindow(host).cx, hostSize.cx);
  EXPECT_EQ(sizeOfWindow(host).cy, hostSize.cy);

  // The host is grown again first, so that removing the child altogether has something to undo.
  placeholder.setSubDialog(&large);
  placeholder.setSubDialog(nullptr);
  EXPECT_EQ(sizeOfWindow(host).cx, hostSize.cx);
  EXPECT_EQ(sizeOfWindow(placeholder).cy, placeHeight());
  EXPECT_FALSE(large.IsWindowVisible());
}

TEST_F(QorUiCtrlSubDlgTest, InSizingModeTheChildTakesThePlaceholdersSizeWithinItsMargins)
{
  placeholder.setFitMode(QorUiCtrlSubDlg::kSizeChild);
  // The order is left, top, right, bottom. The width loses 2 + 4 = 6 and the height 3 + 5 = 8,
  // which the checks below rely on.
  placeholder.setMargins(2, 3, 4, 5);
  const RECT inner = placeholder.placeholderRect();
  EXPECT_EQ(inner.left, place.left + 2);
  EXPECT_EQ(inner.bottom, place.bottom - 5);
  placeholder.setSubDialog(&large);
  EXPECT_EQ(sizeOfWindow(large).cx, placeWidth() - 6);
  EXPECT_EQ(sizeOfWindow(large).cy, placeHeight() - 8);
  EXPECT_EQ(clientRectIn(large, host.GetSafeHwnd()).top, place.top + 3);
  // The same child made the host grow in the first test; in this mode the host keeps its size.
  EXPECT_EQ(sizeOfWindow(host).cx, hostSize.cx);
}

TEST_F(QorUiCtrlSubDlgTest, AChildOfAnotherWindowIsNotFitted)
{
  // The template is the one of the large child, so its size would call for growth. What differs is
  // the parent, which is the small dialog and not the host.
  CDialog elsewhere(413);
  ASSERT_TRUE(elsewhere.Create(413, &small));
  placeholder.setSubDialog(&elsewhere);
  EXPECT_EQ(sizeOfWindow(host).cx, hostSize.cx);
  elsewhere.DestroyWindow();
}

TEST(QorFaceLoopsTest, EachLoopOfAFaceIsClosedAndTakenThroughTheMatrix)
{
  Formix::Body box = Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2, 3, 4));
  std::vector<const Formix::Face*> faces;
  Formix::Face* face = box.faceList();
  // Two faces from the body's linked list are enough to show that the result has one entry per
  // face given.
  for (int i = 0; i < 2; ++i, face = face->next())
    faces.push_back(face);
  KyGeMatrix3d moved;
  moved.setToTranslation(KyGeVector3d(10, 20, 30));
  const QorFaceLoopsList list(faces, moved);
  ASSERT_EQ(list.faces().size(), 2u);
  const std::vector<QorFaceLoop>& loops = list.faces()[0]->loops();
  ASSERT_EQ(loops.size(), 1u);
  const std::vector<KyGePoint3d>& points = loops[0].points;
  ASSERT_EQ(points.size(), 5u); // four corners and the first again
  EXPECT_TRUE(loops[0].closed);
  EXPECT_EQ(points.front(), points.back());
  const Formix::Point3d& first = faces[0]->edgeLoop()->vertex()->point();
  // The loop starts at the vertex of the face's first edge, moved by the translation: a corner at
  // (0, 0, 0) would come out as (10, 20, 30).
  EXPECT_EQ(points.front(), KyGePoint3d(first.x + 10, first.y + 20, first.z + 30));
}

} // namespace
