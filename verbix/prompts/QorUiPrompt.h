// QorUiPrompt.h - the lean prompt family: each kind asks once through
// `prompt`, without asking again after a modeless interruption, and the
// keyword kinds report an entered keyword as 2; the jig base gives the
// dynamic prompts their sampling hooks.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorUiPrBase.h"
#include "QorUiPromptImp.h"

// Declares prompt objects that carry a question, ask it and keep the answer for their accessors. A
// caller builds one, adjusts its range, base point or menu, calls `prompt()`, and reads the value
// or `keyword()` according to the returned code. The value prompts forward `prompt()` to a virtual
// `acquire()`, which the variants with a stored default override. Message and keywords sit in a
// `QorUiPromptImp` owned by the base class, while the jig hooks are the way a dynamic prompt
// reaches the client that draws for it.
class KyDbEntity;
class KyRxClass;
class QorStreamKymo;

class QorUiPrompt {
public:
  QorUiPrompt(const char* message, const char* keywords);
  virtual ~QorUiPrompt();
  QorUiPrompt(const QorUiPrompt&) = delete;
  QorUiPrompt& operator=(const QorUiPrompt&) = delete;

  // Failure is the base answer, so a class that just supplies jig hooks can derive from
  // `QorUiPrJigBase` without being able to ask anything itself.
  virtual int prompt() { return kQorPromptFailed; }
  // The pointer reaches into `mKeyword`; copy the text before another prompt on this object can
  // replace it.
  const char* keyword() const { return mKeyword.c_str(); }
  void setKeywords(const char* keywords);
  // The store hands out a pointer into its cache, which its next call overwrites; returning a
  // `std::string` copies the text out first.
  std::string keywordString() { return mStore->keywordString(); }
  std::string displayPrompt() { return mStore->displayPrompt(); }
  /// True when the keyword entered is the leading word of `name`.
  bool isKeyword(const char* name) const;
  // Selectable items added here join the keyword string and, unless flagged `kNotListed`, the
  // displayed bracket list. `QorUiPromptImp::setKeywords` empties this menu first, so extra items
  // have to be added after the keywords are set.
  QorUiPromptMenu& menu() { return mStore->menu(); }

protected:
  /// Asks with the store's keywords; a modeless interruption fails.
  int ask(QorPromptQuestion question);
  /// "display<default>".
  std::string withDefault(const std::string& defaultText);

  std::string mKeyword;
  // Sole owner of the store: references obtained from `menu()` end with the prompt.
  std::unique_ptr<QorUiPromptImp> mStore;
};

/// The hooks the dynamic prompts' jig calls; each does nothing here.
class QorUiPrJigBase : public QorUiPrompt {
public:
  QorUiPrJigBase(const char* message, const char* keywords) : QorUiPrompt(message, keywords) {}
  // The dynamic jig passes `status` in as 0 and drops the sample when the hook leaves it nonzero.
  // It ignores the return value, so a veto has to go through `status`.
  virtual int jigSampler(int& status);
  // The dynamic jig calls this once a sample has been accepted and recorded as the last value.
  virtual int jigUpdate();
  // In the dynamic prompts `stream` is a local of the preview's draw call, so an override must not
  // keep the pointer.
  virtual int jigDraw(QorStreamKymo* stream);
};

class QorUiPromptKeyWord : public QorUiPrompt {
public:
  using QorUiPrompt::QorUiPrompt;
  /// An entered keyword comes back as 2 here, as 3 from `acquire`.
  int prompt() override;
  // Derived keyword prompts override this step and inherit `prompt()`. Code that calls `acquire()`
  // directly has to test for 3, not 2.
  virtual int acquire();
  int allowEmpty = 0;

protected:
  int askKeyword(const std::string& shown, int bits, const std::function<int()>& none);
};

class QorUiPromptKeyWordDef : public QorUiPromptKeyWord {
public:
  QorUiPromptKeyWordDef(const char* message, const char* keywords, const char* defaultKeyword);
  int acquire() override;

private:
  std::string mDefault;
};

