// QorUiPrEntity.h - prompts that pick objects: one by a pick, a selection set
// limited to classes, unlocked layers and a layer wildcard, and objects
// inside block references (one or a selection set) with their container
// paths and transforms.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyEdInputPoint.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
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
  /// True when a listed class asks for `base` objects: `base` itself, or a
  /// class derived from it taken with its descendants.
  bool asksFor(const KyRxClass* base) const;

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
  /// The pick loop: `pick` asks the host, `accept` takes the picked object.
  int askPick(const std::function<int(const char*)>& pick, const std::function<bool()>& accept);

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
  /// Keeps only objects whose style carries one of them; 23 when one was listed already.
  int addClassifications(const std::vector<KyDbObjectId>& ids);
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
  /// Shown while objects are removed from the selection; empty: the host's own.
  void setRemovePrompt(std::string text) { mRemovePrompt = std::move(text); }
  const std::vector<KyDbObjectId>& objectIds() const { return mIds; }

protected:
  /// Empties the result and expands the classes.
  void prepare();
  /// Takes the objects selected before the command that pass; true when any did.
  bool takePickfirst(bool single);
  /// Sets the selection up and selects once.
  int selectOnce(KyResBufPtr& filter);
  /// Leaves out the objects without a classification asked for, saying how many.
  void keepClassified();

  QorKymoSelSet mSelection;
  std::vector<KyDbObjectId> mIds;
  int mRejectLocked = 0;
  QorPromptClasses mClasses;
  std::vector<KyDbObjectId> mClassifications;
  std::vector<const KyRxClass*> mExpanded;
  int mIgnorePickfirst = 0;
  int mOptionC = 1;
  int mOptionP = 1;
  int mKeepPickfirst = 0;
  std::string mRemovePrompt;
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

/// One object on the layers of a wildcard (empty keeps every layer).
class QorUiPrEntitySetSingleLayerWildcard : public QorUiPrEntitySetSingle {
public:
  explicit QorUiPrEntitySetSingleLayerWildcard(const char* message);
  void setLayerWildcard(const std::string& wildcard) { mWildcard = wildcard; }
  KyResBufPtr buildFilter() override;
  void printFilter() override;

private:
  std::string mWildcard;
};

/// Parts of one family object, each picked by its graphics marker; picking a
/// part again lets it go.
class QorUiPrSubentity : public QorUiPrEntitySet {
public:
  explicit QorUiPrSubentity(const char* message);
  int acquire() override;
  virtual int highlightMarkers(KyDbObjectId id);
  virtual int unhighlightMarkers(KyDbObjectId id);
  /// Takes the pick of selection member `index`; 0 when it was no pick of this object.
  virtual int pickSubentity(int index);

  int setAllowNone(int allow)
  {
    mAllowNone = allow;
    return 0;
  }
  int setKeepPicking(int keep)
  {
    mKeepPicking = keep;
    return 0;
  }
  int picked() const { return mPicked; }
  /// 3 when an object was set already.
  int setEntity(KyDbObjectId id);
  KyDbObjectId objectId() const { return mIds.empty() ? KyDbObjectId() : mIds.front(); }
  const std::vector<int>& markers() const { return mMarkers; }
  int markerCount() const { return int(mMarkers.size()); }
  int markerAt(int index) const { return mMarkers.at(index); }
  const KyGePoint3d& pickPointAt(int index) const { return mPickPoints.at(index); }
  const KyGeVector3d& viewDirectionAt(int index) const { return mViewDirections.at(index); }

private:
  /// The selection's answer once picking ends.
  int finish(int status);

  int mAllowNone = 0;
  int mKeepPicking = 0;
  int mPicked = 0;
  std::vector<int> mMarkers;
  std::vector<KyGePoint3d> mPickPoints;
  std::vector<KyGeVector3d> mViewDirections;
  KyDbObjectId mEntity;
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
  void setChooseLevel(bool choose) { mChooseLevel = choose; }
  void setThroughViewports(bool through) { mThroughViewports = through; }
  bool workingSetOnly() const { return mWorkingSetOnly; }
  int setWorkingSetOnly(bool only)
  {
    mWorkingSetOnly = only;
    return 0;
  }
  const std::vector<KyDbObjectId>& containers() const { return mContainers; }
  const KyGeMatrix3d& transform() const { return mTransform; }
  const KyGeMatrix3d& secondTransform() const { return mSecondTransform; }
  KyDbObjectId viewportId() const { return mViewportId; }
  bool hasViewport() const { return !mViewportId.isNull(); }
  /// 0 not nested, 1 nested in the working drawing, 2 in another drawing.
  int kind() const;

private:
  /// The object the pick stands for, and its containers; 0 or a failure status.
  int resolve(KyDbObjectId picked, std::vector<KyDbObjectId>& path, KyDbObjectId& result);
  /// Lists the levels and asks for one: 1 the outermost reference; -1 on failure.
  int chooseLevel(KyDbObjectId picked, const std::vector<KyDbObjectId>& path);

