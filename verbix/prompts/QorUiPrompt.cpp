// QorUiPrompt.cpp - the lean prompt family's kinds over the shared ask loop.
#include "QorUiPrompt.h"

#include <algorithm>
#include <sstream>

#include "KyDbEntity.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyRxClass.h"
#include "QorDbAccessUtils.h"
#include "QorEdVars.h"
#include "QorKymoSelSet.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"

namespace {

/// True when the object is of one of the classes or derived from one (any
/// object without classes).
bool passes(const std::vector<const KyRxClass*>& classes, KyDbObjectId id)
{
  // The test comes before the open, so with an empty list an id passes without its object being
  // opened at all.
  if (classes.empty())
    return true;
  // An object that can't be opened as an entity fails the test, since the guard is checked before
  // any class is tried. One matching class is enough.
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity && std::ranges::any_of(
                       classes, [&entity](const KyRxClass* cls) { return entity->isKindOf(cls); });
}

// Serves as the "none" step, the answer to Enter, of prompts that have no default to fall back on.
// Where kKyEdNoNull is among the bits the host refuses Enter itself, so this step matters mainly
// where allowEmpty drops that bit, as for distances and angles; Enter then ends the prompt as
// kQorPromptFailed and leaves the value alone.
int failed()
{
  return kQorPromptFailed;
}

} // namespace

// --- the base

QorUiPrompt::QorUiPrompt(const char* message, const char* keywords)
    : mStore(std::make_unique<QorUiPromptImp>())
{
  // The message and the keywords live in the store, which ask() hands to the shared loop; a null
  // keyword string is stored as an empty one.
  mStore->setMessage(message);
  mStore->setKeywords(keywords ? keywords : "");
}

// Defaulted in this file, where QorUiPromptImp is a complete type, because mStore must be able to
// delete what it owns.
QorUiPrompt::~QorUiPrompt() = default;

void QorUiPrompt::setKeywords(const char* keywords)
{
  mStore->setKeywords(keywords ? keywords : "");
}

bool QorUiPrompt::isKeyword(const char* name) const
{
  // The name is brought to its canonical form first, so it must be compared with a keyword stored
  // in that same form. A null name matches nothing.
  return name && mKeyword == qorCanonicalKeyword(name);
}

// Each kind below fills a question in the same order: text shown, host bits, a flag, the call that
// asks the host, the check of the value, the answer to Enter, and the handling of a host error.
// Empty braces leave a step out. The question is taken by value, so setting onModeless here
// changes only this copy and gives the kinds one common answer for that case.
int QorUiPrompt::ask(QorPromptQuestion question)
{
  question.onModeless = kQorPromptFailed;
  return qorAskQuestion(mStore.get(), mKeyword, question);
}

std::string QorUiPrompt::withDefault(const std::string& defaultText)
{
  // With a displayed prompt of "Width" and the default "5" the user sees "Width<5>".
  return displayPrompt() + "<" + defaultText + ">";
}

// This and the next two jig functions do nothing and answer 0; the argument is left as it was.
int QorUiPrJigBase::jigSampler(int&)
{
  return 0;
}

int QorUiPrJigBase::jigUpdate()
{
  return 0;
}

int QorUiPrJigBase::jigDraw(QorStreamKymo*)
{
  return 0;
}

// --- keywords

int QorUiPromptKeyWord::prompt()
{
  // acquire() reports a keyword as kQorPromptValue, because here the keyword is the value asked
  // for. It is turned into kQorPromptKeyword so that a typed keyword and one taken by default look
  // the same to the caller; other results pass unchanged.
  const int result = acquire();
  return result == kQorPromptValue ? kQorPromptKeyword : result;
}

int QorUiPromptKeyWord::askKeyword(const std::string& shown, int bits,
                                   const std::function<int()>& none)
{
  // The host hands a typed keyword back as the answer itself.
  return ask({shown,
              bits,
              true,
              [this](const char* text) {
                // Room for 512 characters and the terminator. The size goes along with the buffer,
                // so both must change together.
                char entered[513] = {};
                const int result = kyedGetKword(text, entered, sizeof entered);
                // The buffer is used only after a normal return; on Enter, cancel or an error this
                // step leaves mKeyword alone.
                if (result == kKyEdNormal)
                  mKeyword = entered;
                return result;
              },
              {},
              none,
              {}});
}