class QorUiPromptInt : public QorUiPrompt {
public:
  QorUiPromptInt(const char* message, const char* keywords, int kind);
  // The call is virtual, so the override in a derived prompt takes effect even for callers that
  // hold this base type.
  int prompt() override { return acquire(); }
  virtual int acquire();
  virtual void setRange(int min, int max);
  virtual void setKind(int kind) { mKind = kind; }
  int value() const { return mValue; }

protected:
  int askInt(const std::string& shown, int bits, const std::function<int()>& none);
  int mKind;
  int mValue = 0;
  int mMin = 0, mMax = 0;
};

class QorUiPromptIntDef : public QorUiPromptInt {
public:
  QorUiPromptIntDef(const char* message, const char* keywords, int kind, int defaultValue);
  int acquire() override;
  /// 151, keeping the old default, for a value outside the range of kind 4.
  int setDefault(int value);
  // The offered default is a member of its own; the inherited `value()` reads `mValue` instead.
  int defaultValue() const { return mDefault; }

private:
  int mDefault;
};

/// The settings and checks the real and distance prompts share.
class QorUiPromptNumber : public QorUiPrompt {
public:
  QorUiPromptNumber(const char* message, const char* keywords, int kind);
  double value() const { return mValue; }
  void setRange(double min, double max);
  // Limits are a second pair beside the range, with their own switch in `mCheckLimits`. Initially
  // the range is 0 to 0, the limits are -1e6 to 1e6 and the switch is 0.
  void setLimits(double min, double max);
  void setCheckLimits(int check) { mCheckLimits = check; }
  int units = -1, precision = -1;

protected:
  bool check();
  double mValue = 0;
  double mMin = 0, mMax = 0;
  int mKind;
  double mLimitMin = -1e6, mLimitMax = 1e6;
  int mCheckLimits = 0;
};

class QorUiPromptDouble : public QorUiPromptNumber {
public:
  using QorUiPromptNumber::QorUiPromptNumber;
  int prompt() override { return acquire(); }
  virtual int acquire();

protected:
  int askReal(const std::string& shown, int bits, const std::function<int()>& none);
};

class QorUiPromptDoubleDef : public QorUiPromptDouble {
public:
  QorUiPromptDoubleDef(const char* message, const char* keywords, int kind, double defaultValue);
  int acquire() override;

private:
  double mDefault;
};

class QorUiPromptDist : public QorUiPromptNumber {
public:
  QorUiPromptDist(const char* message, const char* keywords, int kind);
  QorUiPromptDist(const char* message, const char* keywords, int kind, const KyGePoint3d& base);
  int prompt() override { return acquire(); }
  virtual int acquire();
  int allowEmpty = 0;
  KyGePoint3d basePoint;
  // Assigning `basePoint` alone leaves this flag as it was, so set both when changing the base by
  // hand.
  int useBasePoint = 0;

protected:
  int askDist(const std::string& shown, int bits, const std::function<int()>& none);
};

class QorUiPromptDistDef : public QorUiPromptDist {
public:
  QorUiPromptDistDef(const char* message, const char* keywords, int kind, double defaultValue);
  QorUiPromptDistDef(const char* message, const char* keywords, int kind, const KyGePoint3d& base,
                     double defaultValue);
  int acquire() override;

private:
  double mDefault;
};

// Stands beside `QorUiPromptNumber`, not under it: it has its own range and kind, and the limits
// of the number prompts do not exist here.
class QorUiPromptAngle : public QorUiPrompt {
public:
  QorUiPromptAngle(const char* message, const char* keywords, int kind);
  QorUiPromptAngle(const char* message, const char* keywords, int kind, const KyGePoint3d& base);
  int prompt() override { return acquire(); }
  virtual int acquire();
  void setRange(double min, double max);
  double value() const { return mValue; }
  int allowEmpty = 0;
  KyGePoint3d basePoint;
  int useBasePoint = 0;
  int angleUnits = -1, anglePrecision = -1;

protected:
  int askAngle(const std::string& shown, int bits, const std::function<int()>& none);
  double mValue = 0;
  double mMin = 0, mMax = 0;
  int mKind;
};

