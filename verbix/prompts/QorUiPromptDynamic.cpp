// QorUiPromptDynamic.cpp - the dynamic prompts, their jig and its preview.
#include "QorUiPromptDynamic.h"

#include "KyApDocManager.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdSysVar.h"
#include "KyGeMatrix3d.h"
#include "KyGiDrawable.h"
#include "KyGiEntityDraw.h"
#include "QorClassInfoRecord.h"
#include "QorCoordSystems.h"
#include "QorEdVars.h"
#include "QorStreamKyGi.h"
#include "QorUiPromptMenu.h"
#include "QorVerbixApp.h"

// Asks for a point or an angle by dragging a jig and turns the drag's status into the prompt
// family's result codes. `prompt()` picks the jig's mode, `drag()` presets the value and runs the
// jig, and `result()` stores the answer or puts the old value back. During the drag the sampler,
// update and draw hooks travel from the jig or its preview entity to the owning prompt, which
// passes them on to its client. The jig holds the value being dragged; the prompt keeps its own
// copy, which changes on a normal finish.
KYRX_DEFINE_MEMBERS(QorUiEntityForPromptDynamic, QorDbEntity, 0, nullptr)
QOR_CLASS_INFO(QorUiEntityForPromptDynamic, QorDbEntity, gQorVerbixModule, -1, -1);

namespace {

// Drag statuses from 1 to this number stand for keywords by position; a higher one falls through
// to `kQorPromptNone` in `result()`.
constexpr int kLastKeyword = 30;

bool drawPreviewEntity(const KyDbEntity& entity, KyGiWorldDraw& worldDraw)
{
  // The cast gives null for an entity of another class, which then counts as drawn without output.
  const QorUiEntityForPromptDynamic* preview = QorUiEntityForPromptDynamic::cast(&entity);
  return !preview || preview->drawWorld(worldDraw);
}

KyDbDatabase* workingDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

} // namespace

void qorRegisterPromptDynamicDraw(bool on)
{
  kygiRegisterEntityDraw(QorUiEntityForPromptDynamic::desc(), on ? &drawPreviewEntity : nullptr);
}

// --- the jig

QorUiJigForPromptDynamic::QorUiJigForPromptDynamic(QorUiPrJigBase* owner)
    : mOwner(owner), mPreview(std::make_unique<QorUiEntityForPromptDynamic>(owner))
{
}

// Defined here because `unique_ptr` needs the complete preview type to delete it, and the header
// has just a forward declaration at that point.
QorUiJigForPromptDynamic::~QorUiJigForPromptDynamic() = default;

void QorUiJigForPromptDynamic::setMode(Mode mode, const KyGePoint3d& base)
{
  // The setters without a base change `mMode` alone; an old `mBasePoint` may remain, but those
  // modes do not read it.
  mMode = mode;
  mBasePoint = base;
}

KyEdJig::DragStatus QorUiJigForPromptDynamic::acquire()
{
  switch (mMode) {
  case kPoint:
    return acquirePoint(mPoint);
  case kPointFromBase:
    return acquirePoint(mPoint, mBasePoint);
  case kDistance:
    return acquireDist(mDistance);
  case kDistanceFromBase:
    return acquireDist(mDistance, mBasePoint);
  case kAngle:
    return acquireAngle(mAngle);
  case kAngleFromBase:
    return acquireAngle(mAngle, mBasePoint);
  default:
    return kNoChange;
  }
}

bool QorUiJigForPromptDynamic::unchanged() const
{
  // The last values start out different from the current ones, for example angle -1 against 0, so
  // a first sample of 0 still counts as a change.
  if (mMode == kPoint || mMode == kPointFromBase)
    return mPoint == mLastPoint;
  if (mMode == kDistance || mMode == kDistanceFromBase)
    return mDistance == mLastDistance;
  return mAngle == mLastAngle;
}

KyEdJig::DragStatus QorUiJigForPromptDynamic::sampler()
{
  // Controls, cursor and keywords are applied again at each sample, so a change made by a client
  // hook during the drag takes effect at the next one.
  setUserInputControls(int(mControls));
  if (mCursorType != -1)
    setSpecialCursorType(mCursorType);
  setKeywordList(mKeywordString.c_str());
  if (mMode < kPoint || mMode > kAngleFromBase)
    return kNoChange;
  const DragStatus status = acquire();
  if (status != kNormal)
    return status;
  if (unchanged())
    return kNoChange;
  // The owner sees a sample only after it proved new. On a veto `update()` is not reached through
  // a normal status, so the last values keep the accepted sample although the jig's field already
  // holds the refused one.
  int veto = 0;
  mOwner->jigSampler(veto);
  return veto == 0 ? kNormal : kNoChange;
}