int QorUiPromptKeyWord::acquire()
{
  // With allowEmpty the bits are 0, so the host lets Enter through and the prompt ends as
  // kQorPromptNone; otherwise the host refuses Enter.
  return askKeyword(displayPrompt(), allowEmpty ? 0 : kKyEdNoNull, [] { return kQorPromptNone; });
}

QorUiPromptKeyWordDef::QorUiPromptKeyWordDef(const char* message, const char* keywords,
                                             const char* defaultKeyword)
    : QorUiPromptKeyWord(message, keywords), mDefault(defaultKeyword ? defaultKeyword : "")
{
}

int QorUiPromptKeyWordDef::acquire()
{
  // The bits are 0 because Enter has to reach the step that supplies the default.
  return askKeyword(withDefault(mDefault), 0, [this] {
    // The first word of the keyword string the default begins.
    std::istringstream words(keywordString());
    // The default may be shortened: with the keywords "Left Right" and the default "R", "Left"
    // doesn't begin with it and "Right" does, so mKeyword becomes "Right". The comparison respects
    // case, and the first match wins, so a short default depends on the order of the keywords.
    for (std::string word; words >> word;)
      if (word.compare(0, mDefault.size(), mDefault) == 0) {
        mKeyword = word;
        return kQorPromptValue;
      }
    // No keyword begins with the default, so Enter can't be answered; mKeyword isn't set here.
    return kQorPromptFailed;
  });
}

// --- integers

QorUiPromptInt::QorUiPromptInt(const char* message, const char* keywords, int kind)
    : QorUiPrompt(message, keywords), mKind(kind)
{
}

// The range takes effect only for the kind kQorInRange, and min and max are stored without
// checking their order.
void QorUiPromptInt::setRange(int min, int max)
{
  mMin = min;
  mMax = max;
}

int QorUiPromptInt::askInt(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask({shown,
              bits,
              true,
              [this](const char* text) { return kyedGetInt(text, mValue); },
              [this] { return mKind != kQorInRange || qorCheckIntRange(mValue, mMin, mMax); },
              none,
              {}});
}

int QorUiPromptInt::acquire()
{
  // Enter is refused by the host, and the kind adds its own bits for the sign; the range is tested
  // afterwards in askInt().
  return askInt(displayPrompt(), kKyEdNoNull | qorPromptSignBits(mKind), failed);
}

QorUiPromptIntDef::QorUiPromptIntDef(const char* message, const char* keywords, int kind,
                                     int defaultValue)
    : QorUiPromptInt(message, keywords, kind), mDefault(defaultValue)
{
}

// Call setRange() first, since the value is tested against the range held at this moment. With a
// range of 1 to 10, 10 is taken, while 12 returns 151 and the old default stays. The constructor's
// default and a later setRange() don't go through this test.
int QorUiPromptIntDef::setDefault(int value)
{
  if (mKind == kQorInRange && (value < mMin || value > mMax))
    return 151;
  mDefault = value;
  return 0;
}

int QorUiPromptIntDef::acquire()
{
  return askInt(withDefault(std::to_string(mDefault)), qorPromptSignBits(mKind), [this] {
    // The default is copied as it stands; this step makes no range test of its own.
    mValue = mDefault;
    return kQorPromptValue;
  });
}

// --- reals and distances

QorUiPromptNumber::QorUiPromptNumber(const char* message, const char* keywords, int kind)
    : QorUiPrompt(message, keywords), mKind(kind)
{
}

void QorUiPromptNumber::setRange(double min, double max)
{
  mMin = min;
  mMax = max;
}

void QorUiPromptNumber::setLimits(double min, double max)
{
  mLimitMin = min;
  mLimitMax = max;
}

