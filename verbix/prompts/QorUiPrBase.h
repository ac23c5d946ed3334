// QorUiPrBase.h - typed command-line prompts: each asks for one angle, corner,
// distance, real, integer, keyword, point or text, checks it and answers a
// result code; the Def forms show a default in angle brackets and take it on Enter.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "KyGePoint3d.h"
#include "QorUiPromptImp.h"

/// What `acquire` answers.
enum QorPromptResult : int {
  kQorPromptFailed = 0,   // cancelled, failed, or an empty answer the kind doesn't report
  kQorPromptNone = 1,     // an empty answer accepted
  kQorPromptKeyword = 2,  // `keyword` holds the keyword entered
  kQorPromptValue = 3,    // a value entered and checked, or the default taken
  kQorPromptModeless = 4, // a modeless action interrupted, and the prompt stops on those
};

/// The value checks of the number, distance and angle prompts.
enum QorPromptKind : int {
  kQorAnyValue = 0,
  kQorNotNegative = 1, // angles: not zero
  kQorNotZero = 2,     // angles: within the range
  kQorPositive = 3,
  kQorInRange = 4,
  kQorAtLeastReference = 5, // distances only
  kQorAtMostReference = 6,  // distances only
};

class QorUiPrBase {
public:
  QorUiPrBase(const char* message, const char* keywords);
  virtual ~QorUiPrBase();
  QorUiPrBase(const QorUiPrBase&) = delete;
  QorUiPrBase& operator=(const QorUiPrBase&) = delete;

  virtual std::string keywordString();
  virtual int setKeywords(const char* keywords);
  virtual std::string displayPrompt();
  virtual int setMessage(const char* message);
  virtual const char* keyword();
  /// True when the keyword entered is the leading word of `name`.
  virtual bool isKeyword(const char* name);
  virtual int acquire() = 0;

  int stopsOnModeless() const { return mStopsOnModeless; }
  QorUiPromptImp& store() { return *mStore; }

  /// 1: a modeless interruption ends the prompt with result 4; 0: it asks again.
  int mStopsOnModeless = 0;

protected:
  /// Puts a blank after the display prompt, so a default stands apart.
  void ensureTrailingBlank();
  /// The loop every kind shares. `shown` is the prompt without its leading
  /// "\n" and trailing ": "; `input` calls the host with the prompt text;
  /// `check` prints why a value is refused; `none` answers an empty answer;
  /// `error` answers the host's error (-1 asks again), which otherwise fails.
  int ask(const std::string& shown, int bits, bool initGet,
          const std::function<int(const char*)>& input, const std::function<bool()>& check,
          const std::function<int()>& none, const std::function<int()>& error = {});
  /// "display<default>" of the Def kinds.
  std::string withDefault(const std::string& defaultText);

  std::string mKeyword;
  std::unique_ptr<QorUiPromptImp> mStore;
};

/// Bits of kyedInitGet for a kind of the number prompts.
int qorPromptSignBits(int kind);

/// One question of either prompt family. `shown` is the prompt without its
/// leading "\n" and trailing ": "; `input` calls the host with the prompt
/// text; `check` prints why a value is refused; `none` answers an empty
/// answer; `error` answers the host's error (-1 asks again), which otherwise
/// fails; `onModeless` is the result of a modeless interruption, -1 asking
/// again with "\r".
struct QorPromptQuestion {
  std::string shown;
  int bits = 0;
  bool initGet = true;
  std::function<int(const char*)> input;
  std::function<bool()> check;
  std::function<int()> none;
  std::function<int()> error;
  int onModeless = -1;
};
/// Asks until a value passes or the answer ends the question; an entered
/// keyword goes into `keyword`. The store (when there is one) gives the
/// keywords and the menu a right click shows.
int qorAskQuestion(QorUiPromptImp* store, std::string& keyword, const QorPromptQuestion& question);

