// QorUiPpEndcaps.h - the endcaps page of doors, windows, openings and window
// assemblies in walls: the two endcap styles their anchor to the wall names
// for its jambs, chosen from the drawing's endcap styles or none; where the
// selected objects differ the page shows "*VARIES*" and leaves them.
#pragma once
#include <array>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiBitmaps.h"
#include "QorUiPp.h"

class QorUiPpEndcaps : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpEndcaps)
public:
  static constexpr UINT kTemplate = 2752;
  static constexpr int kFirstCombo = 2882;
  static constexpr int kSecondCombo = 2840;
  /// The picture of which jamb is first and which second.
  static constexpr int kPicture = 1105;
  static constexpr UINT kPictureBitmap = 1105;

  QorUiPpEndcaps();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// 1 while either endcap shows "*VARIES*".
  bool hasVaryingValues(int query) override;

  /// The entry at the index of an endcap's list (0 the first, 1 the
  /// second) becomes its choice, as choosing it in its combo box does.
  void choose(int endcap, int index);
  const QorStrObjIdList& entries(int endcap) const { return mEntries[std::size_t(endcap)]; }
  int selection(int endcap) const { return mSelection[std::size_t(endcap)]; }
  const QorUiCtrlBitmap& picture() const { return mPicture; }

private:
  void onFirstChosen();
  void onSecondChosen();

  std::array<CComboBox, 2> mCombos;
  QorUiCtrlBitmap mPicture;
  std::array<QorStrObjIdList, 2> mEntries;
  std::array<KyDbObjectId, 2> mIds;
  std::array<int, 2> mSelection = {0, 0};
  std::array<int, 2> mVaries = {0, 0};
  bool mLoadedJambs = false;

  DECLARE_MESSAGE_MAP()
};