bool QorUiPromptNumber::check()
{
  // Two independent tests: the range depends on the kind, the limits on mCheckLimits. The range
  // goes first, and when it fails the limits aren't tested, so one entry never fails both.
  return (mKind != kQorInRange || qorCheckRealRange(mValue, mMin, mMax, units, precision)) &&
         (!mCheckLimits || qorCheckLimits(mValue, mLimitMin, mLimitMax, precision));
}

int QorUiPromptDouble::askReal(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask({shown,
              bits,
              true,
              [this](const char* text) { return kyedGetReal(text, mValue); },
              [this] { return check(); },
              none,
              {}});
}

int QorUiPromptDouble::acquire()
{
  return askReal(displayPrompt(), kKyEdNoNull | qorPromptSignBits(mKind), failed);
}

QorUiPromptDoubleDef::QorUiPromptDoubleDef(const char* message, const char* keywords, int kind,
                                           double defaultValue)
    : QorUiPromptDouble(message, keywords, kind), mDefault(defaultValue)
{
}

int QorUiPromptDoubleDef::acquire()
{
  // The default is only shown in the chosen units and precision. Enter takes mDefault itself, so
  // digits rounded away in the text aren't lost from the value.
  return askReal(withDefault(qorRealText(mDefault, units, precision)), qorPromptSignBits(mKind),
                 [this] {
                   mValue = mDefault;
                   return kQorPromptValue;
                 });
}

QorUiPromptDist::QorUiPromptDist(const char* message, const char* keywords, int kind)
    : QorUiPromptNumber(message, keywords, kind)
{
}

QorUiPromptDist::QorUiPromptDist(const char* message, const char* keywords, int kind,
                                 const KyGePoint3d& base)
    : QorUiPromptNumber(message, keywords, kind), basePoint(base), useBasePoint(1)
{
}

int QorUiPromptDist::askDist(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask({shown,
              bits,
              true,
              [this](const char* text) {
                // The base point is passed only while useBasePoint is set; null tells the host
                // there is none. The constructor with a base point sets the flag.
                return kyedGetDist(useBasePoint ? &basePoint : nullptr, text, mValue);
              },
              [this] { return check(); },
              none,
              {}});
}

int QorUiPromptDist::acquire()
{
  // allowEmpty only removes the refusal of Enter; the sign bits of the kind apply either way.
  return askDist(displayPrompt(), (allowEmpty ? 0 : kKyEdNoNull) | qorPromptSignBits(mKind),
                 failed);
}

QorUiPromptDistDef::QorUiPromptDistDef(const char* message, const char* keywords, int kind,
                                       double defaultValue)
    : QorUiPromptDist(message, keywords, kind), mDefault(defaultValue)
{
}

QorUiPromptDistDef::QorUiPromptDistDef(const char* message, const char* keywords, int kind,
                                       const KyGePoint3d& base, double defaultValue)
    : QorUiPromptDist(message, keywords, kind, base), mDefault(defaultValue)
{
}

int QorUiPromptDistDef::acquire()
{
  return askDist(withDefault(qorRealText(mDefault, units, precision)), qorPromptSignBits(mKind),
                 [this] {
                   // Enter takes the full default, not the text shown.
                   mValue = mDefault;
                   return kQorPromptValue;
                 });
}

// --- angles

QorUiPromptAngle::QorUiPromptAngle(const char* message, const char* keywords, int kind)
    : QorUiPrompt(message, keywords), mKind(kind)
{
}

QorUiPromptAngle::QorUiPromptAngle(const char* message, const char* keywords, int kind,
                                   const KyGePoint3d& base)
    : QorUiPrompt(message, keywords), basePoint(base), useBasePoint(1), mKind(kind)
{
}

void QorUiPromptAngle::setRange(double min, double max)
{
  mMin = min;
  mMax = max;
}

int QorUiPromptAngle::askAngle(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask({shown,
              bits,
              true,
              [this](const char* text) {
                // As for distances, null stands for no base point.
                return kyedGetOrient(useBasePoint ? &basePoint : nullptr, text, mValue);
              },
              [this] {
                return mKind != kQorNotZero ||
                       qorCheckAngleRange(mValue, mMin, mMax, angleUnits, anglePrecision);
              },
              none,
              {}});
}

