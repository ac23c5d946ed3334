// QorUiPrBase.cpp - the typed prompts' shared loop and each kind's host call and checks.
#include "QorUiPrBase.h"

#include <cmath>

#include "KyDbUnits.h"
#include "KyEdInput.h"
#include "KyGeContext.h"
#include "QorEdVars.h"
#include "QorPromptMessage.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"

namespace {

constexpr std::size_t kKeywordRoom = 513; // 512 characters and the end

const KyGePoint3d* baseOf(int use, const KyGePoint3d& base)
{
  return use ? &base : nullptr;
}

} // namespace

int qorPromptSignBits(int kind)
{
  switch (kind) {
  case kQorNotNegative:
    return kKyEdNoNegative;
  case kQorNotZero:
    return kKyEdNoZero;
  case kQorPositive:
    return kKyEdNoZero | kKyEdNoNegative;
  default:
    return 0;
  }
}

// --- the base

QorUiPrBase::QorUiPrBase(const char* message, const char* keywords)
    : mStore(std::make_unique<QorUiPromptImp>())
{
  mStore->setMessage(message);
  mStore->setKeywords(keywords ? keywords : "");
}

QorUiPrBase::~QorUiPrBase() = default;

std::string QorUiPrBase::keywordString()
{
  return mStore->keywordString();
}

int QorUiPrBase::setKeywords(const char* keywords)
{
  mStore->setKeywords(keywords ? keywords : "");
  return 0;
}

std::string QorUiPrBase::displayPrompt()
{
  return mStore->displayPrompt();
}

int QorUiPrBase::setMessage(const char* message)
{
  mStore->setMessage(message);
  return 0;
}

const char* QorUiPrBase::keyword()
{
  return mKeyword.c_str();
}

bool QorUiPrBase::isKeyword(const char* name)
{
  return name && mKeyword == qorCanonicalKeyword(name);
}

void QorUiPrBase::ensureTrailingBlank()
{
  const std::string shown = displayPrompt();
  if (shown.empty() || shown.back() != ' ')
    setMessage((shown + " ").c_str());
}

std::string QorUiPrBase::withDefault(const std::string& defaultText)
{
  return displayPrompt() + "<" + defaultText + ">";
}

int qorAskQuestion(QorUiPromptImp* store, std::string& keyword, const QorPromptQuestion& question)
{
  // A right click while this prompt waits offers its keywords.
  const QorPromptMenuScope menu(store ? &store->menu() : nullptr);
  bool interrupted = false;
  while (true) {
    if (question.initGet)
      kyedInitGet(question.bits, store ? store->keywordString() : nullptr);
    const std::string text = (interrupted ? "\r" : "\n") + question.shown + ": ";
    interrupted = false;
    switch (question.input(text.c_str())) {
    case kKyEdNormal:
      if (!question.check || question.check())
        return kQorPromptValue;
      break;
    case kKyEdNone:
      return question.none();
    case kKyEdKeyword: {
      char entered[kKeywordRoom] = {};
      kyedGetInput(entered, sizeof entered);
      keyword = entered;
      return kQorPromptKeyword;
    }
    case kKyEdModeless:
      if (question.onModeless >= 0)
        return question.onModeless;
      interrupted = true;
      break;
    case kKyEdError:
      if (const int ended = question.error ? question.error() : kQorPromptFailed; ended >= 0)
        return ended;
      break;
    default:
      return kQorPromptFailed;
    }
  }
}

int QorUiPrBase::ask(const std::string& shown, int bits, bool initGet,
                     const std::function<int(const char*)>& input,
                     const std::function<bool()>& check, const std::function<int()>& none,
                     const std::function<int()>& error)
{
  QorPromptQuestion question{shown, bits, initGet, input,
                             check, none, error,   mStopsOnModeless ? kQorPromptModeless : -1};
  return qorAskQuestion(mStore.get(), mKeyword, question);
}

std::string qorRealText(double value, int units, int precision)
{
  std::string text;
  kydbRToS(value, units, precision, text);
  return text;
}

std::string qorAngleText(double value, int units, int precision)
{
  std::string text;
  kydbAngToS(value, units, precision, text);
  return text;
}

bool qorCheckRealRange(double value, double min, double max, int units, int precision)
{
  if (value >= min && value <= max)
    return true;
  qorPromptMessage(11881, qorRealText(min, units, precision), qorRealText(max, units, precision));
  return false;
}

