// QorWallModifierEditTest.h - a wall 3000 long whose first face carries a
// rib style's modifier, edited in place: its grips, drags, picks and the
// styles' outlines for the tests of the in-place modifier edit.
#pragma once
#include "../commands/QorWallTest.h"
#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorEdUtils.h"
#include "QorEditInPlaceProfile.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsLength.h"
#include "QorGripFactoryInPlaceEditWallModifier.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorPromptTestInput.h"
#include "QorTestDxf.h"
#include "QorUiCmdWall.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiWallModifierEditorCmdHandler.h"
#include "QorWallEditors.h"
#include "QorWallErasedEditCases.h"
#include "QorWallModifierEdit.h"
#include "QorWallModifierShape.h"
#include "QorWallPartStyles.h"
#include <algorithm>
#include <functional>

/// A rib 200 along and 100 out in its style's own frame.
inline const std::vector<KyGePoint2d> kRib = {{0, 0}, {0, 100}, {200, 100}, {200, 0}};

inline bool sameOutline(const std::vector<KyGePoint2d>& a, const std::vector<KyGePoint2d>& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& p, auto& q) {
           return p.distanceTo(q) < 1e-6;
         });
}

/// A wall 3000 long along X and 200 wide whose first face (y = 100) carries
/// the rib style "Rib" 400 long from 1000 along.
class QorWallModifierEditTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_NE(qorGripManager(), nullptr);
    qorGripManager()->setHideGripsByView(false);
    mFactory = std::make_unique<QorGripFactoryInPlaceEditWallModifier>();
    mStyle = addModStyle("Rib", kRib);
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    addModifier(mWall, rib());
  }
  void TearDown() override
  {
    qorEndInplaceEdits(drawing(), false);
    if (QorGripManager* grips = qorGripManager())
      grips->setHideGripsByView(true);
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  KyDbObjectId addModStyle(const char* name, const std::vector<KyGePoint2d>& points)
  {
    QorDictWallModStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbWallModStyle>();
    auto profile = std::make_unique<QorGePolyline2d>();
    EXPECT_EQ(profile->addPoints(points), Kymo::eOk);
    EXPECT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  QorWallModifier rib(double offset = 1000, int reference = QorWallModifier::kFromStart) const
  {
    QorWallModifier modifier;
    modifier.styleId = mStyle;
    modifier.usesStyle = 1;
    modifier.startOffset = offset;
    modifier.startReference = reference;
    modifier.length = 400;
    // On the first face, standing out of the wall.
    modifier.mirrored = 1;
    return modifier;
  }
  void addModifier(KyDbObjectId wallId, const QorWallModifier& modifier)
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
  }
  QorWallModifier modifierAt(int index) const
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    const QorWallModifier* held = wall ? wall->wallModifiers().at(index) : nullptr;
    return held ? *held : QorWallModifier();
  }
  int modifierCount() const
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    return wall->wallModifiers().count();
  }
  /// Begins the edit of the wall's modifiers; the edit profiles it shows.
  KyDbObjectIdArray beginEdit(const std::string& pick = at(500, 0))
  {
    mSaid = runCommand("QorWallModifierEdit", {pick});
    KyDbObjectIdArray shown;
    if (KyDbObjectId editorId; qorGetInplaceEditorForObject(mWall, editorId)) {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      editor->componentObjectIds(shown);
    }
    return shown;
  }
  QorGripPointArray2 gripsOf(KyDbObjectId profileId)
  {
    KyDbOpenGuard<KyDbEntity> profile(profileId, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(mFactory->createGrips(profile.get(), 10.0, -KyGeVector3d::kZAxis, grips), Kymo::eOk);
    return grips;
  }
  /// The grip of the class standing at the point; null for none.
  template <class Grip>
  std::shared_ptr<QorGrip> gripAt(KyDbObjectId profileId, const KyGePoint3d& point)
  {
    for (auto& grip : gripsOf(profileId))
      if (Grip::cast(grip.get()) && grip->gripPoint().distanceTo(point) < 1e-6)
        return grip;
    return nullptr;
  }
  /// The location grip, or else the start or end grip, standing at the point.
  std::shared_ptr<QorGrip> alongGripAt(KyDbObjectId profileId, bool location,
                                       const KyGePoint3d& point)
  {
    return location ? gripAt<QorGripInPlaceEditWallModifierLocation>(profileId, point)
                    : gripAt<QorGripInPlaceEditWallModifierVertex>(profileId, point);
  }
  /// Drags the grip by the world offset as the host's final move does: the
  /// profile open for write.
  Kymo::ErrorStatus drag(KyDbObjectId profileId, QorGrip& grip, const KyGeVector3d& offset)
  {
    KyDbOpenGuard<KyDbEntity> profile(profileId, KyDbOpenMode::eForWrite);
    return grip.applyGripMove(profile.get(), offset);
  }
  std::vector<KyGePoint2d> profileOf(KyDbObjectId styleId) const
  {
    KyDbOpenGuard<QorDbWallModStyle> style(styleId, KyDbOpenMode::eForRead);
    std::vector<KyGePoint2d> points;
    const QorGeCompCurve2d* profile = style ? style->profile() : nullptr;
    for (int s = 0; profile && s < profile->numSegments(); ++s)
      points.push_back(profile->segmentAt(s)->startPoint());
    if (profile)
      points.push_back(profile->endPoint());
    return points;
  }
  std::vector<std::string> styleNames() const
  {
    QorDictWallModStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    std::vector<std::string> names;
    styles.getNames(names);
    return names;
  }
  /// The outline of the wall's first modifier in plan.
  std::vector<KyGePoint2d> planOutline(KyDbObjectId wallId) const
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    const std::vector<QorWallModifierShape> shapes = qorWallModifierShapes(*wall, nullptr);
    return shapes.empty() ? std::vector<KyGePoint2d>() : shapes.front().outline;
  }
  /// Begins the edit and replaces its modifier by a polyline drawn through
  /// the points, erased on "Yes"; what the command said.
  std::string replaceByPolyline(const std::vector<KyGePoint2d>& points, const char* erase,
                                KyDbObjectId& drawn)
  {
    EXPECT_EQ(beginEdit().size(), 1u) << mSaid;
    drawn = addPolyline(points);
    // The edit left its profile selected: the command takes it.
    return runCommand("QorInplaceEditReplaceModifier", {drawn.handle().text(), erase});
  }
  /// The rib style's own profile back.
  void restoreRib()
  {
    KyDbOpenGuard<QorDbWallModStyle> style(mStyle, KyDbOpenMode::eForWrite);
    auto profile = std::make_unique<QorGePolyline2d>();
    ASSERT_EQ(profile->addPoints(kRib), Kymo::eOk);
    ASSERT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
  }
  /// The modifier becomes the wall's only one.
  void setOnlyModifier(const QorWallModifier& modifier)
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->removeWallModifier(0), Kymo::eOk);
    ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
  }
  /// The copy of the edit profile the host drags, moved by the grip.
  std::unique_ptr<QorDbEditInPlaceProfile> dragCopy(KyDbObjectId profileId)
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForRead);
    return std::unique_ptr<QorDbEditInPlaceProfile>(
        QorDbEditInPlaceProfile::cast(profile->clone()));
  }
  /// How far along X the profile's modifier outlines (its marked segments) reach.
  static std::pair<double, double> outlineReach(const QorDbEditInPlaceProfile& edit)
  {
    std::pair<double, double> reach{1e300, -1e300};
    const QorGeProfile* profile = edit.profile();
    for (int r = 0; profile && r < profile->numRings(); ++r)
      for (int k = 0; k < profile->ringAt(r)->numSegments(); ++k)
        if (const auto* segment = QorGeCompSegment::cast(profile->ringAt(r)->segmentAt(k));
            segment && segment->marker() != 0)
          for (const KyGePoint2d& p : {segment->startPoint(), segment->endPoint()})
            reach = {std::min(reach.first, p.x), std::max(reach.second, p.x)};
    return reach;
  }
  /// The wall modifier a pick on the profile names; -1 for none.
  int modifierPicked(KyDbObjectId profileId, const std::string& pick)
  {
    QorEditedWallModifier found;
    QorPromptTestInput input({pick});
    const bool named = qorFindEditedWallModifier(mWall, profileId, found);
    EXPECT_EQ(named, found.modifierIndex >= 0);
    return found.modifierIndex;
  }
  KyDbObjectId editorId() const
  {
    KyDbObjectId id;
    qorGetInplaceEditorForObject(mWall, id);
    return id;
  }
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points)
  {
    auto made = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      made->addVertexAt(i, points[i]);
    return add(std::move(made));
  }

  std::unique_ptr<QorGripFactoryInPlaceEditWallModifier> mFactory;
  KyDbObjectId mWall, mStyle;
  std::string mSaid;
};