int QorUiPromptAngle::acquire()
{
  const int bits = (allowEmpty ? 0 : kKyEdNoNull) | (mKind == kQorNotNegative ? kKyEdNoZero : 0);
  return askAngle(displayPrompt(), bits, failed);
}

QorUiPromptAngleDef::QorUiPromptAngleDef(const char* message, const char* keywords, int kind,
                                         double defaultValue)
    : QorUiPromptAngle(message, keywords, kind), mDefault(defaultValue)
{
}

QorUiPromptAngleDef::QorUiPromptAngleDef(const char* message, const char* keywords, int kind,
                                         const KyGePoint3d& base, double defaultValue)
    : QorUiPromptAngle(message, keywords, kind, base), mDefault(defaultValue)
{
}

int QorUiPromptAngleDef::acquire()
{
  return askAngle(withDefault(qorAngleText(mDefault, angleUnits, anglePrecision)),
                  mKind == kQorNotNegative ? kKyEdNoZero : 0, [this] {
                    // The stored angle is taken, not its formatted text, so neither units nor
                    // rounding affect it.
                    mValue = mDefault;
                    return kQorPromptValue;
                  });
}

// --- points and corners

QorUiPromptPoint::QorUiPromptPoint(const char* message, const char* keywords,
                                   const KyGePoint3d& base)
    : QorUiPrompt(message, keywords), basePoint(base), useBasePoint(1)
{
}

int QorUiPromptPoint::acquire()
{
  // Three independent switches, each adding or dropping one host bit; without allowEmpty the host
  // refuses Enter.
  const int bits =
      (allowEmpty ? 0 : kKyEdNoNull) | (noLimits ? kKyEdNoLimits : 0) | (dashed ? kKyEdDashed : 0);
  return ask({displayPrompt(),
              bits,
              true,
              [this](const char* text) {
                return kyedGetPoint(useBasePoint ? &basePoint : nullptr, text, mPoint);
              },
              [this] {
                // The accepted point becomes LASTPOINT, so that a later relative entry starts from
                // it. The step always returns true, so no point is turned down here. On Enter it
                // isn't the step that answers, and mPoint isn't set.
                qorSetSysVarPoint3d("LASTPOINT", mPoint);
                return true;
              },
              [] { return kQorPromptNone; },
              {}});
}

QorUiPromptCorner::QorUiPromptCorner(const char* message, const char* keywords,
                                     const KyGePoint3d& first)
    : QorUiPrompt(message, keywords), firstCorner(first)
{
}

int QorUiPromptCorner::acquire()
{
  // Unlike a point prompt, a corner prompt has no way to allow Enter.
  const int bits = kKyEdNoNull | (noLimits ? kKyEdNoLimits : 0) | (dashed ? kKyEdDashed : 0);
  return ask({displayPrompt(),
              bits,
              true,
              [this](const char* text) { return kyedGetCorner(firstCorner, text, mCorner); },
              {},
              failed,
              {}});
}

// --- objects

QorUiPromptEntity::QorUiPromptEntity(const char* message, const char* keywords,
                                     const KyRxClass* cls)
    : QorUiPrompt(message, keywords)
{
  // A null class is left out, and the empty list then lets an object of any class pass.
  if (cls)
    mClasses.push_back(cls);
}

KyDbEntity* QorUiPromptEntity::openObject(KyDbOpenMode mode) const
{
  // Opens the last accepted pick. mId changes only on acceptance, so after a failed acquire() it
  // still names the earlier object, if there was one.
  return qorOpenEntityInMode(mId, mode);
}

