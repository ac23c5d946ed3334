// QorUiPsWallPartStyles.h - the sheets and dictionary editors of the small
// wall part styles: endcap styles (a dimension page, their outlines as the
// preview), wall modifier styles (their profile as the preview) and cleanup
// group definitions (a design-rules page, no viewer).
#pragma once
#include <string>

#include "KyDbObject.h"
#include "QorEdifexStyles.h"
#include "QorEditBoxDist.h"
#include "QorStrList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPp.h"
#include "QorUiPsFloatingViewerBased.h"

#include "QorWallPartStyles.h"

/// The style's outlines, stacked as the conversion to polylines lays them out.
void qorDrawEndcapStyleSample(const QorDbEndcapStyle& style, QorUiViewerDrawable& drawable);
/// The style's profile; nothing for a style without one.
void qorDrawWallModStyleSample(const QorDbWallModStyle& style, QorUiViewerDrawable& drawable);

class QorUiPsEndcapStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsEndcapStyle)
public:
  static constexpr int kCaption = 6862;
  /// The sheet edits one style: the general page checks a new name itself.
  QorUiPsEndcapStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  void updateViewer(QorUiViewerDrawable& drawable) override;
};

class QorUiPsWallModStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsWallModStyle)
public:
  static constexpr int kCaption = 6883;
  QorUiPsWallModStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  void updateViewer(QorUiViewerDrawable& drawable) override;
};

class QorUiPsCleanupGroupDef : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsCleanupGroupDef)
public:
  static constexpr int kCaption = 6841;
  /// Without a viewer: a definition has nothing to show.
  QorUiPsCleanupGroupDef(CWnd* parent, const KyDbObjectIdArray& ids);
};

/// The endcap style's offset: how far its outlines stand back from the wall's end.
class QorUiPpEndcapStyleDim : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpEndcapStyleDim)
public:
  static constexpr UINT kTemplate = 2753;
  static constexpr int kOffset = 2090;
  /// What the box sends once a changed value is accepted.
  static constexpr UINT kValueCommitted = 3024;

  QorUiPpEndcapStyleDim();
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  QorEditBoxDist& offsetBox() { return mOffset; }

private:
  QorEditBoxDist mOffset;
};

/// The two design rules of a cleanup group definition.
class QorUiPpCleanupGroupDesignRules : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpCleanupGroupDesignRules)
public:
  static constexpr UINT kTemplate = 2714;
  static constexpr int kFirstRule = 1314;
  static constexpr int kSecondRule = 1416;

  QorUiPpCleanupGroupDesignRules();
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;

  int firstRule() const { return mFirstRule; }
  int secondRule() const { return mSecondRule; }

private:
  int mFirstRule = 0;
  int mSecondRule = 1;
};

/// The dictionary editor of one small wall part style: `Sheet` edits a
/// record of `Record`, `Dict` is the accessor of its dictionary. The viewer
/// shows the selected record through `draw`; there is none without one.
template <class Sheet, class Record, class Dict>
class QorUiDlgWallPartStyleDict : public QorUiDlgDictEditor {
public:
  using Draw = void (*)(const Record&, QorUiViewerDrawable&);
  QorUiDlgWallPartStyleDict(CWnd* parent, QorDict* styles, const char* section, Draw draw)
      : QorUiDlgDictEditor(parent, styles), mSection(section), mDraw(draw)
  {
    if (!draw)
      setViewerEnabled(false);
  }
  void defaultSectionName(std::string& out) const override { out = mSection; }
  /// The record's sheet; its id when the user pressed OK.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted&) override
  {
    if (!Record::cast(record) || !record->isWriteEnabled())
      return {};
    const KyDbObjectId id = record->objectId();
    const QorDictRecordLetGo letGo(record);
    Sheet sheet(this, {id});
    return sheet.DoModal() == IDOK ? id : KyDbObjectId();
  }
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override
  {
    return std::make_unique<Dict>(database);
  }
  /// The selected record, but not while the editor skips one refresh.
  void drawInViewer(QorStreamKymo* stream) override
  {
    if (!stream || !mDraw || isReadOnly()) {
      setReadOnly(false);
      return;
    }
    KyDbOpenGuard<Record> record(getSelectedRecordId(), KyDbOpenMode::eForRead);
    if (record) {
      QorUiStreamDrawable drawable(*stream);
      mDraw(*record, drawable);
    }
  }

private:
  const char* mSection;
  Draw mDraw;
};

class QorUiDlgEndcapStyleDict
    : public QorUiDlgWallPartStyleDict<QorUiPsEndcapStyle, QorDbEndcapStyle, QorDictEndcapStyle> {
public:
  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgEndcapStyleDict(CWnd* parent, QorDict* styles);
};

class QorUiDlgWallModStyleDict
    : public QorUiDlgWallPartStyleDict<QorUiPsWallModStyle, QorDbWallModStyle,
                                       QorDictWallModStyle> {
public:
  QorUiDlgWallModStyleDict(CWnd* parent, QorDict* styles);
};

class QorUiDlgCleanupGroupDefDict
    : public QorUiDlgWallPartStyleDict<QorUiPsCleanupGroupDef, QorDbCleanupGroupDef,
                                       QorDictCleanupGroupDef> {
public:
  QorUiDlgCleanupGroupDefDict(CWnd* parent, QorDict* definitions);
};

/// One record of the dictionary class `own` on its sheet: what a group's
/// `editObjects` answers. False for another class or count.
template <class Sheet>
bool qorEditOneWallPartStyle(const KyRxClass* own, const KyRxClass* cls,
                             const KyDbObjectIdArray& ids, CWnd* parent, bool* handled)
{
  if (cls != own || ids.size() != 1)
    return false;
  Sheet sheet(parent, ids);
  const INT_PTR result = sheet.DoModal();
  if (handled)
    *handled = result == IDOK;
  return true;
}