bool qorCheckLimits(double value, double min, double max, int precision)
{
  if (value >= min && value <= max)
    return true;
  qorPromptMessage(11883, qorRealText(min, 2, precision), qorRealText(max, 2, precision));
  return false;
}

bool qorCheckIntRange(int value, int min, int max)
{
  if (value >= min && value <= max)
    return true;
  qorPromptMessage(11882, min, max);
  return false;
}

bool qorCheckAngleRange(double value, double min, double max, int units, int precision)
{
  if (value >= min && value <= max)
    return true;
  qorPromptMessage(11881, qorAngleText(min, units, precision), qorAngleText(max, units, precision));
  return false;
}

// --- angles

QorUiPrAngle::QorUiPrAngle(const char* message, const char* keywords, int kind)
    : QorUiPrBase(message, keywords), mKind(kind)
{
}

QorUiPrAngle::QorUiPrAngle(const char* message, const char* keywords, int kind,
                           const KyGePoint3d& base)
    : QorUiPrAngle(message, keywords, kind)
{
  setBasePoint(base);
}

void QorUiPrAngle::setRange(double min, double max)
{
  mMin = min;
  mMax = max;
}

void QorUiPrAngle::setBasePoint(const KyGePoint3d& base)
{
  mBase = base;
  mUseBase = 1;
}

bool QorUiPrAngle::check()
{
  return mKind != kQorNotZero || qorCheckAngleRange(mValue, mMin, mMax, mUnits, mPrecision);
}

int QorUiPrAngle::askAngle(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask(
      shown, bits, true,
      [this](const char* text) { return kyedGetOrient(baseOf(mUseBase, mBase), text, mValue); },
      [this] { return check(); }, none);
}

int QorUiPrAngle::acquire()
{
  const int bits = (mAllowNone ? 0 : kKyEdNoNull) | (mKind == kQorNotNegative ? kKyEdNoZero : 0);
  return askAngle(displayPrompt(), bits, [] { return kQorPromptFailed; });
}

QorUiPrAngleDef::QorUiPrAngleDef(const char* message, const char* keywords, int kind,
                                 double defaultValue)
    : QorUiPrAngle(message, keywords, kind), mDefault(defaultValue)
{
  ensureTrailingBlank();
}

QorUiPrAngleDef::QorUiPrAngleDef(const char* message, const char* keywords, int kind,
                                 const KyGePoint3d& base, double defaultValue)
    : QorUiPrAngle(message, keywords, kind, base), mDefault(defaultValue)
{
  ensureTrailingBlank();
}

int QorUiPrAngleDef::acquire()
{
  return askAngle(withDefault(qorAngleText(mDefault, mUnits, mPrecision)),
                  mKind == kQorNotNegative ? kKyEdNoZero : 0, [this] {
                    mValue = mDefault;
                    return kQorPromptValue;
                  });
}

// --- corners

QorUiPrCorner::QorUiPrCorner(const char* message, const char* keywords,
                             const KyGePoint3d& firstCorner)
    : QorUiPrBase(message, keywords), mFirst(firstCorner)
{
}

int QorUiPrCorner::acquire()
{
  const int bits = kKyEdNoNull | (mNoLimits ? kKyEdNoLimits : 0) | (mDashed ? kKyEdDashed : 0);
  return ask(
      displayPrompt(), bits, true,
      [this](const char* text) { return kyedGetCorner(mFirst, text, mCorner); },
      [] { return true; }, [] { return kQorPromptFailed; });
}

// --- distances and reals

void QorUiPrNumber::setRange(double min, double max)
{
  mMin = min;
  mMax = max;
}

void QorUiPrNumber::setLimits(double min, double max)
{
  mLimitMin = min;
  mLimitMax = max;
}

std::string QorUiPrNumber::format(double value, int units) const
{
  return qorRealText(value, units, mPrecision);
}

bool QorUiPrNumber::checkRangeAndLimits()
{
  return (mKind != kQorInRange || qorCheckRealRange(mValue, mMin, mMax, mUnits, mPrecision)) &&
         (!mCheckLimits || qorCheckLimits(mValue, mLimitMin, mLimitMax, mPrecision));
}

QorUiPrDist::QorUiPrDist(const char* message, const char* keywords, int kind)
    : QorUiPrNumber(message, keywords)
{
  mKind = kind;
}