bool QorUiJigForPromptDynamic::update()
{
  // Recorded before the owner's hook runs, as `unchanged()` compares the next sample with these.
  mLastDistance = mDistance;
  mLastAngle = mAngle;
  mLastPoint = mPoint;
  mOwner->jigUpdate();
  return true;
}

KyDbEntity* QorUiJigForPromptDynamic::entity() const
{
  // The jig keeps ownership; the pointer is valid as long as the jig lives.
  return mPreview.get();
}

// --- the preview

QorUiEntityForPromptDynamic::QorUiEntityForPromptDynamic() = default;

QorUiEntityForPromptDynamic::QorUiEntityForPromptDynamic(QorUiPrJigBase* owner) : mOwner(owner)
{
  setDatabaseDefaults(workingDatabase());
}

bool QorUiEntityForPromptDynamic::drawWorld(KyGiWorldDraw& worldDraw) const
{
  if (worldDraw.regenAbort())
    return true;
  const KyGiRegenType type = worldDraw.regenType();
  // Other regeneration types get no preview, yet still return true.
  if (type != kKyGiStandardDisplay && type != kKyGiHideOrShadeCommand && type != kKyGiShadedDisplay)
    return true;
  QorStreamKyGi stream(workingDatabase(), &worldDraw);
  if (type != kKyGiStandardDisplay)
    stream.pushShadeMode(1);
  stream.pushObject(this);
  drawPreview(&stream);
  stream.popObject();
  return true;
}

int QorUiEntityForPromptDynamic::drawPreview(QorStreamKymo* stream) const
{
  // A default-constructed preview has no owner and draws nothing.
  return mOwner ? mOwner->jigDraw(stream) : 0;
}

// --- what both prompts share

QorUiPromptDynamic::QorUiPromptDynamic(const char* message, const char* keywords,
                                       QorUiPrJigBase* client)
    : QorUiPrJigBase(message, keywords), mJig(std::make_unique<QorUiJigForPromptDynamic>(this)),
      mClient(client)
{
}

QorUiPromptDynamic::~QorUiPromptDynamic() = default;

void QorUiPromptDynamic::setInputControls(std::uint32_t bits)
{
  if (mJig)
    mJig->setInputControls(bits);
}

void QorUiPromptDynamic::addInputControls(std::uint32_t bits)
{
  if (mJig)
    mJig->addInputControls(bits);
}

void QorUiPromptDynamic::removeInputControls(std::uint32_t bits)
{
  if (mJig)
    mJig->removeInputControls(bits);
}

void QorUiPromptDynamic::setCursorType(int type)
{
  if (mJig)
    mJig->setCursorType(type);
}

void QorUiPromptDynamic::setBase(const KyGePoint3d& point, int kind)
{
  // A base of kind `kBaseOnce` is dropped in `result()` after a normal finish; a cancel, a keyword
  // or an empty answer keeps it for the next try.
  mBasePoint = point;
  mBaseKind = kind;
}

void QorUiPromptDynamic::setDefaultKeyword(std::string keyword, std::string text)
{
  // The keyword is what gets reported on empty input, the text is what the user sees. There is one
  // default kind, so the latest default setter wins.
  mDefaultKeyword = std::move(keyword);
  mDefaultText = std::move(text);
  mDefaultKind = kDefaultKeyword;
}

void QorUiPromptDynamic::setNoDefault(std::string text)
{
  mDefaultText = std::move(text);
  mDefaultKind = kNoDefault;
}

KyEdJig::DragStatus QorUiPromptDynamic::drag()
{
  // With the message "Angle" and the default text "<90>" the line reads "Angle<90>: ", since
  // nothing is put between the two.
  mJig->setDispPrompt(("\n" + displayPrompt() + mDefaultText + ": ").c_str());
  // An earlier empty answer may have left the default in the jig; this starts the drag from the
  // prompt's own value again.
  presetJig();
  mJig->setKeywords(keywordString());
  // The working drawing must not change under the jig.
  KyApDocManager* documents = kyDocManagerPtr();
  // Reporting a cancel sends the caller down the failure branch of `result()`, and activation is
  // not re-enabled because it was not disabled here.
  if (!documents || documents->disableDocumentActivation() != Kymo::eOk)
    return KyEdJig::kCancel;
  const KyEdJig::DragStatus status = mJig->drag();
  documents->enableDocumentActivation();
  return status;
}

