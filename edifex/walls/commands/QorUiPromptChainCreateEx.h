// QorUiPromptChainCreateEx.h - the point loop of the create prompts that draw
// an element a segment at a time, straight or along an arc through a point:
// the start point, then one point a straight segment or two an arc, until
// Enter, a cancel or a keyword that ends the chain. Points after the first
// lie at its elevation above the UCS plane. What a segment makes, which
// keywords are offered and what they do is the element prompt's.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyEdUi.h"
#include "KyGePlane.h"
#include "KyGePoint3d.h"
#include "KyPiDynamicProperty.h"
#include "QorCommonResources.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorElementMade.h"
#include "QorKeywordArray.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPromptCreateEx.h"
#include "QorWallAutomation.h"
#include "QorWallChainGeometry.h"

template <class T, class I>
class QorUiPromptChainCreateEx : public QorUiPromptCreateStyleBasedEx<T, I> {
public:
  using DragStatus = KyEdJig::DragStatus;

  QorUiPromptChainCreateEx(const char* styleDictName, const KyRxClass* styleClass)
      : QorUiPromptCreateStyleBasedEx<T, I>(styleDictName, styleClass),
        mUcsX(qorGetUcsXAxis(this->database())), mNormal(qorGetUcsZAxis(this->database()))
  {
  }

  /// Stage 0 takes any point; later stages take points on the start point's
  /// elevation, from the segment's start (an arc's end from its point when
  /// the element prompt asks so).
  DragStatus sampler() override
  {
    this->setKeywordList(mJigKeywords.c_str());
    const KyGePlane plane = qorGetUcsPlane(this->database());
    KyGePoint3d point;
    if (mStage == 0) {
      this->setUserInputControls(KyEdJig::kNullResponseAccepted | KyEdJig::kAccept3dCoordinates |
                                 KyEdJig::kAnyBlankTerminatesInput);
      const DragStatus status = this->acquirePoint(point);
      if (status != KyEdJig::kNormal)
        return status;
      mElevation = plane.signedDistanceTo(point);
      return takeSample(point);
    }
    this->setUserInputControls(KyEdJig::kGovernedByOrthoMode | KyEdJig::kNullResponseAccepted |
                               KyEdJig::kAnyBlankTerminatesInput);
    const bool fromArcPoint = mStage == 1 && drawsArc() && arcEndFromItsPoint();
    if (mStage == 1)
      this->setSpecialCursorType(drawsArc() ? KyEdJig::kCrosshair : KyEdJig::kRubberBand);
    const DragStatus status = this->acquirePoint(point, fromArcPoint ? mArcPoint : mSegmentStart);
    if (status != KyEdJig::kNormal)
      return status;
    return takeSample(point - mNormal * plane.signedDistanceTo(point) + mNormal * mElevation);
  }

  /// Stage 0 moves the preview to the point; stage 2 shows the chord to
  /// the point on the arc; stage 1 the segment, when it makes one.
  bool update() override
  {
    if (mStage == 0) {
      mSegmentStart = mLastSample;
      mSegmentEnd = mSegmentStart + mUcsX;
      this->preview()->setLocation(mLastSample);
      placementChanged();
      return true;
    }
    mSegmentEnd = mLastSample;
    if (mStage == 2) {
      mArcPoint = mLastSample;
      if (!mSegmentEnd.isEqualTo(mSegmentStart))
        previewLine();
      return true;
    }
    mDegenerate = !previewSegment();
    return true;
  }

protected:
  /// Whether the segment being drawn is an arc.
  virtual bool drawsArc() const = 0;
  /// The preview along the straight segment being drawn.
  virtual void previewLine() = 0;
  /// The preview along the segment to `mSegmentEnd`; false when it makes
  /// none (its end on its start, an arc's end on its point).
  virtual bool previewSegment() = 0;
  /// The preview was moved or turned; the palette may want to hear of it.
  virtual void placementChanged() {}
  /// The keywords on offer and the prompt of the stage (`mStage`).
  virtual void setUpJig() = 0;
  /// Runs the keyword of that index in `mKeywords`: 2 goes on prompting,
  /// anything else is the answer of the loop it came in.
  virtual int runKeyword(int index) = 0;
  /// Makes the element of the segment drawn.
  virtual int commitSegment(bool closing) = 0;
  /// Whether an arc's end is asked from the point on the arc rather than
  /// from the segment's start.
  virtual bool arcEndFromItsPoint() const { return true; }
  /// Whether the arc just drawn may be made (told when not).
  virtual bool arcAccepted() const { return true; }
  /// The chain has its first point and the preview its first segment.
  virtual void chainStarted() {}
  /// The last segment's element, copied into the preview, is about to go.
  virtual void segmentUndone(T& /*removed*/) {}