QorUiPrDist::QorUiPrDist(const char* message, const char* keywords, int kind,
                         const KyGePoint3d& base)
    : QorUiPrDist(message, keywords, kind)
{
  setBasePoint(base);
}

void QorUiPrDist::setBasePoint(const KyGePoint3d& base)
{
  mBase = base;
  mUseBase = 1;
}

bool QorUiPrDist::check()
{
  const bool zeroReference = std::abs(mReference) <= KyGeContext::gTol.equalPoint();
  if (mKind == kQorAtLeastReference && mValue < mReference) {
    if (zeroReference)
      qorPromptMessage(11879);
    else
      qorPromptMessage(11877, format(mReference, mUnits));
    return false;
  }
  if (mKind == kQorAtMostReference && mValue > mReference) {
    if (zeroReference)
      qorPromptMessage(11880);
    else
      qorPromptMessage(11878, format(mReference, mUnits));
    return false;
  }
  return checkRangeAndLimits();
}

int QorUiPrDist::askDist(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask(
      shown, bits, true,
      [this](const char* text) { return kyedGetDist(baseOf(mUseBase, mBase), text, mValue); },
      [this] { return check(); }, none);
}

int QorUiPrDist::acquire()
{
  return askDist(displayPrompt(), (mAllowNone ? 0 : kKyEdNoNull) | qorPromptSignBits(mKind),
                 [] { return kQorPromptFailed; });
}

QorUiPrDistDef::QorUiPrDistDef(const char* message, const char* keywords, int kind,
                               double defaultValue)
    : QorUiPrDist(message, keywords, kind), mDefault(defaultValue)
{
  ensureTrailingBlank();
}

QorUiPrDistDef::QorUiPrDistDef(const char* message, const char* keywords, int kind,
                               const KyGePoint3d& base, double defaultValue)
    : QorUiPrDist(message, keywords, kind, base), mDefault(defaultValue)
{
  ensureTrailingBlank();
}

int QorUiPrDistDef::acquire()
{
  return askDist(withDefault(format(mDefault, mUnits)), qorPromptSignBits(mKind), [this] {
    mValue = mDefault;
    return kQorPromptValue;
  });
}

QorUiPrDouble::QorUiPrDouble(const char* message, const char* keywords, int kind)
    : QorUiPrNumber(message, keywords)
{
  mKind = kind;
}

int QorUiPrDouble::askReal(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask(
      shown, bits, true, [this](const char* text) { return kyedGetReal(text, mValue); },
      [this] { return checkRangeAndLimits(); }, none);
}

int QorUiPrDouble::acquire()
{
  return askReal(displayPrompt(), kKyEdNoNull | qorPromptSignBits(mKind),
                 [] { return kQorPromptFailed; });
}

QorUiPrDoubleDef::QorUiPrDoubleDef(const char* message, const char* keywords, int kind,
                                   double defaultValue)
    : QorUiPrDouble(message, keywords, kind), mDefault(defaultValue)
{
  ensureTrailingBlank();
}

int QorUiPrDoubleDef::acquire()
{
  return askReal(withDefault(format(mDefault, mUnits)), qorPromptSignBits(mKind), [this] {
    mValue = mDefault;
    return kQorPromptValue;
  });
}

// --- integers

QorUiPrInt::QorUiPrInt(const char* message, const char* keywords, int kind)
    : QorUiPrBase(message, keywords), mKind(kind)
{
}

void QorUiPrInt::setRange(int min, int max)
{
  mMin = min;
  mMax = max;
}

int QorUiPrInt::askInt(const std::string& shown, int bits, const std::function<int()>& none)
{
  return ask(
      shown, bits, true, [this](const char* text) { return kyedGetInt(text, mValue); },
      [this] { return mKind != kQorInRange || qorCheckIntRange(mValue, mMin, mMax); }, none);
}

int QorUiPrInt::acquire()
{
  return askInt(displayPrompt(), kKyEdNoNull | qorPromptSignBits(mKind),
                [] { return kQorPromptFailed; });
}

QorUiPrIntDef::QorUiPrIntDef(const char* message, const char* keywords, int kind, int defaultValue)
    : QorUiPrInt(message, keywords, kind), mDefault(defaultValue)
{
  ensureTrailingBlank();
}