/// A text (blanks only when `allowBlanks` is exactly 1); an empty answer
/// takes the default, or empty text without one.
int qorAskText(const std::string& shown, int allowBlanks, const std::string* defaultValue,
               int onModeless, std::string& value);

/// The range checks of the number prompts, each printing why a value is refused.
bool qorCheckRealRange(double value, double min, double max, int units, int precision);
bool qorCheckLimits(double value, double min, double max, int precision);
bool qorCheckIntRange(int value, int min, int max);
bool qorCheckAngleRange(double value, double min, double max, int units, int precision);
/// A real or an angle as the drawing shows it.
std::string qorRealText(double value, int units, int precision);
std::string qorAngleText(double value, int units, int precision);

class QorUiPrAngle : public QorUiPrBase {
public:
  QorUiPrAngle(const char* message, const char* keywords, int kind);
  QorUiPrAngle(const char* message, const char* keywords, int kind, const KyGePoint3d& base);
  int acquire() override;
  void setRange(double min, double max);
  double value() const { return mValue; }
  void setKind(int kind) { mKind = kind; }
  void setBasePoint(const KyGePoint3d& base);
  void setUseBasePoint(int use) { mUseBase = use; }
  void setAngleUnits(int units) { mUnits = units; }
  void setAnglePrecision(int precision) { mPrecision = precision; }
  void setAllowNone(int allow) { mAllowNone = allow; }

protected:
  int askAngle(const std::string& shown, int bits, const std::function<int()>& none);
  bool check();
  int mAllowNone = 0;
  double mValue = 0;
  double mMin = 0, mMax = 0;
  int mKind = 0;
  KyGePoint3d mBase;
  int mUseBase = 0;
  int mUnits = -1, mPrecision = -1;
};

class QorUiPrAngleDef : public QorUiPrAngle {
public:
  QorUiPrAngleDef(const char* message, const char* keywords, int kind, double defaultValue);
  QorUiPrAngleDef(const char* message, const char* keywords, int kind, const KyGePoint3d& base,
                  double defaultValue);
  int acquire() override;

private:
  double mDefault;
};

class QorUiPrCorner : public QorUiPrBase {
public:
  QorUiPrCorner(const char* message, const char* keywords, const KyGePoint3d& firstCorner);
  int acquire() override;
  const KyGePoint3d& corner() const { return mCorner; }
  void setBasePoint(const KyGePoint3d& first) { mFirst = first; }
  void setDashed(int dashed) { mDashed = dashed; }
  void setNoLimits(int noLimits) { mNoLimits = noLimits; }

private:
  KyGePoint3d mCorner, mFirst;
  int mDashed = 0, mNoLimits = 0;
};

/// The shared settings and checks of the distance and real prompts.
class QorUiPrNumber : public QorUiPrBase {
public:
  using QorUiPrBase::QorUiPrBase;
  double value() const { return mValue; }
  void setRange(double min, double max);
  void setKind(int kind) { mKind = kind; }
  void setUnits(int units) { mUnits = units; }
  void setPrecision(int precision) { mPrecision = precision; }
  void setLimits(double min, double max);
  void setCheckLimits(int check) { mCheckLimits = check; }

protected:
  /// The range of kind 4 and, when asked, the model-size limits.
  bool checkRangeAndLimits();
  std::string format(double value, int units) const;
  double mValue = 0;
  double mMin = 0, mMax = 0;
  int mKind = 0;
  int mUnits = -1, mPrecision = -1;
  double mLimitMin = -1e6, mLimitMax = 1e6;
  int mCheckLimits = 0;
};

class QorUiPrDist : public QorUiPrNumber {
public:
  QorUiPrDist(const char* message, const char* keywords, int kind);
  QorUiPrDist(const char* message, const char* keywords, int kind, const KyGePoint3d& base);
  int acquire() override;
  void setReference(double reference) { mReference = reference; }
  void setBasePoint(const KyGePoint3d& base);
  void setUseBasePoint(int use) { mUseBase = use; }
  void setAllowNone(int allow) { mAllowNone = allow; }

protected:
  int askDist(const std::string& shown, int bits, const std::function<int()>& none);
  bool check();
  int mAllowNone = 0;
  double mReference = 0;
  KyGePoint3d mBase;
  int mUseBase = 0;
};