int QorUiPromptEntity::acquire()
{
  // The pick is held in these locals until it is accepted, so a rejected object never reaches mId
  // or mPickPoint.
  KyDbObjectId id;
  KyGePoint3d at;
  return ask({displayPrompt(), 0, true,
              [&](const char* text) {
                ads_name entity;
                double point[3] = {};
                const int result = kyedEntSel(text, entity, point);
                at = KyGePoint3d(point[0], point[1], point[2]);
                // A pick whose name gives no object id is treated as a cancel, since there is
                // nothing to test or keep. The cast to int gives both returns of the lambda the
                // same type.
                if (result == kKyEdNormal && kydbGetObjectId(id, entity) != Kymo::eOk)
                  return int(kKyEdCancel);
                return result;
              },
              [&] {
                if (!passes(mClasses, id)) {
                  std::string names, name;
                  // The separator is added only once there is a name before it, so two classes
                  // give "Line, Arc" and a single one just "Line".
                  for (const KyRxClass* cls : mClasses)
                    names += (names.empty() ? "" : ", ") + qorGetClassDisplayName(cls, name);
                  std::string text;
                  QorResourceManager::formatString(text, qorVerbixAppName(), 11840, names);
                  qorShowWarning(text.c_str());
                  return false;
                }
                // Object and point are stored together, so they always belong to the same pick.
                mId = id;
                mPickPoint = at;
                return true;
              },
              failed,
              [this]() -> int {
                // The host reports an empty entry and a missed pick alike as an error, and only
                // ERRNO tells them apart. Starting from 0 makes anything not known to be Enter
                // count as a miss.
                int number = 0;
                qorGetSysVarInt("ERRNO", &number);
                if (number == kKyEdErrnoEmptyInput)
                  return allowEmpty ? kQorPromptNone : kQorPromptFailed;
                qorPrintMessage(qorVerbixAppName(), 11818);
                // Not a final answer: as with the other entity prompt, -1 asks again, here after
                // the message about the miss.
                return -1;
              }});
}

QorUiPromptSelectEnt::QorUiPromptSelectEnt(const char* message, const char* keywords,
                                           const KyRxClass* cls)
    : QorUiPrompt(message, keywords)
{
  if (cls)
    mClasses.push_back(cls);
}

int QorUiPromptSelectEnt::acquire()
{
  while (true) {
    kyutPrintf("\n%s: ", displayPrompt().c_str());
    // Cleared in each round, so a cancel or an empty selection leaves no objects from an earlier
    // round or call.
    mIds.clear();
    QorKymoSelSet set;
    // No filter is given to the host; the classes are tested on the result instead.
    switch (set.select(nullptr)) {
    case QorKymoSelSet::kOk: {
      std::vector<KyDbObjectId> selected;
      set.getObjectIds(selected);
      // Objects of other classes drop out without a message, and repeats are skipped while the
      // order is kept: A, B, A gives A, B.
      for (KyDbObjectId id : selected)
        if (passes(mClasses, id) && std::ranges::find(mIds, id) == mIds.end())
          mIds.push_back(id);
      if (!mIds.empty())
        return kQorPromptValue;
      // Leaves only the switch. Something was selected but nothing passed, so the loop asks again.
      break;
    }
    case QorKymoSelSet::kCancel:
      return kQorPromptFailed;
    default:
      // Any status other than success or cancel counts as an empty answer and ends the prompt.
      return kQorPromptNone;
    }
  }
}

// --- texts

QorUiPromptString::QorUiPromptString(const char* message, int allowBlanks)
    : mMessage(message ? message : ""), mAllowBlanks(allowBlanks)
{
}

int QorUiPromptString::acquire()
{
  // The null pointer says there is no default text; the text entered goes to mValue.
  return qorAskText(mMessage, mAllowBlanks, nullptr, kQorPromptFailed, mValue);
}

QorUiPromptStringDef::QorUiPromptStringDef(const char* message, const char* defaultValue,
                                           int allowBlanks)
    : QorUiPromptString(message, allowBlanks), mDefault(defaultValue ? defaultValue : "")
{
}

int QorUiPromptStringDef::acquire()
{
  // The default is used twice: in the text shown, and by address as the value to fall back on.
  return qorAskText(mMessage + "<" + mDefault + ">", mAllowBlanks, &mDefault, kQorPromptFailed,
                    mValue);
}