int QorUiPrIntDef::acquire()
{
  return askInt(withDefault(std::to_string(mDefault)), qorPromptSignBits(mKind), [this] {
    mValue = mDefault;
    return kQorPromptValue;
  });
}

// --- keywords

QorUiPrKeyWord::QorUiPrKeyWord(const char* message, const char* keywords)
    : QorUiPrBase(message, keywords)
{
}

int QorUiPrKeyWord::askKeyword(const std::string& shown, int bits, const std::function<int()>& none)
{
  // The host hands a typed keyword back as the answer itself.
  return ask(
      shown, bits, true,
      [this](const char* text) {
        char entered[kKeywordRoom] = {};
        const int result = kyedGetKword(text, entered, sizeof entered);
        if (result == kKyEdNormal)
          mKeyword = entered;
        return result;
      },
      [] { return true; }, none);
}

int QorUiPrKeyWord::acquire()
{
  return askKeyword(displayPrompt(), mAllowNone ? 0 : kKyEdNoNull, [] { return kQorPromptNone; });
}

QorUiPrKeyWordDef::QorUiPrKeyWordDef(const char* message, const char* keywords,
                                     const char* defaultKeyword, const char* defaultDisplay)
    : QorUiPrKeyWord(message, keywords), mDefault(defaultKeyword ? defaultKeyword : ""),
      mDefaultDisplay(defaultDisplay ? defaultDisplay : "")
{
  ensureTrailingBlank();
}

int QorUiPrKeyWordDef::acquire()
{
  return askKeyword(withDefault(mDefaultDisplay), 0, [this] {
    mKeyword = mDefault;
    return kQorPromptValue;
  });
}

// --- points

QorUiPrPoint::QorUiPrPoint(const char* message, const char* keywords)
    : QorUiPrBase(message, keywords)
{
}

QorUiPrPoint::QorUiPrPoint(const char* message, const char* keywords, const KyGePoint3d& base)
    : QorUiPrPoint(message, keywords)
{
  setBasePoint(base);
}

void QorUiPrPoint::setBasePoint(const KyGePoint3d& base)
{
  mBase = base;
  mUseBase = 1;
}

int QorUiPrPoint::acquire()
{
  const int bits = (mAllowNone ? 0 : kKyEdNoNull) | (mNoLimits ? kKyEdNoLimits : 0) |
                   (mDashed ? kKyEdDashed : 0);
  return ask(
      displayPrompt(), bits, true,
      [this](const char* text) { return kyedGetPoint(baseOf(mUseBase, mBase), text, mPoint); },
      [this] {
        qorSetSysVarPoint3d("LASTPOINT", mPoint);
        return true;
      },
      [] { return kQorPromptNone; });
}

// --- texts

QorUiPrString::QorUiPrString(const char* message, int allowBlanks)
    : QorUiPrBase(message, nullptr), mAllowBlanks(allowBlanks)
{
}

int QorUiPrString::askText(const std::string& shown, const std::string* defaultValue)
{
  return qorAskText(shown, mAllowBlanks, defaultValue, mStopsOnModeless ? kQorPromptModeless : -1,
                    mValue);
}

int qorAskText(const std::string& shown, int allowBlanks, const std::string* defaultValue,
               int onModeless, std::string& value)
{
  const auto takeDefault = [&value, defaultValue] {
    value = defaultValue ? *defaultValue : std::string();
    return kQorPromptValue;
  };
  std::string noKeyword;
  const QorPromptQuestion question{
      shown,
      0,
      false,
      [&](const char* text) {
        char entered[kKeywordRoom] = {};
        // Only exactly 1 lets blanks into the answer.
        const int result = kyedGetString(allowBlanks == 1 ? 1 : 0, text, entered, sizeof entered);
        if (result == kKyEdNormal)
          value = entered;
        return result;
      },
      [&] { return value.empty() ? takeDefault() == kQorPromptValue : true; },
      takeDefault,
      {},
      onModeless};
  return qorAskQuestion(nullptr, noKeyword, question);
}

int QorUiPrString::acquire()
{
  return askText(displayPrompt(), nullptr);
}

QorUiPrStringDef::QorUiPrStringDef(const char* message, const char* defaultValue, int allowBlanks)
    : QorUiPrString(message, allowBlanks), mDefault(defaultValue ? defaultValue : "")
{
  ensureTrailingBlank();
}

int QorUiPrStringDef::acquire()
{
  return askText(withDefault(mDefault), &mDefault);
}