class QorUiPromptAngleDef : public QorUiPromptAngle {
public:
  QorUiPromptAngleDef(const char* message, const char* keywords, int kind, double defaultValue);
  QorUiPromptAngleDef(const char* message, const char* keywords, int kind, const KyGePoint3d& base,
                      double defaultValue);
  int acquire() override;

private:
  double mDefault;
};

class QorUiPromptPoint : public QorUiPrompt {
public:
  using QorUiPrompt::QorUiPrompt;
  QorUiPromptPoint(const char* message, const char* keywords, const KyGePoint3d& base);
  int prompt() override { return acquire(); }
  virtual int acquire();
  // Returns a reference to the member, so a later prompt on the same object can change what a held
  // reference shows.
  const KyGePoint3d& point() const { return mPoint; }
  KyGePoint3d basePoint;
  int useBasePoint = 0, dashed = 0, noLimits = 0, allowEmpty = 0;

private:
  KyGePoint3d mPoint;
};

class QorUiPromptCorner : public QorUiPrompt {
public:
  // The first corner is a required argument with no flag beside it, unlike the optional base point
  // of the other prompts.
  QorUiPromptCorner(const char* message, const char* keywords, const KyGePoint3d& firstCorner);
  int prompt() override { return acquire(); }
  virtual int acquire();
  const KyGePoint3d& corner() const { return mCorner; }
  KyGePoint3d firstCorner;
  int dashed = 0, noLimits = 0;

private:
  KyGePoint3d mCorner;
};

/// One object of the filter's classes (or any), by a pick.
class QorUiPromptEntity : public QorUiPrompt {
public:
  QorUiPromptEntity(const char* message, const char* keywords, const KyRxClass* cls);
  int prompt() override { return acquire(); }
  virtual int acquire();
  // Stores the raw pointer without owning it, so the class descriptor must outlive the prompt.
  void addClass(const KyRxClass* cls) { mClasses.push_back(cls); }
  KyDbObjectId objectId() const { return mId; }
  const KyGePoint3d& pickPoint() const { return mPickPoint; }
  /// The picked object opened in the mode (closed by the caller), or null.
  KyDbEntity* openObject(KyDbOpenMode mode) const;
  int allowEmpty = 0;

protected:
  std::vector<const KyRxClass*> mClasses;
  KyDbObjectId mId;
  KyGePoint3d mPickPoint;
};

/// Settings of a sub-entity pick that a derived prompt asks for itself.
class QorUiPromptSubentity : public QorUiPromptEntity {
public:
  using QorUiPromptEntity::QorUiPromptEntity;
  // The inherited `prompt()` forwards here, so this class reports failure until a derived one
  // overrides `acquire()`.
  int acquire() override { return kQorPromptFailed; }
};

/// A selection set of objects of the filter's classes.
class QorUiPromptSelectEnt : public QorUiPrompt {
public:
  QorUiPromptSelectEnt(const char* message, const char* keywords, const KyRxClass* cls);
  int prompt() override { return acquire(); }
  virtual int acquire();
  // Replaces the whole filter, whereas `addClass` extends it. Setting A and then adding B leaves A
  // and B; adding B and then setting A leaves just A.
  void setClass(const KyRxClass* cls) { mClasses = {cls}; }
  void addClass(const KyRxClass* cls) { mClasses.push_back(cls); }
  // Returns a copy, which stays as it is when the prompt asks again.
  std::vector<KyDbObjectId> selection() const { return mIds; }

private:
  std::vector<KyDbObjectId> mIds;
  std::vector<const KyRxClass*> mClasses;
};

/// A text; it has no keywords.
class QorUiPromptString {
public:
  QorUiPromptString(const char* message, int allowBlanks);
  // This class is not a `QorUiPrompt`, so it has no `prompt()` or `keyword()` and needs its own
  // virtual destructor for deletion through a base pointer.
  virtual ~QorUiPromptString() = default;
  virtual int acquire();
  const std::string& value() const { return mValue; }

protected:
  int askText(const std::string& shown, const std::string* defaultValue);
  std::string mMessage;
  std::string mValue;
  int mAllowBlanks;
};

class QorUiPromptStringDef : public QorUiPromptString {
public:
  QorUiPromptStringDef(const char* message, const char* defaultValue, int allowBlanks);
  int acquire() override;

private:
  std::string mDefault;
};