int QorUiPromptDynamic::result(KyEdJig::DragStatus status)
{
  if (status == KyEdJig::kCancel) {
    reset();
    return kQorPromptFailed;
  }
  if (status == KyEdJig::kNull) {
    if (mDefaultKind == kDefaultValue) {
      // Sets the jig's value but not the prompt's, so the accessor reports the default while the
      // next drag starts from the earlier value.
      takeDefault();
      return kQorPromptValue;
    }
    if (mDefaultKind == kDefaultKeyword) {
      mKeyword = qorCanonicalKeyword(mDefaultKeyword);
      return kQorPromptKeyword;
    }
    reset();
    return kQorPromptNone;
  }
  if (status == KyEdJig::kNormal) {
    takeValue();
    if (mBaseKind == kBaseOnce)
      mBaseKind = kNoBase;
    return kQorPromptValue;
  }
  if (status >= 1 && status <= kLastKeyword) {
    reset();
    // Statuses count from 1, global words from 0: with "Ja Nein _ Yes No", status 2 asks for index
    // 1 and yields "No".
    mStore->globalKeyword(mKeyword, status - 1);
    return kQorPromptKeyword;
  }
  return kQorPromptNone;
}

// --- angles

QorUiPromptAngleDynamic::QorUiPromptAngleDynamic(const char* message, const char* keywords,
                                                 QorUiPrJigBase* client)
    : QorUiPromptDynamic(message, keywords, client)
{
}

void QorUiPromptAngleDynamic::setAngle(double angle)
{
  mAngle = angle;
  if (mJig)
    mJig->setAngle(angle);
}

void QorUiPromptAngleDynamic::setDefault(double angle, std::string text)
{
  mDefaultAngle = angle;
  mDefaultText = std::move(text);
  mDefaultKind = kDefaultValue;
}

void QorUiPromptAngleDynamic::setReferenceDirection(const KyGeVector3d& direction, bool alignUcs)
{
  mReference = direction;
  mAlignUcs = alignUcs;
}

KyGePoint3d QorUiPromptAngleDynamic::dragBase() const
{
  if (mBaseKind != kNoBase)
    return mBasePoint;
  KyGePoint3d last;
  // The variable is read in UCS coordinates, hence the conversion to world below; if it can't be
  // read, the world origin serves as base.
  if (qorGetSysVarPoint3d("lastpoint", &last) != 0)
    return KyGePoint3d::kOrigin;
  return qorUcsToWorldPoint(last);
}

KyEdJig::DragStatus QorUiPromptAngleDynamic::dragAligned()
{
  KyGeMatrix3d before;
  kyedGetCurrentUCS(before);
  const KyGeVector3d z = qorGetUcsZAxis(workingDatabase());
  // A reference along the plane's normal has no projection to measure from, so the UCS then stays
  // as it is.
  if (!z.isParallelTo(mReference)) {
    // The x axis becomes the reference's part in the plane. For z (0,0,1) and reference (1,0,1), y
    // is (0,1,0) and y cross z gives (1,0,0).
    const KyGeVector3d y = z.crossProduct(mReference);
    KyGeMatrix3d aligned;
    aligned.setCoordSystem(KyGePoint3d::kOrigin, y.crossProduct(z), y, z);
    kyedSetCurrentUCS(aligned);
  }
  const KyEdJig::DragStatus status = drag();
  // Runs whatever the status, so a cancelled drag also gives the user's UCS back.
  kyedSetCurrentUCS(before);
  return status;
}

int QorUiPromptAngleDynamic::prompt()
{
  if (!mJig)
    return kQorPromptFailed;
  // The base is worked out before `dragAligned()` changes the UCS, because the last point has to
  // be converted with the user's own one.
  mJig->setAcquireAngle(dragBase());
  return result(mAlignUcs ? dragAligned() : drag());
}

// --- points

QorUiPromptPointDynamic::QorUiPromptPointDynamic(const char* message, const char* keywords,
                                                 QorUiPrJigBase* client)
    : QorUiPromptDynamic(message, keywords, client)
{
}

void QorUiPromptPointDynamic::setPoint(const KyGePoint3d& point)
{
  mPoint = point;
  if (mJig)
    mJig->setPoint(point);
}

void QorUiPromptPointDynamic::setDefault(const KyGePoint3d& point, std::string text)
{
  mDefaultPoint = point;
  mDefaultText = std::move(text);
  mDefaultKind = kDefaultValue;
}

int QorUiPromptPointDynamic::prompt()
{
  if (!mJig)
    return kQorPromptFailed;
  // Unlike the angle prompt, a point without a base is dragged freely and does not fall back on
  // the last point.
  if (mBaseKind == kNoBase)
    mJig->setAcquirePoint();
  else
    mJig->setAcquirePoint(mBasePoint);
  return result(drag());
}