  int doPrompt() override
  {
    if (acquireStartPoint() != 1)
      return 0;
    mPoints.push_back(mSegmentStart);
    mSegmentEnd = mSegmentStart + mUcsX * 2.0;
    previewLine();
    chainStarted();
    KyDbDatabase* db = this->database();
    const double savedElevation = db ? db->elevation() : 0.0;
    mElevation = qorGetUcsPlane(db).signedDistanceTo(mSegmentStart);
    if (db && mElevation != savedElevation)
      db->setElevation(mElevation);
    while ((drawsArc() ? acquireArcSegments() : acquireLineSegments()) != 0) {
    }
    if (db && db->elevation() != savedElevation)
      db->setElevation(savedElevation);
    return 0;
  }

  /// The preview's rotation follows the segment being drawn.
  void turnPreviewTowards(const KyGeVector3d& direction)
  {
    if (direction.isZeroLength())
      return;
    const double angle = qorGetXAxisForNormal(mNormal).angleTo(direction, mNormal);
    if (this->preview()->rotation() == angle)
      return;
    this->preview()->setRotation(angle);
    placementChanged();
  }

  /// The keywords on offer and the stage's prompt (the start point, a
  /// segment's end or the point on an arc) with the shown keywords.
  void promptForStage()
  {
    constexpr unsigned startText = 6178, endText = 6175, arcPointText = 6177;
    std::string list;
    mKeywords.bracketList(list);
    mKeywords.keywordString(mJigKeywords);
    this->setKeywordList(mJigKeywords.c_str());
    const unsigned text = mStage == 0 ? startText : mStage == 1 ? endText : arcPointText;
    this->setDispPrompt(qorEdifexText(text, list).c_str());
  }

  /// Commits a last leg that runs from the segment's start towards a
  /// point asked for and stops on the square to the first segment through
  /// the first point; false when cancelled or (warned) parallel to it.
  bool commitOrthoLeg()
  {
    constexpr unsigned promptText = 3882, parallelText = 3881;
    QorUiPrPoint ask(qorEdifexText(promptText).c_str(), nullptr, qorWorldToUcsPoint(mSegmentStart));
    ask.setUseBasePoint(1);
    if (ask.acquire() != kQorPromptValue)
      return false;
    const KyGePoint3d towards = qorUcsToWorldPoint(ask.point());
    const KyGeVector3d firstAlong = mPoints[1] - mPoints[0];
    const QorChainBaseline leg{false, mSegmentStart, mSegmentStart, towards};
    const QorChainBaseline square{false, mPoints[0], mPoints[0],
                                  mPoints[0] + firstAlong.crossProduct(mNormal)};
    const auto end =
        towards.isEqualTo(mSegmentStart) ? std::nullopt : qorChainJoinPoint(leg, square, mNormal);
    if (!end) {
      qorShowWarning(qorEdifexText(parallelText).c_str());
      return false;
    }
    mSegmentEnd = *end;
    previewLine();
    mDegenerate = mSegmentEnd.isEqualTo(mSegmentStart);
    commitSegment(false);
    return true;
  }

  void announceMade(KyDbObjectId made) const
  {
    qorAnnounceElementMade(this->document(), this->seedId(), made);
  }

  /// A segment was made: the next starts at its end, its preview (unless
  /// the chain closes) a line along the UCS X axis.
  void advanceChain(bool closing)
  {
    mPoints.push_back(mSegmentEnd);
    mSegmentStart = mSegmentEnd;
    mSegmentEnd = mSegmentStart + mUcsX;
    if (!closing)
      previewLine();
  }

  /// Takes the last segment's element out of the drawing and back into the
  /// preview; the chain goes on from where that segment began.
  void undoLastSegment()
  {
    if (mCreated.empty())
      return;
    KyDbOpenGuard<T> removed(mCreated.back(), KyDbOpenMode::eForWrite);
    if (removed.status() != Kymo::eOk) {
      qorTraceErrorStatus(removed.status());
      return;
    }
    mCreated.pop_back();
    mPoints.pop_back();
    this->copyElement(*removed.get(), *this->preview(), this->database());
    segmentUndone(*removed.get());
    mSegmentStart = mArcPoint = mSegmentEnd = mPoints.back();
    removed->erase();
    this->showPreviewValues();
  }

