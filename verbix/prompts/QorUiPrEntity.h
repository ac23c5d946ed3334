// QorUiPrEntity.h - prompts that pick objects: one by a pick, a selection set
// limited to classes, unlocked layers and a layer wildcard, and one object
// inside block references with its container path and transform.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyResBuf.h"
#include "QorKymoSelSet.h"
#include "QorUiPrBase.h"

class KyRxClass;

/// The classes a prompt accepts, each exactly or with its descendants.
class QorPromptClasses {
public:
  /// 23 when the class is listed already.
  int add(const KyRxClass* cls, int exact);
  bool empty() const { return mClasses.empty(); }
  const std::vector<const KyRxClass*>& classes() const { return mClasses; }
  /// True when the class passes (every class when none is listed).
  bool accepts(const KyRxClass* cls) const;
  /// The listed classes' display names joined by ", ".
  std::string names() const;
  /// The listed classes and every registered class derived from one not exact.
  std::vector<const KyRxClass*> expanded() const;

private:
  std::vector<const KyRxClass*> mClasses;
  std::vector<int> mExact;
};

class QorUiPrEntity : public QorUiPrBase {
public:
  QorUiPrEntity(const char* message, const char* keywords);
  int acquire() override;
  int addClass(const KyRxClass* cls, int exact) { return mClasses.add(cls, exact); }
  int setRejectLockedLayers(int reject)
  {
    mRejectLocked = reject;
    return 0;
  }
  void setAllowNone(int allow) { mAllowNone = allow; }
  KyDbObjectId objectId() const { return mId; }
  const KyGePoint3d& pickPoint() const { return mPickPoint; }

protected:
  /// Whether the object passes the class test and the locked-layer test, saying why not.
  bool acceptable(KyDbObjectId id) const;
  /// The host's answer to an empty or missed pick: 52 is Enter; -1 asks again.
  int afterError();
  /// The result for a host answer other than a pick; -1 asks again.
  int otherAnswer(int result, bool& interrupted);

  int mRejectLocked = 0;
  QorPromptClasses mClasses;
  KyDbObjectId mId;
  int mAllowNone = 0;
  KyGePoint3d mPickPoint;
};

/// A selection set of objects of the classes asked for.
class QorUiPrEntitySet : public QorUiPrBase {
public:
  explicit QorUiPrEntitySet(const char* message = "");
  std::string keywordString() override { return {}; }
  int setKeywords(const char*) override { return 2; }
  const char* keyword() override { return nullptr; }
  bool isKeyword(const char*) override { return false; }
  int acquire() override;
  /// The selection filter of the classes (and a wildcard); null for none.
  virtual KyResBufPtr buildFilter();
  /// Lists the filter at the command line (the "FIlter" keyword).
  virtual void printFilter();

  int addClass(const KyRxClass* cls, int exact) { return mClasses.add(cls, exact); }
  int setRejectLockedLayers(int reject)
  {
    mRejectLocked = reject;
    return 0;
  }
  int setIgnorePickfirst(int ignore)
  {
    mIgnorePickfirst = ignore;
    return 0;
  }
  int setOptionC(bool on)
  {
    mOptionC = on;
    return 0;
  }
  int setOptionP(bool on)
  {
    mOptionP = on;
    return 0;
  }
  void setKeepPickfirst(int keep) { mKeepPickfirst = keep; }
  const std::vector<KyDbObjectId>& objectIds() const { return mIds; }

protected:
  /// Empties the result and expands the classes.
  void prepare();
  /// Takes the objects selected before the command that pass; true when any did.
  bool takePickfirst(bool single);
  /// Sets the selection up and selects once.
  int selectOnce(KyResBufPtr& filter);
  void clearPickfirst() const;

  QorKymoSelSet mSelection;
  std::vector<KyDbObjectId> mIds;
  int mRejectLocked = 0;
  QorPromptClasses mClasses;
  std::vector<const KyRxClass*> mExpanded;
  int mIgnorePickfirst = 0;
  int mOptionC = 1;
  int mOptionP = 1;
  int mKeepPickfirst = 0;
};

/// With a layer wildcard ("*" keeps every layer).
class QorUiPrEntitySetLayerWildcard : public QorUiPrEntitySet {
public:
  explicit QorUiPrEntitySetLayerWildcard(const char* message = "");
  void setLayerWildcard(const std::string& wildcard)
  {
    mWildcard = wildcard.empty() ? "*" : wildcard;
  }
  KyResBufPtr buildFilter() override;
  void printFilter() override;

private:
  std::string mWildcard = "*";
};

/// One object, picked or windowed.
class QorUiPrEntitySetSingle : public QorUiPrEntitySet {
public:
  explicit QorUiPrEntitySetSingle(const char* message);
  int acquire() override;
  void setAllowEmpty(int allow) { mAllowEmpty = allow; }
  KyDbObjectId objectId() const { return mIds.empty() ? KyDbObjectId() : mIds.front(); }

private:
  int mAllowEmpty = 0;
};

/// Appends (8 WILDCARD) to a filter unless the wildcard keeps every layer.
KyResBufPtr qorWithLayerWildcard(KyResBufPtr filter, const std::string& wildcard);
/// Prints the wildcard's parts, one a line.
void qorPrintLayerWildcard(const std::string& wildcard);

/// One object inside block references: the object, its containers outermost
/// first, and the transform from the world to the object's block.
class QorUiPrNestedEntity : public QorUiPrEntity {
public:
  QorUiPrNestedEntity(const char* message, const char* keywords);
  int acquire() override;
  void setThroughViewports(bool through) { mThroughViewports = through; }
  const std::vector<KyDbObjectId>& containers() const { return mContainers; }
  const KyGeMatrix3d& transform() const { return mTransform; }
  /// 0 not nested, 1 nested in the working drawing, 2 in another drawing.
  int kind() const;

private:
  std::vector<KyDbObjectId> mContainers;
  KyGeMatrix3d mTransform;
  bool mThroughViewports = false;
};