class QorUiPrDistDef : public QorUiPrDist {
public:
  QorUiPrDistDef(const char* message, const char* keywords, int kind, double defaultValue);
  QorUiPrDistDef(const char* message, const char* keywords, int kind, const KyGePoint3d& base,
                 double defaultValue);
  int acquire() override;

private:
  double mDefault;
};

class QorUiPrDouble : public QorUiPrNumber {
public:
  QorUiPrDouble(const char* message, const char* keywords, int kind);
  int acquire() override;

protected:
  int askReal(const std::string& shown, int bits, const std::function<int()>& none);
};

class QorUiPrDoubleDef : public QorUiPrDouble {
public:
  QorUiPrDoubleDef(const char* message, const char* keywords, int kind, double defaultValue);
  int acquire() override;

private:
  double mDefault;
};

class QorUiPrInt : public QorUiPrBase {
public:
  QorUiPrInt(const char* message, const char* keywords, int kind);
  int acquire() override;
  int value() const { return mValue; }
  virtual void setRange(int min, int max);
  virtual void setKind(int kind) { mKind = kind; }

protected:
  int askInt(const std::string& shown, int bits, const std::function<int()>& none);
  int mKind = 0;
  int mValue = 0;
  int mMin = 0, mMax = 0;
};

class QorUiPrIntDef : public QorUiPrInt {
public:
  QorUiPrIntDef(const char* message, const char* keywords, int kind, int defaultValue);
  int acquire() override;

private:
  int mDefault;
};

class QorUiPrKeyWord : public QorUiPrBase {
public:
  QorUiPrKeyWord(const char* message, const char* keywords);
  int acquire() override;
  void setAllowNone(int allow) { mAllowNone = allow; }

protected:
  int askKeyword(const std::string& shown, int bits, const std::function<int()>& none);
  int mAllowNone = 0;
};

class QorUiPrKeyWordDef : public QorUiPrKeyWord {
public:
  QorUiPrKeyWordDef(const char* message, const char* keywords, const char* defaultKeyword,
                    const char* defaultDisplay);
  int acquire() override;

private:
  std::string mDefault, mDefaultDisplay;
};

class QorUiPrPoint : public QorUiPrBase {
public:
  QorUiPrPoint(const char* message, const char* keywords);
  QorUiPrPoint(const char* message, const char* keywords, const KyGePoint3d& base);
  int acquire() override;
  const KyGePoint3d& point() const { return mPoint; }
  const KyGePoint3d& basePoint() const { return mBase; }
  void setBasePoint(const KyGePoint3d& base);
  void setUseBasePoint(int use) { mUseBase = use; }
  void setDashed(int dashed) { mDashed = dashed; }
  void setNoLimits(int noLimits) { mNoLimits = noLimits; }
  void setAllowNone(int allow) { mAllowNone = allow; }

private:
  KyGePoint3d mPoint, mBase;
  int mUseBase = 0, mDashed = 0, mNoLimits = 0, mAllowNone = 0;
};

/// A text; it has no keywords.
class QorUiPrString : public QorUiPrBase {
public:
  QorUiPrString(const char* message, int allowBlanks);
  int acquire() override;
  const std::string& value() const { return mValue; }
  std::string keywordString() override { return {}; }
  int setKeywords(const char*) override { return 2; }
  const char* keyword() override { return nullptr; }
  bool isKeyword(const char*) override { return false; }

protected:
  int askText(const std::string& shown, const std::string* defaultValue);
  std::string mValue;
  int mAllowBlanks;
};

class QorUiPrStringDef : public QorUiPrString {
public:
  QorUiPrStringDef(const char* message, const char* defaultValue, int allowBlanks);
  int acquire() override;

private:
  std::string mDefault;
};
