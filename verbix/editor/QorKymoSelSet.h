// QorKymoSelSet.h - one host selection set, owned: selected interactively or by
// a fixed method with the options turned into the host's mode text, its
// members read and changed by object id, and freed exactly once.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyEdSelection.h"
#include "KyGePoint3d.h"
#include "KyResBuf.h"

class QorKymoSelSet {
public:
  /// The result of the last selection.
  enum Status : int { kOk = 0, kEmpty = 1, kCancel = 2, kRejected = 3, kError = 4, kModeless = 5 };

  QorKymoSelSet() = default;
  virtual ~QorKymoSelSet();
  QorKymoSelSet(const QorKymoSelSet&) = delete;
  QorKymoSelSet& operator=(const QorKymoSelSet&) = delete;

  void setAllowDuplicates(bool on) { mAllowDuplicates = on; }
  void setEverythingInAperture(bool on) { mEverythingInAperture = on; }
  void setSingle(bool single, bool optionL)
  {
    mSingle = single;
    mSingleOptionL = optionL;
  }
  void setRejectLockedLayers(bool on) { mRejectLockedLayers = on; }
  void setOptionC(bool on) { mOptionC = on; }
  void setOptionP(bool on) { mOptionP = on; }
  void setNested(bool on) { mNested = on; }
  void setEmptyOnError(bool on) { mEmptyOnError = on; }
  void setKeywordCallback(const char* keywords, KyEdSSCallback callback);
  void setOtherCallback(KyEdSSCallback callback) { mOtherCallback = callback; }

  /// "Select objects:" with the options; each selection frees the set held before.
  int select(const resbuf* filter);
  /// The same with the prompts for adding and removing (null: the module's own).
  int select(const char* addPrompt, const char* removePrompt, const resbuf* filter);
  /// What lies at the point.
  int selectAtPoint(const KyGePoint3d& point, const resbuf* filter);
  int selectImplied(const resbuf* filter);
  int selectLast(const resbuf* filter);
  int selectPrevious(const resbuf* filter);
  int selectAllFiltered(const resbuf* filter);
  int selectAll(const resbuf* filter);
  int selectWindow(const KyGePoint3d& a, const KyGePoint3d& b, const resbuf* filter);
  int selectCrossing(const KyGePoint3d& a, const KyGePoint3d& b, const resbuf* filter);
  int selectBox(const KyGePoint3d& a, const KyGePoint3d& b, const resbuf* filter);
  int selectWindowPolygon(const std::vector<KyGePoint3d>& points, const resbuf* filter);
  int selectCrossingPolygon(const std::vector<KyGePoint3d>& points, const resbuf* filter);
  int selectFence(const std::vector<KyGePoint3d>& points, const resbuf* filter);

  /// The member count; 0 with a message when the host can't tell it.
  int length();
  int add(const ads_name entity);
  int add(KyDbObjectId id);
  int remove(const ads_name entity);
  int remove(KyDbObjectId id);
  bool isMember(const ads_name entity);
  bool isMember(KyDbObjectId id);
  /// The ids of the members, in order; members without one are skipped.
  void getObjectIds(std::vector<KyDbObjectId>& ids);
  /// The id and graphics marker of member `index`; false (marker untouched) when unreadable.
  bool memberMarker(int index, KyDbObjectId& id, int& marker);

  void getName(ads_name out) const;
  int status() const { return mStatus; }
  bool isValid() const { return mName[0] != 0 || mName[1] != 0; }
  const std::string& mode() const { return mMode; }
  /// Frees the host set.
  void clear();
  /// Holds a new empty set.
  void makeEmpty();

private:
  void buildMode(bool prompted);
  int installAndSelect(const void* pt1, const resbuf* filter);
  int fixed(const char* mode, const void* pt1, const void* pt2, const resbuf* filter);
  int polygon(const char* mode, const std::vector<KyGePoint3d>& points, const resbuf* filter);
  int take(int hostResult);

  ads_name mName = {0, 0};
  int mStatus = kCancel;
  bool mAllowDuplicates = false;
  bool mEverythingInAperture = false;
  bool mSingle = false;
  bool mSingleOptionL = true;
  bool mRejectLockedLayers = false;
  bool mOptionC = false;
  bool mOptionP = false;
  bool mNested = false;
  bool mEmptyOnError = true;
  std::string mMode;
  std::string mKeywords;
  KyEdSSCallback mKeywordCallback = nullptr;
  KyEdSSCallback mOtherCallback = nullptr;
};