  std::vector<KyDbObjectId> mContainers;
  KyGeMatrix3d mTransform;
  KyGeMatrix3d mSecondTransform;
  bool mChooseLevel = false;
  bool mThroughViewports = false;
  bool mWorkingSetOnly = true;
  KyDbObjectId mViewportId;
};

class QorUiPrNestedEntitySet;

/// Vets each object a nested selection is about to take: each path once, no
/// locked layer when asked, the classes asked for, and during a reference edit
/// only its working set.
class QorUiNestedSSFilter : public KyEdSSGetFilter {
public:
  explicit QorUiNestedSSFilter(QorUiPrNestedEntitySet& prompt) : mPrompt(prompt) {}
  void ssgetAddFilter(int ssgetFlags, KyEdSelectionSetService& service,
                      const std::vector<KyDbObjectId>& selected,
                      const std::vector<KyDbObjectId>& adding) override;

private:
  QorUiPrNestedEntitySet& mPrompt;
};

/// One object of a nested selection and the block references it lies in,
/// outermost first.
struct QorNestedPath {
  KyDbObjectId objectId;
  std::vector<KyDbObjectId> containers;
};

/// A selection set of objects inside block references, each with its path.
/// The command's keywords reach the selection; one entered ends it.
class QorUiPrNestedEntitySet : public QorUiPrBase {
public:
  QorUiPrNestedEntitySet(const char* message, const char* keywords);
  ~QorUiPrNestedEntitySet() override;
  int acquire() override;

  int addClass(const KyRxClass* cls, int exact) { return mClasses.add(cls, exact); }
  int rejectLockedLayers() const { return mRejectLocked; }
  int setRejectLockedLayers(int reject)
  {
    mRejectLocked = reject;
    return 0;
  }
  int ignorePickfirst() const { return mIgnorePickfirst; }
  int setIgnorePickfirst(int ignore)
  {
    mIgnorePickfirst = ignore;
    return 0;
  }
  int keepPickfirst() const { return mKeepPickfirst; }
  void setKeepPickfirst(int keep) { mKeepPickfirst = keep; }
  int optionC() const { return mOptionC; }
  int setOptionC(int on)
  {
    mOptionC = on;
    return 0;
  }
  int optionP() const { return mOptionP; }
  int setOptionP(int on)
  {
    mOptionP = on;
    return 0;
  }
  int workingSetOnly() const { return mWorkingSetOnly; }
  int setWorkingSetOnly(int only)
  {
    mWorkingSetOnly = only;
    return 0;
  }

  int pathCount() const { return int(mPaths.size()); }
  /// The object of entry `index`; null out of range.
  KyDbObjectId objectIdAt(int index) const;
  /// The containers of entry `index`, outermost first; 3 out of range.
  int pathAt(int index, std::vector<KyDbObjectId>& containers) const;
  /// 0 not nested, 1 nested in the working drawing, 2 in another drawing; 0 out of range.
  int kindAt(int index) const;
  /// From the object's block to the world: each container's block transform
  /// with its block's origin moved to the world origin, outermost first;
  /// identity out of range.
  KyGeMatrix3d transformAt(int index) const;
  KyGeMatrix3d inverseTransformAt(int index) const;

  /// Whether the object, with its containers outermost first, may join the
  /// selection (the filter's test, without the duplicate one).
  bool accepts(KyDbObjectId id, const std::vector<KyDbObjectId>& containers) const;
  /// A keyword entered during the selection; it ends the selection.
  void takeKeyword(const char* keyword) { mKeyword = keyword; }

private:
  /// Takes the objects selected before the command; true when any passed.
  bool takePickfirst();
  /// Turns the selection's members into paths and kinds.
  void collect();
  int select();

  QorKymoSelSet mSelection;
  int mRejectLocked = 0;
  int mIgnorePickfirst = 0;
  int mKeepPickfirst = 0;
  int mOptionC = 1;
  int mOptionP = 1;
  int mWorkingSetOnly = 1;
  QorPromptClasses mClasses;
  std::vector<const KyRxClass*> mExpanded;
  std::vector<QorNestedPath> mPaths;
  std::vector<int> mKinds;
  QorUiNestedSSFilter mFilter{*this};
};
