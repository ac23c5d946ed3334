// QorWallEndcapEditTest.h - a wall whose end takes a pointed endcap style,
// edited in place: the edit begun at the end, its grips, drags and the
// style's outline, and rings of marked segments for the grip places.
#pragma once
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../commands/QorWallTest.h"
#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "KyGeLineSeg2d.h"
#include "KyWinDriver.h"
#include "QorEditInPlaceProfile.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGripFactoryInPlaceEditWallEndcap.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorPromptTestInput.h"
#include "QorTestDxf.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiWallEndcapPlineEditorCmdHandler.h"
#include "QorWallEditors.h"
#include "QorWallEndcapEdit.h"
#include "QorWallEndcaps.h"
#include "QorWallPartStyles.h"

/// A ring of unit segments along a square-ish path, one marker a segment.
inline std::unique_ptr<QorGeRing> markedRing(const std::vector<int>& markers, double shift = 0.0)
{
  auto ring = std::make_unique<QorGeRing>();
  const int n = int(markers.size());
  for (int i = 0; i < n; ++i) {
    // Points on a circle, so that the ring closes whatever the count.
    const double a = 2 * M_PI * i / n, b = 2 * M_PI * (i + 1) / n;
    auto segment = std::make_unique<QorGeCompSegment>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(shift + std::cos(a), std::sin(a)),
                                        KyGePoint2d(shift + std::cos(b), std::sin(b))));
    segment->setMarker(markers[std::size_t(i)]);
    ring->addSegment(std::move(segment));
  }
  return ring;
}

/// A wall 3000 long along X and 200 wide whose end takes the pointed
/// style "Nib": its one outline reaches 100 out at the middle.
class QorWallEndcapEditTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
    mFactory = std::make_unique<QorGripFactoryInPlaceEditWallEndcap>();
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    mStyle = addEndcapStyle("Nib");
    setEndOverride(mStyle);
  }
  void TearDown() override
  {
    qorEndInplaceEdits(drawing(), false);
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  static std::unique_ptr<QorGePolyline2d> nibOutline()
  {
    auto outline = std::make_unique<QorGePolyline2d>();
    outline->addSegment(std::make_unique<QorGeSegment2d>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(100, 100))));
    outline->addSegment(std::make_unique<QorGeSegment2d>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(100, 100), KyGePoint2d(0, 200))));
    return outline;
  }
  KyDbObjectId addEndcapStyle(const char* name)
  {
    QorDictEndcapStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    EXPECT_EQ(QorDbEndcapStyle::cast(record.get())->addComponent(nibOutline(), 0), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  void setEndOverride(KyDbObjectId styleId)
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    QorWallComponentOverride cap;
    cap.kind = QorWallComponentOverride::kEndcap;
    cap.end = kQorWallEnd;
    cap.endcapStyleId = styleId;
    ASSERT_EQ(wall->addOverride(cap), Kymo::eOk);
  }
  /// Begins the edit at the wall's end (picked by default as along X); the
  /// edit profiles it shows.
  KyDbObjectIdArray beginEdit(const std::string& wallPick = at(1500, 0),
                              const std::string& endPick = at(2950, 0))
  {
    mSaid = runCommand("QorWallEndcapEdit", {wallPick, endPick});
    KyDbObjectIdArray shown;
    if (KyDbObjectId editorId; qorGetInplaceEditorForObject(mWall, editorId)) {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    return shown;
  }
  /// An open or closed polyline through the points, in the drawing.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed)
  {
    auto made = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      made->addVertexAt(i, points[i]);
    made->setClosed(closed);
    return add(std::move(made));
  }
  /// The style's one outline made of the points.
  void reshapeStyle(const std::vector<KyGePoint2d>& points)
  {
    KyDbOpenGuard<QorDbEndcapStyle> style(mStyle, KyDbOpenMode::eForWrite);
    auto outline = std::make_unique<QorGePolyline2d>();
    ASSERT_EQ(outline->addPoints(points), Kymo::eOk);
    ASSERT_EQ(style->setComponentAt(0, std::move(outline)), Kymo::eOk);
  }
  KyDbObjectId editorId() const
  {
    KyDbObjectId id;
    qorGetInplaceEditorForObject(mWall, id);
    return id;
  }
  QorGripPointArray2 gripsOf(KyDbObjectId profileId)
  {
    KyDbOpenGuard<KyDbEntity> profile(profileId, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory->createGrips(profile.get(), 10.0, -KyGeVector3d::kZAxis, grips), Kymo::eOk);
    return grips;
  }
  /// Drags the first grip by the world offset, as the host does: the profile open for write.
  void drag(KyDbObjectId profileId, const KyGeVector3d& offset)
  {
    QorGripPointArray2 grips = gripsOf(profileId);
    ASSERT_FALSE(grips.empty());
    KyDbOpenGuard<KyDbEntity> profile(profileId, KyDbOpenMode::eForWrite);
    EXPECT_EQ(grips.front()->applyGripMove(profile.get(), offset), Kymo::eOk);
  }
  /// The outline's vertices of the style's first component.
  std::vector<KyGePoint2d> outlineOf(KyDbObjectId styleId) const
  {
    KyDbOpenGuard<QorDbEndcapStyle> style(styleId, KyDbOpenMode::eForRead);
    std::vector<KyGePoint2d> points;
    const QorGePolyline2d* outline = style ? style->componentAt(0) : nullptr;
    for (int s = 0; outline && s < outline->numSegments(); ++s)
      points.push_back(outline->segmentAt(s)->startPoint());
    if (outline)
      points.push_back(outline->endPoint());
    return points;
  }
  KyDbObjectId styleAtEnd() const
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    return qorWallEndcapStyleAt(*wall, nullptr, kQorWallEnd);
  }

  /// Made once the module's classes are known.
  std::unique_ptr<QorGripFactoryInPlaceEditWallEndcap> mFactory;
  KyDbObjectId mWall, mStyle;
  std::string mSaid;
};

inline const std::vector<KyGePoint2d> kNib = {{0, 0}, {100, 100}, {0, 200}};
inline const std::vector<KyGePoint2d> kLongNib = {{0, 0}, {300, 100}, {0, 200}};

inline bool samePoints(const std::vector<KyGePoint2d>& a, const std::vector<KyGePoint2d>& b)
{
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](auto& p, auto& q) { return p.isEqualTo(q); });
}