  /// The settings' value of the element class's creation property `id`,
  /// through the handler the common resources keep for it; 0 without one.
  double creationPropertyValue(DISPID id) const
  {
    IDynamicProperty2* property = creationProperty(id);
    CComVariant value, number;
    if (!property || FAILED(property->GetCurrentValueData(this->settingsUnknown(), &value)) ||
        FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
      return 0.0;
    return number.dblVal;
  }
  /// The palette hears of the change; the settings may refuse it.
  void setCreationPropertyValue(DISPID id, double value)
  {
    if (IDynamicProperty2* property = creationProperty(id))
      property->SetCurrentValueData(this->settingsUnknown(), CComVariant(value));
  }

  /// The drawing whose registry keeps the last-used values; null without a
  /// drawing or a section, and when saving for a command started from a
  /// picked element (no choice of the user's) or with nothing changed.
  KyDbDatabase* lastUsedDatabase(bool load, bool changed) const
  {
    KyDbDatabase* db = this->database();
    if (!db || this->registrySection().empty())
      return nullptr;
    return load || (this->seedId().isNull() && changed) ? db : nullptr;
  }

  /// The prompt's keywords, in the order the element prompt adds them.
  QorKeywordArray mKeywords{qorEdifexAppName().c_str()};
  /// The elements made so far, in order.
  KyDbObjectIdArray mCreated;
  /// The chain's first point and each segment's end, in order.
  std::vector<KyGePoint3d> mPoints;
  KyGePoint3d mLastSample;
  KyGePoint3d mSegmentStart;
  KyGePoint3d mArcPoint;
  KyGePoint3d mSegmentEnd;
  std::string mJigKeywords;
  /// 0 the start point, 1 a segment's end, 2 the point on an arc.
  int mStage = 0;
  KyGeVector3d mUcsX;
  KyGeVector3d mNormal;
  double mElevation = 0.0;
  /// The last sample gave the segment no extent.
  bool mDegenerate = false;

private:
  /// The handler of a creation property of the element class, asked for once.
  IDynamicProperty2* creationProperty(DISPID id) const
  {
    CComPtr<IDynamicProperty2>& held = mCreationProperties[id];
    if (held)
      return held;
    CComPtr<IQorCommonResourcesService> service;
    CComPtr<IUnknown> handler;
    if (qorGetCommonResources(service, true) && service &&
        service->getPropertyHandler(CComBSTR::fromUtf8(T::desc()->name()), id, &handler) == S_OK &&
        handler)
      held = kyComQuery<IDynamicProperty2>(handler);
    return held;
  }

  mutable std::map<DISPID, CComPtr<IDynamicProperty2>> mCreationProperties;

  /// A keyword that is not on offer goes on prompting.
  int dispatchKeyword(DragStatus status)
  {
    int index = -1;
    return mKeywords.findEnabled(int(status), index) ? runKeyword(index) : 2;
  }

  DragStatus takeSample(const KyGePoint3d& point)
  {
    if (point.isEqualTo(mLastSample))
      return KyEdJig::kNoChange;
    mLastSample = point;
    return KyEdJig::kNormal;
  }

  /// One drag of the stage; a point taken is the preview's before it returns.
  DragStatus dragStage(int stage)
  {
    mStage = stage;
    setUpJig();
    const DragStatus status = this->drag();
    // The host may end a drag on a sample it was told had not changed.
    if (status == KyEdJig::kNormal)
      this->update();
    return status;
  }

  int acquireStartPoint()
  {
    for (;;) {
      const DragStatus status = dragStage(0);
      if (status == KyEdJig::kNormal)
        return 1;
      if (status == KyEdJig::kCancel || status == KyEdJig::kNull)
        return 0;
      if (status > 0)
        if (const int answer = dispatchKeyword(status); answer != 2)
          return answer;
    }
  }

  int acquireLineSegments()
  {
    for (;;) {
      const DragStatus status = dragStage(1);
      if (status == KyEdJig::kNormal)
        commitSegment(false);
      else if (status == KyEdJig::kModeless && drawsArc())
        return 1;
      else if (status == KyEdJig::kCancel || status == KyEdJig::kNull)
        return 0;
      else if (status > 0)
        if (const int answer = dispatchKeyword(status); answer != 2)
          return answer;
    }
  }

  int acquireArcSegments()
  {
    for (;;) {
      DragStatus status = dragStage(2);
      if (status == KyEdJig::kNormal) {
        status = dragStage(1);
        if (status == KyEdJig::kNormal && arcAccepted())
          commitSegment(false);
      }
      if (status == KyEdJig::kCancel || status == KyEdJig::kNull)
        return 0;
      if (status == KyEdJig::kModeless && !drawsArc())
        return 1;
      if (status > 0)
        if (const int answer = dispatchKeyword(status); answer != 2)
          return answer;
    }
  }
};
